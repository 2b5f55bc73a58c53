// The upgrade as kvhost runs it at load: a new drawing opened twice shows the current version both times and
// gets its shared reactors once; an old drawing is upgraded and stored at the current version.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/tests/SetupFixture.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

// Adds nothing to RecordFixture. Both tests write drawings and a script to a temporary directory,
// run kvhost as a separate process and judge it by its log and the drawings it saved. They point
// the working database at the drawing being read and put db back afterwards.
class UpgradeHost : public RecordFixture {};

// The search resumes one character after the last hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(UpgradeHost, KvhostShowsTheCurrentVersionAndMakesTheReactorsOnce) {
  // An old drawing: version 40, words of early versions.
  addSettings(L"KV_UPDATE", BuildUpdateChain(40));
  // The handle of this element is the link to the result: ids hold for one open database, while
  // the handle is written to the DXF file and finds the element again in the upgraded copy.
  NcDbObjectId elem = addEntity();
  CreateDefaultElemRec(elem, L"KVE_WHAT");
  SetElemString(elem, L"KVE_WHAT", 1, L"Схемный элемент");
  SetElemString(elem, L"KVE_WHAT", 2, L"Клеммы");
  nrxtest::TempDir tmp;
  std::filesystem::create_directories(tmp.path() / "in");
  ASSERT_EQ(db.saveAs(nrx::fromUtf8((tmp.path() / "in/old.dxf").string()).c_str()), Nc::eOk);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before kvhost reads it. The old drawing is opened by its full path, the saved ones are
  // named relatively and turn up under out.
  std::ofstream(tmp.path() / "in/load.kvs")
      << "; audit first.dxf\n; audit second.dxf\n; audit old.dxf\n:save \"first.dxf\"\n:open \"first.dxf\"\n"
         ":save \"second.dxf\"\n:open \""
      << (tmp.path() / "in/old.dxf").string() << "\"\n:save \"old.dxf\"\n";
  // Single quotes keep each path one argument even with spaces in it. Both output streams go to
  // log.txt, which the assertion below prints when the run fails.
  std::string cmd = std::string("'") + kvtest::SourceDir() + "/host/tests/run-script' '" + kvtest::BinaryDir() +
                    "/host/kvhost' '" + (tmp.path() / "in/load.kvs").string() + "' '" +
                    (tmp.path() / "out").string() + "' >'" + (tmp.path() / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << nrxtest::readText(tmp.path() / "log.txt");
  const std::string log = nrxtest::readText(tmp.path() / "out/output.txt");
  // Both hits come from the new drawing, at its start and at its second opening; the old drawing's
  // banner shows the version it came with.
  EXPECT_EQ(Count(log, "НОМЕР ОБНОВЛЕНИЯ 152"), 2u) << log;
  // The new drawing gets the four reactors this module registers, in their order, and the second open
  // none; the old drawing has none yet and gets them too.
  const std::string made[] = {"Создан реактор ElemEditByAcadPrReactor", "Создан реактор MLeaderReactor",
                              "Создан реактор OBJECT_REACTOR", "Создан реактор ElemCopyReactor"};
  // Carried from one name to the next, so each line has to appear after the one before it.
  std::size_t at = 0;
  for (const std::string& line : made) {
    EXPECT_EQ(Count(log, line), 2u) << line;
    const std::size_t next = log.find(line, at);
    ASSERT_NE(next, std::string::npos) << line;
    at = next;
  }
  // This find starts at the beginning and gives the first banner. A match taken by mistake from
  // the old drawing's later set of reactors would lie behind it and fail here.
  EXPECT_LT(at, log.find("НОМЕР ОБНОВЛЕНИЯ 152"));

  // The argument false leaves the databases without default contents, as reading a whole file into
  // them requires.
  NcDbDatabase second(false), old(false);
  ASSERT_EQ(second.readDxfFile(nrx::fromUtf8((tmp.path() / "out/second.dxf").string()).c_str()), Nc::eOk);
  ASSERT_EQ(old.readDxfFile(nrx::fromUtf8((tmp.path() / "out/old.dxf").string()).c_str()), Nc::eOk);
  // GetIntFromRootDic takes no database and reads from the working one, so this call chooses which
  // drawing is checked.
  ncdbHostApplicationServices()->setWorkingDatabase(&second);
  int v = -1;
  GetIntFromRootDic(L"KV_UPDATE", 60, v);
  EXPECT_EQ(v, 152);
  ncdbHostApplicationServices()->setWorkingDatabase(&old);
  // Without the reset, the 152 read from the second drawing could pass for the old drawing's
  // version.
  v = -1;
  GetIntFromRootDic(L"KV_UPDATE", 60, v);
  NcDbObjectId back;
  ASSERT_EQ(old.getNcDbObjectId(back, false, elem.handle()), Nc::eOk);
  CString group;
  GetElemString(back, L"KVE_WHAT", 2, group);
  EXPECT_EQ(v, 152);
  // Code 2 was stored as "Клеммы", so the changed word shows that the record steps ran and not
  // just that the version number was raised.
  EXPECT_EQ(group, L"Схемный элемент");
  // second and old are destroyed on return, so neither may stay the working database.
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
}

// The drawing of a later data version as the tests build it: an element with old flag strings and places
// above their limits, an insert default saved from an element, a converter with two outputs.
struct LateFixture {
  // These ids hold only while the database they were built in exists.
  NcDbObjectId receiver, converter, entry;
};
// What is kept of a fixture once its database is gone. The insert default needs no handle, as it
// is found again by its dictionary name.
struct LateHandles {
  NcDbHandle receiver, converter;
};

// Fills db with values whose upgraded form is known, so that each step leaves a visible trace. The
// caller makes db the working database first.
LateFixture BuildLate(NcDbDatabase& db, int version) {
  LateFixture f;
  AddDicRec(db.namedObjectsDictionaryId(), L"KV_UPDATE", Chain{BuildUpdateChain(static_cast<short>(version))});
  auto elem = [&db](const wchar_t* group, std::initializer_list<const wchar_t*> recs) {
    NcDbObjectId id;
    auto* line = new NcDbLine({0, 0, 0}, {10, 10, 0});
    NcDbObjectPointer<NcDbBlockTableRecord>(db.modelSpaceId(), NcDb::kForWrite)->appendNcDbEntity(id, line);
    // The database owns the line once it is appended, so it is closed and not deleted, and the
    // record helpers can then open it by id.
    line->close();
    for (const wchar_t* rec : recs) CreateDefaultElemRec(id, rec);
    SetElemString(id, L"KVE_WHAT", 1, L"Схемный элемент");
    SetElemString(id, L"KVE_WHAT", 2, group);
    return id;
  };
  f.receiver = elem(L"Электроприемник", {L"KVE_WHAT", L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_CONDITION",
                                          L"KVE_MARKING_ORDER", L"KVE_ELECTRICAL_CHAR"});
  SetElemString(f.receiver, L"KVE_DRAW1", 303, L"L000B000H00000");
  // The hundreds hold the block and the rest the number: block 25, number 3.
  SetElemInt(f.receiver, L"KVE_DRAW1", 61, 2503);
  SetElemInt(f.receiver, L"KVE_DRAW1", 272, 3);
  // Forty characters, fewer than the fifty the upgraded string has.
  SetElemString(f.receiver, L"KVE_DRAW", 300, std::wstring(40, L'1').c_str());
  SetElemReal(f.receiver, L"KVE_CONDITION", 40, 0.05);
  f.converter = elem(L"Преобразователь", {L"KVE_WHAT", L"KVE_CONDITION", L"KVE_ELECTRICAL_CHAR"});
  ads_name name;
  ncdbGetAdsName(name, f.converter);
  // The two outputs get different names because the upgrade renames the first and must leave the
  // second as it is.
  for (int n : {1, 2}) {
    CreateNetRecs(name, NetRecName(1, n));
    SetElemString(f.converter, NetRecName(1, n), 2, n == 1 ? L"выход 1" : L"выход 2");
  }
  // The last argument receives the id of the new dictionary entry, and the element records are
  // then attached to that entry as they would be to an entity.
  AddDicRec(db.namedObjectsDictionaryId(), L"KV_SOURCE_INFORMATION", Chain{ncutBuildList(1, L"", 60, 0, 0)},
            &f.entry);
  for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_MARKING_ORDER"}) CreateDefaultElemRec(f.entry, rec);
  SetElemString(f.entry, L"KVE_WHAT", 2, L"");
  return f;
}

// All three drawings pass through one kvhost run, each opened, saved, opened again and saved
// again. The first saved copy shows what the upgrade did, the second that opening a current
// drawing changes nothing.
TEST_F(UpgradeHost, LaterVersionsAreUpgradedAtOpenAndReopenUnchanged) {
  nrxtest::TempDir tmp;
  std::filesystem::create_directories(tmp.path() / "in");
  std::ofstream script(tmp.path() / "in/late.kvs");
  const int versions[] = {127, 133, 151};
  LateHandles fixtures[3];
  for (int i = 0; i < 3; ++i) {
    NcDbDatabase late;
    ncdbHostApplicationServices()->setWorkingDatabase(&late);
    const LateFixture built = BuildLate(late, versions[i]);
    // Handles are taken now because late is destroyed at the end of each round.
    fixtures[i] = {built.receiver.handle(), built.converter.handle()};
    const std::string v = std::to_string(versions[i]);
    ASSERT_EQ(late.saveAs(nrx::fromUtf8((tmp.path() / ("in/v" + v + ".dxf")).string()).c_str()), Nc::eOk);
    script << "; audit v" << v << ".dxf\n; audit v" << v << "-again.dxf\n:open \""
           << (tmp.path() / ("in/v" + v + ".dxf")).string() << "\"\n:save \"v" << v << ".dxf\"\n:open \"v" << v
           << ".dxf\"\n:save \"v" << v << "-again.dxf\"\n";
  }
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
  // script lives until the test ends, so it has to be closed here or part of its text might still
  // be buffered when kvhost reads the file.
  script.close();
  std::string cmd = std::string("'") + kvtest::SourceDir() + "/host/tests/run-script' '" + kvtest::BinaryDir() +
                    "/host/kvhost' '" + (tmp.path() / "in/late.kvs").string() + "' '" +
                    (tmp.path() / "out").string() + "' >'" + (tmp.path() / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << nrxtest::readText(tmp.path() / "log.txt");
  const std::string log = nrxtest::readText(tmp.path() / "out/output.txt");
  // Each banner shows the version the drawing had, then the current one when it is opened again.
  std::size_t at = 0;
  for (int v : versions)
    for (int shown : {v, 152}) {
      // The search starts at the previous hit itself. That cannot match the same banner twice,
      // because neighbouring numbers differ: 127, 152, 133, 152, 151, 152.
      at = log.find("НОМЕР ОБНОВЛЕНИЯ " + std::to_string(shown), at);
      ASSERT_NE(at, std::string::npos) << v << " " << shown << "\n" << log;
    }
  for (int i = 0; i < 3; ++i) {
    const std::string v = std::to_string(versions[i]);
    const std::string once = nrxtest::readText(tmp.path() / ("out/v" + v + ".dxf"));
    const std::string again = nrxtest::readText(tmp.path() / ("out/v" + v + "-again.dxf"));
    // The texts are compared as a condition, so a failure prints the first difference and not two
    // whole drawings.
    EXPECT_TRUE(once == again) << v << " " << nrxtest::firstDifference(once, again);
    NcDbDatabase back(false);
    ASSERT_EQ(back.readDxfFile(nrx::fromUtf8((tmp.path() / ("out/v" + v + ".dxf")).string()).c_str()), Nc::eOk);
    ncdbHostApplicationServices()->setWorkingDatabase(&back);
    auto id = [&back](NcDbHandle h) {
      NcDbObjectId found;
      back.getNcDbObjectId(found, false, h);
      return found;
    };
    const NcDbObjectId receiver = id(fixtures[i].receiver), converter = id(fixtures[i].converter);
    // winding starts at -1 because 0 is the answer expected for version 151; a value that was
    // never read would otherwise pass.
    int version = 0, flag = -1, place = -1, winding = -1;
    CString flags, output1, output2, spec;
    double demand = 0;
    GetIntFromRootDic(L"KV_UPDATE", 60, version);
    GetElemString(receiver, L"KVE_DRAW1", 303, flags);
    GetElemInt(receiver, L"KVE_DRAW1", 272, flag);
    GetElemInt(receiver, L"KVE_DRAW1", 61, place);
    GetElemString(receiver, L"KVE_DRAW", 300, spec);
    GetElemReal(receiver, L"KVE_CONDITION", 40, demand);
    GetElemString(converter, NetRecName(1, 1), 2, output1);
    GetElemString(converter, NetRecName(1, 2), 2, output2);
    GetElemInt(converter, L"KVE_CONDITION", 79, winding);
    NcDbObjectId entry;
    GetRootDicEntryId(L"KV_SOURCE_INFORMATION", entry);
    EXPECT_EQ(version, 152);
    EXPECT_EQ(output2, L"выход 2");
    // 127 and 133 get the steps below 135 to 150 (the converter, the equipment-list flags, the marker, the
    // display flags folded into the places, the dimensions string reset); 127 also the demand factor below 128;
    // 151 the compaction of the cable supports alone.
    const bool upTo133 = versions[i] <= 133;
    EXPECT_EQ(flag, 3) << v;
    // Only 127 passes both conditions and goes from 0.05 to 0.1; 133 and 151 keep 0.05.
    EXPECT_EQ(demand, upTo133 && versions[i] < 130 ? 0.1 : 0.05) << v;
    EXPECT_EQ(output1, upTo133 ? L"обм.НН" : L"выход 1") << v;
    EXPECT_EQ(winding, upTo133 ? 4 : 0) << v;
    EXPECT_EQ(flags.GetLength(), upTo133 ? 45 : 14) << v;
    // The forty ones become twos and ten zeros are appended, which makes fifty characters; version
    // 151 keeps its forty ones.
    EXPECT_EQ(spec, upTo133 ? CString(std::wstring(40, L'2').c_str()) + CString(L'0', 10)
                            : CString(std::wstring(40, L'1').c_str()))
        << v;
    EXPECT_EQ(HasExtDicRec(entry, L"KV_SAVEDELEM"), upTo133) << v;
    EXPECT_EQ(place, upTo133 ? 1923 : 2503) << v;  // block 25 read as 19, the flags' 2 folded into the number
    // back goes away at the end of the round, so the fixture's database takes its place first.
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
  }
}

}  // namespace
