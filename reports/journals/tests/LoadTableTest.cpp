// The load table: the rows of synthetic node records (heading and device, groups and subgroups by method,
// phase rows at their thresholds, totals, structures named through their owners, adaptive decimals), and the
// dialog through a test user: its settings kept or confirmed, a refused threshold, the workbook with its
// wrapped names and sheet numbers, the drawing table with its alignments, a template without its class row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <map>
#include <string>

#include "calculations/loads/LoadNodes.h"
#include "calculations/loads/NodeSummation.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/TextSplitting.h"
#include "platform/excel/ExcelSession.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/tests/NrxTestSupport.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/tests/ReportFixture.h"
#include "reports/common/tests/WorkbookCells.h"
#include "reports/journals/LoadTable.h"
#include "reports/journals/LoadTableRows.h"
#include "reports/journals/tests/ElemRecords.h"
#include "shell/Globals.h"
#include "shell/KolvardApp.h"

namespace {

constexpr double kUnset = KV_UNSET_VALUE;

// A group or subgroup record: name, method, count, phase counts, installed and calculated powers by phase.
struct Group {
  const wchar_t* name;
  int method = 0;
  int count = 3;
  int phases[3] = {1, 1, 1};
  double pInst[3] = {2, 2, 2};
  double pCalc[3] = {1, 1, 1};
  double cos = 0.8;
};

LoadGroupRec* MakeGroup(const Group& g) {
  LoadGroupRec* r = NewLoadGroupRec();
  SetMallocString(r->pszKey, g.name);
  r->nCalcMethod = g.method;
  r->nCount = g.count;
  double p = 0, pc = 0;
  for (int i = 0; i < 3; ++i) {
    r->nPhaseCount[i] = g.phases[i];
    r->dPInst[kPhaseA + i] = g.pInst[i];
    r->dPCalc[2 + i] = g.pCalc[i];
    r->dQCalc[2 + i] = g.pCalc[i] * 0.75;
    r->dSCalc[2 + i] = g.pCalc[i] * 1.25;
    p += g.pInst[i], pc += g.pCalc[i];
  }
  r->dPInst[kTotal] = p;
  r->dPCalc[0] = pc, r->dQCalc[0] = pc * 0.75, r->dSCalc[0] = pc * 1.25;
  r->dCosInst = g.cos;
  r->dTanInst = 0.75;
  r->dKEffective = 0.5;
  r->dKi[0] = 0.4;
  r->dPAvg = 2.4, r->dQAvg = 1.8;
  r->dSumSq[0] = 12.0;
  r->dNEffective = 3.0;
  r->dKDesign = 1.25;
  return r;
}

// A balanced node of 12 kW installed on three present phases.
LoadNode* MakeNode(const wchar_t* name, NcDbObjectId elem = {}) {
  LoadNode* n = NewLoadNode();
  std::wcscpy(n->szWhat6, L"Щит");
  SetMallocString(n->pszDesignation, name);
  if (!elem.isNull()) ncdbGetAdsName(n->elem, elem);
  n->bLinkA = n->bLinkB = n->bLinkC = true;
  n->dPInst[kNodeTotal] = 12, n->dQInst[kNodeTotal] = 9;
  for (int i = 0; i < 3; ++i) {
    n->dPInst[kNodeA + i] = 4, n->dQInst[kNodeA + i] = 3;
    n->dPCalc[kNodeA + i] = 2, n->dQCalc[kNodeA + i] = 1.5, n->dSCalc[kNodeA + i] = 2.5;
    n->dICalc[2 + i] = 11.4;
  }
  n->dPCalc[kNodeTotal] = 6, n->dQCalc[kNodeTotal] = 4.5, n->dSCalc[kNodeTotal] = 7.5;
  n->dPCalc[kNodeEq] = 6, n->dQCalc[kNodeEq] = 4.5, n->dSCalc[kNodeEq] = 7.5, n->dICalc[1] = 11.4;
  return n;
}

void Append(LoadGroupRec*& head, LoadGroupRec* r) {
  LoadGroupRec** tail = &head;
  while (*tail) tail = &(*tail)->next;
  *tail = r;
}

// The row texts, each with its columns "N=text" joined by "|".
std::vector<std::wstring> Lines(const LoadTableRows& rows) {
  std::vector<std::wstring> out;
  for (const LoadTableRow& r : rows) {
    if (r.bBlank) {
      out.push_back(L"<blank>");
      continue;
    }
    std::wstring line(r.Text());
    for (int n = 3; n <= LoadTableRow::kColumns; ++n)
      if (!r.Value(n).empty()) line += L"|" + std::to_wstring(n) + L"=" + std::wstring(r.Value(n));
    out.push_back(line);
  }
  return out;
}

class LoadTable : public ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    AddLoadTableResources(AfxGetResourceHandle());
    m_savedModule = g_hModuleInstance;
    g_hModuleInstance = AfxGetResourceHandle();
    KeepWorkbooks();
    GetLoadTableSettings() = LoadTableSettings();
  }
  void TearDown() override {
    for (LoadNode* n : m_nodes) {
      LoadNode* head = n;
      FreeLoadNodeList(head);
    }
    GetLoadTableSettings() = LoadTableSettings();
    g_hModuleInstance = m_savedModule;
    ReportFixture::TearDown();
  }
  LoadNode* Keep(LoadNode* n) {
    m_nodes.push_back(n);
    return n;
  }
  // A closed polyline-free stand-in for an element: a line from corner to corner, with its records.
  NcDbObjectId AddBox(double x0, double y0, double x1, double y1) {
    return add(new NcDbLine({x0, y0, 0}, {x1, y1, 0}));
  }
  NcDbObjectId AddDevice(const wchar_t* name, double x0, double y0, double x1, double y1) {
    const NcDbObjectId id = AddBox(x0, y0, x1, y1);
    Rec(id, L"KVE_WHAT", {{1, L"Схемный элемент"}, {2, L"Устройство распределения и управления"}, {6, L"Щит"}});
    Rec(id, L"KVE_DRAW", {{2, name}});
    return id;
  }
  static std::wstring TemplateRow(const wchar_t* docName) { return TemplateRowOf(kLoadTableClass, docName); }
  std::map<std::string, std::string> KeptCells() { return KeptWorkbookCells(m_reports); }

  std::vector<LoadNode*> m_nodes;
  HINSTANCE m_savedModule = nullptr;
};

// The heading names the first enclosing device in the drawing's order; none encloses a node outside them.
TEST_F(LoadTable, HeadingNamesTheFirstEnclosingDevice) {
  const NcDbObjectId inside = AddBox(10, 10, 20, 20);
  const NcDbObjectId outside = AddBox(500, 500, 510, 510);
  AddDevice(L"ЩР1", 0, 0, 100, 100);
  AddDevice(L"ЩР2", 5, 5, 50, 50);
  AddDevice(L"ЩР3", 15, 15, 30, 30);  // encloses the node's upper corner only
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Устройство распределения и управления";
  resbuf* devices = GetElemList(db(), false, 0, filter, false);
  ads_name a, b;
  ncdbGetAdsName(a, inside);
  ncdbGetAdsName(b, outside);
  const CDistribDevicePlaces places(devices);
  EXPECT_EQ(places.Enclosing(a), CString(L"ЩР1"));
  EXPECT_EQ(places.Enclosing(b), CString());
  FreeRb(devices);
  LoadTableRows rows;
  BuildLoadNodeRows(*Keep(MakeNode(L"Узел 1")), L"ЩР1", LoadTableSettings(), true, rows);
  BuildLoadNodeRows(*Keep(MakeNode(L"Узел 2")), L"", LoadTableSettings(), true, rows);
  const auto lines = Lines(rows);
  EXPECT_EQ(lines.front(), L"Щит \"Узел 1\" , РУ \"ЩР1\"");
  EXPECT_TRUE(rows.front().bHeading);
  // A node without groups or structures: heading, the node total heading and its two rows, two blanks.
  const std::vector<std::wstring> second(lines.begin() + 6, lines.end());
  EXPECT_EQ(second, (std::vector<std::wstring>{
                        L"Щит \"Узел 2\" ", L"ИТОГО ПО УЗЛУ Узел 2",
                        L"По сумме фазных мощностей |5=12|7=0.8|8=0.75|15=6|16=4.5|17=7.5",
                        L"По максимально загруженной фазе |15=6|16=4.5|17=7.5|18=11.4", L"<blank>", L"<blank>"}));
}

// Groups by method: the "любого типа" group as one titled row, subgroup and total columns of each method,
// an unset tg φ, "-" for unset installed ratios, the applicability title only with its switch.
TEST_F(LoadTable, GroupAndSubgroupRowsByMethod) {
  LoadNode* n = Keep(MakeNode(L"ЩР1"));
  LoadGroupRec* any = MakeGroup({L"Освещение"});
  any->subgroups = MakeGroup({L"любого типа"});
  Append(n->groups, any);
  LoadGroupRec* motors = MakeGroup({L"Двигатели", 1});
  motors->dCosInst = kUnset;
  motors->dTanInst = kUnset;
  motors->bOwnBuildData = true;
  SetMallocString(motors->pszBuildGroup, L"Общественные");
  SetMallocString(motors->pszBuildSubgroup, L"Питания");
  SetMallocString(motors->pszBuildProfil, L"Кафе");
  LoadGroupRec* sub = MakeGroup({L"Насосы", 1});
  sub->dTanInst = kUnset;
  motors->subgroups = sub;
  Append(n->groups, motors);
  LoadTableSettings s;
  s.dGroupImbalancePercent = 50;  // no phase rows here
  LoadTableRows rows;
  BuildLoadNodeRows(*n, L"", s, true, rows);
  auto lines = Lines(rows);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[1], L"Группа \"Освещение\"|3=3|5=6|7=0.8|8=0.75|14=0.5|15=3|16=2.25|17=3.75");
  EXPECT_EQ(lines[2], L"Группа \"Двигатели\" применительно к группе, п/группе и профилю сооружения \"Общественные\" "
                      L"\"Питания\" \"Кафе\"");
  EXPECT_EQ(lines[3], L"Подгруппа \"Насосы\"|3=3|5=6|6=0.4|7=0.8|9=2.4|10=1.8");
  EXPECT_EQ(lines[4], L"ИТОГО по группе \"Двигатели\"|3=3|5=6|6=0.4|7=-|8=-|9=2.4|10=1.8|11=12|12=3|13=1.25|14=0.5|"
                      L"15=3|16=2.25|17=3.75");
  EXPECT_TRUE(rows[2].bWrapped && rows[3].bWrapped && rows[4].bWrapped);
  s.bShowStructureApplicability = 0;
  rows.clear();
  BuildLoadNodeRows(*n, L"", s, true, rows);
  EXPECT_EQ(Lines(rows)[2], L"Группа \"Двигатели\"");
}

// "Рн одного": a load's installed power over its count of identical receivers, written where every load of
// the row has the same one (a load counted apart takes no part) and left empty where two differ; and a group
// applying to no named structure titled by its name alone.
TEST_F(LoadTable, UnitPowerOfAlikeReceiversAndAnUnnamedStructure) {
  auto load = [](double p, int count, bool excluded = false) {
    LoadItemRec* item = NewLoadItemRec();
    item->dPInst[kTotal] = p;
    item->nCount = count;
    item->bExcluded = excluded;
    return item;
  };
  LoadNode* n = Keep(MakeNode(L"ЩР1"));
  LoadGroupRec* light = MakeGroup({L"Освещение"});
  light->bOwnBuildData = true;  // but no structure named
  light->subgroups = MakeGroup({L"любого типа"});
  light->subgroups->items = load(1.0, 25);
  light->subgroups->items->next = load(0.04, 1);
  light->subgroups->items->next->next = load(7.5, 1, true);
  Append(n->groups, light);
  LoadGroupRec* motors = MakeGroup({L"Двигатели"});
  LoadGroupRec* pumps = MakeGroup({L"Насосы"});
  pumps->items = load(7.5, 1);
  pumps->items->next = load(15.0, 2);
  LoadGroupRec* fans = MakeGroup({L"Вентиляторы"});
  fans->items = load(4.0, 1);
  pumps->next = fans;
  motors->subgroups = pumps;
  Append(n->groups, motors);
  // A subgroup's loads as the load calculation copies them: rows of 25 and 30 luminaires with their counts,
  // and one counted apart with its count and no power.
  LoadGroupRec* lamps = MakeGroup({L"Рабочее освещение"});
  lamps->subgroups = MakeGroup({L"любого типа"});
  lamps->subgroups->items = load(1.0, 25);
  lamps->subgroups->items->next = load(1.2, 30);
  lamps->subgroups->items->next->next = load(0.0, 4, true);
  Append(n->groups, lamps);
  LoadTableSettings s;
  s.dGroupImbalancePercent = 50;
  LoadTableRows rows;
  BuildLoadNodeRows(*n, L"", s, true, rows);
  const auto lines = Lines(rows);
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[1], L"Группа \"Освещение\"|3=3|4=0.04|5=6|7=0.8|8=0.75|14=0.5|15=3|16=2.25|17=3.75");
  EXPECT_EQ(lines[3], L"Подгруппа \"Насосы\"|3=3|4=7.5|5=6|7=0.8|8=0.75|14=0.5");
  EXPECT_EQ(lines[4], L"Подгруппа \"Вентиляторы\"|3=3|4=4|5=6|7=0.8|8=0.75|14=0.5");
  EXPECT_EQ(lines[5].find(L"|4="), std::wstring::npos) << lines[5];  // the motors' total: 7.5 and 4 kW
  EXPECT_NE(lines[6].find(L"|4=0.04|"), std::wstring::npos) << lines[6];
}

// Phase rows at their thresholds: at 0 % equal phases give the group its rows but not its subgroup; a
// difference equal to the threshold gives the group rows, the subgroup none; a phase without receivers none.
TEST_F(LoadTable, PhaseRowsAtTheirThresholds) {
  struct Case {
    double percent;
    double calc[3];
    int phases[3];
    std::vector<std::wstring> expected;  // the rows after the heading, up to the node totals
  };
  const std::vector<Case> cases = {
      {0, {1, 1, 1}, {1, 1, 1},
       {L"Группа \"Г\"", L"Подгруппа \"П\"|3=3|5=6|7=0.8|8=0.75|14=0.5", L"ИТОГО по группе \"Г\"|3=3|5=6|7=0.8|8=0.75|14=0.5|15=3|16=2.25|17=3.75",
        L"По L1(L+)|3=1|5=2|15=1|16=0.75|17=1.25", L"По L2(L-)|3=1|5=2|15=1|16=0.75|17=1.25",
        L"По L3|3=1|5=2|15=1|16=0.75|17=1.25"}},
      // S = 5 × 1.25; 16 % of it is 1, the difference between L1 and L3.
      {16, {2, 2, 1}, {1, 0, 1},
       {L"Группа \"Г\"", L"Подгруппа \"П\"|3=3|5=6|7=0.8|8=0.75|14=0.5", L"ИТОГО по группе \"Г\"|3=3|5=6|7=0.8|8=0.75|14=0.5|15=5|16=3.75|17=6.25",
        L"По L1(L+)|3=1|5=2|15=2|16=1.5|17=2.5", L"По L3|3=1|5=2|15=1|16=0.75|17=1.25"}},
      {10, {2, 2, 1}, {1, 1, 1},
       {L"Группа \"Г\"", L"Подгруппа \"П\"|3=3|5=6|7=0.8|8=0.75|14=0.5", L"По L1(L+)|5=2", L"По L2(L-)|5=2", L"По L3|5=2",
        L"ИТОГО по группе \"Г\"|3=3|5=6|7=0.8|8=0.75|14=0.5|15=5|16=3.75|17=6.25", L"По L1(L+)|3=1|5=2|15=2|16=1.5|17=2.5",
        L"По L2(L-)|3=1|5=2|15=2|16=1.5|17=2.5", L"По L3|3=1|5=2|15=1|16=0.75|17=1.25"}},
  };
  for (const Case& c : cases) {
    LoadNode* n = Keep(MakeNode(L"ЩР1"));
    Group g{L"Г"};
    for (int i = 0; i < 3; ++i) g.pCalc[i] = c.calc[i], g.phases[i] = c.phases[i];
    LoadGroupRec* group = MakeGroup(g);
    g.name = L"П";
    group->subgroups = MakeGroup(g);
    n->groups = group;
    LoadTableSettings s;
    s.dGroupImbalancePercent = c.percent;
    s.dNodeImbalancePercent = 100;
    LoadTableRows rows;
    BuildLoadNodeRows(*n, L"", s, true, rows);
    const auto lines = Lines(rows);
    const std::vector<std::wstring> got(lines.begin() + 1, lines.begin() + 1 + c.expected.size());
    EXPECT_EQ(got, c.expected) << c.percent;
  }
}

// A long group name spreads over the name column's rows in a workbook, the values on its last row; the
// table keeps it in one cell.
TEST_F(LoadTable, LongGroupNameWrappedInTheWorkbookValuesOnItsLastRow) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "/usr/bin/python3 has no openpyxl";
  LoadNode* n = Keep(MakeNode(L"ЩР1"));
  LoadGroupRec* g = MakeGroup({L"Вентиляция и кондиционирование воздуха помещений"});
  g->subgroups = MakeGroup({L"любого типа"});
  n->groups = g;
  const std::vector<LoadNode*> nodes = {n};
  user.Expect(L":dialog 176\nrows 1785 " + TemplateRow(L"Таблица нагрузок.xlsx") +
              L"\nclick 1\n:end\n:answer ok \"Окончание вывода данных в Excel\"");
  EXPECT_EQ(MakeLoadTable(nodes), 1);
  ASSERT_TRUE(user.Verify());
  auto cells = KeptCells();
  // Data from row 4: the heading, then the group's title over two rows (30 characters a row).
  EXPECT_EQ(cells["B4"], "Щит \"ЩР1\" ");
  EXPECT_EQ(cells["B5"], "Группа \"Вентиляция и ");
  EXPECT_EQ(cells["B6"], "кондиционирование воздуха ");
  EXPECT_EQ(cells["B7"], "помещений\"");
  EXPECT_EQ(cells["C5"], "");
  EXPECT_EQ(cells["C7"], "3");
  EXPECT_EQ(cells["E7"], "6");
  EXPECT_EQ(cells["W7"], "3.75");
  EXPECT_EQ(cells["B8"], "ИТОГО по групповым нагрузкам");
  EXPECT_EQ(cells["B9"], "ИТОГО ПО УЗЛУ ЩР1");
  // The title block's sheet number and count.
  EXPECT_EQ(cells["X36"], "1");
  EXPECT_EQ(cells["Y36"], "1");
}

// A heading never ends a page of the workbook (data rows 4 to 28 on page 1, from 44 on page 2): a node's
// heading with its group's title and the group's first subgroup, and the node totals' heading with its first
// total, go down to the next page together when they do not fit in what is left. The first node's subgroups
// move the second node over the end of page 1 a row at a time; the rows they leave on page 1 stay empty.
TEST_F(LoadTable, AHeadingGoesDownWithTheFirstRowItHeads) {
  if (!HaveOpenpyxl()) GTEST_SKIP() << "/usr/bin/python3 has no openpyxl";
  for (int subgroups = 8; subgroups <= 16; ++subgroups) {
    LoadNode* first = Keep(MakeNode(L"ЩР1"));
    first->groups = MakeGroup({L"Г1"});
    for (int i = 0; i < subgroups; ++i)
      Append(first->groups->subgroups, MakeGroup({(L"П" + std::to_wstring(i)).c_str()}));
    LoadNode* second = Keep(MakeNode(L"ЩР2"));
    second->groups = MakeGroup({L"Г2"});
    Append(second->groups->subgroups, MakeGroup({L"С1"}));
    Append(second->groups->subgroups, MakeGroup({L"С2"}));
    const std::vector<LoadNode*> nodes = {first, second};
    user.Expect(L":dialog 176\nrows 1785 " + TemplateRow(L"Таблица нагрузок.xlsx") +
                L"\nclick 1\n:end\n:answer ok \"Окончание вывода данных в Excel\"");
    EXPECT_EQ(MakeLoadTable(nodes), 1);
    ASSERT_TRUE(user.Verify());
    auto cells = KeptCells();
    const auto name = [&](int row) { return cells["B" + std::to_string(row)]; };
    const auto rowOf = [&](const std::string& text) {
      for (int row = 4; row <= 76; ++row)
        if (name(row) == text) return row;
      return 0;
    };
    // ЩР1 takes its heading, its group's title, the subgroups, the group total, the group loads' total, the
    // node totals' three rows and two empty rows.
    const int natural = 4 + 9 + subgroups;
    const int heading = rowOf("Щит \"ЩР2\" ");
    EXPECT_EQ(heading, natural + 2 <= 28 ? natural : 44) << subgroups;
    EXPECT_EQ(name(heading + 1), "Группа \"Г2\"") << subgroups;
    EXPECT_EQ(name(heading + 2), "Подгруппа \"С1\"") << subgroups;
    for (int row = heading > 28 ? natural : 29; row <= 28; ++row) EXPECT_EQ(name(row), "") << subgroups << " " << row;
    for (const char* node : {"ЩР1", "ЩР2"}) {
      const int total = rowOf(std::string("ИТОГО ПО УЗЛУ ") + node);
      EXPECT_NE(total, 28) << subgroups;
      EXPECT_EQ(name(total + 1), "По сумме фазных мощностей ") << subgroups << " " << node;
    }
  }
}

// Node totals: the group loads with their ratios, structures named through their owner, an empty
// participation text, zero installed power leaving the ratios empty, the node's phase rows at 0 %.
TEST_F(LoadTable, NodeTotalsWithStructures) {
  LoadNode* n = Keep(MakeNode(L"ЩР1"));
  n->bLinkB = false;
  n->groups = MakeGroup({L"Г"});
  n->groups->subgroups = MakeGroup({L"любого типа"});
  n->dPGroupInst[0] = 12, n->dQGroupInst[0] = 9, n->dPGroup[0] = 6, n->dQGroup[0] = 4.5;
  // The owner names the structure and its applicability; the second structure has neither.
  const NcDbObjectId owner = AddBox(0, 0, 1, 1);
  Rec(owner, L"KVE_CONDITION", {{302, L"Жилой дом"}, {306, L"Жилые"}, {307, L"Квартиры"}, {308, L"Дом"}});
  const NcDbObjectId first = AddBox(0, 0, 1, 1);
  Rec(first, L"KVE_CONDITION", {{302, L""}, {307, L"Своя"}});
  ads_name ownerName;
  ncdbGetAdsName(ownerName, owner);
  {
    resbuf* what = ncutBuildList(1, L"Схемный элемент", 335, ownerName, 0);
    EXPECT_TRUE(AddExtDicRec(first, L"KVE_WHAT", what));
    ncutRelRb(what);
  }
  const NcDbObjectId second = AddBox(0, 0, 1, 1);
  LoadItemRec* b1 = NewLoadItemRec();
  ncdbGetAdsName(b1->elem, first);
  b1->dPInst[0] = 10, b1->dQInst[0] = 5, b1->dPCalc[0] = 8, b1->dQCalc[0] = 6, b1->dK51 = 0.9;
  LoadItemRec* b2 = NewLoadItemRec();
  ncdbGetAdsName(b2->elem, second);
  b2->dPCalc[0] = 3, b2->dQCalc[0] = 4, b2->dK51 = 0.5;
  b1->next = b2;
  n->buildings = b1;
  LoadTableSettings s;
  s.dNodeImbalancePercent = 0;
  LoadTableRows rows;
  BuildLoadNodeRows(*n, L"", s, false, rows);
  auto lines = Lines(rows);
  const std::vector<std::wstring> totals(lines.begin() + 2, lines.end());
  EXPECT_EQ(totals, (std::vector<std::wstring>{
                        L"ИТОГО по групповым нагрузкам|5=12|7=0.8|8=0.75|14=0.5|15=6|16=4.5|17=7.5",
                        L"По L1(L+)|5=0|15=0|16=0|17=0", L"По L3|5=0|15=0|16=0|17=0",
                        L"Сооружения (встроенные помещения)",
                        L"Жилой дом|5=10|7=0.89|8=0.5|14=0.8|15=8|16=6|17=10",
                        L"То же с учётом Кучастия в максимуме",
                        L"Применительно к \"Жилые\", \"Своя\", \"Дом\"|14=0.9|15=7.2|16=5.4|17=9",
                        L"|5=0|15=3|16=4|17=5", L"То же с учётом Кучастия в максимуме",
                        L"Применительно к \"\", \"\", \"\"|14=0.5|15=1.5|16=2|17=2.5",
                        L"ИТОГО ПО УЗЛУ ", L"По сумме фазных мощностей |5=12|7=0.8|8=0.75|15=6|16=4.5|17=7.5",
                        L"По максимально загруженной фазе |15=6|16=4.5|17=7.5|18=11.4",
                        L"По L1(L+)|5=4|7=0.8|8=0.75|15=2|16=1.5|17=2.5|18=11.4",
                        L"По L3|5=4|7=0.8|8=0.75|15=2|16=1.5|17=2.5|18=11.4", L"<blank>", L"<blank>"}));
  // The workbook's tg φ of the sum of the phases has three decimals.
  n->dQInst[kNodeTotal] = 9.5;
  rows.clear();
  BuildLoadNodeRows(*n, L"", s, true, rows);
  lines = Lines(rows);
  EXPECT_NE(std::find(lines.begin(), lines.end(), L"По сумме фазных мощностей |5=12|7=0.78|8=0.792|15=6|16=4.5|17=7.5"),
            lines.end());
}

// Values print with the decimals their size gives them.
TEST_F(LoadTable, AdaptiveDecimals) {
  const std::vector<std::pair<double, std::wstring>> cases = {
      {0.12345, L"0.123"}, {5.678, L"5.68"}, {12.34, L"12.3"}, {123.6, L"124"}, {0, L"0"}, {10, L"10"}};
  for (const auto& [value, text] : cases) {
    LoadNode* n = Keep(MakeNode(L"У"));
    n->dPInst[kNodeTotal] = value;
    LoadTableRows rows;
    BuildLoadNodeRows(*n, L"", LoadTableSettings(), true, rows);
    EXPECT_EQ(std::wstring(rows[2].Value(5)), text) << value;
  }
}

// A worked example of the utilisation-factor method published in a student's design of a machine shop's
// supply: four machine tools of 1.5, 4.4, 1.85 and 7.35 kW, Ки 0.14 and cos φ 0.5, on one distribution
// board; the example gives Ки·Pн 2.11 kW, Ки·Qн 3.65 kvar, n·p² 79.05, nэ 2.88, and the calculated power
// raised to the largest tool's 7.35 kW. The group's columns as the load calculation leaves them agree within
// the example's rounding. Its Кр 2.89, Рр 6.10 kW and Qр 4.02 kvar are not the load calculation's: the
// example takes the coefficient table's column of Ки 0.15 at nэ 3 and Qр as 1.1·Ки·Qн, where the calculation
// interpolates the table in both and takes Qр as Кр·Ки·Qн. Worked by hand from the table's cells (nэ 2: 6.22
// and 4.33, nэ 3: 4.06 and 2.89 at Ки 0.1 and 0.15): 4.708 and 3.124 at Ки 0.14, so Кр 3.307 at nэ 2.884,
// Рр 3.307 · 2.114 = 6.99 kW and Qр 3.307 · 3.662 = 12.1 kvar.
TEST_F(LoadTable, AWorkedExampleOfTheUtilisationMethod) {
  LoadItemRec* tools = nullptr;
  LoadItemRec** tail = &tools;
  const double tan = std::sqrt(1 - 0.5 * 0.5) / 0.5;
  for (double p : {1.5, 4.4, 1.85, 7.35}) {
    LoadItemRec* r = NewLoadItemRec();
    r->bFilled = true;
    SetMallocString(r->pszRGroup, L"Станки");
    SetMallocString(r->pszRSubgroup, L"Металлорежущие");
    r->dPInst[0] = r->dPCalc[0] = p;
    r->dQInst[0] = r->dQCalc[0] = p * tan;
    for (int i = 1; i < 4; ++i) r->dPInst[i] = r->dPCalc[i] = p / 3, r->dQInst[i] = r->dQCalc[i] = p * tan / 3;
    r->dCos = 0.5;
    r->nCalcMethod = 1;
    r->dKi = 0.14;
    r->nCount = 1;
    *tail = r;
    tail = &r->next;
  }
  NodeSumInput in;
  in.designation = L"ПР1";
  in.boardType = L"распределительный";
  in.boardCode = 2;
  in.n = 3;
  LoadSettings settings;
  settings.bRaiseP = true;
  LoadNode* node = Keep(NewLoadNode());
  std::wcscpy(node->szWhat6, L"Щит");
  SetMallocString(node->pszDesignation, L"ПР1");
  NodeSumResult result;
  SumNodeLoads(in, tools, settings, *node, result);
  FreeLoadItemList(tools);
  FreeLoadItemList(result.collected);
  LoadTableRows rows;
  BuildLoadNodeRows(*node, L"", LoadTableSettings(), true, rows);
  const LoadTableRow* total = nullptr;
  const LoadTableRow* sum = nullptr;
  for (const LoadTableRow& r : rows) {
    if (r.Text() == L"ИТОГО по группе \"Станки\"") total = &r;
    if (r.Text() == L"По сумме фазных мощностей ") sum = &r;
  }
  ASSERT_TRUE(total && sum);
  const struct {
    const LoadTableRow* row;
    int column;
    double example, rounding;
  } columns[] = {{total, 3, 4, 0},      {total, 5, 15.1, 0.005}, {total, 6, 0.14, 0.005}, {total, 7, 0.5, 0.005},
                 {total, 8, 1.73, 0.005}, {total, 9, 2.11, 0.005}, {total, 10, 3.65, 0.015}, {total, 11, 79.05, 0.05},
                 {total, 12, 2.88, 0.05}, {total, 13, 3.307, 0.0005}, {total, 15, 6.99, 0.005},
                 {total, 16, 12.1, 0.05}, {sum, 15, 7.35, 0.005}};
  for (const auto& c : columns) {
    const std::wstring text(c.row->Value(c.column));
    ASSERT_FALSE(text.empty()) << c.column;
    EXPECT_NEAR(std::stod(text), c.example, c.rounding + 1e-9) << c.column;
  }
}

// Cancel keeps the settings; a negative threshold, or one beyond the double range (which would be kept as
// "inf"), is refused and changes nothing; confirmed thresholds
// build the table and are what the next dialog shows. The drawing table: the heading centred, the other
// names middle left, the node's block with its two empty rows.
TEST_F(LoadTable, SettingsKeptAndTheDrawingTable) {
  LoadNode* n = Keep(MakeNode(L"ЩР1"));
  const std::vector<LoadNode*> nodes = {n};
  user.Expect(L":dialog 176\nexpect 916 \"10\"\nexpect 917 \"10\"\nset 916 \"3\"\nclick 2\n:end");
  EXPECT_EQ(MakeLoadTable(nodes), 0);
  ASSERT_TRUE(user.Verify());
  EXPECT_EQ(GetLoadTableSettings().dGroupImbalancePercent, 10.0);
  const std::wstring table = TemplateRow(L"Таблица нагрузок.dwg");
  user.Expect(L":dialog 176\nrows 1785 " + table +
              L"\nset 917 \"-1\"\nclick 1\n"
              L":answer ok \"В окне <по узлу> значение равно 0 или менее допустимого\"\n"
              L"set 916 \"2,5\"\nset 917 \"0\"\nclick 1\n"
              L":answer ok \"В окне <по группе (подгруппе)> использована запятая в качестве разделительного знака\"\n"
              L"set 916 \"1e400\"\nclick 1\n:answer ok \"Введите число.\"\n"
              L"click 2\n:end");
  EXPECT_EQ(MakeLoadTable(nodes), 0);
  ASSERT_TRUE(user.Verify());
  EXPECT_EQ(GetLoadTableSettings().dNodeImbalancePercent, 10.0);
  user.Expect(L":dialog 176\nrows 1785 " + table + L"\nset 916 \"2.5\"\nset 917 \"0\"\nuncheck 1258\nclick 1\n:end\n0,0\n0");
  EXPECT_EQ(MakeLoadTable(nodes), 1);
  ASSERT_TRUE(user.Verify());
  EXPECT_EQ(GetLoadTableSettings().dGroupImbalancePercent, 2.5);
  EXPECT_EQ(GetLoadTableSettings().dNodeImbalancePercent, 0.0);
  EXPECT_EQ(GetLoadTableSettings().bShowStructureApplicability, 0);
  // The table: title, headings, then the block from the marked row.
  NcDbObjectId last;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db()->modelSpaceId(), NcDb::kForRead);
    for (NcDbObjectId id : ms->entityIds()) {
      NcDbEntityPointer e(id, NcDb::kForRead);
      if (NcDbTable::cast(e.object())) last = id;
    }
  }
  NcDbObjectPointer<NcDbTable> t(last, NcDb::kForRead);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->textString(2, 1), L"Щит \"ЩР1\" ");
  EXPECT_EQ(t->alignment(2, 1), NcDb::kMiddleCenter);
  EXPECT_EQ(t->textString(3, 1), L"ИТОГО ПО УЗЛУ ");
  EXPECT_EQ(t->alignment(3, 1), NcDb::kMiddleLeft);
  EXPECT_EQ(t->textString(4, 7), L"0.75");  // tg φ with two decimals in a table
  EXPECT_EQ(t->textString(5, 17), L"11.4");
  // At 0 % the balanced node gets its three phase rows, then two empty rows close it (and the next row
  // stands ready).
  EXPECT_EQ(t->textString(8, 1), L"По L3");
  EXPECT_EQ(t->numRows(), 12u);
  // Drawn, every text keeps inside its cell: the headings wrap and their rows grow.
  EXPECT_EQ(nrxtest::TextsOutsideCells(*t.object()), std::vector<std::string>{});
  for (std::uint32_t r = 9; r < 12; ++r) EXPECT_EQ(t->textString(r, 1), L"  ") << r;
  user.Expect(L":dialog 176\nexpect 916 \"2.5\"\nexpect 917 \"0\"\nclick 2\n:end");
  EXPECT_EQ(MakeLoadTable(nodes), 0);
  ASSERT_TRUE(user.Verify());
}

// A template whose class row is gone writes nothing and says nothing; a template of neither kind the same.
TEST_F(LoadTable, NoClassRowWritesNothing) {
  const std::vector<LoadNode*> nodes = {Keep(MakeNode(L"ЩР1"))};
  CLoadTableConditionDialog dlg;
  dlg.m_pNodes = &nodes;
  dlg.m_strDocName = L"Таблица нагрузок 2.xlsx";
  dlg.m_nDocKind = 0;
  DrawLoadTable(dlg);
  dlg.m_strDocName = L"Таблица нагрузок.xlsx";
  dlg.m_nDocKind = -1;
  DrawLoadTable(dlg);
  EXPECT_TRUE(user.Verify());
  for (const auto& e : std::filesystem::directory_iterator(m_reports)) EXPECT_NE(e.path().extension(), ".xlsx");
}

}  // namespace
