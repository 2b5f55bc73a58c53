// Nomograms: the label lines of nomogram lines, their insertion, the curve interpolation, the calculation
// dialog with its inputs file, and digitising into a curve table of a temporary copy of the catalogue with
// the check lines drawn back from it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "calculations/protection/charts/ChartFrame.h"
#include "calculations/protection/nomograms/NomogramCalc.h"
#include "calculations/protection/nomograms/NomogramDigitising.h"
#include "calculations/protection/nomograms/NomogramLine.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/SimpleEntities.h"
#include "elements/insertion/InsertionServices.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "shell/Globals.h"
#include "shell/KolvardApp.h"
#include "shell/ShellResources.h"

namespace {

struct Node {
  std::wstring text;
  int block;
  bool operator==(const Node&) const = default;
};

std::vector<Node> Nodes(RecTextNode* head) {
  std::vector<Node> out;
  for (const RecTextNode* n = head; n; n = n->next) out.push_back({n->text, n->block});
  FreeRecTextList(head);
  return out;
}

NomogramCurve Curve(std::initializer_list<std::pair<double, double>> points) {
  NomogramCurve c;
  int i = 0;
  for (const auto& [a, v] : points) c.arg[i] = a, c.val[i] = v, ++i;
  return c;
}

TEST(NomogramCurveValue, InterpolatesBetweenPresentPointsAndHoldsItsEnds) {
  const NomogramCurve c = Curve({{0.2, 1}, {0.4, 2}, {0.6, 4}});
  const struct {
    double x, value;
  } cases[] = {{0.5, 3}, {0.1, 1}, {0.9, 4}, {0.4, 2}, {0.3, 1.5}};
  for (const auto& k : cases) EXPECT_DOUBLE_EQ(CurveValueAt(c, k.x), k.value) << k.x;
  // Points 2 to 29 missing: below the first argument the first value.
  EXPECT_DOUBLE_EQ(CurveValueAt(Curve({{0.2, 7}, {0.4, 9}}), 0.1), 7);
  EXPECT_EQ(CurveValueAt(NomogramCurve(), 1), kNomogramUnset);
}

// A drawing on a temporary copy of the catalogue with the nomogram and chart dialogs.
class Nomograms : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_module = KvCreateResourceModule(L"nomogram-test");
    AddNomogramResources(m_module);
    AddShellResources(m_module);
    m_oldResources = AfxGetResourceHandle();
    AfxSetResourceHandle(m_module);
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    InsertionServices groups;
    groups.GetElemGroupNames = [] { return std::vector<CString>{L"Основная", L"Графики"}; };
    groups.GetNewElemLayer = [](const CString& group, const wchar_t*, CString& layer) {
      layer = group == L"Графики" ? L"0" : L"";
      return true;
    };
    SetInsertionServices(groups);
    m_oldDataFile = g_strNomogramDataFile;
    g_strNomogramDataFile = KvFromUtf8((m_dir / "NomogramData.txt").string());
  }
  void TearDown() override {
    g_strNomogramDataFile = m_oldDataFile;
    ResetInsertionServices();
    ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    g_hModuleInstance = m_oldInstance;
    AfxSetResourceHandle(m_oldResources);
    CatalogueTest::TearDown();
  }
  NcDbObjectId Append(NcDbEntity* ent) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    EXPECT_EQ(ms->appendNcDbEntity(id, ent), Nc::eOk);
    ent->close();
    return id;
  }
  NcDbObjectId Polyline(std::initializer_list<NcGePoint2d> points) {
    auto* pl = new NcDbPolyline();
    for (const NcGePoint2d& p : points) pl->addVertexAt(pl->numVerts(), p);
    return Append(pl);
  }
  // A nomogram line element as the insertion makes it.
  NcDbObjectId Line(std::initializer_list<NcGePoint2d> points, double parameter) {
    const NcDbObjectId id = Polyline(points);
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_CONDITION", L"KVE_DRAW", L"KVE_DRAW1"}) CreateDefaultElemRec(id, rec);
    ModStringInExtDic(id, L"KVE_WHAT", 4, kNomogramLine);
    ModRealInExtDic(id, L"KVE_CONDITION", 39, parameter);
    return id;
  }
  static std::wstring Handle(NcDbObjectId id) {
    wchar_t buf[17] = L"";
    id.handle().getIntoAsciiBuffer(buf, 17);
    return buf;
  }
  // The frame: origin (0, 0) for (0, 0), X point (100, 0) for 10, Y point (0, 100) for 50.
  void Frame() {
    const struct {
      NcGePoint3d at;
      const wchar_t* part;
      double v39, v40;
    } parts[] = {{{0, 0, 0}, kChartOrigin, 0, 0}, {{100, 0, 0}, kChartCurrentAxis, 10, 0}, {{0, 100, 0}, kChartTimeAxis, 50, 0}};
    for (const auto& p : parts) {
      ads_name ent;
      ASSERT_TRUE(DrawPoint(p.at, 1));
      ASSERT_EQ(ncdbEntLast(ent), RTNORM);
      WriteChartElemRecs(ent, kChartElem, p.part, p.part, p.part, true);
      ModRealInExtDic(ent, L"KVE_CONSTRUCTION", 39, p.v39);
      ModRealInExtDic(ent, L"KVE_CONSTRUCTION", 40, p.v40);
    }
  }
  struct Point {
    bool present;
    double a, f;
  };
  // The rows of a curve table in stored order: Name and the first points.
  std::vector<std::pair<double, std::vector<Point>>> Rows(const wchar_t* table, int points) {
    std::vector<std::pair<double, std::vector<Point>>> out;
    CNomogramTableSet set;
    EXPECT_TRUE(OpenNomogramTable(table, set));
    for (; set.IsOpen() && !set.IsEOF(); set.MoveNext()) {
      std::vector<Point> p;
      for (int j = 0; j < points; ++j) p.push_back({!set.IsFieldNull(&set.m_A[j]), set.m_A[j], set.m_F[j]});
      out.emplace_back(set.m_Name, p);
    }
    if (set.IsOpen()) set.Close();
    return out;
  }
  std::vector<std::string> DataFileLines() {
    std::ifstream in(m_dir / "NomogramData.txt", std::ios::binary);
    std::vector<std::string> lines;
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
      lines.push_back(text.substr(from, at - from));
    EXPECT_EQ(from, text.size()) << "every line ends with a line feed";
    return lines;
  }

  NcDbDatabase db;
  HINSTANCE m_module = nullptr, m_oldInstance = nullptr, m_oldResources = nullptr;
  CString m_oldDataFile;
};

TEST_F(Nomograms, LabelLinesShowTheParameterAndClassInTheirBlocks) {
  const NcDbObjectId id = Line({{0, 0}, {1, 1}}, 20);
  const struct {
    double parameter;
    NomogramLineLabel label;
    const wchar_t* separator;
    const wchar_t* cls;
    int join;
    std::vector<Node> want;
  } cases[] = {
      {20.5, {1, 1, 0, 0}, L" ", L"", 0, {{L"20.5", 1}}},
      {12.3456, {1, 0, 0, 0}, L" ", L"", 0, {{L"12.346", 0}}},
      {20, {1, 2, 1, 2}, L"; ", L"Кл", 0, {{L"20; Кл", 2}}},
      {20, {1, 0, 1, 3}, L" ", L"Кл", 1, {{L"20\nКл", 0}}},
      {20, {1, 0, 1, 3}, L" ", L"Кл", 0, {{L"20", 0}, {L"Кл", 3}}},
      {20, {0, 0, 1, 0}, L" ", L"", 0, {}},
  };
  for (const auto& c : cases) {
    ModRealInExtDic(id, L"KVE_CONDITION", 39, c.parameter);
    ModStringInExtDic(id, L"KVE_WHAT", 6, c.cls);
    ModStringInExtDic(id, L"KVE_DRAW1", 2, c.separator);
    SetElemInt(id, L"KVE_DRAW1", 289, c.join);
    WriteNomogramLineLabelSettings(id, c.label);
    EXPECT_EQ(Nodes(MakeNomogramLineRecList(id, id)), c.want) << c.parameter << " join " << c.join;
  }
}

TEST_F(Nomograms, InsertionAsksAgainForAPolylineAndWritesTheElement) {
  const NcDbObjectId circle = Append(new NcDbCircle({50, 50, 0}, {0, 0, 1}, 5));
  const NcDbObjectId pl = Polyline({{0, 0}, {10, 10}});
  m_user.Expect(L":pick " + Handle(circle) + L"\n:answer yes \"Не удалось указать полилинию. Повторить?\"\n:pick " +
                Handle(pl) +
                L"\n:dialog 286\nset 1655 \"20.5\"\nchoose 37550 \"Графики\"\nclick 1653\n:dialog 288\ncheck 43004\n"
                L"choose 318 \"2\"\nclick 1\n:end\nclick 1\n:end\n");
  InsertNomorgammLine();
  ASSERT_TRUE(m_user.Verify());
  CString kind;
  double parameter = 0;
  short design = 0, fix = 0;
  GetElemString(pl, L"KVE_WHAT", 4, kind);
  GetElemReal(pl, L"KVE_CONDITION", 39, parameter);
  GetElemShort(pl, L"KVE_DRAW1", 60, design);
  GetElemShort(pl, L"KVE_DRAW1", 175, fix);
  EXPECT_EQ(kind, CString(kNomogramLine));
  EXPECT_EQ(parameter, 20.5);
  EXPECT_EQ(design, 101);
  EXPECT_EQ(fix, 1);
  EXPECT_EQ(Nodes(MakeNomogramLineRecList(pl, pl)), (std::vector<Node>{{L"20.5", 1}}));
  // The edit keeps the settings a cancelled composition handed back, and "Не изменять" keeps the layer.
  ads_name name;
  ncdbGetAdsName(name, pl);
  m_user.Expect(L":dialog 286\nexpect 1655 \"20.5\"\nclick 1653\n:dialog 288\ncheck 43003\nclick 2\n:end\nclick 1\n:end\n");
  RedactNomogramLine(name);
  ASSERT_TRUE(m_user.Verify());
  GetElemShort(pl, L"KVE_DRAW1", 60, design);
  EXPECT_EQ(design, 101);
}

TEST_F(Nomograms, FamilyCurvesAreInterpolatedByTheirParameter) {
  const struct {
    double p;
    double arg0, val0, val2;
  } cases[] = {{25, 0.2, 3, 6}, {5, 0.2, 1, 4}, {35, 0.2, 4, 7}, {20, 0.2, 2, 5}};
  for (const auto& c : cases) {
    CNomogramTableSet set;
    ASSERT_TRUE(OpenNomogramTable(L"Г1 Температура", set));
    const NomogramCurve curve = InterpolateCurveByName(set, c.p);
    set.Close();
    EXPECT_DOUBLE_EQ(curve.arg[0], c.arg0) << c.p;
    EXPECT_DOUBLE_EQ(curve.val[0], c.val0) << c.p;
    EXPECT_DOUBLE_EQ(curve.val[2], c.val2) << c.p;
    EXPECT_FALSE(curve.Present(3));
  }
  // A table name that is not in the catalogue is refused with the message and opens nothing.
  m_user.Expect(L":answer ok \"Невозможно открыть таблицу  \"\"Нет\"\"\"");
  CNomogramTableSet set;
  EXPECT_FALSE(OpenNomogramTable(L"Нет", set));
  EXPECT_TRUE(m_user.Verify());
}

// An input that is not wholly a number ("7,5", empty, "abc") is refused with the framework's message: no
// result is shown and OK keeps the dialog.
TEST_F(Nomograms, CalculationFollowsTheAlgorithmsAndRemembersItsInputs) {
  m_user.Expect(L":dialog 287\nexpect 1208 \"Градирни\"\nexpect 514 \"Испарительная градирня\"\n"
                L"set 1207 \"25\"\nset 670 \"0.5\"\nset 671 \"15\"\nset 672 \"7,5\"\nclick 1653\n"
                L":answer ok \"Введите число.\"\nexpect 2019 \"\"\nset 672 \"\"\nclick 1653\n"
                L":answer ok \"Введите число.\"\nset 672 \"abc\"\nclick 1\n:answer ok \"Введите число.\"\n"
                L"set 672 \"7.5\"\nclick 1653\nexpect 1025 \"5\"\nexpect 1658 \"26.5\"\nexpect 1656 \"-0.75\"\n"
                L"expect 2019 \"25.75\"\nclick 1\n:end\n");
  NomogramCalc();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(DataFileLines(), (std::vector<std::string>{"Градирни", "Испарительная градирня", "25", "0.5", "7.5", "15", "0"}));
  // Opened again it shows them; the other nomogram empties the lists and computes by "002".
  m_user.Expect(L":dialog 287\nexpect 1207 \"25\"\nexpect 672 \"7.5\"\nchoose 514 \"Вентиляторная градирня\"\n"
                L"expect 1207 \"\"\nset 673 \"7.5\"\nset 672 \"7.5\"\nset 1207 \"20\"\nset 670 \"0.5\"\n"
                L"click 1653\nexpect 1658 \"23.5\"\nexpect 1667 \"3.5\"\nexpect 1025 \"35\"\nexpect 2019 \"24.2\"\n"
                L"click 2\n:end\n");
  NomogramCalc();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(DataFileLines()[1], "Испарительная градирня");
}

TEST_F(Nomograms, DigitisingStoresRowsBySecantAndPointsByDataLine) {
  Frame();
  // Vertical secants; the one at x 60 ends below the upper data line.
  const NcDbObjectId s30 = Line({{20, 0}, {20, 40}}, 30), s10 = Line({{40, 0}, {40, 40}}, 10),
                     s20 = Line({{60, 0}, {60, 20}}, 20);
  const NcDbObjectId d05 = Line({{0, 10}, {80, 10}}, 0.5), d02 = Line({{0, 30}, {80, 30}}, 0.2);
  m_user.Expect(L":answer ok \"Укажите секущие линии номограммы\"\n:select " + Handle(s30) + L" " + Handle(s10) + L" " +
                Handle(s20) + L"\n:answer ok \"Укажите линии номограммы\"\n:select " + Handle(d05) + L" " + Handle(d02) +
                L"\n:dialog 290\nexpect 1208 \"Градирни\"\nchoose 1208 \"Прочие\"\nexpect 1207 \"А\"\nclick 1\n:end\n"
                L":answer yes \"Удалить все записи из таблицы?\"\n");
  SaveNomogrammDataInBase();
  ASSERT_TRUE(m_user.Verify());
  // Table "А" is of kind Y: the function values are ordinates, Y = 0.5 * y.
  const auto rows = Rows(L"А", 3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].first, 10);
  EXPECT_EQ(rows[1].first, 20);
  EXPECT_EQ(rows[2].first, 30);
  for (int r : {0, 2}) {
    EXPECT_TRUE(rows[r].second[0].present && rows[r].second[0].a == 0.2 && rows[r].second[0].f == 15) << r;
    EXPECT_TRUE(rows[r].second[1].present && rows[r].second[1].a == 0.5 && rows[r].second[1].f == 5) << r;
    EXPECT_FALSE(rows[r].second[2].present);
  }
  EXPECT_FALSE(rows[1].second[0].present);
  EXPECT_TRUE(rows[1].second[1].present);

  // The check line along secant 10 goes through both stored points.
  m_user.Expect(L":dialog 274\nclick 1\n:end\n:answer ok \"Укажите секущую линию номограммы\"\n:pick " + Handle(s10) +
                L"\n:dialog 290\nchoose 1208 \"Прочие\"\nclick 1\n:end\n");
  DrawNomogrammLine();
  ASSERT_TRUE(m_user.Verify());
  ads_name last;
  ASSERT_EQ(ncdbEntLast(last), RTNORM);
  NcDbObjectPointer<NcDbPolyline> check(IdFromEName(last), NcDb::kForRead);
  ASSERT_EQ(check.openStatus(), Nc::eOk);
  ASSERT_EQ(check->numVerts(), 2u);
  NcGePoint2d p0, p1;
  check->getPointAt(0, p0);
  check->getPointAt(1, p1);
  EXPECT_EQ(p0, NcGePoint2d(40, 30));
  EXPECT_EQ(p1, NcGePoint2d(40, 10));
  EXPECT_EQ(check->colorIndex(), 2);
  EXPECT_EQ(check->lineWeight(), NcDb::kLnWt050);
  CString kind;
  GetElemString(IdFromEName(last), L"KVE_WHAT", 4, kind);
  EXPECT_EQ(kind, CString(L"CONTROL_NOMOGRAM_LINE"));

  // Appending keeps the rows there; more than 30 data lines are refused before anything is written.
  std::wstring many;
  for (int i = 0; i < 31; ++i) many += L" " + Handle(Line({{0, 50.0 + i}, {80, 50.0 + i}}, i));
  m_user.Expect(L":answer ok\n:select " + Handle(s10) + L"\n:answer ok\n:select" + many + L"\n:answer ok \"31\"\n");
  SaveNomogrammDataInBase();
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(Rows(L"А", 1).size(), 3u);
}

TEST_F(Nomograms, NamesWithQuotesReachTheirRowsAndTables) {
  CString columns = L"\"Name\" REAL";
  for (int i = 0; i < kNomogramPoints; ++i) {
    CString pair;
    pair.Format(L", \"A%d\" REAL, \"F%d\" REAL", i, i);
    columns += pair;
  }
  g_db.ExecuteSQL(L"CREATE TABLE \"Та\"\"бл\" (" + columns + L")");
  g_db.ExecuteSQL(L"INSERT INTO \"Та\"\"бл\" (Name, A0, F0) VALUES (7, 1, 2)");
  g_db.ExecuteSQL(L"INSERT INTO \"Номограммы\" (ClassName, NomogramName, TableName1, FunctionCoordType1) "
                  L"VALUES ('Кл''асс', 'Н''1', 'Та\"бл', 'X')");
  NomogramChoice choice;
  choice.className = L"Кл'асс";
  choice.nomogramName = L"Н'1";
  ASSERT_TRUE(ReadNomogramRecord(choice));
  EXPECT_EQ(choice.tableNames[0], CString(L"Та\"бл"));
  CNomogramTableSet set;
  ASSERT_TRUE(OpenNomogramCurve(choice.tableNames[0], 7, set));
  ASSERT_FALSE(set.IsEOF());
  EXPECT_EQ(set.m_Name, 7);
  set.Close();
}

TEST_F(Nomograms, TableChoiceSortsTheTablesAndTakesTheKindOfTheChosenSlot) {
  const struct {
    const wchar_t* table;
    bool kindX;
  } cases[] = {{L"А", false}, {L"Б", true}, {L"Г1 Нагрузка", false}};
  for (const auto& c : cases) {
    CNomorgamLineSaveConditionDialog d;
    m_user.Expect(std::wstring(L":dialog 290\nchoose 1208 \"Прочие\"\nexpect 1207 \"А\"\nchoose 1207 \"") + c.table +
                  L"\"\nclick 1\n:end\n");
    ASSERT_EQ(d.DoModal(), IDOK);
    ASSERT_TRUE(m_user.Verify());
    EXPECT_EQ(d.m_strTable, CString(c.table));
    EXPECT_EQ(d.m_bKindX, c.kindX) << KvToUtf8(c.table);
  }
}

}  // namespace
