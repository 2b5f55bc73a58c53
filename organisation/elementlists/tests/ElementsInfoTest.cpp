// The element list: which objects get rows, their numbering and columns, the cells of a table of objects,
// the sums, and what the command selects when the list ends.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EditorCalls.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/tests/RecordFixture.h"
#include "drawingdata/WholeRecords.h"
#include "organisation/elementlists/ElemInfoCells.h"
#include "organisation/elementlists/ElementsInfoDialog.h"
#include "organisation/elementlists/ElementsInfoLists.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbXline.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/user/GTestUser.h"
#include "scheme/ElemEditDispatch.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

class ElementsInfoList : public RecordFixture {
 protected:
  // A document holds the pick-first set and the lists; the fixture's drawing stays the working one.
  void SetUp() override {
    m_doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    RecordFixture::SetUp();
    AddElementsInfoResources(ShellResourceModule());
  }
  void TearDown() override {
    EXPECT_TRUE(user.Verify());
    RecordFixture::TearDown();
    ncDocManagerPtr()->closeDocument(m_doc);
  }
  NcApDocument* m_doc = nullptr;
  NcDbObjectId elem(const wchar_t* designation, const wchar_t* group, NcGePoint3d a = {0, 0, 0},
                    NcGePoint3d b = {10, 4, 0}) {
    NcDbObjectId id = addEntity(new NcDbLine(a, b));
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_WHAT",
                             Chain{ncutBuildList(1, L"Схемный элемент", 2, group, 4, L"Вид", 6, L"Класс", 60, 0, 0)}));
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_DRAW", Chain{ncutBuildList(1, L"", 2, designation, 3, L"", 0)}));
    return id;
  }
  static std::wstring Handle(NcDbObjectId id) {
    wchar_t buf[20];
    GetHandleText(id, buf);
    return buf;
  }
  std::wstring cell(int column, NcDbObjectId e, const ElemInfoSwitches& sw = {}) {
    ElemInfoRowObjects row;
    ncdbGetAdsName(row.elem, e);
    ncdbGetAdsName(row.listed, e);
    CString text = L"(unchanged)";
    GetElemInfoCell(column, row, sw, text);
    return text.GetString();
  }
  // The entities of the pick-first set, in its order (none when there is no set).
  static std::vector<NcDbObjectId> PickFirstIds() {
    std::vector<NcDbObjectId> ids;
    resbuf* gset = nullptr;
    resbuf* pset = nullptr;
    if (ncedSSGetFirst(&gset, &pset) != RTNORM || !pset) return ids;
    std::int32_t len = 0;
    ncedSSLength(pset->resval.rlname, &len);
    for (std::int32_t i = 0; i < len; ++i) {
      ads_name n;
      ncedSSName(pset->resval.rlname, i, n);
      ids.push_back(IdFromEName(n));
    }
    ncedSSFree(pset->resval.rlname);
    ncutRelRb(pset);
    return ids;
  }
  GTestUser user;
  KvScopedUser scope{user};
};

TEST_F(ElementsInfoList, CellsOfATableOfObjects) {
  const NcDbObjectId cable = elem(L"W1", L"Соединение");
  EXPECT_TRUE(AddExtDicRec(cable, L"KVE_ELECTRICAL_CHAR", Chain{ncutBuildList(140, 2.0, 141, 0.85, 0)}));
  const NcDbObjectId motor = elem(L"M1", L"Электроприемник");
  EXPECT_TRUE(AddExtDicRec(motor, L"KVE_CONDITION", Chain{ncutBuildList(141, 7777777778.0, 51, 0.7, 0)}));
  const NcDbObjectId ray = addEntity(new NcDbRay);
  const NcDbObjectId arc = addEntity(new NcDbArc({0, 0, 0}, 5, 0, 1));
  const NcDbObjectId breaker = elem(L"QF1", L"Аппарат защиты и управления");
  EXPECT_TRUE(AddExtDicRec(breaker, L"KVE_COMMUTREC", Chain{ncutBuildList(40, 16.0, 3, L"ТМ", 0)}));
  const struct {
    int column;
    NcDbObjectId e;
    const wchar_t* text;
  } cases[] = {
      {kColDesignation, cable, L"W1"},
      {kColInom, cable, L"(2x0.85)=1.7"},
      {82, cable, L"--"},                  // efficiency of no receiver
      {84, motor, L""},                    // a coefficient at the unset value
      {85, motor, L"0.7"},
      {kColReleaseIn, breaker, L"16"},
      {95, breaker, L"0"},                 // a release setting that cannot be read
      {95, motor, L"(unchanged)"},         // not a switching device
      {64, cable, L"Отрезок"},
      {64, ray, L"Луч"},
      {64, arc, L"AcDbArc"},               // no name of its own: the runtime class
      {68, cable, L"DX=10;DY=4"},
      {kColLabel, cable, L""},
      {kColEmbedded, cable, L""},
      {28, cable, L"(unchanged)"},         // no document record
  };
  for (const auto& c : cases) EXPECT_EQ(cell(c.column, c.e), c.text) << c.column;
  ElemInfoSwitches sw;
  sw.coordX = sw.coordY = true;
  EXPECT_EQ(cell(kColCoordXY, cable, sw), L"5;2");
  sw.userRecord = L"KVE_DRAW";
  sw.userCode = 2;
  EXPECT_EQ(cell(kColUserRecord, cable, sw), L"W1");
  EXPECT_EQ(sw.Header(kColUserRecord), CString(L"KVE_DRAW-2"));
  sw.userRecord = L"KVE_NONE";
  EXPECT_EQ(cell(kColUserRecord, cable, sw), L"нет записи");
}

TEST_F(ElementsInfoList, ShownColumnsFollowTheSwitches) {
  ElemInfoSwitches sw;
  std::vector<std::wstring> shown;
  for (int c = 1; c <= kElemInfoColumnCount; ++c)
    if (sw.Shown(c)) shown.emplace_back(sw.Header(c).GetString());
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"Номер", L"Обозначение", L"Группа", L"Вид", L"Класс", L"Осн/Встр",
                                              L"Ярлык", L"ID0", L"ID1"}));
  sw.coordY = true;
  EXPECT_TRUE(sw.Shown(kColCoordY));
  sw.coordX = true;
  EXPECT_FALSE(sw.Shown(kColCoordY));
  EXPECT_TRUE(sw.Shown(kColCoordXY));
}

// Rows for elements and labels, none for a broken label nor (with the switch off) an embedded element;
// numbers padded to the count; "Выделить элементы" on a label row selects its element.
TEST_F(ElementsInfoList, TheCommandListsAndSelects) {
  std::vector<NcDbObjectId> elems;
  for (int i = 0; i < 11; ++i) elems.push_back(elem((L"E" + std::to_wstring(i)).c_str(), L"Электроприемник"));
  ads_name owner;
  ncdbGetAdsName(owner, elems[0]);
  NcDbObjectId labels[2];
  for (NcDbObjectId& l : labels)
    l = addElement(L"KVE_WHAT", ncutBuildList(1, L"Схемный элемент", 2, L"Электроприемник", 60, 1, 330, owner, 0));
  const NcDbObjectId label = labels[0], broken = labels[1];
  ads_name ln;
  ncdbGetAdsName(ln, label);
  EXPECT_TRUE(AddExtDicRec(elems[0], L"KVE_LABEL1", Chain{ncutBuildList(330, ln, 0)}));
  std::wstring pick = L":select";
  for (NcDbObjectId id : elems) pick += L" " + Handle(id);
  pick += L" " + Handle(label) + L" " + Handle(broken);
  user.Expect(pick + L"\n:dialog 125\nexpect 2063 \"12\"\nexpect 567 0 0 \"00\"\nexpect 567 11 0 \"11\"\n"
                     L"expect 567 11 1 \"E0\"\nexpect 567 11 6 \"ярлык\"\nclick 1\n"
                     L":answer ok \"Не выбраны элементы списка\"\nrows 567 11\nclick 2022\n:end");
  ElementsInfo();
  EXPECT_EQ(PickFirstIds(), std::vector<NcDbObjectId>{elems[0]});
}

// The two ID columns stay zero-wide, also once the widths are fitted to the texts.
TEST_F(ElementsInfoList, TheIdColumnsStayZeroWide) {
  const NcDbObjectId a = elem(L"A1", L"Электроприемник");
  CTemporaryResourceOverride resources;
  CElementsInfoDialog dlg;
  ASSERT_TRUE(dlg.Create(IDD_ELEMENTS_INFO));
  dlg.BuildListColumns();
  dlg.m_pElemList = ncutNewRb(RTENAME);
  ncdbGetAdsName(dlg.m_pElemList->resval.rlname, a);
  dlg.FillElemInfoList();
  EXPECT_EQ(dlg.m_List.GetColumnWidth(dlg.m_aColumnPos[kColId0]), 0);
  EXPECT_EQ(dlg.m_List.GetColumnWidth(dlg.m_aColumnPos[kColId1]), 0);
  EXPECT_GT(dlg.m_List.GetColumnWidth(dlg.m_aColumnPos[kColDesignation]), 0);
  dlg.DestroyWindow();
}

// Row numbers are padded with zeros to the digits of the last number: one row reads "0", ten rows "0" to "9",
// eleven "00" to "10", a hundred and one "000" to "100".
TEST_F(ElementsInfoList, RowNumbersArePaddedToTheDigitsOfTheLast) {
  const struct {
    int rows;
    const wchar_t* first;
    const wchar_t* last;
  } cases[] = {{1, L"0", L"0"}, {10, L"0", L"9"}, {11, L"00", L"10"}, {101, L"000", L"100"}};
  std::wstring handles;
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    for (; made < c.rows; ++made) handles += L" " + Handle(elem(L"E", L"Электроприемник"));
    user.Expect(L":select" + handles + L"\n:dialog 125\nexpect 567 0 0 \"" + c.first + L"\"\nexpect 567 " +
                std::to_wstring(c.rows - 1) + L" 0 \"" + c.last + L"\"\nclick 2\n:end");
    ElementsInfo();
  }
}

// Each selection button on a label's row makes its own pick-first set: the element, the element with every
// label it lists, or the listed object itself.
TEST_F(ElementsInfoList, EachSelectionButtonMakesItsOwnSet) {
  const NcDbObjectId e = elem(L"E1", L"Электроприемник");
  ads_name owner;
  ncdbGetAdsName(owner, e);
  NcDbObjectId labels[2];
  for (NcDbObjectId& l : labels) {
    l = addElement(L"KVE_WHAT", ncutBuildList(1, L"Схемный элемент", 2, L"Электроприемник", 60, 1, 330, owner, 0));
    ads_name ln;
    ncdbGetAdsName(ln, l);
    EXPECT_TRUE(AddExtDicRec(e, (L"KVE_LABEL" + std::to_wstring(&l - labels + 1)).c_str(), Chain{ncutBuildList(330, ln, 0)}));
  }
  const struct {
    int button;
    std::vector<NcDbObjectId> set;
  } cases[] = {{2022, {e}}, {659, {e, labels[0], labels[1]}}, {660, {labels[0]}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    user.Expect(L":select " + Handle(labels[0]) + L"\n:dialog 125\nrows 567 0\nclick " + std::to_wstring(c.button) +
                L"\n:end");
    ElementsInfo();
    EXPECT_EQ(PickFirstIds(), c.set);
    ncedSSSetFirst(nullptr, nullptr);  // the next run asks for its set again
  }
}

// "Сумма" sums the rows picked by hand: the count of rows and each summable column; with no row picked it
// says so and keeps the sums shown. The sums row chosen at "Выйти" is left for the caller with the count and
// the three sums it keeps.
TEST_F(ElementsInfoList, PickedRowsAreSummedAndTheChosenSumIsLeftForTheCaller) {
  std::wstring handles;
  for (int count : {2, 3, 7}) {
    const NcDbObjectId id = elem((L"M" + std::to_wstring(count)).c_str(), L"Электроприемник");
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_CONSTRUCTION", Chain{ncutBuildList(66, count, 0)}));
    handles += L" " + Handle(id);
  }
  GetElementsInfoDlg(1).m_Switches.on[kColCount] = true;
  user.Expect(L":select" + handles +
              L"\n:dialog 125\nrows 567 0 2\nclick 1657\nexpect 2021 0 1 \"2\"\nexpect 2021 1 1 \"9\"\n"
              L"rows 567\nclick 1657\n:answer ok \"Не выбраны элементы списка\"\nexpect 2021 1 1 \"9\"\n"
              L"rows 2021 1\nclick 2\n:end");
  ElementsInfo();
  const std::array<CString, 5>& sums = GetElementsInfoDlg(1).m_aSumTexts;
  EXPECT_EQ(sums[0], CString(L"9"));
  EXPECT_EQ(sums[1], CString(L"2"));
  EXPECT_EQ(sums[4], CString(L"9"));
  EXPECT_TRUE(sums[2].IsEmpty() && sums[3].IsEmpty());
}

// Sums of fractional values keep their fractions: two lengths of 1.25 and 2.5 give 3.75.
TEST_F(ElementsInfoList, SumsKeepTheFractionsOfTheirValues) {
  std::wstring handles;
  for (double length : {1.25, 2.5}) {
    const NcDbObjectId id = elem(L"W", L"Соединение");
    EXPECT_TRUE(AddExtDicRec(id, L"KVE_CONSTRUCTION", Chain{ncutBuildList(50, length, 66, 1, 0)}));
    handles += L" " + Handle(id);
  }
  GetElementsInfoDlg(1).m_Switches.on[kColLength] = true;
  user.Expect(L":select" + handles + L"\n:dialog 125\nrows 567 0 1\nclick 1657\nclick 2\n:end");
  ElementsInfo();
  EXPECT_EQ(GetElementsInfoDlg(1).m_aSumTexts[2], CString(L"3.75"));
}

// An editor that replaces the first element by a copy drawn anew (its records carried over), as the
// editors do when an element changes its drawing, and gives the second one an embedded element.
NcDbObjectId g_Replaced;
void ReplaceFirst(ElemIds& list, ElemIds&) {
  NcGePoint3d from, to;
  NcDbObjectId space;
  {
    NcDbObjectPointer<NcDbLine> old(list[0], NcDb::kForRead);
    from = old->startPoint(), to = old->endPoint(), space = old->ownerId();
  }
  auto* line = new NcDbLine(from, to);
  NcDbObjectPointer<NcDbBlockTableRecord> ms(space, NcDb::kForWrite);
  ms->appendNcDbEntity(g_Replaced, line);
  line->close();
  ms.close();
  for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW"}) {
    resbuf* chain = GetExtDicRecChain(list[0], rec);
    AddExtDicRec(g_Replaced, rec, chain);
    ncutRelRb(chain);
  }
  NcDbObjectPointer<NcDbLine>(list[0], NcDb::kForWrite)->erase();
  list[0] = g_Replaced;
  NcDbObjectId embedded;
  GetEmbedElemRec(list[1], EmbedElemKey(0), embedded);
  AddExtDicRec(embedded, L"KVE_WHAT",
               Chain{ncutBuildList(1, L"Схемный элемент", 2, L"Электроприемник", 4, L"Вид", 6, L"Класс", 60, 0, 0)});
  AddExtDicRec(embedded, L"KVE_DRAW", Chain{ncutBuildList(2, L"R1", 0)});
}

// After a group edit a replaced element's row names the new entity (a cell edited later reaches it), and an
// embedded element the edit gave a listed element is listed right after it.
TEST_F(ElementsInfoList, AGroupEditLeavesRowsOnWhatTheEditorsLeft) {
  const NcDbObjectId a = elem(L"A1", L"Электроприемник"), b = elem(L"B1", L"Электроприемник");
  const NcDbObjectId c = elem(L"C1", L"Электроприемник");
  g_ElemEditors.redactReceiver = ReplaceFirst;
  user.Expect(L":select " + Handle(a) + L" " + Handle(b) + L" " + Handle(c) +
              L"\n:dialog 125\ncheck 996\nrows 567 0 1\nclick 1654\nexpect 2063 \"4\"\nexpect 567 0 1 \"A1\"\n"
              L"expect 567 2 1 \"R1\"\nexpect 567 3 1 \"C1\"\ncell 567 0 1 \"A9\"\nclick 2\n:end");
  ElementsInfo();
  g_ElemEditors = {};
  CString designation;
  EXPECT_TRUE(GetElemString(g_Replaced, L"KVE_DRAW", 2, designation));
  EXPECT_EQ(designation, CString(L"A9"));
  EXPECT_TRUE(a.isErased());
}

}  // namespace

namespace {

std::vector<std::wstring> g_Zooms;
int RecordZoom(const wchar_t* option, const ads_point a, const ads_point b) {
  CString text;
  text.Format(L"%s %g,%g %g,%g", option ? option : L"", a[0], a[1], b[0], b[1]);
  g_Zooms.emplace_back(text.GetString());
  return RTNORM;
}

// "Приблизить" zooms to the first selected row's object, saying so once when several rows are selected.
TEST_F(ElementsInfoList, ZoomGoesToTheFirstSelectedRow) {
  const NcDbObjectId a = elem(L"A1", L"Электроприемник", {0, 0, 0}, {10, 4, 0});
  const NcDbObjectId b = elem(L"B1", L"Электроприемник", {100, 0, 0}, {110, 4, 0});
  EditorCalls calls;
  calls.zoom = RecordZoom;
  const EditorCalls previous = SetEditorCalls(calls);
  g_Zooms.clear();
  user.Expect(L":select " + Handle(a) + L" " + Handle(b) + L"\n:dialog 125\nrows 567 1 0\nclick 1\n:end\n"
              L":answer ok \"Будет приближен один из указанных элементов\"\n"
              L":esc\n:dialog 125\nrows 567 1\nclick 1\n:end");
  ElementsInfo();
  ElementsInfo();
  SetEditorCalls(previous);
  // First row 0 (A1), the first selected in row order, then B1: windows three times their extents.
  EXPECT_EQ(g_Zooms, (std::vector<std::wstring>{L"_W -10,-4 20,8", L"_W 90,-4 120,8"}));
}

// Dialog 210 adds and removes exactly the ticked columns, tags become columns, "Отказаться" changes
// nothing, hidden options go through unchanged, and in-place editing follows the editable columns.
TEST_F(ElementsInfoList, ColumnOptionsChangeExactlyTheTickedColumns) {
  const NcDbObjectId a = elem(L"A1", L"Аппарат защиты и управления");
  GetElementsInfoDlg(1).m_Switches.coordX = true;  // its box is hidden: it must survive the dialog
  const std::wstring tail = L"Осн/Встр|Ярлык|ID0|ID1";
  user.Expect(L":select " + Handle(a) + L"\n:dialog 125\n"
              L"expect 567 :headers \"Номер|Обозначение|Группа|Вид|Класс|" + tail + L"|коорд.X\"\n"
              L"click 986\n:dialog 210\nexpect 1067 :disabled\nexpect 1067 :checked\n"
              L"check 1584\ncheck 1464\ncheck 1465\ncheck 1811\ncheck 1470\nset 1611 \"ТЕГ\"\nclick 1\n:end\n"
              L"expect 567 :headers \"Номер|Файл|Обозначение|Группа|Вид|Класс|" + tail +
              L"|I контрольный|коорд.X|T1 расц|T2 расц|ТЕГ\"\n"
              L"click 986\n:dialog 210\nexpect 1464 :checked\nuncheck 1465\nset 1611 \"\"\nclick 1\n:end\n"
              L"expect 567 :headers \"Номер|Файл|Обозначение|Группа|Вид|Класс|" + tail +
              L"|I контрольный|коорд.X|T1 расц\"\n"
              L"click 986\n:dialog 210\nuncheck 1811\nuncheck 1464\ncheck 992\nclick 2\n:end\n"
              L"expect 567 :headers \"Номер|Файл|Обозначение|Группа|Вид|Класс|" + tail +
              L"|I контрольный|коорд.X|T1 расц\"\n"
              L"cell 567 0 2 \"QX\"\ncell 567 0 3 \"zz\"\nexpect 567 0 2 \"QX\"\n"
              L"expect 567 0 3 \"Аппарат защиты и управления\"\nclick 2\n:end");
  ElementsInfo();
  const ElemInfoSwitches& sw = GetElementsInfoDlg(1).m_Switches;
  EXPECT_TRUE(sw.coordX);
  EXPECT_TRUE(sw.on[kColControlCurrent]);
  EXPECT_TRUE(sw.control[4]);
  EXPECT_FALSE(sw.on[kColPosition]);
}

}  // namespace
