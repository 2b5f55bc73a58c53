// Connection points over two drawings: the other drawing's points listed, the link saved into the chosen one
// and read back from its file, the refusals (no file, a missing file, a drawing its owner keeps unchanged, a
// file held by another writer, no row, a working drawing without a file), and the label lines of the links.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "elements/supply/ConnectPointDialog.h"
#include "elements/supply/InsertDistribDevDialog.h"
#include "elements/supply/SupplyRecLists.h"
#include "elements/supply/tests/SupplyFixture.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSideDatabase.h"

namespace {

namespace fs = std::filesystem;

class ConnectPoint : public SupplyTest {
 protected:
  void SetUp() override {
    SupplyTest::SetUp();
    dir = fs::temp_directory_path() / ("kv_points_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    pathA = (dir / "A.dxf").wstring();
    pathB = (dir / "B.dxf").wstring();
  }
  void TearDown() override {
    fs::remove_all(dir);
    SupplyTest::TearDown();
  }
  static NcDbObjectId AddPoint(NcDbDatabase& target, const wchar_t* designation, bool withCondition) {
    auto* ent = new NcDbLine({0, 0, 0}, {1, 1, 0});
    NcDbObjectId id;
    {
      NcDbObjectPointer<NcDbBlockTableRecord> ms(target.modelSpaceId(), NcDb::kForWrite);
      EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
      ent->close();
    }
    EXPECT_TRUE(CreateDefaultElemRec(id, L"KVE_WHAT"));
    EXPECT_TRUE(CreateDefaultElemRec(id, L"KVE_DRAW"));
    SetElemString(id, L"KVE_WHAT", 1, L"Схемный элемент");
    SetElemString(id, L"KVE_WHAT", 2, L"Точка связи схемы");
    SetElemString(id, L"KVE_DRAW", 2, designation);
    if (withCondition) {
      EXPECT_TRUE(CreateDefaultElemRec(id, L"KVE_CONDITION"));
    }
    return id;
  }
  // Drawing B: point PB1 without a condition record (a drawing of an older make), PB2 with one; its owner's
  // permission as given (none: no KV_SCHEME_PREF at all).
  void MakeB(int permitted) {
    NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
    NcDbDatabase b;
    ncdbHostApplicationServices()->setWorkingDatabase(&b);
    AddPoint(b, L"PB1", false);
    AddPoint(b, L"PB2", true);
    if (permitted >= 0) {
      resbuf* prefs = ncutBuildList(177, permitted, 0);
      EXPECT_TRUE(AddDicRec(b.namedObjectsDictionaryId(), L"KV_SCHEME_PREF", prefs));
      ncutRelRb(prefs);
    }
    EXPECT_EQ(b.saveAs(pathB.c_str()), Nc::eOk);
    ncdbHostApplicationServices()->setWorkingDatabase(working);
  }
  // KVE_CONDITION 1 and 2 of B's points as read again from its file.
  std::vector<std::pair<CString, CString>> LinksInB() {
    NcDbDatabase b(false, true);
    EXPECT_EQ(b.readDxfFile(pathB.c_str()), Nc::eOk);
    std::vector<std::pair<CString, CString>> links;
    for (NcDbObjectId id : GetSchemeElemListOf(b)) {
      CString file, point;
      GetElemString(id, L"KVE_CONDITION", 1, file);
      GetElemString(id, L"KVE_CONDITION", 2, point);
      links.emplace_back(file, point);
    }
    return links;
  }
  static std::vector<NcDbObjectId> GetSchemeElemListOf(NcDbDatabase& db) {
    std::vector<NcDbObjectId> ids;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    NcDbBlockTableRecordIterator* raw = nullptr;
    if (ms->newIterator(raw) != Nc::eOk) return ids;
    for (std::unique_ptr<NcDbBlockTableRecordIterator> it(raw); !it->done(); it->step()) {
      NcDbObjectId id;
      if (it->getEntityId(id) == Nc::eOk) ids.push_back(id);
    }
    return ids;
  }
  void SaveA() { ASSERT_EQ(m_session->db()->saveAs(pathA.c_str()), Nc::eOk); }
  // The dialog of a new point named PA1 linked to the file, the acts, then cancelled.
  void RunDialog(const std::wstring& file, const std::wstring& acts) {
    m_user.Expect((L":dialog 4446\nset 1022 \"PA1\"\nset 347 \"" + file + L"\"\n" + acts + L"click 2\n:end\n").c_str());
    NcDbObjectIdArray elems;
    EXPECT_FALSE(DoInsertConnectPoint(elems));
    EXPECT_TRUE(m_user.Verify());
  }
  static std::wstring Saved(const wchar_t* format, const std::wstring& path) {
    CString text;
    text.Format(format, path.c_str());
    return std::wstring(L":answer ok \"") + text.GetString() + L"\"\n";
  }

  fs::path dir;
  std::wstring pathA, pathB;
};

using Links = std::vector<std::pair<CString, CString>>;

TEST_F(ConnectPoint, SavedLinksReachTheChosenPointOfTheOtherDrawing) {
  MakeB(1);
  SaveA();
  RunDialog(pathB, L"click 1415\nrows 431 0\nexpect 431 \"PB1\"\nclick 1416\n" +
                       Saved(L"Сохранение установок в файле %s выполнено", pathB) + L"expect 1414 \"PB1\"\n");
  // PB1 had no condition record: it gets one with both links; PB2 stays unlinked.
  EXPECT_EQ(LinksInB(), (Links{{pathA.c_str(), L"PA1"}, {L"", L""}}));
  // Listing again preselects the peer now shown in the field.
  RunDialog(pathB, L"click 1415\nrows 431 1\nclick 1416\n" + Saved(L"Сохранение установок в файле %s выполнено", pathB) +
                       L"click 1415\nexpect 431 \"PB2\"\n");
  EXPECT_EQ(LinksInB(), (Links{{pathA.c_str(), L"PA1"}, {pathA.c_str(), L"PA1"}}));
}

TEST_F(ConnectPoint, RefusedSavesLeaveTheOtherDrawingAsItWas) {
  const std::wstring notDone = L":answer ok \"Сохранение установок в файле не выполнено\"\n";
  const std::wstring missing = (dir / "absent.dxf").wstring();
  const struct {
    const wchar_t* what;
    int permitted;  // KV_SCHEME_PREF 177 of B, -1 none
    bool held;
    std::wstring file;
    std::wstring acts;
  } cases[] = {
      {L"no file", 1, false, L"",
       L"click 1415\n:answer ok \"Не задан файл для сохранения\"\nclick 1416\n:answer ok \"Не задан файл для "
       L"сохранения\"\n" + notDone},
      {L"missing file", 1, false, missing,
       L"click 1416\n" + Saved(L"Файл %s не найден по указанному пути", missing) + notDone},
      {L"owner forbids", 0, false, pathB,
       L"click 1415\nrows 431 0\nclick 1416\n" +
           Saved(L"Изменение в файле %s его владельцем запрещены в рамках использования данной программы. Сохранение "
                 L"в нём ссылки на редактируемую точку связи невозможно",
                 pathB) +
           notDone},
      {L"owner silent", -1, false, pathB,
       L"click 1415\nrows 431 0\nclick 1416\n" +
           Saved(L"Изменение в файле %s его владельцем запрещены в рамках использования данной программы. Сохранение "
                 L"в нём ссылки на редактируемую точку связи невозможно",
                 pathB) +
           notDone},
      {L"held", 1, true, pathB,
       L"click 1415\nrows 431 0\nclick 1416\n" +
           Saved(L"Файл %s уже открыт. Сохранение в нём ссылки на редактируемую точку связи невозможно", pathB) +
           notDone},
      {L"no row", 1, false, pathB, L"click 1416\n:answer ok \"Не выбран элемент списка\"\n"},
  };
  SaveA();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeB(c.permitted);
    NcDbDatabase* holder = nullptr;
    if (c.held) {
      holder = new NcDbDatabase(false, true);
      ASSERT_EQ(ncdbReadSideDatabase(holder, pathB.c_str(), kSideReadWriteOnly), kSideStatusOk);
    }
    RunDialog(c.file, c.acts);
    ncdbDeleteSideDatabase(holder);
    EXPECT_EQ(LinksInB(), (Links{{L"", L""}, {L"", L""}}));
  }
}

// A working drawing never saved has no file to lead back to: no point takes the link, and that is said.
TEST_F(ConnectPoint, AWorkingDrawingWithoutAFileLinksNothing) {
  MakeB(1);
  CString untaken;
  untaken.Format(L":answer ok \"Точка связи PB2 в файле %s не получила ссылку\"\n", pathB.c_str());
  RunDialog(pathB, L"click 1415\nrows 431 1\nclick 1416\n" + std::wstring(untaken.GetString()) +
                       Saved(L"Сохранение установок в файле %s не выполнено", pathB));
  EXPECT_EQ(LinksInB(), (Links{{L"", L""}, {L"", L""}}));
}

// The link texts of a label beside the common scheme-element texts, joined by the block separator: the path
// with "/", each text in the block its stored value names (a block beyond the last reads as the last); both
// flags off give the lines of any scheme element; a link shown but empty fills no cell.
TEST_F(ConnectPoint, LinkTextsReachTheLabelLines) {
  using Lines = std::vector<std::pair<int, CString>>;
  const struct {
    int fileValue, pointValue;
    const wchar_t* file;
    Lines lines;
  } cases[] = {
      {101, 0, L"C:\\A\\B.dwg", {{0, L"PA1"}, {1, L"C:/A/B.dwg"}}},
      {2501, 1, L"C:\\A\\B.dwg", {{0, L"PA1 PB7"}, {19, L"C:/A/B.dwg"}}},
      {1, 1, L"C:\\A\\B.dwg", {{0, L"PA1 C:/A/B.dwg PB7"}}},
      {-5, 1, L"C:\\A\\B.dwg", {{0, L"PA1 PB7"}}},
      {101, 1, L"", {{0, L"PA1 PB7"}}},
      {0, 0, L"C:\\A\\B.dwg", {{0, L"PA1"}}},
  };
  const auto lines = [](RecTextNode* list) {
    Lines out;
    for (const RecTextNode* n = list; n; n = n->next) out.emplace_back(n->block, n->text);
    FreeRecTextList(list);
    return out;
  };
  const NcDbObjectId point = AddPoint(*m_session->db(), L"PA1", true);
  for (const wchar_t* rec : {L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER"})
    EXPECT_TRUE(CreateDefaultElemRec(point, rec)) << rec;
  CConnectPointInsertDialog dlg;  // its marking order, with the two link properties in it
  SetMarkingOrder(point, dlg.m_nOrder);
  SetElemInt(point, L"KVE_DRAW1", 60, 1);  // the designation in block 0
  SetElemString(point, L"KVE_DRAW1", 2, L" ");
  SetElemString(point, L"KVE_CONDITION", 2, L"PB7");
  for (const auto& c : cases) {
    SetElemString(point, L"KVE_CONDITION", 1, c.file);
    SetElemInt(point, L"KVE_DRAW2", 175, c.fileValue);
    SetElemInt(point, L"KVE_DRAW2", 176, c.pointValue);
    EXPECT_EQ(lines(MakeConnectPointRecList(point, point)), c.lines) << c.fileValue << " " << c.pointValue;
  }
  EXPECT_EQ(lines(MakeConnectPointRecList(point, point)), lines(MakeSchemeElemCommonRecList(point, point)));

  // Under the marking of another object (a label of the point) the texts are still the point's own.
  const NcDbObjectId other = AddPoint(*m_session->db(), L"PA2", true);
  for (const wchar_t* rec : {L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER"})
    EXPECT_TRUE(CreateDefaultElemRec(other, rec)) << rec;
  SetMarkingOrder(other, dlg.m_nOrder);
  SetElemInt(other, L"KVE_DRAW1", 60, 1);
  SetElemInt(other, L"KVE_DRAW2", 175, 301);
  SetElemString(other, L"KVE_CONDITION", 1, L"D:\\Other.dwg");
  SetElemString(point, L"KVE_CONDITION", 1, L"C:\\A\\B.dwg");
  EXPECT_EQ(lines(MakeConnectPointRecList(point, other)), (Lines{{0, L"PA1"}, {3, L"C:/A/B.dwg"}}));
}

}  // namespace

namespace {

// A point placed on an entity the user chooses: its kind, designation, role and the link shown by the
// composition's double click ("Отключить все" switching the links off too).
TEST_F(ConnectPoint, PlacedPointsCarryTheirKindAndLinkMarking) {
  auto* circle = new NcDbCircle({0, 0, 0}, {0, 0, 1}, 5);
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_session->db()->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ASSERT_EQ(ms->appendNcDbEntity(id, circle), Nc::eOk);
    circle->close();
  }
  m_user.Expect(LR"(:dialog 4446
set 1022 "PA1"
click 384
:dialog 213
dblclick 567 8
click 1640
dblclick 567 7
dblclick 567 8
dblclick 567 8
click 1
:end
check 37544
click 1
:end
:select all
)");
  NcDbObjectIdArray elems;
  EXPECT_TRUE(DoInsertConnectPoint(elems));
  ASSERT_TRUE(m_user.Verify());
  ASSERT_EQ(elems.size(), 1u);
  EXPECT_EQ(Text(elems[0], L"KVE_WHAT", 1), L"Схемный элемент");
  EXPECT_EQ(Text(elems[0], L"KVE_WHAT", 2), L"Точка связи схемы");
  EXPECT_EQ(Text(elems[0], L"KVE_WHAT", 3), L"Промежуточный элемент");
  EXPECT_EQ(Text(elems[0], L"KVE_DRAW", 2), L"PA1");
  int file = -1;
  GetElemInt(elems[0], L"KVE_DRAW2", 175, file);
  EXPECT_EQ(file, 1);
  int point = -1;
  GetElemInt(elems[0], L"KVE_DRAW2", 176, point);
  EXPECT_EQ(point, 0);  // switched off with the others, then toggled twice
}

TEST_F(ConnectPoint, APlacementWithoutAnElementSaysSo) {
  // The user gives up choosing the entity to carry it.
  m_user.Expect(L":dialog 4446\nset 1022 \"PA1\"\ncheck 37544\nclick 1\n:end\n:esc\n:answer ok \"Не выбраны примитивы\"\n"
                L":answer ok \"Некоторые из переданных указателей объектов ошибочны\"\n");
  NcDbObjectIdArray elems;
  EXPECT_TRUE(DoInsertConnectPoint(elems));
  EXPECT_TRUE(m_user.Verify());
}

}  // namespace

namespace {

// The captions a composition lists for its property numbers, after opening and after "Отключить все".
template <class Dialog>
class Captions : public Dialog {
 public:
  std::map<int, CString> Listed() {
    // The rows stand at the properties' positions: each property's caption by its number.
    this->MakePropRows();
    std::map<int, CString> names;
    for (int n = 0; n < kMarkingOrderSize; ++n) {
      const int at = this->m_nOrder[n];
      if (at > 0 && at < static_cast<int>(this->m_Rows.size()) && !this->m_Rows[at].Name.IsEmpty())
        names[n] = this->m_Rows[at].Name;
    }
    return names;
  }
};

TEST_F(ConnectPoint, CompositionsListTheirOwnCaptions) {
  CInsertDistribDevDialog device;
  device.m_nOrder[2] = 3;
  Captions<CDistribDevMarkingCompDialog> deviceRows;
  deviceRows.SetData(device, device);
  EXPECT_EQ(deviceRows.Listed()[31], L"Расчётная мощность");
  EXPECT_EQ(deviceRows.Listed()[2], L"Вид");

  CConnectPointInsertDialog point;
  point.m_File.flag = 1;
  point.m_Point.block = 4;
  Captions<CConnectPointMarkingDialog> pointRows;
  pointRows.SetData(point, point, point);
  std::map<int, CString> listed = pointRows.Listed();
  EXPECT_EQ(listed[35], L"Файл связи");
  EXPECT_EQ(listed[36], L"Точка связи");
  EXPECT_EQ(listed[25], L"Отклонения от Uном");
  CConnectPointDopMarkingData back;
  pointRows.GetData(point, point, back);
  EXPECT_EQ(back.m_File.flag, 1);
  EXPECT_EQ(back.m_Point.block, 4);
}

}  // namespace

namespace {

// Editing a placed point shows its data and writes the changes, keeping the link marking it carries.
TEST_F(ConnectPoint, EditedPointsKeepTheirLinkMarking) {
  auto* circle = new NcDbCircle({0, 0, 0}, {0, 0, 1}, 5);
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(m_session->db()->modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ASSERT_EQ(ms->appendNcDbEntity(id, circle), Nc::eOk);
    circle->close();
  }
  m_user.Expect(L":dialog 4446\nset 1022 \"PA1\"\ncheck 37544\nclick 1\n:end\n:select all\n");
  NcDbObjectIdArray elems;
  ASSERT_TRUE(DoInsertConnectPoint(elems));
  ASSERT_EQ(elems.size(), 1u);
  SetElemInt(elems[0], L"KVE_DRAW2", 175, 301);
  m_user.Expect(L":dialog 4446\nexpect 1022 \"PA1\"\nset 1022 \"PA2\"\nclick 1\n:end\n");
  EXPECT_TRUE(RedactConnectPoint(elems, elems));
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(Text(elems[0], L"KVE_DRAW", 2), L"PA2");
  EXPECT_NE(m_session->printed.find(L"Редактирование элемента PA2"), std::wstring::npos);
  int file = -1;
  GetElemInt(elems[0], L"KVE_DRAW2", 175, file);
  EXPECT_EQ(file, 301);
}

}  // namespace
