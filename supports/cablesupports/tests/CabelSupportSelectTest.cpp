// The catalogue choice of cable-carrying products through the dialog forms: the query rules, the
// preselection, what OK copies into the insert dialog, the help texts and the record buttons; and the
// insert dialog's catalogue search with its copy rules.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "catalogue/ElemSelectDialog.h"
#include "supports/cablesupports/tests/CabelSupportFixture.h"
#include "supports/cablesupports/CabelSupportSelectDialogs.h"
#include "supports/cablesupports/CableSupportSets.h"
#include "supports/cablesupports/InsertCabelSupportDialog.h"

namespace {

class CabelSupportSelect : public CabelSupportFixture {
 protected:
  // An insert dialog on a class of Supports.mdb, not shown.
  void Prepare(CInsertCabelSupportDialog& dlg, const wchar_t* kind, const wchar_t* cls, const wchar_t* table,
               const wchar_t* seria, const wchar_t* listSeria = L"") {
    dlg.m_sInterfaceCode = kind;
    dlg.m_sDatabase = L"Supports.mdb";
    dlg.m_sTable = table;
    dlg.ClassName = cls;
    dlg.Seria = seria;
    dlg.ListSeria = listSeria;
    dlg.m_aClassNames.Add(cls);
    dlg.m_aClassTables.Add(CString(table) + L",РБД для " + table);
  }
  template <class Select>
  std::vector<CString> Run(CCabelSupportSelectOwner& owner, const std::wstring& acts, INT_PTR expected) {
    Select select(owner);
    m_user.Expect(L":dialog 196\n" + acts + L":end");
    EXPECT_EQ(select.DoModal(), expected);
    EXPECT_TRUE(m_user.Verify());
    m_EditColumns.clear();
    for (INT_PTR i = 0; i < select.m_List.m_EditColumns.GetSize(); ++i)
      m_EditColumns.push_back(select.m_List.m_EditColumns[i]);
    return select.m_Listed;
  }
  std::vector<int> m_EditColumns;
};

using Marks = std::vector<CString>;

// Series, "Все серии" and an empty series: supports, profiles, trays and ducts take the whole class for an
// empty series, the pipes only the rows without series.
TEST_F(CabelSupportSelect, QueryRulesListTheRowsInTableOrder) {
  struct Case {
    const wchar_t *kind, *cls, *table, *seria, *list;
    Marks marks;
  };
  const Case cases[] = {
      {L"КИ.ЛОТОК", L"Лоток кабельный", L"Лотки", L"10", L"10", {L"ЛП 100х50", L"ЛП 200х50", L"ЛП 300х80"}},
      {L"КИ.ЛОТОК", L"Лоток кабельный", L"Лотки", L"10", L"Все серии",
       {L"ЛП 100х50", L"ЛП 200х50", L"ЛП 300х80", L"ЛН 200"}},
      {L"КИ.ЛОТОК", L"Лоток кабельный", L"Лотки", L"", L"", {L"ЛП 100х50", L"ЛП 200х50", L"ЛП 300х80", L"ЛН 200"}},
      {L"КИ.ТРУБА ПОЛИЭТИЛЕНОВАЯ НАПОРНАЯ", L"Труба ПНД напорная", L"Трубы полиэтиленовые напорные", L"", L"",
       {L"ПЭ80 32х2,0"}},
      {L"КИ.ТРУБА ЭЛЕКТРОТЕХНИЧЕСКАЯ", L"Труба гофрированная", L"Трубы электротехнические", L"10", L"10",
       {L"ПВХ 20", L"ПВХ 25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KvToUtf8(c.kind));
    CInsertCabelSupportDialog dlg;
    Prepare(dlg, c.kind, c.cls, c.table, c.seria, c.list);
    CCabelSupportSelectOwner owner(dlg);
    Marks listed;
    if (CString(c.kind) == L"КИ.ЛОТОК")
      listed = Run<CCabelTraySelectDialog>(owner, L"click 2\n", IDCANCEL);
    else if (CString(c.kind) == L"КИ.ТРУБА ЭЛЕКТРОТЕХНИЧЕСКАЯ")
      listed = Run<CElTechnicalPipeSelectDialog>(owner, L"click 2\n", IDCANCEL);
    else
      listed = Run<CPolyethyleneForcingPipeSelectDialog>(owner, L"click 2\n", IDCANCEL);
    EXPECT_EQ(listed, c.marks);
  }
}

// The last row equal to the insert dialog's data is current, so OK without a click takes it; without an
// equal row the first row is current.
TEST_F(CabelSupportSelect, TheEqualRowIsPreselected) {
  CInsertCabelSupportDialog dlg;
  Prepare(dlg, L"КИ.ЛОТОК", L"Лоток кабельный", L"Лотки", L"10", L"10");
  dlg.Mark = L"ЛП 200х50";
  dlg.SizeL1 = 3000.0, dlg.SizeB1 = 200.0, dlg.SizeH1 = 50.0;
  CCabelSupportSelectOwner owner(dlg);
  Run<CCabelTraySelectDialog>(owner, L"click 1\n", IDOK);
  EXPECT_EQ(owner.m_ElemData.Mark, L"ЛП 200х50");

  CInsertCabelSupportDialog other;
  Prepare(other, L"КИ.ЛОТОК", L"Лоток кабельный", L"Лотки", L"10", L"10");
  other.Mark = L"нет такой";
  CCabelSupportSelectOwner first(other);
  Run<CCabelTraySelectDialog>(first, L"click 1\n", IDOK);
  EXPECT_EQ(first.m_ElemData.Mark, L"ЛП 100х50");
}

// The tray: the place comes from list 1222 (the insert dialog's own), the constructions the table does not
// fill come back empty. The conduit: no reset, the strength unset and the extended series empty whatever
// they held, the interface kept, the bend rate of the pipe part taken.
TEST_F(CabelSupportSelect, OkCopiesTheKindsFields) {
  CInsertCabelSupportDialog tray;
  Prepare(tray, L"КИ.ЛОТОК", L"Лоток кабельный", L"Лотки", L"10", L"10");
  tray.InstPlace = L"Внутри помещений";
  tray.ExtConstruct = L"старое";
  {
    CCabelSupportSelectOwner owner(tray);
    Run<CCabelTraySelectDialog>(owner, L"rows 2021 0\nclick 1\n", IDOK);
    owner.TakeInto(tray);
  }
  EXPECT_EQ(tray.Mark, L"ЛП 100х50");
  EXPECT_EQ(tray.SizeH1, 50.0);
  EXPECT_EQ(tray.ProtRate, L"IP20");
  EXPECT_EQ(tray.InstPlace, L"Внутри помещений");
  EXPECT_TRUE(tray.ExtConstruct.IsEmpty());

  CInsertCabelSupportDialog conduit;
  Prepare(conduit, L"КИ.ТРУБА ЭЛЕКТРОТЕХНИЧЕСКАЯ", L"Труба гофрированная", L"Трубы электротехнические", L"10", L"10");
  conduit.SolidityEnergy = 5.0;
  conduit.ExtSeria = L"ext";
  conduit.InstDevice = L"свой";
  {
    CCabelSupportSelectOwner owner(conduit);
    Run<CElTechnicalPipeSelectDialog>(owner, L"rows 2021 0\nclick 1\n", IDOK);
    owner.TakeInto(conduit);
  }
  EXPECT_EQ(conduit.Mark, L"ПВХ 20");
  EXPECT_EQ(conduit.SolidityEnergy, kCatalogUnset);
  EXPECT_TRUE(conduit.ExtSeria.IsEmpty());
  EXPECT_EQ(conduit.InstDevice, L"свой");
  EXPECT_EQ(conduit.CurveRate, L"Гибкая");
  EXPECT_EQ(conduit.SizeB2, 14.1);
}

// A pipe dialog resets the insert dialog's catalogue data before the copy: the class stays, the rest the
// copy list does not name ends empty.
TEST_F(CabelSupportSelect, PipeDialogsResetBeforeTheCopy) {
  CInsertCabelSupportDialog dlg;
  Prepare(dlg, L"КИ.ТРУБА ПОЛИЭТИЛЕНОВАЯ НАПОРНАЯ", L"Труба ПНД напорная", L"Трубы полиэтиленовые напорные", L"10",
          L"10");
  dlg.Color = L"синий";
  CCabelSupportSelectOwner owner(dlg);
  Run<CPolyethyleneForcingPipeSelectDialog>(owner, L"rows 2021 0\nclick 1\n", IDOK);
  EXPECT_EQ(owner.m_ElemData.ClassName, L"Труба ПНД напорная");
  EXPECT_TRUE(owner.m_ElemData.Color.IsEmpty());
  EXPECT_EQ(owner.m_ElemData.SolidityEnergy, 10.0);
  EXPECT_EQ(owner.m_ElemData.BendingRadius, L"25D");
}

// OK without a selected row says so and stays; the right click shows the column's help text.
TEST_F(CabelSupportSelect, NoSelectedRowAndHelpTexts) {
  CInsertCabelSupportDialog dlg;
  Prepare(dlg, L"КИ.ЛОТОК", L"Лоток кабельный", L"Лотки", L"10", L"10");
  CCabelSupportSelectOwner owner(dlg);
  Run<CCabelTraySelectDialog>(owner,
                              L"rows 2021\nclick 1\n:answer ok \"Не выбран элемент списка\"\nrclick 2021 0\n"
                              L":answer ok \"Класс\"\nclick 2\n",
                              IDCANCEL);
}

// The dialog's column table, opened for the test.
template <class Select>
struct OpenColumns : Select {
  using Select::Select;
  using Select::m_Spec;
};

// A right click on each column of each dialog shows that column's help text, and nothing for an empty one;
// the maker, catalogue, symbol and record columns repeat their heading, and "Класс" has a text only in the
// tray and duct dialogs.
TEST_F(CabelSupportSelect, RightClickShowsTheHelpOfEveryColumn) {
  struct Case {
    const wchar_t *kind, *cls, *table;
    std::function<std::vector<CString>(CCabelSupportSelectOwner&)> run;
  };
  auto helps = [](auto& select) {
    std::vector<CString> texts;
    for (const SupportSelectColumn& c : select.m_Spec.columns) texts.push_back(c.help);
    return texts;
  };
  // Runs the dialog, right-clicking every column of the first row.
  auto run = [this, helps](auto tag) {
    using Select = typename decltype(tag)::type;
    return [this, helps](CCabelSupportSelectOwner& owner) {
      OpenColumns<Select> probe(owner);
      const std::vector<CString> texts = helps(probe);
      std::wstring acts;
      for (size_t c = 0; c < texts.size(); ++c) {
        acts += L"rclick 2021 0 " + std::to_wstring(c) + L"\n";
        if (texts[c].IsEmpty()) continue;
        acts += texts[c].Find(L'\n') >= 0 ? L":answer ok\n" : L":answer ok \"" + std::wstring(texts[c].GetString()) + L"\"\n";
      }
      this->template Run<Select>(owner, acts + L"click 2\n", IDCANCEL);
      std::vector<CString> headings;
      for (const SupportSelectColumn& c : probe.m_Spec.columns) headings.push_back(c.heading);
      std::vector<CString> pairs;
      for (size_t c = 0; c < texts.size(); ++c) pairs.push_back(headings[c] + L"=" + texts[c]);
      return pairs;
    };
  };
  const Case cases[] = {
      {L"КИ.ТРУБА ПЛАСТИКОВАЯ", L"Труба жесткая", L"Трубы пластиковые",
       run(std::type_identity<CPlasticCabelSupportSelectDialog>{})},
      {L"КИ.ТРУБА ЭЛЕКТРОТЕХНИЧЕСКАЯ", L"Труба гофрированная", L"Трубы электротехнические",
       run(std::type_identity<CElTechnicalPipeSelectDialog>{})},
      {L"КИ.ТРУБА СТАЛЬНАЯ ВОДОГАЗОПРОВОДНАЯ", L"Труба стальная ВГП", L"Трубы стальные водогазопроводные",
       run(std::type_identity<CStillWatergasPipeSelectDialog>{})},
      {L"КИ.ТРУБА ПОЛИЭТИЛЕНОВАЯ НАПОРНАЯ", L"Труба ПНД напорная", L"Трубы полиэтиленовые напорные",
       run(std::type_identity<CPolyethyleneForcingPipeSelectDialog>{})},
      {L"КИ.ОПОРНЫЙ ЭЛЕМЕНТ", L"Консоль кабельная", L"Опорные конструкции",
       run(std::type_identity<CSupportingStructureSelectDialog>{})},
      {L"КИ.ЭЛЕКТРОМОНТАЖНЫЙ ПРОКАТ", L"Профиль монтажный", L"Электромонтажный прокат",
       run(std::type_identity<CWiringAccessorieRollSelectDialog>{})},
      {L"КИ.ЛОТОК", L"Лоток кабельный", L"Лотки", run(std::type_identity<CCabelTraySelectDialog>{})},
      {L"КИ.КОРОБ", L"Короб кабельный", L"Короба", run(std::type_identity<CCabelTrunkSelectDialog>{})},
  };
  const CString own[] = {L"Серия", L"Марка", L"Производитель", L"Страна", L"Каталог", L"Номер", L"Стандарт", L"УГО",
                         L"Номер записи"};
  for (const Case& c : cases) {
    SCOPED_TRACE(KvToUtf8(c.kind));
    CInsertCabelSupportDialog dlg;
    Prepare(dlg, c.kind, c.cls, c.table, L"", kAllSeries);
    CCabelSupportSelectOwner owner(dlg);
    const bool trayOrDuct = CString(c.kind) == L"КИ.ЛОТОК" || CString(c.kind) == L"КИ.КОРОБ";
    for (const CString& pair : c.run(owner)) {
      const CString heading = pair.Left(pair.Find(L'=')), help = pair.Mid(pair.Find(L'=') + 1);
      if (heading == L"Класс") {
        EXPECT_EQ(help, trayOrDuct ? L"Класс" : L"") << KvToUtf8(pair);
      }
      if (std::find(std::begin(own), std::end(own), heading) != std::end(own)) {
        EXPECT_EQ(help, heading);
      }
    }
  }
}

// "Изменить" writes the edited mark into the row and the insert dialog's series list follows; the tray's
// size cells are editable and written back, the conduit's stay read-only; "Добавить" fills the "РБД для"
// table; the changes stay after "Отказаться".
TEST_F(CabelSupportSelect, RecordButtonsChangeTheCatalogue) {
  CInsertCabelSupportDialog dlg;
  Prepare(dlg, L"КИ.ЛОТОК", L"Лоток кабельный", L"Лотки", L"10", L"10");
  CCabelSupportSelectOwner owner(dlg);
  Run<CCabelTraySelectDialog>(owner,
                              L"rows 2021 0\ncell 2021 0 2 \"ЛП 100х55\"\ncell 2021 0 19 \"60\"\nclick 1813\n"
                              L":answer ok\nrows 2021 1\nclick 1814\n"
                              L":answer ok\nclick 2\n",
                              IDCANCEL);
  for (int c : {18, 19, 20, 21}) EXPECT_NE(std::find(m_EditColumns.begin(), m_EditColumns.end(), c), m_EditColumns.end()) << c;
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"Supports.mdb", &db));
  CCabelTraySet rows(&db);
  ASSERT_EQ(rows.OpenSQL(L"SELECT * FROM \"Лотки\" WHERE Mark='ЛП 100х55'"), 1);
  EXPECT_EQ(rows.SizeB1, 60.0);
  rows.Close();
  ASSERT_EQ(rows.OpenSQL(L"SELECT * FROM \"РБД для Лотки\""), 1);
  EXPECT_EQ(rows.Mark, L"ЛП 200х50");

  CInsertCabelSupportDialog conduit;
  Prepare(conduit, L"КИ.ТРУБА ЭЛЕКТРОТЕХНИЧЕСКАЯ", L"Труба гофрированная", L"Трубы электротехнические", L"10", L"10");
  CCabelSupportSelectOwner conduitOwner(conduit);
  Run<CElTechnicalPipeSelectDialog>(conduitOwner, L"click 2\n", IDCANCEL);
  // "B1", "H стенки", "B2", "Dу": never stored, so never editable.
  for (int c : {25, 26, 27, 28}) EXPECT_EQ(std::find(m_EditColumns.begin(), m_EditColumns.end(), c), m_EditColumns.end()) << c;
}

// A size cell is read as a typed size: "150,5", a negative or zero width, a word are refused with the column
// named, and the catalogue keeps every row as it was.
TEST_F(CabelSupportSelect, ASizeCellThatIsNoSizeIsRefusedAndNothingIsSaved) {
  auto widths = [] {
    std::vector<double> out;
    CDatabaseEx db;
    EXPECT_TRUE(OpenCatalogDatabase(L"Supports.mdb", &db));
    CCabelTraySet rows(&db);
    rows.OpenSQL(L"SELECT * FROM \"Лотки\"");
    for (; rows.IsOpen() && !rows.IsEOF(); rows.MoveNext()) out.push_back(rows.SizeB1);
    rows.Close();
    return out;
  };
  const std::vector<double> before = widths();
  ASSERT_FALSE(before.empty());
  for (const wchar_t* typed : {L"150,5", L"-3", L"0", L"ширина", L"1e400"}) {
    SCOPED_TRACE(KvToUtf8(typed));
    CInsertCabelSupportDialog dlg;
    Prepare(dlg, L"КИ.ЛОТОК", L"Лоток кабельный", L"Лотки", L"10", L"10");
    CCabelSupportSelectOwner owner(dlg);
    Run<CCabelTraySelectDialog>(owner,
                                L"rows 2021 0\ncell 2021 0 19 \"" + std::wstring(typed) + L"\"\nclick 1813\n"
                                L":answer ok \"Столбец <Ширина>: Введите число больше 0 и не больше 1000000000.\"\n"
                                L"click 2\n",
                                IDCANCEL);
    EXPECT_EQ(widths(), before);
  }
}

// The insert dialog's search: "Без доступа к базе" always matches; the tray copies under the states; a
// polyethylene pipe takes only its own list; nothing matches for a mark no row has.
TEST_F(CabelSupportSelect, FindCatalogRecordFollowsTheKindsCopyRule) {
  CInsertCabelSupportDialog none;
  none.m_sTable = kNoCatalogAccess;
  EXPECT_TRUE(none.FindCatalogRecord(NcDbObjectId(), NcDbObjectId(), false));

  CInsertCabelSupportDialog tray;
  Prepare(tray, L"КИ.ЛОТОК", L"Лоток кабельный", L"Лотки", L"10");
  tray.Mark = L"ЛП 200х50";
  tray.SizeL1 = 3000.0, tray.SizeB1 = 200.0, tray.SizeH1 = 50.0;
  tray.m_CabelSupportChange.ApplyFixedStates();
  tray.OpenElemDatabase();
  EXPECT_TRUE(tray.FindCatalogRecord(NcDbObjectId(), NcDbObjectId(), false));
  EXPECT_EQ(tray.Description, L"Лоток перфорированный");  // free, taken from the row
  EXPECT_EQ(tray.Weight, L"3.2");
  tray.Mark = L"ЛП 999";
  EXPECT_FALSE(tray.FindCatalogRecord(NcDbObjectId(), NcDbObjectId(), false));

  CInsertCabelSupportDialog pe;
  Prepare(pe, L"КИ.ТРУБА ПОЛИЭТИЛЕНОВАЯ НАПОРНАЯ", L"Труба ПНД напорная", L"Трубы полиэтиленовые напорные", L"10");
  pe.Mark = L"ПЭ100 SDR17 63х3,8";
  pe.SizeL1 = 12000.0, pe.SizeB1 = 63.0, pe.SizeB2 = 55.4;
  pe.m_CabelSupportChange.ApplyFixedStates();
  pe.Color = L"чёрный";
  EXPECT_TRUE(pe.FindCatalogRecord(NcDbObjectId(), NcDbObjectId(), false));
  EXPECT_EQ(pe.SolidityEnergy, 10.0);
  EXPECT_EQ(pe.Weight, L"0.73");
  EXPECT_EQ(pe.Color, L"чёрный");  // no base copy for this kind
}

}  // namespace
