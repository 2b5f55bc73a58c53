// The catalogue choice of wiring accessories through the dialog forms: the query rules, the preselection,
// what OK copies into the insert dialog, the cells and the record buttons; the insert dialog's catalogue
// search with the free parameters of mounting elements.
#include <gtest/gtest.h>

#include "elements/supply/DistribDevSets.h"
#include "supports/wiringaccessories/WiringAccessoreSelectDialogs.h"
#include "supports/wiringaccessories/WiringAccessoreSets.h"
#include "supports/wiringaccessories/tests/WiringFixture.h"

namespace {

using Marks = std::vector<CString>;

class WiringAccessoreSelect : public WiringFixture {
 protected:
  template <class Select>
  Marks Run(CWiringAccessoreSelectOwner& owner, const std::wstring& acts, INT_PTR expected) {
    Select select(owner);
    m_user.Expect(L":dialog 196\n" + acts + L":end");
    EXPECT_EQ(select.DoModal(), expected);
    EXPECT_TRUE(m_user.Verify());
    return select.m_Listed;
  }
};

// The dialog's column table, opened for the test.
template <class Select>
struct OpenColumns : Select {
  using Select::Select;
  using Select::m_Spec;
};

// "Все классы" or no class lists the whole table, a class with its series the class's rows of the series,
// "Все серии" the class; the board enclosure with an empty series the whole class.
TEST_F(WiringAccessoreSelect, QueryRulesListTheRowsInTableOrder) {
  const struct {
    const wchar_t *cls, *seria, *list;
    Marks marks;
  } boxes[] = {{L"Все классы", L"КУ", L"КУ", {L"КУ-1101", L"КУ-1102", L"КУВ-2"}},
               {L"", L"", L"", {L"КУ-1101", L"КУ-1102", L"КУВ-2"}},
               {L"Коробка установочная", L"КУВ", L"КУВ", {L"КУВ-2"}},
               {L"Коробка установочная", L"КУВ", kAllSeries, {L"КУ-1101", L"КУ-1102", L"КУВ-2"}}};
  for (const auto& c : boxes) {
    SCOPED_TRACE(KvToUtf8(c.cls));
    CInsertWiringAccessoreDialog dlg;
    Prepare(dlg, kWiringKindAssemblyBox, c.cls, L"Коробки монтажные", c.seria, c.list);
    CWiringAccessoreSelectOwner owner(dlg);
    EXPECT_EQ(Run<CAssemblyBoxSelectDialog>(owner, L"click 2\n", IDCANCEL), c.marks);
  }
  const struct {
    const wchar_t* seria;
    Marks marks;
  } covers[] = {{L"", {L"ЩМП-1", L"ЩМП-2", L"ЩРН-К"}}, {L"ЩРН", {L"ЩРН-К"}}};
  for (const auto& c : covers) {
    CInsertWiringAccessoreDialog dlg;
    Prepare(dlg, kWiringKindCover, L"Корпус щита", L"Корпуса щитов", c.seria, c.seria);
    CWiringAccessoreSelectOwner owner(dlg);
    EXPECT_EQ(Run<CEquipmentCoverSelectDialog>(owner, L"click 2\n", IDCANCEL), c.marks);
  }
}

// The last row equal under the fresh states (class, series, mark and sizes fixed) is current: OK without a
// click takes it. The mounting box's OK resets the insert dialog's data before the copy.
TEST_F(WiringAccessoreSelect, TheEqualRowIsPreselectedAndOkCopiesTheKindsFields) {
  CInsertWiringAccessoreDialog dlg;
  Prepare(dlg, kWiringKindAssemblyBox, L"Коробка установочная", L"Коробки монтажные", L"КУ", kAllSeries);
  dlg.Mark = L"КУ-1102";
  dlg.SizeL1 = dlg.SizeB1 = 68.0, dlg.SizeH1 = 45.0;
  dlg.SizeC1Text = L"Ø68 с лапками";
  dlg.Color = L"белый";
  dlg.InstPlace = L"своё место";
  CWiringAccessoreSelectOwner owner(dlg);
  Run<CAssemblyBoxSelectDialog>(owner, L"click 1\n", IDOK);
  owner.TakeInto(dlg);
  EXPECT_EQ(dlg.Mark, L"КУ-1102");
  EXPECT_EQ(dlg.ClassName, L"Коробка установочная");
  EXPECT_EQ(dlg.Description, L"Коробка установочная для полых стен без заявленных вводов");
  EXPECT_EQ(dlg.Color, L"");  // not in the copy list
  EXPECT_EQ(dlg.InstPlace, L"своё место");  // list 1222 starts from the insert dialog's value
  EXPECT_EQ(dlg.SizeH1, 45.0);

  // The mounting element takes no parameters from its table; the mating list is never filled, so the
  // mating is the insert dialog's; the climate, without its list here, follows the row.
  CInsertWiringAccessoreDialog elem;
  Prepare(elem, kWiringKindAccessore, L"Элемент монтажный", L"Монтажные элементы", L"ДИН", L"ДИН");
  elem.Parameter1 = L"п1";
  elem.ClimaExecution = L"О4";
  CWiringAccessoreSelectOwner elemOwner(elem);
  Run<CWiringAccessoreSelectDialog>(elemOwner, L"rows 2021 1\nclick 1\n", IDOK);
  elemOwner.TakeInto(elem);
  EXPECT_EQ(elem.Mark, L"Шина N");
  EXPECT_EQ(elem.InstDevice, L"");
  EXPECT_EQ(elem.Parameter1, L"");
  EXPECT_EQ(elem.ClimaExecution, L"УХЛ4");
}

// The enclosure shows its sizes with two decimals, each only when set, and its series as the item text;
// the junction box shows its terminals and wires; the mounting element has no explosion marking.
TEST_F(WiringAccessoreSelect, CellsFollowTheKindsColumns) {
  CInsertWiringAccessoreDialog dlg;
  Prepare(dlg, kWiringKindCover, L"Корпус щита", L"Корпуса щитов");
  CWiringAccessoreSelectOwner owner(dlg);
  OpenColumns<CEquipmentCoverSelectDialog> cover(owner);
  ASSERT_EQ(cover.m_Spec.columns.size(), 17u);
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Wiring.mdb", &db));
  CEquipmentCoverSet row(&db);
  ASSERT_EQ(row.OpenSQL(KVQuery{L"SELECT * FROM \"Корпуса щитов\" WHERE Mark=?", {CString(L"ЩМП-2")}}), 1);
  auto cell = [](auto& select, const wchar_t* heading, const CElemSet& set) {
    for (const SupportSelectColumn& c : select.m_Spec.columns)
      if (CString(c.heading) == heading) return c.cell(set);
    return CString(L"(нет столбца)");
  };
  EXPECT_EQ(cover.m_Spec.columns.front().cell(row), L"ЩМП");
  EXPECT_EQ(cell(cover, L"Ширина", row), L"400");
  EXPECT_EQ(cell(cover, L"Глубина", row), L"");
  EXPECT_EQ(cell(cover, L"УГО", row), L"(нет столбца)");

  OpenColumns<CCoverSplitBoxSelectDialog> split(owner);
  ASSERT_EQ(split.m_Spec.columns.size(), 27u);
  CSplitBoxSet box(&db);
  ASSERT_EQ(box.OpenSQL(KVQuery{L"SELECT * FROM \"Коробки ответвительные\"", {}}), 1);
  EXPECT_EQ(cell(split, L"Кол-во и сеч.клемм", box), L"5x4");
  EXPECT_EQ(cell(split, L"Кол-во и сеч.проводов", box), L"5x(1.5-4)");

  OpenColumns<CWiringAccessoreSelectDialog> elems(owner);
  OpenColumns<CAssemblyBoxSelectDialog> boxes(owner);
  ASSERT_EQ(elems.m_Spec.columns.size(), 25u);
  ASSERT_EQ(boxes.m_Spec.columns.size(), 25u);
  CAssemblyBoxSet ex(&db);
  ASSERT_EQ(ex.OpenSQL(KVQuery{L"SELECT * FROM \"Коробки монтажные\" WHERE Mark=?", {CString(L"КУВ-2")}}), 1);
  EXPECT_EQ(cell(boxes, L"Маркировка взрывозащиты", ex), L"1Ex e IIC T6 Gb");
  EXPECT_EQ(cell(elems, L"Маркировка взрывозащиты", ex), L"");
  EXPECT_EQ(cell(boxes, L"Климат.условия", ex), L"У1");
  EXPECT_EQ(cell(elems, L"Климат исп.", ex), L"У1");
}

// "Добавить" copies the selected row with the box's own fields into the "РБД для" table; "Изменить" stores
// an edited country; "Удалить" deletes the row and the list is filled again.
TEST_F(WiringAccessoreSelect, RecordButtonsChangeTheCatalogue) {
  CInsertWiringAccessoreDialog dlg;
  Prepare(dlg, kWiringKindAssemblyBox, L"Коробка установочная", L"Коробки монтажные", L"", kAllSeries);
  CWiringAccessoreSelectOwner owner(dlg);
  const Marks after = Run<CAssemblyBoxSelectDialog>(
      owner,
      L"rows 2021 2\nclick 1814\n:answer ok \"Запись добавлена в таблицу \"\"РБД для Коробки монтажные\"\"\"\n"
      L"cell 2021 0 12 \"Беларусь\"\nrows 2021 0\nclick 1813\n:answer ok\n"
      L"rows 2021 1\nclick 1815\n:answer ok \"Удалена строка из таблицы Коробки монтажные\"\nclick 2\n",
      IDCANCEL);
  EXPECT_EQ(after, (Marks{L"КУ-1101", L"КУВ-2"}));
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Wiring.mdb", &db));
  CAssemblyBoxSet added(&db);
  ASSERT_EQ(added.OpenSQL(KVQuery{L"SELECT * FROM \"РБД для Коробки монтажные\"", {}}), 1);
  EXPECT_EQ(added.Mark, L"КУВ-2");
  EXPECT_EQ(added.Unom, 660.0);
  EXPECT_EQ(added.CabelEnterCount, 2);
  EXPECT_EQ(added.CabelEnterWay, L"кабельный ввод");
  EXPECT_EQ(added.CabelEnterSize, L"M20");
  CAssemblyBoxSet changed(&db);
  ASSERT_EQ(changed.OpenSQL(KVQuery{L"SELECT * FROM \"Коробки монтажные\" WHERE Mark=?", {CString(L"КУ-1101")}}), 1);
  EXPECT_EQ(changed.Country, L"Беларусь");
}

// The search: "Без доступа к базе" always matches; a box matches its row by the fixed properties and takes
// the free ones; a mounting element also compares its four parameters unless they are free.
TEST_F(WiringAccessoreSelect, FindCatalogRecordComparesTheParametersOfMountingElements) {
  CInsertWiringAccessoreDialog none;
  none.m_sTable = kNoCatalogAccess;
  EXPECT_TRUE(none.FindCatalogRecord(NcDbObjectId(), NcDbObjectId(), false));

  CInsertWiringAccessoreDialog box;
  Prepare(box, kWiringKindAssemblyBox, L"Коробка установочная", L"Коробки монтажные", L"КУВ");
  box.Mark = L"КУВ-2";
  box.SizeL1 = box.SizeB1 = 100.0, box.SizeH1 = 60.0, box.SizeL2 = box.SizeB2 = 90.0, box.SizeH2 = 50.0;
  box.SizeC1Text = L"100x100";
  box.m_WiringAccessoresChange.UpdateStates();
  EXPECT_TRUE(box.FindCatalogRecord(NcDbObjectId(), NcDbObjectId(), false));
  EXPECT_EQ(box.Description, L"Коробка установочная взрывозащищённая");
  box.Mark = L"КУВ-3";
  EXPECT_FALSE(box.FindCatalogRecord(NcDbObjectId(), NcDbObjectId(), false));

  CInsertWiringAccessoreDialog elem;
  Prepare(elem, kWiringKindAccessore, L"Элемент монтажный", L"Монтажные элементы", L"ДИН");
  elem.Mark = L"DIN-35";
  elem.SizeL1 = 1000.0, elem.SizeB1 = 35.0, elem.SizeH1 = 7.5;
  elem.m_WiringAccessoresChange.UpdateStates();
  elem.Parameter2 = L"своё";
  EXPECT_TRUE(elem.FindCatalogRecord(NcDbObjectId(), NcDbObjectId(), false));  // free, as the states start
  elem.Parameter2 = L"своё";
  elem.m_WiringAccessoresChange.m_nFreeState[kFreeParameter2] = 0;
  EXPECT_FALSE(elem.FindCatalogRecord(NcDbObjectId(), NcDbObjectId(), false));
  EXPECT_EQ(elem.Description, L"Рейка DIN 35 мм");
}

}  // namespace
