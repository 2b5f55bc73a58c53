/*
 * Checks the set-up that InitDrawingSchema writes, mainly against a table of expected records. A
 * table entry gives a record name and its values in a short notation, which ExpectedChain expands
 * to the text FormatChain prints, so that one string comparison covers a record. The fixture's
 * expectNewDrawingRecords applies the whole table to a database, together with the layers, text
 * styles and insert-default markers. The tests of repeated loads, of the DXF round trip and of the
 * host compare DumpSetup texts instead. The order of the table matters, because the marker check
 * picks its records by index.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "drawingdata/RecordValues.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "drawingsetup/tests/SetupFixture.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

// The records of a new drawing as "codes type [value]" runs: t text ('...' or 0*N for N zeros), r real,
// s 16-bit integer, l 32-bit integer.
struct Expected {
  const wchar_t* name;
  // Runs are separated by a bar, and 60-61 s 1 stands for two values with the same content. A text
  // run without a value is an empty string, and an empty runs string is a record that exists but
  // holds no values.
  const char* runs;
};

// The comparison depends on order, so the integers stand before the reals just as they do in the
// record. Code 5 does not occur, which is why the texts are split into 1-4 and 6-9.
constexpr const char* kInsertShared = "1-4 t|6-9 t|60-69 s 0|39-49 r 0";

// The position of an entry counts: expectNewDrawingRecords takes index 8, KV_RECEIVER_INFORMATION,
// to index 18, KV_SOURCE_INFORMATION, as the insert-default records, and an entry added before or
// among them shifts that window. The number of entries is also the exact number of KV_ names a new
// drawing may hold.
const Expected kNewDrawing[] = {
    {L"KV_UPDATE", "1-2 t|39-40 r 0|60 s 152|61 s 0"},
    {L"KV_ELEM_GROUP_LAYERS",
     "300 t 'Общее'|301 t 'Элементы'|302 t 'E-{Общее}-Элементы'|301 t 'Маркировка'|302 t 'E-{Общее}-Маркировка'|"
     "301 t 'Справочные записи'|302 t 'E-{Общее}-СправЗаписи'|301 t 'Габариты'|302 t 'E-{Общее}-Габариты'|"
     "301 t 'Расстояния'|302 t 'E-{Общее}-Расстояния'|301 t 'Ярлыки'|302 t 'E-{Общее}-Ярлыки'"},
    {L"KV_LAYER_GROUPS", ""},
    {L"KV_SCHEME_PREF",
     "1 t|2 t '1:1'|3 t 'KVОбщее'|4 t 'E'|6 t '-'|7 t 'Общее'|8 t '{'|9 t '}'|300 t|301 t 'Элементы'|"
     "302 t 'Маркировка'|303 t 'СправЗаписи'|304 t 'Габариты'|305 t 'Расстояния'|306 t 'Ярлыки'|307-309 t|"
     "39 r 0|40 r 400|41 r 380|42 r 220|43 r 0|44 r 0|45 r 0.001|46 r 0.1|47-59 r 0|140-149 r 0|60-66 s 0|"
     "67-69 s 1|90 l 0|91 l 5|92 l 7|93 l 4|94-95 l 7|96 l 140|97-99 l 0|170-172 s 0|173 s 3|174-176 s 0|"
     "177 s 1|178-179 s 0|270-271 s 0|272 s 1|273-279 s 0"},
    {L"KV_LEADER_PREF",
     "1 t '1'|2 t 'Общее'|3-4 t|39 r 0|40 r 0.8|41-42 r 0|43 r 0.3|44-59 r 0|60 s 0|61 s 100|62-64 s 0|65 s 1|"
     "66 s 0|67 s 1|68-69 s 0|90-99 l 0|170-179 s 0|270-279 s 0"},
    {L"KV_CONNECT_PREF",
     "1-4 t|39 r 250|40 r 500|41 r 800|42 r 100|43 r 300|44-59 r 0|60 s 1|61-66 s 0|67 s 1|68-69 s 0|"
     "170-179 s 0|270-279 s 0"},
    {L"KV_SCHEME_PREF_SHORT",
     "1-4 t|6-9 t|300-309 t|39 r 0|40 r 1.5|41 r 50|42-59 r 0|140-149 r 0|60 s 1|61 s 1|62 s 50|63-66 s 0|"
     "67 s 1|68-69 s 0|90-99 l 0|170-179 s 0|270-279 s 0"},
    {L"KV_LIGHT_PREF",
     "1-4 t|6-9 t|300-309 t|39 r 0.2|40 r 0.25|41 r 0.3|42 r 0.99|43 r 3|44 r 30|45-46 r 1|47-59 r 0|"
     "140-149 r 0|60 s 0|61 s 2|62 s 5|63-69 s 0|90-99 l 0|170-179 s 0|270-279 s 0"},
    {L"KV_RECEIVER_INFORMATION", kInsertShared},
    {L"KV_COMMUT_INFORMATION", "1 t|2 t ' '|3-4 t|6-9 t|60-69 s 0|39-49 r 0"},
    {L"KV_CONNECTION_INFORMATION", kInsertShared},
    {L"KV_DISTRIBDEV_INFORMATION", kInsertShared},
    {L"KV_VARSCHEME_INFORMATION", kInsertShared},
    {L"KV_MOUNTELEM_INFORMATION", kInsertShared},
    {L"KV_CABELSUPPORT_INFORMATION", kInsertShared},
    {L"KV_WIRINGACCESSORE_INFORMATION", kInsertShared},
    // The completion of the room settings runs on a new record too: codes 2 and 3 become a single space.
    {L"KV_ROOM_INFORMATION",
     "1 t|2-3 t ' '|4 t|6-9 t|300-302 t|303 t 'LBH000000000000'|304-306 t 0*15|307 t 0*19|308 t 0*25|309 t 0*90|"
     "60-61 s 1|62-68 s 100|69 s 1|170-173 s 100|174-175 s 0|176 s 100|177-179 s 0|270-271 s 0|272-273 s 1|"
     "274 s 0|275 s 4|276 s 0|277 s 1|278 s 0|279 s 2|280-287 s 0|288 s 0|289 s 1|39 r -1.3|40 r -0.3|"
     "41 r 0|42 r 0.3|43-49 r 0|50 r 500|51 r 1.8|52-55 r 0"},
    {L"KV_CONVERTER_INFORMATION", "1-2 t|3 t ' '|4 t|6-9 t|60-69 s 0|39-49 r 0"},
    {L"KV_SOURCE_INFORMATION", kInsertShared},
    {L"KV_SPEC_CONDITION", "1 t '. '|2-4 t|6-9 t|60-69 s 1|170-174 s 1|175-179 s 0|270-278 s 0|279 s 3|39-50 r 0"},
    {L"KV_CAB_JUR_CONDITION", "1-4 t|6-9 t|60-69 s 0|170-179 s 0|270-278 s 0|279 s 6|39 r 1|40-50 r 0"},
    {L"KV_ELEM_INFO_CONDITION", "1-4 t|6-9 t|60-69 s 0|170-179 s 0|270-279 s 0|39-50 r 0"},
    {L"KV_REC_GROUPS_EXCHANGE_CONDITION", "1-4 t|6-9 t|60-69 s 0|170-179 s 0|270-279 s 0|39-50 r 0"},
};

// Eleven insert-default records stand in a row and ten carry the marker. KV_ROOM_INFORMATION, in
// the midst of them, is the one without, so the loop over them runs to this number plus one.
constexpr int kInsertWithMarker = 10;

// The runs as the chain FormatChain prints.
std::string ExpectedChain(const std::string& runs) {
  std::string out;
  std::size_t pos = 0;
  while (pos < runs.size()) {
    std::size_t end = runs.find('|', pos);
    if (end == std::string::npos) end = runs.size();
    std::string run = runs.substr(pos, end - pos);
    pos = end + 1;
    // The conversion stops at the first character that is no digit, so 60-61 s 1 gives 60 here.
    int first = std::atoi(run.c_str()), last = first;
    std::size_t dash = run.find('-'), space = run.find(' ');
    // A dash means a range only before the first space. In 39 r -1.3 the space is at 2 and the
    // dash at 5, so it is the sign of the value and the run stays a single code.
    if (dash != std::string::npos && dash < space) last = std::atoi(run.c_str() + dash + 1);
    char type = run[space + 1];
    // The value begins after the space behind the type letter. A run such as 1 t ends with the
    // letter and gives an empty string.
    std::string value = space + 2 < run.size() ? run.substr(space + 3) : "";
    if (type == 't') {
      // The single quotes protect values made of spaces, and double quotes replace them below. The
      // form 0*15 becomes fifteen zeros.
      if (value.size() >= 2 && value.front() == '\'')
        value = value.substr(1, value.size() - 2);
      else if (value.rfind("0*", 0) == 0)
        value = std::string(std::atoi(value.c_str() + 2), '0');
      value = '"' + value + '"';
    } else if (type == 'r') {
      // Passing through a double and the default stream format gives at most six significant
      // digits, so 0.001 and 400 print as they are written in the table.
      std::ostringstream s;
      s << std::atof(value.c_str());
      value = s.str();
    } else {
      // The type letter stays as a suffix, 152 becoming 152s, so a 16-bit and a 32-bit value with
      // the same number do not compare equal.
      value += type;
    }
    // A space goes before the first code too: 60-61 s 1 adds " 60=1s 61=1s".
    for (int code = first; code <= last; ++code) out += ' ' + std::to_string(code) + '=' + value;
  }
  return out;
}

// Adds to the record fixture the reading of root dictionary records and the check of a complete
// new drawing. The database db and the collected messages in printed come from the base class.
class SetupTest : public RecordFixture {
 protected:
  NcDbObjectId root() { return db.namedObjectsDictionaryId(); }
  std::string chainOf(const wchar_t* name) {
    resbuf* chain = GetDicEntryChain(root(), name);
    std::string s = FormatChain(chain);
    FreeRb(chain);
    return s;
  }
  std::string markerOf(const wchar_t* name) {
    NcDbObjectId id, ext;
    // A missing record, a record without an extension dictionary and a null dictionary id all give
    // "none", so the result tells something about the marker only when the record is known to
    // exist.
    if (!GetDicEntryId(root(), name, id) || !GetExtDicId(id, ext) || ext.isNull()) return "none";
    std::ostringstream s;
    DumpDictionary(s, ext, 1);
    return s.str();
  }
  // Every record of a new drawing holds exactly its values; the insert-default records carry the marker.
  void expectNewDrawingRecords(NcDbDatabase& d) {
    ncdbHostApplicationServices()->setWorkingDatabase(&d);
    // The names are counted as well, because the loop below looks up only records the table knows
    // and would miss an extra one.
    resbuf* names = GetDicEntryNames(d.namedObjectsDictionaryId(), L"KV_");
    int count = 0;
    for (const resbuf* n = names; n; n = n->rbnext) ++count;
    FreeRb(names);
    EXPECT_EQ(count, static_cast<int>(std::size(kNewDrawing)));
    for (const Expected& e : kNewDrawing) {
      SCOPED_TRACE(nrx::toUtf8(e.name));
      resbuf* chain = GetDicEntryChain(d.namedObjectsDictionaryId(), e.name);
      // KV_LAYER_GROUPS expects an empty chain, and equal empty texts would not prove that the
      // record is there.
      EXPECT_TRUE(HasDicEntry(d.namedObjectsDictionaryId(), e.name));
      EXPECT_EQ(FormatChain(chain), ExpectedChain(e.runs));
      FreeRb(chain);
    }
    for (int i = 0; i < kInsertWithMarker + 1; ++i) {
      const Expected& e = kNewDrawing[8 + i];
      if (std::wstring(e.name) == L"KV_ROOM_INFORMATION") {
        EXPECT_EQ(markerOf(e.name), "none");
        continue;
      }
      EXPECT_EQ(markerOf(e.name), "  KV_SAVEDELEM: 1=\"KV_SAVEDELEM\" 40=0 60=1s\n") << nrx::toUtf8(e.name);
    }
    // Layers and styles are looked for as substrings of the dump, so their order is free and
    // others may be present.
    std::string dump = DumpSetup(d);
    for (const char* layer : {"layer E-{Общее}-Элементы 12 30 000", "layer E-{Общее}-Маркировка 14 13 000",
                              "layer E-{Общее}-СправЗаписи 16 13 000", "layer E-{Общее}-Габариты 18 13 000",
                              "layer E-{Общее}-Расстояния 20 13 000", "layer E-{Общее}-Ярлыки 30 30 000",
                              "layer KVВыделенные 2 30 000", "layer KVНедействующие 9 30 000"})
      EXPECT_NE(dump.find(layer), std::string::npos) << layer;
    for (const char* style : {"style KvTxtStyle01 txt.shx 0.8", "style KvTxtStyle02 simplex.shx 0.8",
                              "style KvTxtStyle03 complex.shx 0.8", "style KvTxtStyle04 gost2304.shx 0.8",
                              "style KvTxtStyle05 arial.ttf 0.8", "style KvTxtStyle06 times.ttf 0.8",
                              "style KvTxtStyle07 isocpeur.ttf 0.8"})
      EXPECT_NE(dump.find(style), std::string::npos) << style;
  }
};

TEST_F(SetupTest, NewDrawingGetsEveryRecordWithItsDefaults) {
  InitDrawingSchema();
  expectNewDrawingRecords(db);
  EXPECT_NE(printed.find(L"\nСоздаётся стиль KvTxtStyle07"), std::wstring::npos);
  EXPECT_NE(printed.find(L"\nСлой KVНедействующие отсутствует и создаётся"), std::wstring::npos);
}

TEST_F(SetupTest, SecondLoadChangesNothing) {
  InitDrawingSchema();
  std::string first = DumpSetup(db);
  // Emptied so that the searches below see only what the second load printed.
  printed.clear();
  InitDrawingSchema();
  EXPECT_EQ(DumpSetup(db), first);
  EXPECT_EQ(printed.find(L"Создаётся стиль"), std::wstring::npos);
  EXPECT_NE(printed.find(L"\nСлой KVВыделенные уже существует"), std::wstring::npos);
}

TEST_F(SetupTest, MissingRecordsAreAddedAndExistingOnesKeepTheirValues) {
  InitDrawingSchema();
  std::string full = DumpSetup(db);
  // The four differ in kind: a plain settings record, one with the marker, the room record that is
  // completed after its creation, and one without values.
  for (const wchar_t* rec : {L"KV_LIGHT_PREF", L"KV_COMMUT_INFORMATION", L"KV_ROOM_INFORMATION", L"KV_LAYER_GROUPS"})
    ASSERT_TRUE(RemoveDicEntry(root(), rec));
  // These two records stay in the dictionary with values other than the defaults, so the second
  // load has to leave them alone while it adds the four missing ones.
  ModStringInRootDic(L"KV_SCHEME_PREF", 3, L"KVСвоё");
  ModRealInRootDic(L"KV_CONNECT_PREF", 39, 125.0);
  InitDrawingSchema();
  CString group;
  double capture = 0;
  EXPECT_TRUE(GetStringFromRootDic(L"KV_SCHEME_PREF", 3, group));
  EXPECT_EQ(group, L"KVСвоё");
  EXPECT_TRUE(GetRealFromRootDic(L"KV_CONNECT_PREF", 39, capture));
  EXPECT_EQ(capture, 125.0);
  // The defaults are put back because expectNewDrawingRecords compares exact values.
  ModStringInRootDic(L"KV_SCHEME_PREF", 3, L"KVОбщее");
  ModRealInRootDic(L"KV_CONNECT_PREF", 39, 250.0);
  // The re-created records stand at the end of the dictionary; in order they are the full set again.
  EXPECT_NE(DumpSetup(db), full);
  expectNewDrawingRecords(db);
}

TEST_F(SetupTest, SurvivesDxfSaveAuditAndLoad) {
  InitDrawingSchema();
  std::string before = DumpSetup(db);
  nrxtest::TempDir tmp;
  ASSERT_EQ(db.saveAs(tmp.file("setup.dxf").c_str()), Nc::eOk);
  // The audit runs only where ezdxf is available; the round trip is checked in either case.
  if (nrxtest::haveEzdxf()) {
    std::string audit = nrxtest::ezdxfAudit(tmp.path() / "setup.dxf");
    EXPECT_NE(audit.find("ERRORS 0"), std::string::npos) << audit.substr(0, 2000);
  }
  // Created without default contents, so what the dump shows comes from the file.
  NcDbDatabase back(false);
  ASSERT_EQ(back.readDxfFile(tmp.file("setup.dxf").c_str()), Nc::eOk) << back.lastFileError();
  EXPECT_EQ(DumpSetup(back), before);
  ncdbHostApplicationServices()->setWorkingDatabase(&back);
  // Records, layers and styles read from a file have to be recognised as present, just like those
  // made in memory.
  InitDrawingSchema();
  EXPECT_EQ(DumpSetup(back), before);
}

// A new drawing loaded by kvhost, saved, opened again and saved again: both files hold the full set-up and
// the second load changed nothing.
TEST(SetupHostTest, KvhostLoadsSetUpAndReloadChangesNothing) {
  nrxtest::TempDir tmp;
  // The shell gets the script runner, the host program, the script and the output folder in this
  // order. Both output streams go to log.txt, whose text is shown when the command fails.
  std::string cmd = std::string("'") + kvtest::SourceDir() + "/host/tests/run-script' '" + kvtest::BinaryDir() +
                    "/host/kvhost' '" + kvtest::SourceDir() + "/drawingsetup/tests/load-twice.kvs' '" +
                    (tmp.path() / "out").string() + "' >'" + (tmp.path() / "log.txt").string() + "' 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_EQ(status, 0) << nrxtest::readText(tmp.path() / "log.txt");
  NcDbDatabase first(false), second(false);
  ASSERT_EQ(first.readDxfFile(nrx::fromUtf8((tmp.path() / "out/first.dxf").string()).c_str()), Nc::eOk);
  ASSERT_EQ(second.readDxfFile(nrx::fromUtf8((tmp.path() / "out/second.dxf").string()).c_str()), Nc::eOk);
  std::string a = DumpSetup(first), b = DumpSetup(second);
  EXPECT_EQ(a, b);
  // Two empty dumps would be equal too, so some values of the set-up are looked for as well.
  EXPECT_NE(a.find("KV_SCHEME_PREF: 1=\"\" 2=\"1:1\" 3=\"KVОбщее\""), std::string::npos) << a;
  EXPECT_NE(a.find("KV_UPDATE: 1=\"\" 2=\"\" 39=0 40=0 60=152s 61=0s"), std::string::npos) << a;
  EXPECT_NE(a.find("layer KVВыделенные 2 30 000"), std::string::npos);
}

}  // namespace
