// Luminaires of old drawings refreshed with the photometry's readers: from the receiver catalogue below 27
// (a lacking mark named once), from their photometric files or the luminaire catalogue below 61 (values that
// agree with a reading of each file of its own, a path out of Base refused), and the zones' variants widened.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/FirstPass.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/StepsEarly.h"
#include "drawingsetup/StepsMiddle.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeOperations.h"
#include "drawingsetup/UpgradeServices.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/shared/tests/TestPaths.h"

void WireUpgrade();

namespace {

// The first intensity of the C90 plane in cd per 1000 lm and the first lamp set (count, designation, flux
// of one lamp, power of one lamp) of an IES or EULUMDAT file, read by a reader of this test's own.
const char* kIndependentReading = R"(
import sys
path = sys.argv[1]
lines = [l.rstrip('\r\n') for l in open(path, encoding='cp1251' if path.lower().endswith('.ldt') else 'utf-8', errors='replace')]
if path.lower().endswith('.ies'):
    lamp = next((l.split(']', 1)[1].strip() for l in lines if l.startswith('[LAMPCAT]')), '')
    t = next(i for i, l in enumerate(lines) if l.startswith('TILT'))
    nums = ' '.join(lines[t + 1:]).split()
    lamps, lumens, mult, nv, nh = int(nums[0]), float(nums[1]), float(nums[2]), int(nums[3]), int(nums[4])
    watts = float(nums[12])
    rest = [float(x) for x in nums[13:]]
    vert, horiz, cd = rest[:nv], rest[nv:nv + nh], rest[nv + nh:]
    h = horiz.index(90.0) if 90.0 in horiz else 0
    c90 = cd[h * nv] * mult * 1000.0 / (lamps * lumens)
    print(c90, lamps, lamp, lumens, watts / lamps)
else:
    isym, mc, dc, ng = int(lines[2]), int(lines[3]), float(lines[4]), int(lines[5])
    sets = int(lines[25])
    count, kind, flux, watts = int(lines[26]), lines[27].strip(), float(lines[28]), float(lines[31])
    planes = {0: mc, 1: 1, 2: mc // 2 + 1, 3: mc // 2 + 1, 4: mc // 4 + 1}[isym]
    start = 36 + 6 * sets + mc + ng
    first = {0: int(90 / dc), 1: 0, 2: int(90 / dc), 3: 0, 4: int(90 / dc)}[isym]
    c90 = float(lines[start + first * ng])
    print(c90, count, kind, flux / count, watts / count)
)";

struct Reading {
  double c90 = 0, flux = 0, power = 0;
  int lamps = 0;
  std::string lamp;
};

Reading ReadIndependently(const std::filesystem::path& file) {
  const std::filesystem::path script = file.parent_path() / "read.py";
  std::ofstream(script) << kIndependentReading;
  std::istringstream out(nrxtest::runCommand("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "'"));
  Reading r;
  std::string lampFlux;
  out >> r.c90 >> r.lamps;
  // The designation may hold blanks: the flux and power are the last two words.
  std::vector<std::string> words;
  for (std::string w; out >> w;) words.push_back(w);
  if (words.size() >= 2) {
    r.power = std::stod(words.back());
    r.flux = std::stod(words[words.size() - 2]);
    for (std::size_t i = 0; i + 2 < words.size(); ++i) r.lamp += (i ? " " : "") + words[i];
  }
  return r;
}

class UpgradeLuminaires : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    m_saved = g_UpgradeServices;
    WireUpgrade();
  }
  void TearDown() override {
    g_UpgradeServices = m_saved;
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    CatalogueTest::TearDown();
  }
  NcDbObjectId Luminaire(std::initializer_list<std::pair<int, const wchar_t*>> words) {
    NcDbObjectId id;
    auto* line = new NcDbLine({0, 0, 0}, {1, 1, 0});
    NcDbObjectPointer<NcDbBlockTableRecord>(db.modelSpaceId(), NcDb::kForWrite)->appendNcDbEntity(id, line);
    line->close();
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_LIGHT_CHAR", L"KVE_LTU_LAMPDATA", L"KVE_CONDITION"})
      CreateDefaultElemRec(id, rec);
    SetElemString(id, L"KVE_WHAT", 1, L"Схемный элемент");
    SetElemString(id, L"KVE_WHAT", 2, L"Электроприемник");
    SetElemString(id, L"KVE_WHAT", 4, L"Светильник");
    SetElemString(id, L"KVE_WHAT", 6, L"Светильник");
    for (auto [code, text] : words) SetElemString(id, L"KVE_WHAT", code, text);
    SetElemString(id, L"KVE_LIGHT_CHAR", 1, L"прежняя");
    return id;
  }
  // A maker's file placed where a luminaire of the table and series finds it.
  std::filesystem::path Place(const char* source, const std::filesystem::path& folder, const char* name) {
    const std::filesystem::path to = Base() / folder / name;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::filesystem::path(kvtest::SourceDir()) / "data/Base" / source, to);
    return to;
  }
  static std::wstring Text(NcDbObjectId id, const wchar_t* rec, int code) {
    CString v;
    GetElemString(id, rec, code, v);
    return v.GetString();
  }
  static double Real(NcDbObjectId id, const wchar_t* rec, int code) {
    double v = -1;
    GetElemReal(id, rec, code, v);
    return v;
  }
  static int Int(NcDbObjectId id, const wchar_t* rec, int code) {
    int v = -999;
    GetElemInt(id, rec, code, v);
    return v;
  }
  static void Run(void (*step)(UpgradeRun&), int threshold) {
    UpgradeRun run{threshold - 1, threshold};
    step(run);
  }

  NcDbDatabase db;
  UpgradeServices m_saved;
};

TEST_F(UpgradeLuminaires, TheReceiverCatalogueRefreshNamesALackingMarkOnce) {
  const NcDbObjectId held = Luminaire({{307, L"БД Светильники"}, {303, L"ДПО-40"}});
  SetElemString(held, L"KVE_LTU_LAMPDATA", 303, L"LED 40");
  const NcDbObjectId unmatched = Luminaire({{307, L"БД Светильники"}, {303, L"НСП-100"}});
  SetElemString(unmatched, L"KVE_LTU_LAMPDATA", 303, L"нет такой");
  Luminaire({{307, L"БД Светильники"}, {303, L"НЕТ-1"}});
  Luminaire({{307, L"БД Светильники"}, {303, L"НЕТ-1"}});
  const NcDbObjectId kept = Luminaire({{307, L"БД Светильники"}, {303, L"ДПО-40"}});
  SetElemInt(kept, L"KVE_CONDITION", 69, 1);
  m_user.Expect(L":answer ok \"При обновлении светильников выявлены ошибки для марок: НЕТ-1;\"\n");
  Run(UpgradeBelow27, 27);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Text(held, L"KVE_WHAT", 309), L"светодиодный потолочный");
  EXPECT_EQ(Int(held, L"KVE_LIGHT_CHAR", 60), 1);
  EXPECT_EQ(Text(unmatched, L"KVE_WHAT", 309), L"подвесной с лампой накаливания");
  EXPECT_EQ(Text(unmatched, L"KVE_LTU_LAMPDATA", 309), L"");
  EXPECT_EQ(Text(kept, L"KVE_WHAT", 309), L"");
}

TEST_F(UpgradeLuminaires, PhotometricFilesAndTheCatalogueRefreshAVersion59Drawing) {
  const auto ies = Place("IES/Офисные/ЛПО/LPO-2x36.ies", "Офисные/ЛПО", "LPO-2x36.ies");
  const auto ldt = Place("LDT/Офисные/Образцы/acrux_452lm.ldt", "Образцы", "acrux_452lm.ldt");
  const auto bare = Place("LDT/Офисные/ДПО/DPO-LED-40.ldt", "", "DPO-LED-40.ldt");
  // Old layout: the file name in 302, moved to 9 below 60.
  const NcDbObjectId fromIes = Luminaire({{8, L"КИ.СВЕТИЛЬНИК.IES"}, {307, L"Офисные"}, {302, L"LPO-2x36.ies"}});
  SetElemString(fromIes, L"KVE_LTU_LAMPDATA", 303, L"ЛБ 36");
  const NcDbObjectId fromLdt = Luminaire({{8, L"КИ.СВЕТИЛЬНИК.LDT"}, {307, L"Образцы"}, {9, L"acrux_452lm.ldt"}});
  SetElemString(fromLdt, L"KVE_LTU_LAMPDATA", 303, L"Led_3000/4000/6000 K");
  const NcDbObjectId inBase = Luminaire({{8, L"КИ.СВЕТИЛЬНИК.LDT"}, {9, L"DPO-LED-40.ldt"}});
  const NcDbObjectId mixedCase = Luminaire({{8, L"КИ.СВЕТИЛЬНИК.IES"}, {307, L"Офисные"}, {302, L"LPO.Ies"}});
  const NcDbObjectId outside = Luminaire({{8, L"КИ.СВЕТИЛЬНИК.LDT"}, {307, L".."}, {9, L"acrux_452lm.ldt"}});
  const NcDbObjectId catalogue = Luminaire({{8, L"КИ.СВЕТИЛЬНИК"}, {307, L"БД Светильники"}, {303, L"ДПО-40"}});
  SetElemString(catalogue, L"KVE_LTU_LAMPDATA", 303, L"LED 40");
  (void)bare;
  Run(UpgradeBelow60, 60);
  EXPECT_EQ(Text(fromIes, L"KVE_WHAT", 9), L"LPO-2x36.ies");
  EXPECT_EQ(Text(fromIes, L"KVE_WHAT", 302), L"");
  EXPECT_EQ(Text(mixedCase, L"KVE_WHAT", 302), L"LPO.Ies");
  EXPECT_EQ(Text(mixedCase, L"KVE_WHAT", 9), L"");
  // The IES file lies below Офисные\ЛПО: the series of this luminaire is ЛПО.
  SetElemString(fromIes, L"KVE_WHAT", 302, L"ЛПО");
  Run(UpgradeBelow61, 61);

  for (auto [id, file] : {std::pair{fromIes, ies}, std::pair{fromLdt, ldt}}) {
    const Reading r = ReadIndependently(file);
    EXPECT_NEAR(Real(id, L"KVE_LIGHT_CHAR", 43), r.c90, 0.01 * r.c90 + 1e-3) << file;
    EXPECT_NEAR(Real(id, L"KVE_LTU_LAMPDATA", 50), r.flux, 1e-3 * r.flux) << file;
    EXPECT_NEAR(Real(id, L"KVE_LTU_LAMPDATA", 40), r.power, 1e-3 * r.power) << file;
    EXPECT_EQ(Int(id, L"KVE_LIGHT_CHAR", 60), r.lamps) << file;
    EXPECT_NE(Text(id, L"KVE_LIGHT_CHAR", 1), L"прежняя") << file;
  }
  EXPECT_EQ(Real(fromIes, L"KVE_LIGHT_CHAR", 44), 1000.0);
  EXPECT_NE(Text(inBase, L"KVE_LIGHT_CHAR", 1), L"прежняя");  // found directly in Base
  EXPECT_EQ(Text(outside, L"KVE_LIGHT_CHAR", 1), L"прежняя");
  EXPECT_EQ(Text(mixedCase, L"KVE_LIGHT_CHAR", 1), L"прежняя");
  EXPECT_NE(Text(catalogue, L"KVE_LIGHT_CHAR", 1), L"прежняя");
  EXPECT_EQ(Text(catalogue, L"KVE_WHAT", 301), L"Светотехнический завод");
  EXPECT_EQ(Int(catalogue, L"KVE_LIGHT_CHAR", 60), 1);
  EXPECT_DOUBLE_EQ(Real(catalogue, L"KVE_LTU_LAMPDATA", 50), 4000.0);
}

TEST_F(UpgradeLuminaires, ZoneVariantsOfFourTextsBecomeSix) {
  auto zone = [this](std::initializer_list<const wchar_t*> texts) {
    NcDbObjectId id;
    auto* line = new NcDbLine({0, 0, 0}, {1, 1, 0});
    NcDbObjectPointer<NcDbBlockTableRecord>(db.modelSpaceId(), NcDb::kForWrite)->appendNcDbEntity(id, line);
    line->close();
    CreateDefaultElemRec(id, L"KVE_WHAT");
    SetElemString(id, L"KVE_WHAT", 2, L"Расчетная зона освещения");
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (const wchar_t* t : texts) {
      *tail = ncutBuildList(300, t, 0);
      tail = &(*tail)->rbnext;
    }
    AddExtDicRec(id, L"KVE_LT_UN_VARN", head);
    ncutRelRb(head);
    return id;
  };
  auto texts = [](NcDbObjectId id) {
    std::wstring s;
    resbuf* chain = GetExtDicRecChain(id, L"KVE_LT_UN_VARN");
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) s += std::wstring(rb->resval.rstring) + L"|";
    ncutRelRb(chain);
    return s;
  };
  const NcDbObjectId four = zone({L"a.ldt", L"x", L"y", L"z"});
  const NcDbObjectId five = zone({L"ЛПО-2х36", L"x", L"y", L"z", L"b.IES"});
  const NcDbObjectId eight = zone({L"ЛПО-2х36", L"x", L"y", L"z", L"c.ies", L"p", L"q", L"r"});
  Run(UpgradeBelow62, 62);
  EXPECT_EQ(texts(four), L"|x|y|z|Светильники.mdb|a.ldt|");
  EXPECT_EQ(texts(five), L"ЛПО-2х36|x|y|z|Светильники.mdb|||Светильники.mdb|b.IES|");
  EXPECT_EQ(texts(eight), L"ЛПО-2х36|x|y|z|Светильники.mdb|||p|q|r|Светильники.mdb|c.ies|");
}

TEST_F(UpgradeLuminaires, Version26And59DrawingsSaveCleanAndRunNoStepOnReopen) {
  for (int version : {26, 59}) {
    NcDbDatabase old;
    ncdbHostApplicationServices()->setWorkingDatabase(&old);
    resbuf* chain = BuildUpdateChain(static_cast<short>(version));
    AddDicRec(old.namedObjectsDictionaryId(), L"KV_UPDATE", chain);
    ncutRelRb(chain);
    NcDbObjectId id;
    auto* line = new NcDbLine({0, 0, 0}, {1, 1, 0});
    NcDbObjectPointer<NcDbBlockTableRecord>(old.modelSpaceId(), NcDb::kForWrite)->appendNcDbEntity(id, line);
    line->close();
    CreateDefaultElemRec(id, L"KVE_WHAT");
    SetElemString(id, L"KVE_WHAT", 6, L"Светильник");
    SetElemString(id, L"KVE_WHAT", 2, L"Электроприемник");
    SetElemString(id, L"KVE_WHAT", 302, L"x.ldt");
    InitDrawingSchema();
    UpdateDrawingFirstPass();
    UpdateDrawing();
    const std::filesystem::path file = m_dir / ("v" + std::to_string(version) + ".dxf");
    ASSERT_EQ(old.saveAs(nrx::fromUtf8(file.string()).c_str()), Nc::eOk);
    const std::string audit = nrxtest::ezdxfAudit(file);
    EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit;
    NcDbDatabase back(false);
    ASSERT_EQ(back.readDxfFile(nrx::fromUtf8(file.string()).c_str()), Nc::eOk);
    ncdbHostApplicationServices()->setWorkingDatabase(&back);
    EXPECT_EQ(GetDrawingDataVersion(), 152) << version;
    NcDbObjectId again;
    back.getNcDbObjectId(again, false, id.handle());
    EXPECT_EQ(Text(again, L"KVE_WHAT", 9), L"x.ldt") << version;
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
  }
}

}  // namespace
