// The protective-device calculation on host/tests/commut-calc.dxf (ИП1 → QF1 A3 → W1 19C → QF2 14F → W2 1AB →
// М1 1BA, ВА99 breakers chosen by calculation, W1's minimum short-circuit current 0.1 A) over a temporary copy
// of the catalogue: what a run writes into the devices, what the dialog's choices may apply, the cable
// temperatures, and the record writer's two modes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "calculations/loads/ConductorShortTemp.h"
#include "calculations/protection/selection/CalcCommutDialog.h"
#include "calculations/protection/selection/CommutCalcCommand.h"
#include "calculations/protection/selection/CommutSelection.h"
#include "catalogue/ElemSelectDialog.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "drawingdata/RecordValues.h"
#include "elements/commut/CommutResources.h"
#include "elements/commutcatalogue/Resources.h"
#include "elements/insertion/CElemInsertRejimeDialog.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/KolvardApp.h"
#include "shell/NumberTexts.h"
#include "platform/shared/tests/TestPaths.h"

namespace {

constexpr double kUnset = 7777777778.0;

class CommutCalcTest : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    OpenDrawing();
    m_oldLine = ncedSetCommandLineSink([this](const std::wstring& t) { printed += t; });
    m_module = KvCreateResourceModule(L"commut-calc-test");
    AddCatalogueResources(m_module);
    AddInsertionResources(m_module);
    AddCommutResources(m_module);
    AddCommutCatalogueResources(m_module);
    AddCommutCalcResources(m_module);
    AfxSetResourceHandle(m_module);
    m_oldInstance = g_hModuleInstance;
    g_hModuleInstance = m_module;
  }
  void TearDown() override {
    g_hModuleInstance = m_oldInstance;
    ncedSetCommandLineSink(m_oldLine);
    ncDocManagerPtr()->closeDocument(m_doc);
    CatalogueTest::TearDown();
  }
  void OpenDrawing() {
    auto db = std::make_unique<NcDbDatabase>(false);
    ASSERT_EQ(db->readDxfFile(KvFromUtf8(std::string(kvtest::SourceDir()) + "/host/tests/commut-calc.dxf")), Nc::eOk);
    m_doc = ncDocManagerPtr()->addDocument(std::move(db), L"commut-calc.dxf");
  }
  static void SetText(const wchar_t* handle, const wchar_t* rec, int code, const wchar_t* value) {
    ads_name e;
    Elem(handle, e);
    ModStringInExtDic(e, rec, code, value);
  }
  static void Elem(const wchar_t* handle, ads_name name) {
    NcDbObjectId id;
    ncdbHostApplicationServices()->workingDatabase()->getNcDbObjectId(id, false, NcDbHandle(handle));
    ads_name n = {0, 0};
    ncdbGetAdsName(n, id);
    ads_name_set(n, name);
  }
  static double Real(const wchar_t* handle, const wchar_t* rec, int code) {
    ads_name e;
    Elem(handle, e);
    double v = -1;
    GetElemReal(e, rec, code, v);
    return v;
  }
  static CString Text(const wchar_t* handle, const wchar_t* rec, int code) {
    ads_name e;
    Elem(handle, e);
    CString v;
    GetElemString(e, rec, code, v);
    return v;
  }
  static void SetInt(const wchar_t* handle, const wchar_t* rec, int code, int value) {
    ads_name e;
    Elem(handle, e);
    SetElemInt(e, rec, code, value);
  }
  static void SetReal(const wchar_t* handle, const wchar_t* rec, int code, double value) {
    ads_name e;
    Elem(handle, e);
    ModRealInExtDic(e, rec, code, value);
  }
  // CommutCalc over every element: the trip-time warning of the rows silenced, the large expansions of
  // the ВА99 settings avoided by fixing I0, I3Main and Idif, then the acts given, then OK.
  void Run(const std::wstring& acts) {
    m_user.Expect(L":select all\n:answer yes \"Не выдавать больше это сообщение\"\n:dialog 127\n"
                  L"check 1879\ncheck 1889\ncheck 421\n" +
                  acts + L"click 1\n:end\n");
    CommutCalc();
    EXPECT_TRUE(m_user.Verify());
  }

  NcApDocument* m_doc = nullptr;
  NcEdTextSink m_oldLine;
  std::wstring printed;
  HINSTANCE m_module = nullptr, m_oldInstance = nullptr;
};

TEST_F(CommutCalcTest, OnlyCablesAndLoadsOpenNoDialog) {
  m_user.Expect(L":select 19C 1AB 1BA\n:answer ok \"В выбранной группе элементов нет коммутаторов\"\n");
  CommutCalc();
  EXPECT_TRUE(m_user.Verify());
}

// Nothing passes for QF1 while its sensitivity is checked at 0.1 A. Only a selection of a device chosen by
// calculation may take its catalogue data away; a check, or a device the engineer fixed, keeps it.
TEST_F(CommutCalcTest, NothingPassingClearsOnlyWhatASelectionMayReplace) {
  struct Case {
    const char* name;
    const wchar_t* button;
    int chosenByCalc;
    bool cleared;
  } cases[] = {
      {"check, chosen by calculation", L"1329", 1, false},
      {"selection, chosen by calculation", L"1327", 1, true},
      {"selection, fixed by the engineer", L"1327", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetInt(L"A3", L"KVE_CONDITION", 62, c.chosenByCalc);
    SetReal(L"A3", L"KVE_COMMUTREC", 44, 4.5);
    SetReal(L"A3", L"KVE_ELECTRICAL_CHAR", 44, 250.0);
    Run(L"uncheck 1732\nrows 1326 0\nclick " + std::wstring(c.button) +
        L"\n:answer ok \"QF1 не проходит по совокупности параметров\"\n");
    EXPECT_EQ(Real(L"A3", L"KVE_COMMUTREC", 44), c.cleared ? kUnset : 4.5);
    EXPECT_EQ(Real(L"A3", L"KVE_ELECTRICAL_CHAR", 44), c.cleared ? kUnset : 250.0);
  }
}

TEST_F(CommutCalcTest, NoPassMessageNamesTheChecksInForce) {
  CommutCheckState state;
  CommutCalcNode entry;  // the residual-current check starts off
  EXPECT_EQ(CommutNoPassMessage(state, entry, true),
            L"не проходит по совокупности параметров:\nноминальный ток расцепителя \nПКС \nчувствительность защиты "
            L"\nток перегрузки \nпусковой ток ");
  entry.DifOff = 0;
  entry.StartOff = 1;
  state.BreakOff = TRUE;
  EXPECT_EQ(CommutNoPassMessage(state, entry, false),
            L"не проходит по совокупности параметров:  \nчувствительность защиты \nток перегрузки  "
            L"\nдифференциальный ток");
}

// The cells of QF2's row (row 1) as its conditions and stored settings change.
TEST_F(CommutCalcTest, RowCellsFollowTheDeviceConditions) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::wstring expects;
  } cases[] = {
      {"as drawn", [] {}, L"expect 1326 1 2 \"200\"\nexpect 1326 1 12 \"750.0\"\nexpect 1326 1 25 \"0.0123\"\n"},
      {"short-circuit control off",
       [] { SetInt(L"14F", L"KVE_COMMUTCONDITIONREC", 69, 1); },
       L"expect 1326 1 6 \"Контроль отключен\"\nexpect 1326 1 11 \"Контроль отключен\"\nexpect 1326 1 8 \"\"\n"
       L"expect 1326 1 9 \"\"\nexpect 1326 1 12 \"\"\n"},
      {"no I1r: I1", [] { SetReal(L"14F", L"KVE_COMMUTREC_LTD", 45, kUnset); }, L"expect 1326 1 2 \"250\"\n"},
      {"neither: Ibn",
       [] {
         SetReal(L"14F", L"KVE_COMMUTREC_LTD", 45, kUnset);
         SetReal(L"14F", L"KVE_COMMUTREC_LTD", 40, kUnset);
       },
       L"expect 1326 1 2 \"160\"\nexpect 1326 1 3 \"208\"\n"},
      {"no residual-current part", [] { SetText(L"14F", L"KVE_COMMUTREC_DIF", 1, L"Нет"); },
       L"expect 1326 1 25 \"\"\n"},
      {"mode Icu, sensitivity by multiple",
       [] {
         SetInt(L"14F", L"KVE_COMMUTCONDITIONREC", 68, 1);
         SetInt(L"14F", L"KVE_COMMUTCONDITIONREC", 66, 1);
       },
       L"expect 1326 1 7 \"По Icu\"\nexpect 1326 1 10 \"25\"\nexpect 1326 1 13 \"По кратности\"\n"
       L"expect 1326 1 14 \"4\"\n"},
      {"overload by the pickup", [] { SetInt(L"14F", L"KVE_COMMUTCONDITIONREC", 60, 1); },
       L"expect 1326 1 18 \"По току трогания расцепителя\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ncDocManagerPtr()->closeDocument(m_doc);
    OpenDrawing();
    c.change();
    Run(c.expects);
  }
}

// The candidates are the passing combinations of the rows rated above the design current, in the order of
// their marks and then their ratings.
TEST_F(CommutCalcTest, CandidatesAreRatedAboveTheDesignCurrentInMarkOrder) {
  SetText(L"14F", L"KVE_WHAT", 302, L"ВА88-35");
  for (const wchar_t* pole : {L"KVE_POLUSA11", L"KVE_POLUSB11", L"KVE_POLUSC11"}) SetReal(L"14F", pole, 50, 40.0);
  // 16 to 40 A are not above 40 A; 160 A and more overload W2's 140 A. The marks sort as texts.
  Run(L"check 1734\nrows 1326 1\nclick 1327\nexpect 1326 1 26 \"проходит по списку\"\n"
      L"expect 1189 0 0 \"ВА88-35 3P 100А\"\nexpect 1189 1 0 \"ВА88-35 3P 125А\"\n"
      L"expect 1189 2 0 \"ВА88-35 3P 50А\"\nexpect 1189 2 2 \"50\"\nexpect 1189 3 0 \"ВА88-35 3P 63А\"\n"
      L"expect 1189 4 0 \"ВА88-35 3P 80А\"\n");
}

// A run over every row asks the catalogue once for a series, yet each device takes the rows rated above its
// own design current: QF1 at 150 A the 160 A breaker, QF2 after it at 40 A the first of mark order, 100 A.
TEST_F(CommutCalcTest, ARunOverEveryRowFiltersEachDeviceByItsOwnCurrent) {
  const auto designCurrent = [](const wchar_t* handle, double amperes) {
    for (const wchar_t* pole : {L"KVE_POLUSA11", L"KVE_POLUSB11", L"KVE_POLUSC11"}) SetReal(handle, pole, 50, amperes);
  };
  designCurrent(L"A3", 150.0);
  designCurrent(L"14F", 40.0);
  Run(L"uncheck 1734\nclick 1328\n:answer yes \"QF1 не проходит\"\n:answer ok \"Выбор коммутаторов закончен\"\n");
  EXPECT_EQ(Text(L"A3", L"KVE_WHAT", 303), L"ВА99-250 3P MP");
  EXPECT_EQ(Real(L"A3", L"KVE_COMMUTREC", 40), 160.0);
  EXPECT_EQ(Text(L"14F", L"KVE_WHAT", 303), L"ВА99-250 3P MP");
  EXPECT_EQ(Real(L"14F", L"KVE_COMMUTREC", 40), 100.0);
}

// A series with a row of too many setting combinations is expanded as the user answers, device by device:
// declined for QF1, the run goes on to QF2 and asks again.
TEST_F(CommutCalcTest, ALargeExpansionIsAskedOfEachDevice) {
  m_user.Expect(L":select all\n:answer yes \"Не выдавать больше это сообщение\"\n:dialog 127\nuncheck 1734\nclick 1330\n"
                L":answer no \"При выборе коммутатора ВА99-250 3P MP\"\n:answer yes \"QF1 не проходит\"\n"
                L":answer no \"При выборе коммутатора ВА99-250 3P MP\"\n:answer yes \"QF2 не проходит\"\n"
                L":answer ok \"Проверка коммутаторов закончена\"\nclick 1\n:end\n");
  CommutCalc();
  EXPECT_TRUE(m_user.Verify());
}

// The list choice applies only a candidate a selection listed, to the current entry of a new device.
TEST_F(CommutCalcTest, TheListChoiceAppliesOnlyListedCandidates) {
  // "Показать базу" shows the variants but lists no candidate: nothing to apply.
  Run(L"check 1734\nrows 1326 1\nclick 1344\nrows 1189 0\nclick 1733\n:answer ok \"Не выбран элемент списка\"\n");
  EXPECT_EQ(Real(L"14F", L"KVE_COMMUTREC", 40), 160.0);

  // After a run over every row no entry is current, though the list still shows the last variants.
  Run(L"check 1734\nrows 1326 1\nclick 1327\nclick 1330\n:answer ok \"Проверка коммутаторов закончена\"\n"
      L"rows 1189 0\nclick 1733\n:answer ok \"Не выбран элемент списка\"\n");
  EXPECT_EQ(Real(L"14F", L"KVE_COMMUTREC", 40), 160.0);

  // A selection with "Выбор из списка" lists the passing combinations; the second one is written in full.
  Run(L"check 1734\nrows 1326 1\nclick 1327\nexpect 1189 0 0 \"ВА99-250 3P MP\"\nexpect 1189 0 9 \"100\"\n"
      L"expect 1326 1 26 \"проходит по списку\"\nrows 1189 1\nclick 1733\n");
  EXPECT_EQ(Text(L"14F", L"KVE_WHAT", 303), L"ВА99-250 3P MP");
  EXPECT_EQ(Real(L"14F", L"KVE_COMMUTREC", 40), 100.0);
  EXPECT_NE(Real(L"14F", L"KVE_COMMUTREC_LTD", 45), 200.0);

  // An existing device takes nothing from the list.
  SetInt(L"14F", L"KVE_CONDITION", 68, 0);
  const double i1r = Real(L"14F", L"KVE_COMMUTREC_LTD", 45);
  Run(L"check 1734\nrows 1326 1\nclick 1327\nrows 1189 2\nclick 1733\n"
      L":answer ok \"Характеристики существующего коммутатора могут быть измененны только в режиме коррекции\"\n");
  EXPECT_EQ(Real(L"14F", L"KVE_COMMUTREC_LTD", 45), i1r);
}

// A click on a protected connection: 50 time rows, each cell the adiabatic heating of its current per cable.
TEST_F(CommutCalcTest, TemperatureTableHeatsEachCableWithItsShareOfTheCurrent) {
  struct Case {
    int cables;
    double divisor;  // of the current per cable
  } cases[] = {{1, 1.0}, {2, 2.0}, {0, 1.0}};  // a count not given reads as one cable
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cables);
    SetInt(L"19C", L"KVE_CONSTRUCTION", 66, c.cables);
    const CString at1s = FormatDouble(CalcConductorShortTemp(L"Медь", 70.0, 25.0, 4000.0 / c.divisor, 1.0), 1);
    const CString at5s = FormatDouble(CalcConductorShortTemp(L"Медь", 70.0, 25.0, 1500.0 / c.divisor, 4.9999), 1);
    Run(L"rows 1370 0\nexpect 719 9 1 \"" + std::wstring(at1s.GetString()) + L"\"\nexpect 719 49 0 \"5\"\n" +
        L"expect 719 49 8 \"" + std::wstring(at5s.GetString()) + L"\"\n");
  }
}

TEST_F(CommutCalcTest, WrittenRecordFullOrSettingsOnly) {
  CCircuitBreakerSet rec;
  static_cast<CFullTripCatalogData&>(rec).SetDefaults();
  rec.Mark = L"M2";
  rec.CatalogNumber = L"K-2";
  rec.Description = L"Выключатель автоматический трёхполюсный 400 А";
  rec.Seria = L"S2";
  rec.Inom = 400.0;
  rec.VarUnom = 690.0;
  rec.IcnVal = 36.0;
  rec.IbnVal = 320.0;
  rec.LTDBreaker = L"Электронный";
  rec.I1Val = 320.0;
  rec.I1rVal = 256.0;
  rec.KbLTDLow = 1.1;
  rec.KbLTDUpp = 1.2;
  rec.DT1LowVal = 0.3;
  ads_name qf1;
  Elem(L"A3", qf1);
  // A section bound the element kept from its former device does not outlive the device, in either mode.
  for (int code : {58, 59}) SetElemReal(qf1, L"KVE_CONSTRUCTION", code, 2.5);
  SetElemString(qf1, L"KVE_WHAT", 304, L"K-1");
  SetElemString(qf1, L"KVE_WHAT", 309, L"Выключатель автоматический трёхполюсный 250 А");

  // Settings only with the LTD release present: the element keeps identity, ratings and LTD settings; the
  // catalogue's tolerances follow.
  WriteCommutCatalogRec(rec, qf1, false);
  EXPECT_EQ(Text(L"A3", L"KVE_WHAT", 303), L"ВА99-250 3P MP");
  EXPECT_EQ(Text(L"A3", L"KVE_WHAT", 304), L"K-1");
  EXPECT_EQ(Text(L"A3", L"KVE_WHAT", 309), L"Выключатель автоматический трёхполюсный 250 А");
  EXPECT_EQ(Real(L"A3", L"KVE_ELECTRICAL_CHAR", 44), 250.0);
  EXPECT_EQ(Real(L"A3", L"KVE_COMMUTREC", 40), 160.0);
  EXPECT_EQ(Text(L"A3", L"KVE_COMMUTREC_LTD", 1), L"Электронный");
  EXPECT_EQ(Real(L"A3", L"KVE_COMMUTREC_LTD", 45), 200.0);
  EXPECT_EQ(Real(L"A3", L"KVE_COMMUTREC_LTD", 41), 1.1);
  EXPECT_EQ(Real(L"A3", L"KVE_COMMUTREC_LTD", 42), 1.2);
  EXPECT_EQ(Real(L"A3", L"KVE_COMMUTREC_LTD", 48), 0.3);
  for (int code : {58, 59}) EXPECT_EQ(Real(L"A3", L"KVE_CONSTRUCTION", code), kUnset) << code;

  // Settings only with a record without LTD release: the release goes and its settings take the record's.
  rec.LTDBreaker = L"Нет";
  rec.I1rVal = kUnset;
  WriteCommutCatalogRec(rec, qf1, false);
  EXPECT_EQ(Text(L"A3", L"KVE_COMMUTREC_LTD", 1), L"Нет");
  EXPECT_EQ(Real(L"A3", L"KVE_COMMUTREC_LTD", 45), kUnset);
  EXPECT_EQ(Real(L"A3", L"KVE_COMMUTREC_LTD", 40), 320.0);

  // Full: identity (the catalogue number and the description with the mark), ratings, voltages and
  // capacities are the record's.
  WriteCommutCatalogRec(rec, qf1, true);
  EXPECT_EQ(Text(L"A3", L"KVE_WHAT", 303), L"M2");
  EXPECT_EQ(Text(L"A3", L"KVE_WHAT", 304), L"K-2");
  EXPECT_EQ(Text(L"A3", L"KVE_WHAT", 309), L"Выключатель автоматический трёхполюсный 400 А");
  EXPECT_EQ(Text(L"A3", L"KVE_WHAT", 302), L"S2");
  EXPECT_EQ(Real(L"A3", L"KVE_ELECTRICAL_CHAR", 44), 400.0);
  EXPECT_EQ(Real(L"A3", L"KVE_ELECTRICAL_CHAR", 40), 690.0);
  EXPECT_EQ(Real(L"A3", L"KVE_COMMUTREC", 44), 36.0);
  EXPECT_EQ(Real(L"A3", L"KVE_COMMUTREC", 40), 320.0);
}

}  // namespace
