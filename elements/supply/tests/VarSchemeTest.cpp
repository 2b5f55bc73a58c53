// Scheme elements of various purpose on the sample catalogue: the NULL rules of their tables, the list texts
// of current transformers, the list queries by poles and series, a current transformer chosen with its
// windings (its records and label texts), the withstand-count message, a power entered freely, a catalogue row
// with more windings than an element holds, and a group edit of meters that keeps each meter's own values.
#include <gtest/gtest.h>

#include "elements/insertion/ElemMakeRecList.h"

#include <functional>

#include "catalogue/ElemSet.h"
#include "drawingdata/DictionaryAccess.h"
#include "elements/supply/InsertVarSchemeElemDialog.h"
#include "elements/supply/VarSchemeCommands.h"
#include "elements/supply/VarSchemeMarking.h"
#include "elements/supply/VarSchemeSelectDialogs.h"
#include "elements/supply/tests/SupplyFixture.h"

namespace {

class VarScheme : public SupplyTest {
 protected:
  void SetUp() override {
    SupplyTest::SetUp();
    AddVarSchemeResources(m_module);
  }
  // Rows of a query on the sample database of these elements.
  template <class Set>
  int CountRows(const KVQuery& query) {
    CDatabaseEx db;
    EXPECT_TRUE(OpenCatalogDatabase(L"VarScheme.mdb", &db));
    Set rows(&db);
    int n = 0;
    if (rows.OpenSQL(query) == 1)
      for (; !rows.IsEOF(); rows.MoveNext()) ++n;
    return n;
  }
  NcDbObjectId PlaceOne(const wchar_t* script) {
    m_user.Expect(script);
    NcDbObjectIdArray elems;
    EXPECT_EQ(InsertVarSchemeElems(elems, L"", 1), 1);
    EXPECT_TRUE(m_user.Verify());
    return elems.size() == 1 ? elems.front() : NcDbObjectId();
  }
  static int Int(NcDbObjectId id, const wchar_t* rec, int code) {
    int v = -1;
    GetElemInt(id, rec, code, v);
    return v;
  }
};

// One row of a table read by its recordset, checked.
template <class Set>
void CheckRow(const wchar_t* table, const wchar_t* mark, const std::function<void(const Set&)>& check) {
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"VarScheme.mdb", &db));
  Set rows(&db);
  CString sql;
  sql.Format(L"SELECT * FROM \"%s\" WHERE Mark=?", table);
  ASSERT_EQ(rows.OpenSQL(KVQuery{sql, {mark}}), 1) << mark;
  check(rows);
}

TEST_F(VarScheme, CatalogueRowsFollowTheNullRulesOfTheirKind) {
  // A socket without a pole count has two; its one rated voltage serves both kinds of current.
  CheckRow<CRosetSet>(L"Розетки электропитания", L"РС16-001", [](const CRosetSet& r) {
    EXPECT_EQ(r.SupplyPolusCnt, 2);
    EXPECT_TRUE(r.ProtPolus);
    EXPECT_DOUBLE_EQ(r.VarUnom, 230.0);
    EXPECT_DOUBLE_EQ(r.ConstUnom, 230.0);
    EXPECT_EQ(r.AddSafety, L"Шторки");
    EXPECT_EQ(r.BaseCondImageFile, L"XS1");
  });
  // A terminal without a pole count has one; a missing resistance is 1e-10, not unset.
  CheckRow<CKlemSet>(L"Клеммы", L"КП-2.5", [](const CKlemSet& r) {
    EXPECT_EQ(r.PolusCount, 1);
    EXPECT_DOUBLE_EQ(r.R, 1e-10);
    EXPECT_DOUBLE_EQ(r.Unom, 400.0);
    EXPECT_EQ(r.WireSMaxText, L"2.5");
    EXPECT_EQ(r.ProtRate, L"IP20");
  });
  // A meter without a tariff count has one tariff; its two voltages stay apart.
  CheckRow<CAmpereHourMeterSet>(L"Счетчики", L"СЭ-101", [](const CAmpereHourMeterSet& r) {
    EXPECT_EQ(r.TarifCnt, 1);
    EXPECT_DOUBLE_EQ(r.VarUnom, 230.0);
    EXPECT_GT(r.ConstUnom, 7777777777.0);
    EXPECT_DOUBLE_EQ(r.Imax, 60.0);
    EXPECT_EQ(r.ViewFile, L"");
  });
  // A resistance of 0 stays 0; the free parameters close the row.
  CheckRow<CVarSchemeElemSet>(L"Элементы схем", L"МН-230П", [](const CVarSchemeElemSet& r) {
    EXPECT_DOUBLE_EQ(r.R, 0.0);
    EXPECT_EQ(r.SupplyPolusCnt, 1);
    EXPECT_EQ(r.Parameter4, L"B");
  });
  CheckRow<CMeasureTransfSet>(L"Трансформаторы тока", L"ТШ-0,66", [](const CMeasureTransfSet& r) {
    EXPECT_EQ(r.InomList, L"100,150,200,300,400,600");
    EXPECT_EQ(r.Measure.Count, 2);
    EXPECT_EQ(r.Protect.PresList, L"5P,10P");
    EXPECT_DOUBLE_EQ(r.X, 1e-10);
    EXPECT_EQ(r.CatalogNumber, L"ТИ-01");
  });
}

TEST(VarSchemeLists, ItemsNumbersAndFreeEntryMarks) {
  EXPECT_EQ(CatalogListItems(L" 5, 10 ,\r\n, 15\r\n"), (std::vector<CString>{L"5", L"10", L"15"}));
  EXPECT_TRUE(CatalogListItems(L"").empty());
  EXPECT_TRUE(CatalogListItems(L" , ").empty());
  const struct {
    const wchar_t* item;
    double value;
  } numbers[] = {{L"7.5", 7.5}, {L"0.5S", 0.5}, {L"LT 1", 0.0}, {L"", 0.0}};
  for (const auto& n : numbers) EXPECT_DOUBLE_EQ(CatalogListNumber(n.item), n.value) << n.item;
  EXPECT_TRUE(IsFreePowerList(L"LT 1,LE 30"));
  EXPECT_FALSE(IsFreePowerList(L"LT 1,30"));
  EXPECT_FALSE(IsFreePowerList(L"5,10"));
}

// A dialog on a class of the sample database, its ports single-phase without a protective pole.
struct ClassDialog {
  explicit ClassDialog(const wchar_t* cls, const wchar_t* table, const wchar_t* code) {
    dlg.ClassName = cls;
    dlg.m_sTable = table;
    dlg.m_sInterfaceCode = code;
    for (ElemSupply* port : {&dlg.m_aInputs.front(), &dlg.m_aOutputs.front()}) {
      port->Set(ElemSupply::kL1, true);
      port->Set(ElemSupply::kL2, false);
      port->Set(ElemSupply::kL3, false);
      port->Set(ElemSupply::kPolePE, false);
      port->Set(ElemSupply::kPolePEN, false);
    }
  }
  CInsertVarSchemeElemDialog dlg;
};

TEST_F(VarScheme, TheListOfAnElementWithoutCodeFollowsItsProtectivePole) {
  ClassDialog c(L"Элемент схемы", L"Элементы схем", L"");
  EXPECT_EQ(CountRows<CVarSchemeElemSet>(c.dlg.BuildListQuery()), 2);  // МН-230 and ИН-1
  c.dlg.m_aInputs.front().Set(ElemSupply::kPolePE, true);
  EXPECT_EQ(CountRows<CVarSchemeElemSet>(c.dlg.BuildListQuery()), 1);  // МН-230П
  // Without one on the input, the output's protective pole counts.
  c.dlg.m_aInputs.front().Set(ElemSupply::kPolePE, false);
  c.dlg.m_aOutputs.front().Set(ElemSupply::kPolePEN, true);
  EXPECT_EQ(CountRows<CVarSchemeElemSet>(c.dlg.BuildListQuery()), 1);
  // A class name with an apostrophe is a value, not SQL.
  c.dlg.ClassName = L"Элемент' OR '1'='1";
  EXPECT_EQ(CountRows<CVarSchemeElemSet>(c.dlg.BuildListQuery()), 0);
}

TEST_F(VarScheme, AllSeriesListsEverySeriesOfTheMeterClass) {
  ClassDialog c(L"Счетчик электроэнергии", L"Счетчики", kMeterCode);
  c.dlg.m_nPhaseCnt = 3;
  c.dlg.Seria = L"Меркат";
  CAmpereHourMeterSelectDialog select;
  select.m_pVar = &c.dlg;
  select.m_dSupplyUnom = 380.0;
  EXPECT_EQ(CountRows<CAmpereHourMeterSet>(select.BuildQuery()), 2);
  c.dlg.ListSeria = kAllSeries;
  EXPECT_EQ(CountRows<CAmpereHourMeterSet>(select.BuildQuery()), 3);
  // A direct-current network tests the direct-current rating only.
  select.m_nNetMode = 21;
  select.m_dSupplyUnom = 220.0;
  EXPECT_EQ(CountRows<CAmpereHourMeterSet>(select.BuildQuery()), 1);
}

// A single-pole current transformer of series ТШ chosen in its selection dialog.
CString TransformerScript(const wchar_t* inSelection) {
  CString s = L":dialog 258\nchoose 37531 \"Измерительный трансформатор тока\"\ncheck 40680\nchoose 37533 \"ТШ\"\n"
              L"click 2061\n:dialog 225\n";
  s += inSelection;
  s += L"click 1\n:end\nset 1022 \"TA1\"\nclick 1\n:end\n10,20\n";
  return s;
}

TEST_F(VarScheme, ACurrentTransformerKeepsItsWindingsAndShowsTheirClasses) {
  const NcDbObjectId ta =
      PlaceOne(TransformerScript(L"rows 2021 0\nchoose 1239 \"2\"\nchoose 1039 \"0.5S\"\nchoose 680 \"ГОСТ 7746\"\n"));
  ASSERT_FALSE(ta.isNull());
  EXPECT_EQ(Int(ta, L"KVE_CONSTRUCTION", 61), 2);
  EXPECT_EQ(Int(ta, L"KVE_CONSTRUCTION", 62), 1);
  EXPECT_EQ(Text(ta, L"KVE_MEASURE_WIRE1", 1), L"0.5");
  EXPECT_EQ(Text(ta, L"KVE_MEASURE_WIRE2", 1), L"0.5S");
  EXPECT_DOUBLE_EQ(Real(ta, L"KVE_MEASURE_WIRE2", 44), 5.0);
  EXPECT_EQ(Text(ta, L"KVE_PROTECT_WIRE1", 1), L"5P");
  // The records beyond the counts are written too, unset.
  EXPECT_GT(Real(ta, L"KVE_MEASURE_WIRE5", 39), 7777777777.0);
  EXPECT_TRUE(HasExtDicRec(ta, L"KVE_PROTECT_WIRE3"));
  EXPECT_EQ(Text(ta, L"KVE_CONDITION", 1), L"ГОСТ 7746");
  EXPECT_EQ(Text(ta, L"KVE_CONDITION", 2), L"ПУЭ");
  EXPECT_EQ(Text(ta, L"KVE_CONDITION", 8), L"ГОСТ 7746");
  EXPECT_EQ(Text(ta, L"KVE_DRAW", 302), L"2000000000000");
  EXPECT_DOUBLE_EQ(Real(ta, L"KVE_ELECTRICAL_CHAR", 40), 660.0);

  const struct {
    int code176, code175;
    const wchar_t* measure;
    const wchar_t* protect;
  } shows[] = {{311, 11, L"Кл.т.ОИ=0.5,0.5S", L"Кл.т.ОЗ=5P"}, {1, 0, L"0.5,0.5S", L""}, {0, 1, L"", L"5P"}};
  for (const auto& s : shows) {
    SetElemInt(ta, L"KVE_DRAW2", 176, s.code176);
    SetElemInt(ta, L"KVE_DRAW2", 175, s.code175);
    const MeasureTransfRecTexts t = MakeMeasureTransfRecTexts(ta, ta);
    EXPECT_EQ(t.measure, s.measure) << s.code176;
    EXPECT_EQ(t.protect, s.protect) << s.code175;
  }
  EXPECT_EQ(MakeMeasureTransfRecTexts(ta, ta).measureBlock, 0);
  SetElemInt(ta, L"KVE_DRAW2", 176, 311);
  EXPECT_EQ(MakeMeasureTransfRecTexts(ta, ta).measureBlock, 3);
  // The classes reach the label lines, in their block.
  SetElemInt(ta, L"KVE_DRAW2", 175, 0);
  RecTextNode* lines = MakeMeasureTransfRecList(ta, ta);
  bool found = false;
  for (const RecTextNode* n = lines; n; n = n->next) found |= n->block == 3 && CString(n->text).Find(L"Кл.т.ОИ=0.5,0.5S") >= 0;
  FreeRecTextList(lines);
  EXPECT_TRUE(found);
  // No measuring winding in use: the caption alone.
  SetElemInt(ta, L"KVE_CONSTRUCTION", 61, 0);
  SetElemInt(ta, L"KVE_DRAW2", 176, 11);
  EXPECT_EQ(MakeMeasureTransfRecTexts(ta, ta).measure, L"Кл.т.ОИ=");
}

TEST_F(VarScheme, AThermalListOfAnotherCountIsReportedAndTakesNothing) {
  m_user.Expect(
      L":dialog 258\nchoose 37531 \"Измерительный трансформатор тока\"\ncheck 40680\nchoose 37533 \"ТШ\"\n"
      L"click 2061\n:dialog 225\nrows 2021 1\n"
      L":answer ok \"Ошибка в базе. Для выбранного устройства количество значений токов термической стойкости не "
      L"соответствует количеству значений номинальных первичных токов\"\nexpect 1037 \"100\"\nclick 2\n:end\n"
      L"click 2\n:end\n");
  NcDbObjectIdArray elems;
  EXPECT_EQ(InsertVarSchemeElems(elems, L"", 1), 0);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_TRUE(elems.empty());
}

TEST_F(VarScheme, AFreelyEnteredPowerIsKeptAndAWrongOneRefused) {
  const NcDbObjectId ta = PlaceOne(TransformerScript(
      L"rows 2021 2\nset 1041 \"12,5\"\nclick 1\n:answer ok \"Введите число.\"\nset 1041 \"12.5\"\n"));
  ASSERT_FALSE(ta.isNull());
  EXPECT_EQ(Text(ta, L"KVE_WHAT", 303), L"ТШ-0,66С");
  EXPECT_DOUBLE_EQ(Real(ta, L"KVE_MEASURE_WIRE1", 39), 12.5);
}

TEST_F(VarScheme, ARowWithSixMeasuringWindingsIsHeldToFive) {
  const NcDbObjectId ta = PlaceOne(TransformerScript(L"rows 2021 3\nchoose 1239 \"5\"\nchoose 1039 \"1\"\n"));
  ASSERT_FALSE(ta.isNull());
  EXPECT_EQ(Int(ta, L"KVE_CONSTRUCTION", 61), 5);
  EXPECT_EQ(Int(ta, L"KVE_CONSTRUCTION", 62), 3);
  EXPECT_EQ(Text(ta, L"KVE_MEASURE_WIRE5", 1), L"1");
  EXPECT_EQ(Text(ta, L"KVE_PROTECT_WIRE3", 1), L"5P");
}

TEST_F(VarScheme, AGroupEditOfMetersInKeepKeepsEachMetersValues) {
  const wchar_t* meter = L":dialog 258\nchoose 37531 \"Счетчик электроэнергии\"\nchoose 37533 \"Меркат\"\nclick 2061\n"
                         L":dialog 196\nrows 2021 %d\nclick 1\n:end\nset 1022 \"PI%d\"\nclick 1\n:end\n%d,20\n";
  CString first, second;
  first.Format(meter, 0, 1, 10);
  second.Format(meter, 1, 2, 30);
  const NcDbObjectId a = PlaceOne(first), b = PlaceOne(second);
  ASSERT_FALSE(a.isNull());
  ASSERT_FALSE(b.isNull());
  ASSERT_EQ(Text(a, L"KVE_WHAT", 303), L"СЭ-301");
  ASSERT_EQ(Text(b, L"KVE_WHAT", 303), L"СЭ-302");
  // Every property "Ф" marks no change, which the dialog asks about before it goes on.
  m_user.Expect(L":dialog 258\nclick 1467\n:dialog 259\nclick 38050\nclick 1\n:end\nclick 1\n"
                L":answer yes \"Проверьте, назначены ли признаки группового редактирования.\\n\\n\\nПродолжить?\"\n:end\n");
  EXPECT_EQ(RedactVarSchemeElem({a, b}, {a}), 1);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Text(a, L"KVE_WHAT", 303), L"СЭ-301");
  EXPECT_EQ(Text(b, L"KVE_WHAT", 303), L"СЭ-302");
  // "И" gives every meter the shown one's values.
  m_user.Expect(L":dialog 258\nclick 1467\n:dialog 259\nclick 38051\nclick 1\n:end\nclick 1\n:end\n");
  EXPECT_EQ(RedactVarSchemeElem({a, b}, {a}), 1);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Text(b, L"KVE_WHAT", 303), L"СЭ-301");
}

}  // namespace

namespace {

// The current transformer's group change: its two winding rows follow the buttons for all properties, and
// the four norm documents follow "остальные свойства".
TEST_F(VarScheme, TransformerGroupStatesFollowTheirRows) {
  const struct {
    const wchar_t* script;
    int winding, norm;
  } cases[] = {{L":dialog 232\nclick 38052\nclick 1\n:end\n", 2, 2},
               {L":dialog 232\nclick 38052\nclick 38050\nclick 1\n:end\n", 0, 0},
               {L":dialog 232\nclick 38050\ncheck 38005\nclick 1\n:end\n", 0, 2},
               {L":dialog 232\nclick 38051\nclick 1\n:end\n", 1, 1}};
  for (const auto& c : cases) {
    CChangeMeasureTransfDialog dlg;
    m_user.Expect(c.script);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_TRUE(m_user.Verify());
    dlg.UpdateStates();
    EXPECT_EQ(dlg.m_Measure.state, c.winding) << c.script;
    EXPECT_EQ(dlg.m_Protect.state, c.winding) << c.script;
    for (int s : dlg.m_nNormState) EXPECT_EQ(s, c.norm) << c.script;
  }
}

// A transformer whose measuring windings are not compared matches a row that lists none of its classes.
TEST_F(VarScheme, AWindingStateOfCatalogueExemptsTheWindings) {
  ClassDialog c(L"Измерительный трансформатор тока", L"Трансформаторы тока", kMeasureTransfCode);
  c.dlg.m_bSinglePolus = 1;
  CDatabaseEx db;
  ASSERT_TRUE(OpenCatalogDatabase(L"VarScheme.mdb", &db));
  CMeasureTransfSet row(&db);
  ASSERT_EQ(row.OpenSQL(KVQuery{L"SELECT * FROM \"Трансформаторы тока\" WHERE Mark=?", {L"ТО-0,66"}}), 1);
  c.dlg.Seria = row.Seria;
  c.dlg.Mark = row.Mark;
  c.dlg.m_sNorm[kNormWork] = c.dlg.m_sNorm[kNormOverload] = L"ПУЭ";
  c.dlg.m_sNorm[kNormThermal] = c.dlg.m_sNorm[kNormDynamic] = L"ГОСТ 7746";
  c.dlg.m_nMeasureCnt = 1;
  c.dlg.m_Measure[0] = {kCatalogUnset, 5.0, L"3", 5.0, kCatalogUnset};
  CChangeMeasureTransfDialog change;
  EXPECT_FALSE(c.dlg.IsKindCatalogEqual(row, change));  // class 3 is not among "0.5,0.5S,1"
  change.m_Measure.state = 2;
  EXPECT_TRUE(c.dlg.IsKindCatalogEqual(row, change));
  // A document outside its list fails until its state says "П".
  c.dlg.m_sNorm[kNormOverload] = L"СНиП";
  EXPECT_FALSE(c.dlg.IsKindCatalogEqual(row, change));
  change.m_nNormState[kNormOverload] = 2;
  EXPECT_TRUE(c.dlg.IsKindCatalogEqual(row, change));
}

}  // namespace

namespace {

// The composition of a current transformer lists its two winding rows; "Отключить все" hides them, and OK
// hands the hidden codes back to the insert dialog, which writes them on the label object.
TEST_F(VarScheme, TheTransformerCompositionHidesItsWindingClasses) {
  CInsertVarSchemeElemDialog dlg;
  dlg.m_sInterfaceCode = kMeasureTransfCode;
  dlg.Number35 = 11;
  dlg.Block35 = 2;
  CMeasureTransformerMarkingCompDialog comp;
  comp.SetTriples(dlg);
  comp.SetData(dlg, dlg);
  m_user.Expect(L":dialog 213\nclick 1640\nclick 1\n:end\n");
  ASSERT_EQ(comp.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  comp.GetTriples(dlg);
  EXPECT_EQ(dlg.Number35, 0);
  EXPECT_EQ(dlg.Number36, 0);
  EXPECT_EQ(dlg.Block35, 2);
}

}  // namespace
