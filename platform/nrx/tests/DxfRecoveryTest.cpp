#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/nrx/DxfRead.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/tests/NrxTestSupport.h"

namespace {

// A saved drawing of a few entities, and what the command line shows while a test reads it.
class DxfRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    NcDbDatabase db;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    for (NcDbEntity* e : std::vector<NcDbEntity*>{new NcDbLine({0, 0, 0}, {10, 0, 0}), new NcDbCircle({5, 5, 0}, {0, 0, 1}, 2),
                                                 new NcDbText({1, 1, 0}, L"Щит", NcDbObjectId(), 2.5, 0)}) {
      NcDbObjectId id;
      ASSERT_EQ(ms->appendNcDbEntity(id, e), Nc::eOk);
      e->close();
    }
    ms.close();
    ASSERT_EQ(db.saveAs(tmp.file("sound.dxf").c_str()), Nc::eOk);
    sound = nrxtest::readText(tmp.path() / "sound.dxf");
    previous = ncedSetCommandLineSink([this](const std::wstring& s) { shown += s; });
  }
  void TearDown() override { ncedSetCommandLineSink(previous); }

  // The value line after the first "code\nvalue\n" pair at or after from.
  std::size_t valueAt(const std::string& pair, std::size_t from = 0) const {
    const std::size_t at = sound.find(pair, from);
    return at == std::string::npos ? at : at + pair.size();
  }
  // The drawing with its tables after its entities (as the drawings a file holds one after another are read).
  std::string tablesLast() const {
    const std::size_t from = sound.find("  0\nSECTION\n  2\nTABLES\n");
    const std::size_t to = sound.find("  0\nENDSEC\n", from) + std::string("  0\nENDSEC\n").size();
    std::string moved = sound.substr(0, from) + sound.substr(to);
    return moved.insert(moved.find("  0\nSECTION\n  2\nOBJECTS\n"), sound.substr(from, to - from));
  }
  static std::size_t entities(NcDbDatabase& db) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    return ms->entityIds().size();
  }

  nrxtest::TempDir tmp;
  std::string sound;
  std::wstring shown;
  NcEdTextSink previous;
};

// Each kind of damage other programs mend: the read refuses it with its line in Russian, the recovery keeps every
// entity, lists what it mended with its count, and saves a file that reads without mending.
TEST_F(DxfRecovery, EachDamageIsRefusedWithItsLineThenRecoveredWithItsCount) {
  auto replaced = [&](std::size_t at, std::size_t n, const std::string& with) {
    return std::string(sound).replace(at, n, with);
  };
  const std::size_t lineHandle = valueAt("  0\nLINE\n  5\n"), circleHandle = valueAt("  0\nCIRCLE\n  5\n");
  const std::string circle = sound.substr(circleHandle, sound.find('\n', circleHandle) - circleHandle);
  const std::size_t textGroups = sound.find('\n', valueAt("  0\nTEXT\n  5\n")) + 1;
  struct Case {
    const char* name;
    std::string content;
    const char* refusal;
    const wchar_t* mended;
  } cases[] = {
      {"handle twice", replaced(lineHandle, sound.find('\n', lineHandle) - lineHandle, circle), "встречается дважды",
       L"переназначены повторяющиеся дескрипторы: 1"},
      {"empty handle", replaced(lineHandle, sound.find('\n', lineHandle) - lineHandle, ""), "не шестнадцатеричное число",
       L"объектам без дескриптора даны дескрипторы: 1"},
      {"pointer holding a name", std::string(sound).insert(textGroups, "340\nStandard\n"), "у группы 340 недопустимое значение",
       L"очищены недопустимые ссылки: 1"},
      {"trash after the end", sound + "garbage\nmore garbage\n", "ожидался код группы", L"пропущен мусор (строк или групп): 2"},
      {"truncated", sound.substr(0, sound.find("  0\nENDSEC\n", sound.find("OBJECTS"))), "нет конца (ENDSEC)",
       L"закрыты оборванные разделы и списки: 2"},
      {"point without y", replaced(sound.find("\n 20\n", circleHandle) + 1, sound.find('\n', sound.find("\n 20\n", circleHandle) + 5) - sound.find("\n 20\n", circleHandle), ""),
       "у точки (группа 10) нет координаты Y", L"заменены недопустимые значения: 1"},
      {"objects twice", std::string(sound).insert(sound.rfind("  0\nEOF"), "  0\nSECTION\n  2\nOBJECTS\n  0\nENDSEC\n"),
       "раздел OBJECTS встречается дважды", L"закрыты оборванные разделы и списки: 1"},
      // The second table's records join the first's: a name the first holds is given to the later record with
      // its handle.
      {"layer table twice",
       std::string(sound).insert(sound.find("  0\nENDSEC\n", sound.find("\nTABLES\n")),
                                 "  0\nTABLE\n  2\nLAYER\n  5\nFFF4\n100\nAcDbSymbolTable\n 70\n1\n  0\nLAYER\n  5\nFFF5\n"
                                 "100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n0\n 70\n0\n 62\n3\n  6\n"
                                 "Continuous\n  0\nENDTAB\n"),
       "таблица LAYER встречается дважды", L"заменены недопустимые значения: 1"},
      {"layer name twice",
       std::string(sound).insert(sound.find("  0\nENDTAB\n", sound.find("  2\nLAYER\n")),
                                 "  0\nLAYER\n  5\nFFF7\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n0\n"
                                 " 70\n0\n 62\n5\n  6\nContinuous\n"),
       "имя 0 в таблице LAYER встречается дважды", L"заменены недопустимые значения: 1"},
      // A record among the objects whose name its table holds: renamed as one of the table's own.
      {"layer among the objects of a taken name",
       std::string(sound).insert(sound.find("  0\nENDSEC\n", sound.find("\nOBJECTS\n")),
                                 "  0\nLAYER\n  5\nFFF8\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n0\n"
                                 " 70\n0\n 62\n5\n  6\nContinuous\n"),
       "имя 0 в таблице LAYER встречается дважды", L"заменены недопустимые значения: 1"},
      // Model space's record whose name is followed by control characters is model space: the entities stay there.
      {"model space's name damaged",
       std::string(sound).insert(valueAt("  2\n*Model_Space", sound.find("\nAcDbBlockTableRecord\n")), "\v\v"),
       "в чертеже нет пространства модели", L"заменены недопустимые значения: 1"},
      // The blocks and entities read before the tables go into the spaces the recovery makes; the file's tables
      // join those, its spaces merged with them.
      {"tables after the entities", tablesLast(), "нет записи в таблице блоков", L"закрыты оборванные разделы и списки"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(tmp.path() / "damaged.dxf", std::ios::binary) << c.content;
    NcDbDatabase db(false);
    bool mended = false;
    ASSERT_EQ(ncdbReadDxfFile(&db, tmp.file("damaged.dxf").c_str(), false, mended), Nc::eDwgNeedsRecovery);
    const std::string error = nrx::toUtf8(db.lastFileError());
    EXPECT_NE(error.find(": Строка "), std::string::npos) << error;
    EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    shown.clear();
    ASSERT_EQ(ncdbReadDxfFile(&db, tmp.file("damaged.dxf").c_str(), true, mended), Nc::eOk) << nrx::toUtf8(db.lastFileError());
    EXPECT_TRUE(mended);
    EXPECT_NE(shown.find(L"восстановлен"), std::wstring::npos) << nrx::toUtf8(shown);
    EXPECT_NE(shown.find(c.mended), std::wstring::npos) << nrx::toUtf8(shown);
    EXPECT_EQ(entities(db), 3u);
    ASSERT_EQ(db.saveAs(tmp.file("saved.dxf").c_str()), Nc::eOk);
    NcDbDatabase back(false);
    ASSERT_EQ(ncdbReadDxfFile(&back, tmp.file("saved.dxf").c_str(), false, mended), Nc::eOk) << nrx::toUtf8(back.lastFileError());
    EXPECT_FALSE(mended) << nrx::toUtf8(shown);
    EXPECT_EQ(entities(back), 3u);
  }
}

// A file in which nothing reads (no table, block, entity or object) is the only one a recovery refuses.
TEST_F(DxfRecovery, OnlyAFileWithoutReadableEntitiesIsRefused) {
  std::ofstream(tmp.path() / "nothing.dxf", std::ios::binary) << "  0\nSECTION\n  2\nHEADER\nnonsense\n";
  NcDbDatabase db(false);
  bool mended = false;
  EXPECT_EQ(ncdbReadDxfFile(&db, tmp.file("nothing.dxf").c_str(), true, mended), Nc::eDwgNeedsRecovery);
  EXPECT_NE(db.lastFileError().find(L"ни одного читаемого примитива"), std::wstring::npos);
}

// Application data that closes what it never opened, or stays open (at the object's end or its first subclass
// marker), is dropped with a message: other readers refuse such a file. The save reads without mending.
TEST_F(DxfRecovery, UnbalancedApplicationDataIsDroppedWithAMessage) {
  const std::size_t at = sound.find('\n', valueAt("  0\nLINE\n  5\n")) + 1;
  for (const auto& [groups, dropped] : {std::pair<const char*, const wchar_t*>{"102\n}\n", L"пропущен мусор (строк или групп): 1"},
                                        {"102\n{KV_OPEN\n", L"пропущен мусор (строк или групп): 1"},
                                        {"102\n{KV_OPEN\n100\nAcDbKvInside\n102\n}\n", L"пропущен мусор (строк или групп): 2"}}) {
    SCOPED_TRACE(groups);
    std::ofstream(tmp.path() / "appdata.dxf", std::ios::binary) << std::string(sound).insert(at, groups);
    NcDbDatabase db(false);
    bool mended = false;
    shown.clear();
    ASSERT_EQ(ncdbReadDxfFile(&db, tmp.file("appdata.dxf").c_str(), false, mended), Nc::eOk) << nrx::toUtf8(db.lastFileError());
    EXPECT_TRUE(mended);
    EXPECT_NE(shown.find(dropped), std::wstring::npos) << nrx::toUtf8(shown);
    ASSERT_EQ(db.saveAs(tmp.file("saved.dxf").c_str()), Nc::eOk);
    EXPECT_EQ(nrxtest::readText(tmp.path() / "saved.dxf").find(std::string("\n") + groups), std::string::npos);
    NcDbDatabase back(false);
    ASSERT_EQ(ncdbReadDxfFile(&back, tmp.file("saved.dxf").c_str(), false, mended), Nc::eOk);
    EXPECT_FALSE(mended);
  }
}

// Invalid UTF-8 of a UTF-8 file is replaced once, at the read, and said; the save holds valid text.
TEST_F(DxfRecovery, InvalidUtf8IsReplacedAtTheReadWithItsLine) {
  const std::size_t at = sound.find("Щит");
  ASSERT_NE(at, std::string::npos);
  std::ofstream(tmp.path() / "utf8.dxf", std::ios::binary) << std::string(sound).replace(at, 2, "\xD0\x28");
  NcDbDatabase db(false);
  bool mended = false;
  ASSERT_EQ(ncdbReadDxfFile(&db, tmp.file("utf8.dxf").c_str(), false, mended), Nc::eOk);
  EXPECT_TRUE(mended);
  EXPECT_NE(shown.find(L"недопустимые последовательности UTF-8 заменены"), std::wstring::npos) << nrx::toUtf8(shown);
  ASSERT_EQ(db.saveAs(tmp.file("saved.dxf").c_str()), Nc::eOk);
  const std::string saved = nrxtest::readText(tmp.path() / "saved.dxf");
  EXPECT_NE(saved.find("\xEF\xBF\xBD(ит"), std::string::npos);
  EXPECT_EQ(saved.find("\xD0\x28"), std::string::npos);
}

// A binary file reads as the same drawing as its ASCII form (ezdxf writes the binary one), R12's and later ones.
TEST_F(DxfRecovery, BinaryFilesReadAsTheirAsciiForm) {
  if (!nrxtest::haveEzdxf()) GTEST_SKIP() << "/usr/bin/python3 has no ezdxf";
  for (const char* version : {"R12", "R2000", "R2018"}) {
    SCOPED_TRACE(version);
    const std::string ascii = nrx::toUtf8(tmp.file("ascii.dxf"));
    const std::string binary = nrx::toUtf8(tmp.file("binary.dxf"));
    nrxtest::runCommand(std::string("/usr/bin/python3 -c \"import ezdxf\nd = ezdxf.new('") + version +
                        "')\nm = d.modelspace()\nm.add_line((0, 0), (10, 0))\nm.add_circle((5, 5), 2)\n"
                        "m.add_text('Щит', dxfattribs={'height': 2.5})\nd.saveas('" + ascii + "')\nd.saveas('" + binary +
                        "', fmt='bin')\"");
    NcDbDatabase fromAscii(false), fromBinary(false);
    bool mended = false;
    ASSERT_EQ(ncdbReadDxfFile(&fromAscii, nrx::fromUtf8(ascii).c_str(), false, mended), Nc::eOk) << nrx::toUtf8(fromAscii.lastFileError());
    ASSERT_EQ(ncdbReadDxfFile(&fromBinary, nrx::fromUtf8(binary).c_str(), false, mended), Nc::eOk) << nrx::toUtf8(fromBinary.lastFileError());
    ASSERT_EQ(fromAscii.saveAs(tmp.file("from-ascii.dxf").c_str()), Nc::eOk);
    ASSERT_EQ(fromBinary.saveAs(tmp.file("from-binary.dxf").c_str()), Nc::eOk);
    EXPECT_EQ(entities(fromBinary), 3u);
    // The header aside, and the time stamps ezdxf writes: each of its saves gives its own.
    auto body = [](const std::string& text) {
      std::string out;
      std::istringstream in(text.substr(text.find("  0\nENDSEC\n")));
      for (std::string line; std::getline(in, line);)
        if (line.find(" @ 20") == std::string::npos) out += line + "\n";
      return out;
    };
    const std::string a = body(nrxtest::readText(tmp.path() / "from-ascii.dxf"));
    const std::string b = body(nrxtest::readText(tmp.path() / "from-binary.dxf"));
    if (a != b) ADD_FAILURE() << nrxtest::firstDifference(a, b);
  }
  // A binary file cut inside a group is refused with where it ends, and a recovery keeps what came before.
  const std::string whole = nrxtest::readText(tmp.path() / "binary.dxf");
  std::ofstream(tmp.path() / "cut.dxf", std::ios::binary) << whole.substr(0, whole.size() - 7);
  NcDbDatabase db(false);
  bool mended = false;
  EXPECT_EQ(ncdbReadDxfFile(&db, tmp.file("cut.dxf").c_str(), false, mended), Nc::eDwgNeedsRecovery);
  EXPECT_NE(db.lastFileError().find(L"обрезан"), std::wstring::npos) << nrx::toUtf8(db.lastFileError());
  EXPECT_EQ(ncdbReadDxfFile(&db, tmp.file("cut.dxf").c_str(), true, mended), Nc::eOk) << nrx::toUtf8(db.lastFileError());
}

// The layout dictionary lists the layouts that name it their owner and nothing that is gone, and a space's layout
// of no space is given it, at every read: the save reads as it was saved, with nothing lost.
TEST_F(DxfRecovery, LayoutsAreSettledWithTheirDictionaryAndSpacesAtEveryRead) {
  const std::size_t dict = sound.find("  3\nLayout1\n350\n");
  ASSERT_NE(dict, std::string::npos);
  const std::size_t entryEnd = sound.find('\n', dict + 16) + 1;
  const std::string paperLayout = sound.substr(dict + 16, entryEnd - dict - 17);
  // The model layout's space pointer as a file cut short gives it: none.
  const std::size_t model = sound.find("100\nAcDbLayout\n  1\nModel\n");
  ASSERT_NE(model, std::string::npos);
  const std::size_t space = sound.find("330\n", model);
  std::string damaged = sound;
  damaged.replace(space, damaged.find('\n', space + 4) + 1 - space, "330\n0\n");
  damaged.replace(dict, entryEnd - dict, "  3\nЛишний\n350\nFFF0\n");
  std::ofstream(tmp.path() / "layouts.dxf", std::ios::binary) << damaged;
  NcDbDatabase db(false);
  bool mended = false;
  ASSERT_EQ(ncdbReadDxfFile(&db, tmp.file("layouts.dxf").c_str(), false, mended), Nc::eOk) << nrx::toUtf8(db.lastFileError());
  EXPECT_TRUE(mended);
  for (const wchar_t* said : {L"очищены недопустимые ссылки: 1", L"листы внесены в словарь листов: 1",
                              L"листам возвращены их пространства: 1"})
    EXPECT_NE(shown.find(said), std::wstring::npos) << nrx::toUtf8(shown);
  {
    NcDbObjectPointer<NcDbDictionary> layouts(db.layoutDictionaryId(), NcDb::kForRead);
    ASSERT_EQ(layouts.openStatus(), Nc::eOk);
    EXPECT_EQ(layouts->numEntries(), 2u);
    EXPECT_FALSE(layouts->has(L"Лишний"));
    NcDbObjectId paper;
    ASSERT_EQ(layouts->getAt(L"Layout1", paper), Nc::eOk);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    NcDbObjectPointer<NcDbLayout> layout(ms->getLayoutId(), NcDb::kForRead);
    ASSERT_EQ(layout.openStatus(), Nc::eOk);
    EXPECT_EQ(layout->getBlockTableRecordId(), db.modelSpaceId());
  }
  ASSERT_EQ(db.saveAs(tmp.file("first.dxf").c_str()), Nc::eOk);
  NcDbDatabase back(false);
  ASSERT_EQ(ncdbReadDxfFile(&back, tmp.file("first.dxf").c_str(), false, mended), Nc::eOk) << nrx::toUtf8(back.lastFileError());
  EXPECT_FALSE(mended);
  ASSERT_EQ(back.saveAs(tmp.file("second.dxf").c_str()), Nc::eOk);
  const std::string first = nrxtest::readText(tmp.path() / "first.dxf"), second = nrxtest::readText(tmp.path() / "second.dxf");
  if (first != second) ADD_FAILURE() << nrxtest::firstDifference(first, second);
  EXPECT_NE(first.find("  3\nLayout1\n350\n" + paperLayout + "\n"), std::string::npos);
}

}  // namespace

namespace {

// The owners the objects of a saved drawing's objects section name (330 after the handle) that the file
// defines no object for.
std::vector<std::string> OwnersOfNothing(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::pair<int, std::string>> groups;
  for (std::string code, value; std::getline(in, code) && std::getline(in, value);) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    groups.emplace_back(std::atoi(code.c_str()), value);
  }
  std::set<std::string> defined;
  for (std::size_t k = 1; k < groups.size(); ++k)
    if ((groups[k].first == 5 || groups[k].first == 105) && groups[k - 1].second != "$HANDSEED") defined.insert(groups[k].second);
  std::vector<std::string> missing;
  bool inObjects = false;
  for (std::size_t k = 0; k + 2 < groups.size(); ++k) {
    if (groups[k].first == 2 && k && groups[k - 1].second == "SECTION") inObjects = groups[k].second == "OBJECTS";
    if (!inObjects || groups[k].first != 0 || groups[k + 1].first != 5) continue;
    // The named-objects dictionary alone has no owner.
    if (groups[k + 2].first == 330 && groups[k + 2].second != "0" && !defined.count(groups[k + 2].second))
      missing.push_back(groups[k].second + " " + groups[k + 1].second + " -> " + groups[k + 2].second);
  }
  return missing;
}

// An entity's extension dictionary is missing from the file, the records it owned are there: each gets a live
// owner at the read, said so, and the save names no owner it does not hold.
TEST_F(DxfRecovery, ObjectsWhoseOwnerIsMissingGetOneAtTheReadAndTheSaveNamesNoOwnerOfNothing) {
  const std::string source = std::string(kvtest::SourceDir()) + "/platform/nrx/tests/reduced/dxf_dangling_extension_dictionary.dxf";
  ASSERT_FALSE(OwnersOfNothing(nrxtest::readText(source)).empty()) << "the file holds no object of a missing owner";
  NcDbDatabase db(false);
  bool mended = false;
  ASSERT_EQ(ncdbReadDxfFile(&db, nrx::fromUtf8(source).c_str(), false, mended), Nc::eOk) << nrx::toUtf8(db.lastFileError());
  EXPECT_TRUE(mended);
  EXPECT_NE(shown.find(L"назначены владельцы объектам без владельца: "), std::wstring::npos) << nrx::toUtf8(shown);
  ASSERT_EQ(db.saveAs(tmp.file("owned.dxf").c_str()), Nc::eOk);
  const std::string first = nrxtest::readText(tmp.path() / "owned.dxf");
  EXPECT_EQ(OwnersOfNothing(first), std::vector<std::string>{});
  NcDbDatabase back(false);
  ASSERT_EQ(ncdbReadDxfFile(&back, tmp.file("owned.dxf").c_str(), false, mended), Nc::eOk);
  EXPECT_FALSE(mended) << "the save is read with mending";
  ASSERT_EQ(back.saveAs(tmp.file("again.dxf").c_str()), Nc::eOk);
  EXPECT_EQ(nrxtest::readText(tmp.path() / "again.dxf"), first);
}

}  // namespace

namespace {

// Files other programs write without the tables: a line with subclass markers and no owner, in a file with no
// header, and a *Model_Space block with no block record. A recovery reads each whole (the tables and the spaces'
// records made and said so), and its save reads again without mending.
TEST_F(DxfRecovery, FilesWithoutTablesAreRecoveredWithEveryEntity) {
  const std::string line = "  0\nLINE\n  5\nA1\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n1\n 20\n2\n 30\n0\n 11\n3\n 21\n4\n 31\n0\n";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"no-header.dxf", "  0\nSECTION\n  2\nENTITIES\n" + line + "  0\nENDSEC\n  0\nEOF\n"},
      {"model-space-without-record.dxf",
       "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  5\n20\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\n*Model_Space\n"
       " 70\n0\n 10\n0\n 20\n0\n 30\n0\n  3\n*Model_Space\n  0\nENDBLK\n  5\n21\n100\nAcDbEntity\n  8\n0\n100\n"
       "AcDbBlockEnd\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + line + "  0\nENDSEC\n  0\nEOF\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(tmp.path() / c.name, std::ios::binary) << c.text;
    NcDbDatabase db(false);
    bool mended = false;
    ASSERT_EQ(ncdbReadDxfFile(&db, tmp.file(c.name).c_str(), true, mended), Nc::eOk) << nrx::toUtf8(db.lastFileError());
    EXPECT_TRUE(mended);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    ASSERT_EQ(ms.openStatus(), Nc::eOk);
    ASSERT_EQ(ms->entityIds().size(), 1u) << "the line is kept";
    ms.close();
    ASSERT_EQ(db.saveAs(tmp.file("saved.dxf").c_str()), Nc::eOk);
    NcDbDatabase back(false);
    ASSERT_EQ(ncdbReadDxfFile(&back, tmp.file("saved.dxf").c_str(), false, mended), Nc::eOk);
    EXPECT_FALSE(mended);
  }
}

// What a read finds out of its place or naming nothing is kept where its kind belongs, said with its count, and
// saved as a file that another reader opens with nothing to mend and that saves again the same: an object among
// the entities goes among the objects, an entity among the objects into model space (the vertices after a polyline
// into the polyline), a record there into its table, an object of an unknown class among the entities (no entity's
// subclass) among the objects; a linetype the table lacks is made under its name (and the table, when the drawing
// has none), one of no name dropped (a text style too, and a group below 1000 in extended data); a block end's
// subclass in an entity is dropped with its groups (in a block, the entity would end it); an entity's fields are
// read past a stray group before them; carriage returns that end a text end its line; a code page that is no
// name is the default one; an integer with a fraction is the whole number it reads as; a header variable without a
// value is dropped with its line; an extrusion of no length is the plain one.
TEST_F(DxfRecovery, WhatStandsOutOfPlaceIsKeptWhereItBelongsAndSavesWhole) {
  const std::size_t entitiesEnd = sound.find("  0\nENDSEC\n", sound.find("\nENTITIES\n"));
  const std::size_t objectsEnd = sound.find("  0\nENDSEC\n", sound.find("\nOBJECTS\n"));
  const std::string onLayer = "100\nAcDbEntity\n  8\n0\n";
  const std::size_t lineLayer = sound.find(onLayer, valueAt("  0\nLINE\n  5\n")) + onLayer.size();
  const std::size_t circleLayer = sound.find(onLayer, valueAt("  0\nCIRCLE\n  5\n")) + onLayer.size();
  const std::size_t header = valueAt("  2\nHEADER\n");
  // The drawing without its linetype table (what follows it first, the positions being those of the sound one).
  const std::size_t linetypes = sound.find("  0\nTABLE\n  2\nLTYPE\n");
  const std::size_t linetypesEnd = sound.find("  0\nENDTAB\n", linetypes) + std::string("  0\nENDTAB\n").size();
  auto withoutLinetypes = [&](std::string content) { return content.erase(linetypes, linetypesEnd - linetypes); };
  const std::size_t lineHead = sound.find("100\nAcDbEntity\n", valueAt("  0\nLINE\n  5\n"));
  const std::size_t textValue = valueAt("  1\nЩит", valueAt("  0\nTEXT\n  5\n"));
  struct Case {
    const char* name;
    std::string content;
    const wchar_t* shown;
    std::size_t entities;
    const char* section;  // the section of the save that holds what follows
    const char* held;
  } cases[] = {
      {"xrecord among the entities",
       std::string(sound).insert(entitiesEnd, "  0\nXRECORD\n  5\nFFF1\n330\n0\n100\nAcDbXrecord\n280\n1\n  1\nзапись\n"),
       L"перенесены объекты, стоявшие не в своём разделе: 1", 3, "OBJECTS", "  1\nзапись\n"},
      {"line among the objects",
       std::string(sound).insert(objectsEnd, "  0\nLINE\n  5\nFFF2\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n"
                                             " 20\n0.0\n 30\n0.0\n 11\n7.0\n 21\n7.0\n 31\n0.0\n"),
       L"перенесены объекты, стоявшие не в своём разделе: 1", 4, "ENTITIES", " 11\n7.0\n 21\n7.0\n"},
      {"polyline and its vertex among the objects",
       std::string(sound).insert(objectsEnd, "  0\nPOLYLINE\n  5\nFFF4\n100\nAcDbEntity\n  8\n0\n100\nAcDb2dPolyline\n 66\n1\n"
                                             " 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n0\n  0\nVERTEX\n  5\nFFF5\n100\nAcDbEntity\n"
                                             "  8\n0\n100\nAcDbVertex\n100\nAcDb2dVertex\n 10\n3.0\n 20\n4.0\n 30\n0.0\n 70\n0\n"),
       L"перенесены объекты, стоявшие не в своём разделе: 2", 4, "ENTITIES", " 10\n3.0\n 20\n4.0\n"},
      {"layer among the objects",
       std::string(sound).insert(objectsEnd, "  0\nLAYER\n  5\nFFF3\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n"
                                             "  2\nСкрытый\n 70\n0\n 62\n7\n  6\nContinuous\n"),
       L"перенесены объекты, стоявшие не в своём разделе: 1", 3, "TABLES", "  2\nСкрытый\n"},
      {"linetype the table lacks", std::string(sound).insert(lineLayer, "  6\nШтрих\n"), nullptr, 3,
       "TABLES", "  2\nШтрих\n"},
      {"linetype of a drawing without a linetype table", withoutLinetypes(std::string(sound).insert(lineLayer, "  6\nШтрих\n")),
       nullptr, 3, "TABLES", "  2\nШтрих\n"},
      {"stray group before an entity's fields", std::string(sound).insert(lineLayer, "  6\nШтрих\n").insert(lineHead, " 70\n1\n"),
       nullptr, 3, "TABLES", "  2\nШтрих\n"},
      {"text ending in carriage returns", std::string(sound).insert(textValue, "\r\r"), nullptr, 3, "ENTITIES", "  1\nЩит\n"},
      {"code page that names none", std::string(sound).replace(valueAt("$DWGCODEPAGE\n  3\n") + 4, 1, "\xBC"),
       L"недопустимые последовательности UTF-8 заменены", 3, "HEADER", "  3\nANSI_1251\n"},
      {"integer with a fraction", std::string(sound).insert(circleLayer, " 62\n3.0\n"), nullptr, 3, "ENTITIES", " 62\n3\n"},
      {"header variable without a value", std::string(sound).insert(header, "  9\n$KVEMPTY\n"),
       L"у переменной заголовка $KVEMPTY нет значения, она отброшена", 3, "HEADER", "$ACADVER"},
      {"object of an unknown class among the entities",
       std::string(sound).insert(entitiesEnd, "  0\nMATERIAL\n  5\nFFF6\n100\nAcDbMaterial\n  1\nСталь\n"),
       L"перенесены объекты, стоявшие не в своём разделе: 1", 3, "OBJECTS", "  1\nСталь\n"},
      {"linetype and text style of no name", std::string(sound).insert(circleLayer, "  6\n\n  7\n\n"),
       L"пропущен мусор (строк или групп): 2", 3, "ENTITIES", "CIRCLE"},
      {"block end's subclass in an entity", std::string(sound).insert(circleLayer, "100\nAcDbBlockEnd\n  8\n0\n"),
       L"пропущен мусор (строк или групп): 2", 3, "ENTITIES", "CIRCLE"},
      {"extended data holding a group below 1000",
       std::string(sound).insert(sound.find("  0\nTEXT\n"), "1001\nACAD\n 70\n1\n1000\nтекст\n"),
       L"пропущен мусор (строк или групп): 1", 3, "ENTITIES", "1000\nтекст\n"},
      {"extrusion of no length", std::string(sound).insert(circleLayer, "210\n0.0\n220\n0.0\n230\n0.0\n"),
       L"заменены недопустимые значения: 1", 3, "ENTITIES", "CIRCLE"},
      // A record of two names keeps its first: the table then holds both.
      {"layer of two names",
       std::string(sound).insert(sound.find("  0\nENDTAB\n", sound.find("  2\nLAYER\n")),
                                 "  0\nLAYER\n  5\nFFF9\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nПервое\n"
                                 " 70\n0\n  2\n0\n 62\n5\n  6\nContinuous\n"),
       L"пропущен мусор (строк или групп): 1", 3, "TABLES", "  2\nПервое\n"},
      // A block whose name only begins as model space's is a block of its own, whose entities stay in it.
      {"block named as a space begins",
       std::string(sound)
           .insert(sound.find("  0\nENDSEC\n", sound.find("\nBLOCKS\n")),
                   "  0\nBLOCK\n  5\nFFE1\n330\nFFE0\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\n*Model_Space_Old\n"
                   " 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n*Model_Space_Old\n  1\n\n  0\nLINE\n  5\nFFE2\n330\nFFE0\n"
                   "100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n7.0\n 21\n7.0\n 31\n0.0\n"
                   "  0\nENDBLK\n  5\nFFE3\n330\nFFE0\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n")
           .insert(sound.find("  0\nENDTAB\n", sound.find("  2\nBLOCK_RECORD\n")),
                   "  0\nBLOCK_RECORD\n  5\nFFE0\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
                   "  2\n*Model_Space_Old\n 70\n0\n280\n1\n281\n0\n"),
       nullptr, 3, "BLOCKS", " 11\n7.0\n 21\n7.0\n"},
      // A table whose name group is damaged is the table of its records, which are kept.
      {"table whose name is lost", std::string(sound).replace(sound.find("  0\nTABLE\n  2\nSTYLE\n") + 10, 3, "  6"),
       L"заменены недопустимые значения: 1", 3, "TABLES", "AcDbTextStyleTableRecord"},
      // An entity whose marker is lost: its groups are its own all through, the one of no name dropped as after
      // the marker the save writes.
      {"entity without its marker holding a style of no name",
       std::string(sound).insert(lineLayer, "100\nAcDbPlotSettings\n  6\n\n").erase(lineHead, 15),
       L"пропущен мусор (строк или групп): 1", 3, "ENTITIES", "AcDbPlotSettings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(tmp.path() / "odd.dxf", std::ios::binary) << c.content;
    NcDbDatabase db(false);
    bool mended = false;
    shown.clear();
    ASSERT_EQ(ncdbReadDxfFile(&db, tmp.file("odd.dxf").c_str(), false, mended), Nc::eOk) << nrx::toUtf8(db.lastFileError());
    if (c.shown) {
      EXPECT_NE(shown.find(c.shown), std::wstring::npos) << nrx::toUtf8(shown);
    }
    EXPECT_EQ(entities(db), c.entities);
    ASSERT_EQ(db.saveAs(tmp.file("first.dxf").c_str()), Nc::eOk);
    const std::string first = nrxtest::readText(tmp.path() / "first.dxf");
    const std::size_t from = first.find(std::string("  2\n") + c.section + "\n"), end = first.find("  0\nENDSEC\n", from);
    ASSERT_NE(from, std::string::npos);
    EXPECT_LT(first.find(c.held, from), end) << first.substr(from, end - from);
    NcDbDatabase back(false);
    ASSERT_EQ(ncdbReadDxfFile(&back, tmp.file("first.dxf").c_str(), false, mended), Nc::eOk);
    EXPECT_FALSE(mended);
    ASSERT_EQ(back.saveAs(tmp.file("second.dxf").c_str()), Nc::eOk);
    EXPECT_EQ(nrxtest::readText(tmp.path() / "second.dxf"), first);
    if (nrxtest::haveEzdxf()) {
      EXPECT_EQ(nrxtest::ezdxfAudit(tmp.path() / "first.dxf"), "ERRORS 0\n");
    }
  }
}

}  // namespace
