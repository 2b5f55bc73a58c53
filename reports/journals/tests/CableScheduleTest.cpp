// The cable and wire schedule: the equality of summed rows (only the row's flags decide), the rows summed
// and ordered by conductor groups whatever the selection order, lengths by laying methods, the labels and
// quantities, and the command through a test user into a drawing table and a workbook, with its refusals.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <variant>

#include "calculations/loads/LepLength.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/object/ZT_Connect.h"
#include "connections/object/tests/ConnectFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "platform/excel/ExcelSession.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/tests/ReportFixture.h"
#include "reports/common/tests/WorkbookCells.h"
#include "reports/journals/tests/ElemRecords.h"
#include "reports/journals/CableSchedule.h"
#include "shell/Globals.h"
#include "shell/KolvardApp.h"

namespace {

// The connection object of the connection tests: fragments laid in several ways.
struct Connects : ConnectFixture {
  using ConnectFixture::MakeConnect;
};


// A cable connection: its series, its three conductor groups (counts and sections), its voltage, designed
// or not, its length entered by hand.
struct Cable {
  const wchar_t* name;
  const wchar_t* series;
  int count, count1;
  double q, q1;
  double length = 10;
  int designed = 1;
  double voltage = 380;
};

class CableSchedule : public ReportFixture {
 protected:
  static void SetUpTestSuite() {
    ReportFixture::SetUpTestSuite();
    ZT_Connect::rxInit();
    ncrxBuildClassHierarchy();
  }
  void SetUp() override {
    ReportFixture::SetUp();
    AddCableScheduleResources(AfxGetResourceHandle());
    m_savedModule = g_hModuleInstance;
    g_hModuleInstance = AfxGetResourceHandle();
    KeepWorkbooks();
  }
  void TearDown() override {
    g_hModuleInstance = m_savedModule;
    ReportFixture::TearDown();
  }
  NcDbObjectId AddCable(const Cable& c, NcDbEntity* ent = nullptr, int fromDrawing = 0) {
    const NcDbObjectId id = add(ent ? ent : new NcDbLine({0, 0, 0}, {1000, 0, 0}));
    Rec(id, L"KVE_WHAT", {{1, L"Схемный элемент"}, {2, L"Соединение"}, {3, L"Промежуточный элемент"},
                          {4, L"Кабельное изделие"}, {6, L"Кабель"}, {302, c.series}, {303, L"ВВГ"}, {60, 0}});
    Rec(id, L"KVE_DRAW", {{2, c.name}, {69, 0}});
    Rec(id, L"KVE_CONDITION", {{68, c.designed}, {69, 0}, {70, fromDrawing}, {52, 0.0}, {53, 0.0}});
    Rec(id, L"KVE_CONSTRUCTION", {{50, c.length}, {55, c.q}, {56, c.q1}, {57, 0.0}, {60, 0}, {66, 1},
                                  {67, c.count}, {68, c.count1}, {69, 0}});
    Rec(id, L"KVE_ELECTRICAL_CHAR", {{40, c.voltage}});
    return id;
  }
  static resbuf* Chain(std::initializer_list<NcDbObjectId> ids) {
    resbuf head{};
    resbuf* tail = &head;
    for (NcDbObjectId id : ids) {
      ads_name name;
      ncdbGetAdsName(name, id);
      tail->rbnext = ncutBuildList(RTENAME, name, 0);
      tail = tail->rbnext;
    }
    return head.rbnext;
  }
  // The schedule's drawing table (the last table of the model space): its texts by row.
  std::vector<std::vector<std::wstring>> TableTexts() { return ReportFixture::TableTexts(LastTable()); }
  std::map<std::string, std::string> KeptCells() { return KeptWorkbookCells(m_reports); }
  // The script of one run: the selection of everything, the dialog with the template and methods chosen.
  static std::wstring Run(const wchar_t* templateRow, std::initializer_list<const wchar_t*> methods) {
    std::wstring s = L":answer ok \"Укажите фрагмент чертежа или весь чертёж\"\n:select all\n:dialog 291\nrows 1785 ";
    s += templateRow;
    s += L"\n";
    for (const wchar_t* m : methods) s += L"choose 1319 \"" + std::wstring(m) + L"\"\n";
    return s + L"click 1\n:end";
  }
  // The row of the template in the dialog's list (rows of the class in catalogue order).
  static std::wstring TemplateRow(const wchar_t* docName) { return TemplateRowOf(kCableScheduleClass, docName); }

  HINSTANCE m_savedModule = nullptr;
};

// Two holders of one connection, the second changed as the case says, the first (or, reversed, the second)
// being the row: only the row's flags decide what is compared.
TEST_F(CableSchedule, EqualityLooksAtTheRowsFlagsOnly) {
  const NcDbObjectId id = AddCable({L"W1", L"ВВГ", 3, 1, 95, 50});
  const struct {
    const char* what;
    void (*change)(CInsertConnectionDialog& row, CInsertConnectionDialog& other);
    bool same;
  } cases[] = {
      {"length alone", [](CInsertConnectionDialog&, CInsertConnectionDialog& o) { o.m_dLength = 99; }, true},
      {"one section", [](CInsertConnectionDialog&, CInsertConnectionDialog& o) { o.m_Lep.Q1 = 35; }, false},
      {"one count", [](CInsertConnectionDialog&, CInsertConnectionDialog& o) { o.m_Lep.Count2 = 1; }, false},
      {"makers, the row hiding them",
       [](CInsertConnectionDialog& r, CInsertConnectionDialog& o) {
         r.m_nSpecShow[kSpecFactory] = o.m_nSpecShow[kSpecFactory] = 0;
         o.Factory = L"Другой завод";
       },
       true},
      {"makers, the row showing them",
       [](CInsertConnectionDialog& r, CInsertConnectionDialog& o) {
         r.m_nSpecShow[kSpecFactory] = 1;
         o.m_nSpecShow[kSpecFactory] = 0;
         o.Factory = L"Другой завод";
       },
       false},
      {"a hidden standard",
       [](CInsertConnectionDialog& r, CInsertConnectionDialog& o) {
         r.m_nSpecShow[kSpecStandard] = 0;
         o.Standard = L"ГОСТ 31996";
       },
       true},
      {"marking strings", [](CInsertConnectionDialog& r, CInsertConnectionDialog& o) { o.m_strSpecFlags = r.m_strSpecFlags + L"2"; }, false},
      {"unset outer sizes on both sides",
       [](CInsertConnectionDialog& r, CInsertConnectionDialog& o) {
         r.m_nSpecShow[kSpecOuterSizes] = 1;
         r.SizeL1 = o.SizeL1 = kCatalogUnset;
       },
       true},
      {"an outer size set on one side",
       [](CInsertConnectionDialog& r, CInsertConnectionDialog& o) {
         r.m_nSpecShow[kSpecOuterSizes] = 1;
         r.SizeL1 = kCatalogUnset;
         o.SizeL1 = 120;
       },
       false},
      {"a shown thermal current",
       [](CInsertConnectionDialog& r, CInsertConnectionDialog& o) {
         r.m_nSchemeSpecShow[kSpecThermalCurrent] = 1;
         o.TShort1sIDop = 2.5;
       },
       false},
      {"another voltage", [](CInsertConnectionDialog&, CInsertConnectionDialog& o) { o.VarUnom = 660; }, false},
  };
  for (const auto& c : cases) {
    SumRecNode row;
    auto* holder = new CInsertConnectionDialog();
    row.m_pElem = row.m_pSchemeElem = holder;
    row.m_pConnection = &holder->m_Lep;
    holder->ReadElemData(id, id, true);
    CInsertConnectionDialog other;
    other.ReadElemData(id, id, true);
    c.change(*holder, other);
    EXPECT_EQ(IsSameConnectionData(row, other, other.m_Lep), c.same) << c.what;
  }
}

// 3x95+1x50 and 3x70+1x35 of one series and 3x70+1x35 of another: the 70s come first whatever the order of
// the chain, equal cables add their lengths (times their cables per pole), existing ones are left out.
TEST_F(CableSchedule, RowsSumEqualCablesAndOrderByTheirConductorGroups) {
  const NcDbObjectId big = AddCable({L"W1", L"ВВГ", 3, 1, 95, 50, 12.5});
  const NcDbObjectId small = AddCable({L"W2", L"ВВГ", 3, 1, 70, 35, 4});
  const NcDbObjectId small2 = AddCable({L"W3", L"ВВГ", 3, 1, 70, 35, 6});
  const NcDbObjectId other = AddCable({L"W4", L"АВВГ", 3, 1, 70, 35, 0.05});
  const NcDbObjectId existing = AddCable({L"W5", L"ВВГ", 3, 1, 70, 35, 100, 0});
  for (auto order : {std::vector<NcDbObjectId>{big, small, existing, small2, other},
                     std::vector<NcDbObjectId>{other, small2, big, small, existing}}) {
    resbuf* chain = Chain({order[0], order[1], order[2], order[3], order[4]});
    CableScheduleRows rows;
    SumCableScheduleRows(chain, kAllLayingMethods, CStringArray(), rows);
    ncutRelRb(chain);
    ASSERT_EQ(rows.size(), 3u);
    std::vector<std::pair<double, double>> got;
    for (const auto& r : rows) got.push_back({RowConnection(*r).m_Lep.Q, r->m_dQuantity});
    EXPECT_EQ(got.back(), std::make_pair(95.0, 12.5));
    EXPECT_EQ(got[0].first, 70);
    EXPECT_EQ(got[1].first, 70);
    EXPECT_EQ(got[0].second + got[1].second, 10 + 0.05);
    const std::vector<CString> series = CableScheduleSeries(rows);
    EXPECT_EQ(series.size(), 2u);
    EXPECT_EQ(CableScheduleLabel(RowConnection(*rows.back())), L" 3x95+1x50 - 380.00");
  }
  const struct {
    double value;
    const wchar_t* text;
  } quantities[] = {{0.05, L"0.05"}, {0.5, L"0.5"}, {5, L"5"}, {50, L"50"}, {0.1234, L"0.12"}, {12.6, L"13"}, {0, L"0"}};
  for (const auto& q : quantities) EXPECT_EQ(CableScheduleQuantity(q.value), q.text) << q.value;
}

// A connection object laid in several ways: the methods offered are its fragments' texts once each after
// "Все", and the length of two methods is the sum of their fragments' lengths, that of "Все" the whole one.
TEST_F(CableSchedule, LengthsByTheChosenLayingMethods) {
  db()->setInsunits(NcDb::kUnitsMillimeters);
  const NcDbObjectId conn = AddCable({L"W1", L"ВВГ", 3, 1, 95, 50}, Connects::MakeConnect(), 1);
  resbuf* chain = Chain({conn, AddCable({L"W2", L"ВВГ", 3, 1, 95, 50, 1, 0})});
  const std::vector<CString> methods = CableScheduleLayingMethods(chain);
  ASSERT_GE(methods.size(), 3u);
  EXPECT_EQ(methods[0], kAllLayingMethods);
  ads_name name;
  ncdbGetAdsName(name, conn);
  CStringArray two;
  two.Add(methods[1]);
  two.Add(methods[2]);
  const double expected = GetLepLength(name, true, 467, methods[1]) + GetLepLength(name, true, 467, methods[2]);
  EXPECT_GT(GetLepLength(name, true, 467, methods[1]), 0);
  EXPECT_LT(expected, GetLepLength(name, true, 0, L""));
  for (const bool all : {false, true}) {
    CableScheduleRows rows;
    SumCableScheduleRows(chain, all ? kAllLayingMethods : L"", two, rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows.front()->m_dQuantity, all ? GetLepLength(name, true, 0, L"") : expected, 1e-9) << all;
  }
  ncutRelRb(chain);
}

// A length typed by hand belongs to the whole cable: with two of its object's methods chosen it counts once
// (its 25 m, not 50), and a cable without a laying condition of those methods adds nothing to their rows.
TEST_F(CableSchedule, ATypedLengthCountsOnceWhateverTheMethodsChosen) {
  db()->setInsunits(NcDb::kUnitsMillimeters);
  Cable typed{L"W1", L"ВВГ", 3, 1, 95, 50};
  typed.length = 25;
  const NcDbObjectId conn = AddCable(typed, Connects::MakeConnect(), 0);
  Cable plain{L"W2", L"АВВГ", 3, 1, 95, 50};
  plain.length = 40;
  const NcDbObjectId line = AddCable(plain);
  resbuf* chain = Chain({conn, line});
  const std::vector<CString> methods = CableScheduleLayingMethods(chain);
  ASSERT_GE(methods.size(), 3u);
  CStringArray two;
  two.Add(methods[1]);
  two.Add(methods[2]);
  CableScheduleRows rows;
  SumCableScheduleRows(chain, L"", two, rows);
  double total = 0;
  for (const auto& row : rows) total += row->m_dQuantity;
  EXPECT_NEAR(total, 25.0, 1e-9);
  ncutRelRb(chain);
}

// Existing connections alone: "Все" is offered alone and the report ends with the message of the empty list.
TEST_F(CableSchedule, ExistingConnectionsAloneMakeNoSchedule) {
  AddCable({L"W1", L"ВВГ", 3, 1, 95, 50, 10, 0});
  resbuf* chain = Chain({AddCable({L"W2", L"ВВГ", 3, 1, 95, 50, 10, 0})});
  EXPECT_EQ(CableScheduleLayingMethods(chain), std::vector<CString>{kAllLayingMethods});
  ncutRelRb(chain);
  user.Expect(Run(TemplateRow(L"Ведомость кабелей и проводов.dwg").c_str(), {kAllLayingMethods}) +
              L"\n:answer ok \"Ведомость кабелей и проводов: Не сформирован список пректируемых кабельных изделий\"");
  DrawCabelVed();
  EXPECT_TRUE(user.Verify());
  // Nothing selected, and no cables among the selection.
  user.Expect(L":answer ok\n:esc\n:answer ok \"Не выбраны примитивы\"");
  DrawCabelVed();
  add(new NcDbLine({0, 0, 0}, {1, 1, 0}));
  EXPECT_TRUE(user.Verify());
  user.Expect(L":answer ok\n:select last\n:answer ok \"Не выбраны кабельные изделия\"");
  DrawCabelVed();
}

// A drawing table with two methods: the title names them, the series head row 2, each summed row has its
// table row, only the first of equal labels shows it; the 17th series' header is written but its
// quantities have no column.
TEST_F(CableSchedule, DrawingTableRowsAndItsSeventeenthSeries) {
  db()->setInsunits(NcDb::kUnitsMillimeters);
  AddCable({L"W1", L"ВВГ", 3, 1, 95, 50}, Connects::MakeConnect(), 1);
  // Connection objects of the same methods, their first fragment i metres long.
  std::vector<NcDbObjectId> series;
  for (int i = 1; i <= 16; ++i) {
    static std::vector<std::wstring> names;
    names.push_back(L"Серия " + std::to_wstring(i));
    series.push_back(AddCable({L"W", names.back().c_str(), 3, 1, 120, 70}, Connects::MakeConnect(1000.0 * i), 1));
  }
  resbuf* all = GetElemList(db(), false, 0, ElemFilterTexts{L"Схемный элемент"}, false);
  const std::vector<CString> methods = CableScheduleLayingMethods(all);
  FreeRb(all);
  user.Expect(Run(TemplateRow(L"Ведомость кабелей и проводов.dwg").c_str(), {methods[1].GetString(), methods[2].GetString()}) +
              L"\n0,0\n0\n:answer ok \"Не хватает длины шаблона\"");
  DrawCabelVed();
  ASSERT_TRUE(user.Verify());
  const auto t = TableTexts();
  ASSERT_GE(t.size(), 20u);
  EXPECT_EQ(t[0][0], L"Ведомость кабелей и проводов для условий прокладки " + std::wstring(methods[1].GetString()) + L"/" +
                         methods[2].GetString());
  // The 95s first (3+1 of 95/50 is below 3+1 of 120/70); each 120 of a new series goes before the 120s
  // already there, so the series run ВВГ, Серия 16 ... Серия 1.
  EXPECT_EQ(t[2][1], L"ВВГ");
  EXPECT_EQ(t[2][2], L"Серия 16");
  EXPECT_EQ(t[2][17], L"Серия 1");
  EXPECT_EQ(t[3][0], L" 3x95+1x50 - 380.00");
  EXPECT_NE(t[3][1], L"  ");
  EXPECT_EQ(t[4][0], L" 3x120+1x70 - 380.00");
  auto length = [&](int i) {
    ads_name name;
    ncdbGetAdsName(name, series[i - 1]);
    return CableScheduleQuantity(GetLepLength(name, true, 467, methods[1]) + GetLepLength(name, true, 467, methods[2]));
  };
  EXPECT_EQ(t[4][2], length(16).GetString());
  EXPECT_EQ(t[5][0], L"  ");
  EXPECT_EQ(t[5][3], length(15).GetString());
  EXPECT_EQ(t[18][16], length(2).GetString());
  EXPECT_NE(length(2), length(3));
  EXPECT_EQ(t[19][17], L"  ");
}

// A workbook: the series in row 5, a row per label from row 6, the lengths of one label and series added,
// the sheet count; more series than the template's columns, or than 20, stop before a workbook is made.
TEST_F(CableSchedule, WorkbookRowsPerLabelAndTheSeriesThatDoNotFit) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "/usr/bin/python3 has no openpyxl";
  AddCable({L"W1", L"ВВГ", 3, 1, 95, 50, 2});
  AddCable({L"W2", L"ВВГ", 3, 1, 70, 35, 3});
  AddCable({L"W3", L"АВВГ", 3, 1, 70, 35, 4});
  // Equal labels, one series: W4 differs from W2 in the mark alone, which the label does not show.
  const NcDbObjectId w4 = AddCable({L"W4", L"ВВГ", 3, 1, 70, 35, 0.5});
  ModStringInExtDic(w4, L"KVE_WHAT", 303, L"ВВГнг");
  user.Expect(Run(TemplateRow(L"Ведомость кабелей и проводов.xlsx").c_str(), {kAllLayingMethods}));
  DrawCabelVed();
  ASSERT_TRUE(user.Verify());
  auto cells = KeptCells();
  EXPECT_EQ(cells["B5"], "ВВГ");
  EXPECT_EQ(cells["C5"], "АВВГ");
  EXPECT_EQ(cells["A6"], " 3x70+1x35 - 380.00");
  EXPECT_EQ(cells["B6"], "3.5");
  EXPECT_EQ(cells["C6"], "4");
  EXPECT_EQ(cells["A7"], " 3x95+1x50 - 380.00");
  EXPECT_EQ(cells["B7"], "2");
  EXPECT_EQ(cells["A8"], "");
  EXPECT_EQ(cells["Z36"], "1");
  EXPECT_EQ(cells["AB36"], "1");
  // Three series columns, four series.
  AddCable({L"W5", L"КГ", 3, 1, 70, 35, 4});
  AddCable({L"W6", L"NYM", 3, 1, 70, 35, 4});
  user.Expect(Run(TemplateRow(L"Ведомость кабелей и проводов 3 серии.xlsx").c_str(), {kAllLayingMethods}) +
              L"\n:answer ok \"Количество серий ЛЭП больше количества колонок выбранного шаблона\"");
  DrawCabelVed();
  ASSERT_TRUE(user.Verify());
  // 19 series: DocColumn 20 is not read, so the 19th has no column; 21 series: the limit of 20.
  for (int i = 5; i <= 21; ++i) {
    static std::vector<std::wstring> names;
    names.push_back(L"С" + std::to_wstring(i));
    AddCable({L"W", names.back().c_str(), 3, 1, 70, 35, 1});
    if (i != 19 && i != 21) continue;
    user.Expect(Run(TemplateRow(L"Ведомость кабелей и проводов.xlsx").c_str(), {kAllLayingMethods}) +
                (i == 19 ? L"\n:answer ok \"Количество серий ЛЭП больше количества колонок выбранного шаблона\""
                         : L"\n:answer ok \"Количество серий ЛЭП больше максимального количества колонок шаблонов - 20\""));
    DrawCabelVed();
    ASSERT_TRUE(user.Verify()) << i;
  }
  for (const auto& e : std::filesystem::directory_iterator(m_reports)) EXPECT_NE(e.path().extension(), ".xlsx");
}

// A template of neither kind writes nothing and says nothing; a template without its class row is told.
TEST_F(CableSchedule, TemplatesOfNeitherKindOrWithoutARow) {
  AddCable({L"W1", L"ВВГ", 3, 1, 95, 50, 2});
  addClassRow(kCableScheduleClass, L"Ведомость кабелей и проводов.txt");
  user.Expect(Run(TemplateRow(L"Ведомость кабелей и проводов.txt").c_str(), {kAllLayingMethods}));
  DrawCabelVed();
  ASSERT_TRUE(user.Verify());
  EXPECT_TRUE(TableTexts().empty());
  // A template whose class row is gone by the time the schedule is written.
  CCabVedConditionDialog dlg;
  dlg.m_strDocName = L"Ведомость кабелей и проводов 2.xlsx";
  dlg.m_nDocKind = 0;
  resbuf* chain = GetElemList(db(), false, 0, ElemFilterTexts{L"Схемный элемент"}, false);
  CableScheduleRows rows;
  SumCableScheduleRows(chain, kAllLayingMethods, CStringArray(), rows);
  FreeRb(chain);
  user.Expect(L":answer ok \"В таблице \"\"Классы документов\"\" нет строки класса \"\"Ведомость кабелей и проводов\"\" "
              L"с шаблоном \"\"Ведомость кабелей и проводов 2.xlsx\"\". Ведомость не сформирована\"");
  WriteCableSchedule(dlg, rows);
}

}  // namespace
