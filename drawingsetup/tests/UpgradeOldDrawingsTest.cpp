// Drawings of the data versions of every era, built in the record layouts and under the record names those
// versions used, opened as kvhost opens a drawing (set-up, first pass, upgrade), saved and read back: what
// the steps carry forward is there, and a drawing of a later version keeps its version and its data.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingsetup/SettingsRecords.h"
#include "drawingsetup/tests/SetupFixture.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

// One value a drawing must hold after its load: the element by its key ("" for a settings record of the
// named objects), the record and code, and the value as ChainValue gives it ("#n": the record holds the
// code n times).
struct Expected {
  std::string key;
  std::wstring rec;
  int code;
  std::string value;
};

// A drawing of one data version: its file name, the elements made in it by key, what must hold after.
struct OldDrawing {
  std::string name;
  std::map<std::string, NcDbHandle> elems;
  std::vector<Expected> expected;
};

// The value of a code in a chain: a text as it is, a real with ten digits, an integer as a number; "-" when
// the chain lacks the code.
std::string ChainValue(const resbuf* chain, int code) {
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype != code) continue;
    std::ostringstream s;
    s.precision(10);
    switch (nrx::rbKind(rb->restype)) {
      case nrx::RbKind::String: return rb->resval.rstring ? nrx::toUtf8(rb->resval.rstring) : std::string();
      case nrx::RbKind::Real: s << rb->resval.rreal; return s.str();
      case nrx::RbKind::Int16: return std::to_string(rb->resval.rint);
      case nrx::RbKind::Int32: return std::to_string(rb->resval.rlong);
      default: return "?";
    }
  }
  return "-";
}

int ChainCount(const resbuf* chain, int code) {
  int n = 0;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) n += rb->restype == code;
  return n;
}

std::string Value(resbuf* chain, const Expected& e, const std::wstring& what) {
  if (!chain) return "no " + nrx::toUtf8(what);
  const std::string v = e.value.starts_with('#') ? "#" + std::to_string(ChainCount(chain, e.code)) : ChainValue(chain, e.code);
  FreeRb(chain);
  return v;
}

// Builds the drawings in their own databases; each element a line with records of the current default
// layouts under the names given: an old name ("WHAT") takes the layout of its current one ("KVE_WHAT").
class COldDrawingBuilder {
 public:
  explicit COldDrawingBuilder(OldDrawing& drawing) : m_drawing(drawing) {
    ncdbHostApplicationServices()->setWorkingDatabase(&m_db);
  }
  NcDbDatabase& Db() { return m_db; }

  NcDbObjectId Elem(const std::string& key, std::initializer_list<const wchar_t*> recs) {
    NcDbObjectId id;
    auto* line = new NcDbLine({0, 0, 0}, {10, 10, 0});
    NcDbObjectPointer<NcDbBlockTableRecord>(m_db.modelSpaceId(), NcDb::kForWrite)->appendNcDbEntity(id, line);
    line->close();
    for (const wchar_t* rec : recs) {
      const std::wstring name(rec);
      const bool old = !name.starts_with(L"KVE_");
      const std::wstring current = old ? L"KVE_" + name : name;
      EXPECT_TRUE(CreateDefaultElemRec(id, current.c_str())) << nrx::toUtf8(rec);
      if (old) {
        EXPECT_TRUE(RenameExtDicRec(id, current.c_str(), rec)) << nrx::toUtf8(rec);
      }
    }
    m_drawing.elems[key] = id.handle();
    return id;
  }
  // Settings records of the named objects.
  void Root(const wchar_t* name, resbuf* chain) {
    EXPECT_TRUE(AddDicRec(m_db.namedObjectsDictionaryId(), name, chain)) << nrx::toUtf8(name);
    ncutRelRb(chain);
  }
  void Expect(const std::string& key, const wchar_t* rec, int code, const std::string& value) {
    m_drawing.expected.push_back({key, rec, code, value});
  }
  bool Save(const std::filesystem::path& folder) {
    return m_db.saveAs(nrx::fromUtf8((folder / (m_drawing.name + ".dxf")).string()).c_str()) == Nc::eOk;
  }

 private:
  OldDrawing& m_drawing;
  NcDbDatabase m_db;
};

void Words(NcDbObjectId id, const wchar_t* what, std::initializer_list<std::pair<int, const wchar_t*>> words) {
  for (auto [code, text] : words) SetElemString(id, what, code, text);
}

// Version 0: records under their first names ("UPDATE", "SCHEME_PREF", "WHAT", "CONSTRUCTION", ...). A bare
// busbar whose pole data sits in the earliest pole record, its size typed with a Cyrillic "х"; a chart curve
// under its old upper-case group word.
void BuildVersion0(COldDrawingBuilder& b) {
  b.Root(L"UPDATE", BuildUpdateChain(0));
  b.Root(L"SCHEME_PREF", ncutBuildList(1, L"", 2, L"1:50", 0));
  const NcDbObjectId bar = b.Elem("busbar", {L"WHAT", L"CONSTRUCTION", L"DRAW", L"CONDITION"});
  Words(bar, L"WHAT", {{1, kScheme}, {2, L"Соединение"}, {4, L"Шина электротехническая"}, {6, L"Шина неизолированная"}});
  EXPECT_TRUE(AddExtDicRec(bar, L"POLUSF", Chain{ncutBuildList(3, L"АД31Т", 4, L"алюминий", 6, L"40х5", 60, 3, 0)}));
  const NcDbObjectId curve = b.Elem("curve", {L"WHAT"});
  Words(curve, L"WHAT", {{2, L"КРИВАЯ_ВРЕМЯТОКОВОЙ_ЗОНЫ"}});
  // The busbar's pole data moved below 1 (40 = 40, 41 = 5), then its section and shape below 57, where the
  // catalogue row of its series gives it the row's material.
  b.Expect("busbar", L"KVE_WHAT", 302, "АД31Т");
  b.Expect("busbar", L"KVE_CONSTRUCTION", 2, "Алюминиевый сплав АД31");
  b.Expect("busbar", L"KVE_CONSTRUCTION", 1, "прямоугольная 5x40");
  b.Expect("busbar", L"KVE_CONSTRUCTION", 55, "200");
  b.Expect("curve", L"KVE_WHAT", 1, "Элемент графиков");
  b.Expect("curve", L"KVE_WHAT", 4, "Кривая время-токовой зоны");
  b.Expect("", L"KV_SCHEME_PREF", 2, "1:50");
}

// Version 20: a receiver whose length and demand values the steps below 26 and 33 carry into new codes; the
// old leader settings record without its first value.
void BuildVersion20(COldDrawingBuilder& b) {
  b.Root(L"UPDATE", BuildUpdateChain(20));
  b.Root(L"LIDER_PREF", ncutBuildList(1, L"", 0));
  const NcDbObjectId receiver = b.Elem("receiver", {L"WHAT", L"CONSTRUCTION", L"CONDITION", L"DRAW"});
  Words(receiver, L"WHAT", {{1, kScheme}, {2, L"Электроприемник"}, {4, L"Электроприемник"}, {6, L"Насос"}});
  SetElemReal(receiver, L"CONSTRUCTION", 50, 12.5);
  SetElemReal(receiver, L"CONDITION", 51, 0.9);
  b.Expect("receiver", L"KVE_CONSTRUCTION", 39, "12.5");
  b.Expect("receiver", L"KVE_CONDITION", 141, "1");
  b.Expect("receiver", L"KVE_CONDITION", 142, "0.9");
  b.Expect("receiver", L"KVE_CONDITION", 143, "0.9");
  b.Expect("", L"KV_LEADER_PREF", 1, "1");
}

// Version 50: words of early versions (a socket), rewritten by the first pass below 54.
void BuildVersion50(COldDrawingBuilder& b) {
  b.Root(L"KV_UPDATE", BuildUpdateChain(50));
  const NcDbObjectId socket = b.Elem("socket", {L"WHAT", L"CONSTRUCTION", L"DRAW"});
  Words(socket, L"WHAT", {{1, L"Дополнительный элемент"}, {2, L"Пользовательский"}, {4, L"Электроустановочное изделие"},
                          {6, L"Розетка"}});
  b.Expect("socket", L"KVE_WHAT", 1, "Схемный элемент");
  b.Expect("socket", L"KVE_WHAT", 3, "Промежуточный элемент");
  b.Expect("socket", L"KVE_WHAT", 4, "Соединитель штепсельный");
  b.Expect("socket", L"KVE_WHAT", 6, "Розетка электропитания");
  // A distribution board whose KVE_DRAW1 lacks code 1: the load-time repair completes it without adding the
  // codes it holds again, and the steps after it split its 66 into the flag string once.
  const NcDbObjectId board = b.Elem("board", {L"WHAT", L"DRAW"});
  Words(board, L"WHAT", {{1, kScheme}, {2, L"Устройство"}, {4, L"Устройство распределения и управления"}});
  EXPECT_TRUE(AddExtDicRec(board, L"KVE_DRAW1", Chain{ncutBuildList(66, 2, 0)}));
  for (int code : {1, 66, 67, 305, 306, 307}) b.Expect("board", L"KVE_DRAW1", code, "#1");
  b.Expect("board", L"KVE_DRAW1", 66, "0");
  b.Expect("board", L"KVE_DRAW1", 307, "0000000100000000000");
}

// Version 67: element records still under their old names, settings under the current ones; an old mounting
// group word (below 73).
void BuildVersion67(COldDrawingBuilder& b) {
  b.Root(L"KV_UPDATE", BuildUpdateChain(67));
  const NcDbObjectId part = b.Elem("mounting", {L"WHAT", L"DRAW"});
  Words(part, L"WHAT", {{1, L"Обеспечивающий элемент"}, {2, L"Электромонтажное изделие"}, {4, L"Скоба"}});
  b.Expect("mounting", L"KVE_WHAT", 2, "Монтажное изделие");
}

// Version 77: current names; a receiver with a marking order of the current layout and a short
// specification flag string.
void BuildVersion77(COldDrawingBuilder& b) {
  b.Root(L"KV_UPDATE", BuildUpdateChain(77));
  const NcDbObjectId receiver = b.Elem("receiver", {L"KVE_WHAT", L"KVE_MARKING_ORDER", L"KVE_DRAW"});
  Words(receiver, L"KVE_WHAT", {{1, kScheme}, {2, L"Электроприемник"}, {4, L"Электроприемник"}, {6, L"Насос"}});
  SetElemString(receiver, L"KVE_DRAW", 300, L"3");
  // The order's ten positions of 40 to 49 are appended below 81 only where the record lacks them.
  b.Expect("receiver", L"KVE_MARKING_ORDER", 285, "#1");
  b.Expect("receiver", L"KVE_DRAW", 300, "22020000000000000000000222220000000000000000000000");
}

// Version 102: a switching device whose conditions record gains its eight codes below 106 once.
void BuildVersion102(COldDrawingBuilder& b) {
  b.Root(L"KV_UPDATE", BuildUpdateChain(102));
  const NcDbObjectId device = b.Elem("device", {L"KVE_WHAT", L"KVE_COMMUTCONDITIONREC"});
  Words(device, L"KVE_WHAT", {{1, kScheme}, {2, L"Аппарат защиты и управления"}, {4, L"Автоматический выключатель (АВ)"}});
  for (int code = 68; code <= 75; ++code) b.Expect("device", L"KVE_COMMUTCONDITIONREC", code, "#1");
}

// Version 140: a source whose voltage is copied below 149, a receiver whose specification flags change their
// meaning below 150, the equipment specification settings below 151.
void BuildVersion140(COldDrawingBuilder& b) {
  b.Root(L"KV_UPDATE", BuildUpdateChain(140));
  b.Root(L"KV_SPEC_CONDITION", ncutBuildList(1, L"x", 0));
  const NcDbObjectId source = b.Elem("source", {L"KVE_WHAT", L"KVE_ELECTRICAL_CHAR"});
  Words(source, L"KVE_WHAT", {{1, kScheme}, {2, L"Источник питания"}, {4, L"Источник питания"}});
  SetElemReal(source, L"KVE_ELECTRICAL_CHAR", 41, 0.4);
  const NcDbObjectId receiver = b.Elem("receiver", {L"KVE_WHAT", L"KVE_DRAW"});
  Words(receiver, L"KVE_WHAT", {{1, kScheme}, {2, L"Электроприемник"}, {4, L"Электроприемник"}});
  SetElemString(receiver, L"KVE_DRAW", 300, std::wstring(50, L'1').c_str());
  b.Expect("source", L"KVE_ELECTRICAL_CHAR", 59, "0.4");
  b.Expect("receiver", L"KVE_DRAW", 300, std::string(50, '2'));
  b.Expect("", L"KV_SPEC_CONDITION", 1, ". ");
}

// A drawing without a version record, whose label carries its label flag: the guessed version runs every
// step, and the label stays a label.
void BuildWithoutVersion(COldDrawingBuilder& b) {
  b.Root(L"KV_SCHEME_PREF", ncutBuildList(1, L"", 2, L"1:1", 0));
  const NcDbObjectId elem = b.Elem("element", {L"KVE_WHAT", L"KVE_DRAW"});
  Words(elem, L"KVE_WHAT", {{1, kScheme}, {2, L"Электроприемник"}, {4, L"Электроприемник"}});
  const NcDbObjectId label = b.Elem("label", {L"KVE_WHAT", L"KVE_DRAW"});
  Words(label, L"KVE_WHAT", {{1, L"Персональный элемент отображения свойств"}, {2, L"Текст свойств"}, {4, L"Текст свойств"}});
  SetElemInt(label, L"KVE_WHAT", 60, 1);
  ads_name e, l;
  ncdbGetAdsName(e, elem);
  ncdbGetAdsName(l, label);
  SetElemEName(label, L"KVE_WHAT", 330, e);
  EXPECT_TRUE(AddExtDicRec(elem, L"KVE_LABEL1", Chain{ncutBuildList(1, L"KVE_LABEL1", 330, l, 0)}));
  b.Expect("label", L"KVE_WHAT", 60, "1");
  b.Expect("element", L"KVE_WHAT", 60, "0");
}

// Version 200, made by a later program: a device a step below 18 would change keeps its value.
void BuildLater(COldDrawingBuilder& b) {
  b.Root(L"KV_UPDATE", BuildUpdateChain(200));
  const NcDbObjectId device = b.Elem("device", {L"KVE_WHAT", L"KVE_CONDITION"});
  Words(device, L"KVE_WHAT", {{1, kScheme}, {4, L"Коммутатор"}});
  SetElemReal(device, L"KVE_CONDITION", 58, 1.5);
  b.Expect("device", L"KVE_CONDITION", 58, "1.5");
  b.Expect("", L"KV_UPDATE", 60, "200");
}

class UpgradeOldDrawings : public RecordFixture {};

TEST_F(UpgradeOldDrawings, KvhostBringsEveryEraForwardAndKeepsALaterVersion) {
  const struct {
    const char* name;
    int version;  // the version stored after the load
    void (*build)(COldDrawingBuilder&);
  } eras[] = {{"v0", 152, BuildVersion0},     {"v20", 152, BuildVersion20},   {"v50", 152, BuildVersion50},
              {"v67", 152, BuildVersion67},   {"v77", 152, BuildVersion77},   {"v102", 152, BuildVersion102},
              {"v140", 152, BuildVersion140}, {"none", 152, BuildWithoutVersion}, {"v200", 200, BuildLater}};
  nrxtest::TempDir tmp;
  std::filesystem::create_directories(tmp.path() / "in");
  std::ofstream script(tmp.path() / "in/old.kvs");
  // The oldest scheme settings hold two codes: a step that sets one they lack says so.
  script << "; expect-output \"GetRbFromXrecord: В записи KV_SCHEME_PREF код 301 отсутствует\"\n";
  std::vector<OldDrawing> drawings;
  for (const auto& era : eras) {
    drawings.push_back({era.name, {}, {}});
    COldDrawingBuilder b(drawings.back());
    era.build(b);
    b.Expect("", L"KV_UPDATE", 60, std::to_string(era.version));
    ASSERT_TRUE(b.Save(tmp.path() / "in")) << era.name;
    script << "; audit " << era.name << ".dxf\n:open \"" << (tmp.path() / "in" / era.name).string()
           << ".dxf\"\n:save \"" << era.name << ".dxf\"\n";
  }
  ncdbHostApplicationServices()->setWorkingDatabase(&db);
  script.close();
  const std::string cmd = std::string("'") + kvtest::SourceDir() + "/host/tests/run-script' '" + kvtest::BinaryDir() +
                          "/host/kvhost' '" + (tmp.path() / "in/old.kvs").string() + "' '" +
                          (tmp.path() / "out").string() + "' >'" + (tmp.path() / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << nrxtest::readText(tmp.path() / "log.txt");
  const std::string log = nrxtest::readText(tmp.path() / "out/output.txt");
  EXPECT_NE(log.find("Чертёж сохранён более новой версией программы (номер обновления 200"), std::string::npos) << log;
  EXPECT_EQ(log.find("Ошибка при обновлении данных чертежа"), std::string::npos) << log;

  for (const OldDrawing& drawing : drawings) {
    NcDbDatabase back(false);
    ASSERT_EQ(back.readDxfFile(nrx::fromUtf8((tmp.path() / "out" / (drawing.name + ".dxf")).string()).c_str()),
              Nc::eOk)
        << drawing.name;
    ncdbHostApplicationServices()->setWorkingDatabase(&back);
    for (const Expected& e : drawing.expected) {
      std::string got;
      if (e.key.empty()) {
        got = Value(GetDicEntryChain(back.namedObjectsDictionaryId(), e.rec.c_str()), e, e.rec);
      } else {
        NcDbObjectId id;
        ASSERT_EQ(back.getNcDbObjectId(id, false, drawing.elems.at(e.key)), Nc::eOk) << drawing.name << " " << e.key;
        got = Value(GetExtDicRecChain(id, e.rec.c_str()), e, e.rec);
      }
      EXPECT_EQ(got, e.value) << drawing.name << " " << e.key << " " << nrx::toUtf8(e.rec.c_str()) << " " << e.code;
    }
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
  }
}

}  // namespace
