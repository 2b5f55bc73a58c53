// The device dialogs on the sample catalogue: the characteristic choice (each name once, exact names, the
// preselected or first line), the selection conditions (their reference lists, the round trip, the refused
// decimal comma) and the construction facts of the device classes and group change dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/tests/CatalogueFixture.h"
#include "elements/commut/CommutChangeDialogs.h"
#include "elements/commut/CommutCurvesSet.h"
#include "elements/commut/CommutResources.h"
#include "elements/commut/CommutSets.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "platform/mfc/Resources.h"

namespace {

using Rows = std::vector<std::vector<std::wstring>>;

Rows ListRows(CListCtrl& list, int columns) {
  Rows rows;
  for (int i = 0; i < list.GetItemCount(); ++i) {
    rows.emplace_back();
    for (int c = 0; c < columns; ++c) rows.back().push_back(list.GetItemText(i, c).str());
  }
  return rows;
}

// The choice dialog with the rows it showed when it opened.
class CShownTCCDialog : public CTCCNameSelectDialog {
 public:
  Rows m_shown;

 protected:
  BOOL OnInitDialog() override {
    CTCCNameSelectDialog::OnInitDialog();
    m_shown = ListRows(m_List, 5);
    return TRUE;
  }
};

class CShownConditionDialog : public CCalcCommutConditionDialog {
 public:
  Rows m_shown[kListCount];

 protected:
  BOOL OnInitDialog() override {
    CCalcCommutConditionDialog::OnInitDialog();
    for (int i = 0; i < kListCount; ++i) m_shown[i] = ListRows(m_Lists[i], m_Lists[i].GetHeaderCtrl()->GetItemCount());
    return TRUE;
  }
};

class CommutDialogs : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_module = KvCreateResourceModule(L"commut-dialogs-test");
    AddCommutResources(m_module);
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    m_owner.CloseElemDatabase();
    CatalogueTest::TearDown();
  }
  INT_PTR Run(CDialog& dlg, const std::wstring& caption, const std::wstring& acts) {
    m_user.Expect(L":dialog \"" + caption + L"\"\n" + acts + L":end");
    INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  INT_PTR RunCurves(CShownTCCDialog& dlg, const std::wstring& acts) {
    dlg.m_pInsertDialog = &m_owner;
    return Run(dlg, L"Выбор кривой в зоне перегрузки", acts);
  }
  void OpenApparatus() { ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &m_owner.m_db)); }

  HINSTANCE m_module = nullptr;
  CElemInsertDialog m_owner{0};
};

// The sample table holds B (cold, 1 phase), C, B (hot, 3 phases), D, c and the two bands of each of the modular
// breakers' curves "Время-токовая характеристика B", "… C" and "… D", then the trip-time samples
// KV-B (five rows), KV-Полином and KV'Т, with the adjustable breaker's "Электронный L" after the thermal
// release's rows: B and KV-B show once with their first row; c and C are two lines; without a preselected name "Принять" takes the first line.
TEST_F(CommutDialogs, CharacteristicNamesShowOnceWithTheirFirstRow) {
  OpenApparatus();
  CShownTCCDialog dlg;
  ASSERT_EQ(RunCurves(dlg, L"expect 1820 \"B\"\nclick 1\n"), IDOK);
  ASSERT_EQ(dlg.m_shown.size(), 12u);
  EXPECT_EQ(dlg.m_shown[0], (std::vector<std::wstring>{L"B", L"холодное", L"1", L"ВА47-29, ВА47-63", L"6,10,16,25,32"}));
  std::vector<std::wstring> names;
  for (const auto& r : dlg.m_shown) names.push_back(r[0]);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"B", L"C", L"D", L"c", L"Время-токовая характеристика B",
                                              L"Время-токовая характеристика C", L"Время-токовая характеристика D",
                                              L"ВА88-35 тепловой", L"Электронный L", L"KV-B", L"KV-Полином",
                                              L"KV'Т"}));
  EXPECT_EQ(dlg.m_strCurveName, L"B");
}

TEST_F(CommutDialogs, CharacteristicChoiceSelectsTheGivenNameAndReturnsThePickedOne) {
  OpenApparatus();
  CShownTCCDialog dlg;
  dlg.m_strCurveName = L"c";
  ASSERT_EQ(RunCurves(dlg, L"expect 1820 \"c\"\nrows 1820 2\nclick 1\n"), IDOK);
  EXPECT_EQ(dlg.m_strCurveName, L"D");
  // Cancel keeps the name as it was.
  CShownTCCDialog again;
  again.m_strCurveName = L"C";
  ASSERT_EQ(RunCurves(again, L"expect 1820 \"C\"\nrows 1820 0\nclick 2\n"), IDCANCEL);
  EXPECT_EQ(again.m_strCurveName, L"C");
}

TEST_F(CommutDialogs, WithoutTheTableTheChoiceIsEmpty) {
  OpenApparatus();
  m_owner.m_db.ExecuteSQL(L"DELETE FROM \"Время-токовые характеристики\"");
  CShownTCCDialog empty;
  empty.m_strCurveName = L"B";
  ASSERT_EQ(RunCurves(empty, L"click 1\n"), IDOK);
  EXPECT_TRUE(empty.m_shown.empty());
  EXPECT_EQ(empty.m_strCurveName, L"");
  // An element database that is not open lists nothing either.
  m_owner.CloseElemDatabase();
  CShownTCCDialog closed;
  ASSERT_EQ(RunCurves(closed, L"click 1\n"), IDOK);
  EXPECT_TRUE(closed.m_shown.empty());
}

TEST(CommutCurves, FreePointListReleasesTheChainAndClearsTheHead) {
  KVCurvePoint* head = nullptr;
  for (int i = 0; i < 3; ++i) head = new KVCurvePoint{head, double(i), double(i)};
  FreePointList(&head);
  EXPECT_EQ(head, nullptr);
  FreePointList(&head);
  FreePointList(nullptr);
}

constexpr wchar_t kConditionCaption[] = L"Расчет аппаратов защиты";

// The five lists show their rows of the sample table with the columns of their control, coefficients
// with at most two decimals and no trailing zeros.
TEST_F(CommutDialogs, ConditionListsShowTheirCoefficientRowsFromTheCatalogue) {
  CShownConditionDialog dlg;
  ASSERT_EQ(Run(dlg, kConditionCaption, L"click 2\n"), IDCANCEL);
  EXPECT_EQ(dlg.m_shown[0], (Rows{{L"Автоматический выключатель", L"LTD", L"", L"", L"1", L"ПУЭ 3.1.8"},
                                  {L"Предохранитель", L"Плавкая вставка", L"", L"", L"1.1", L"ПУЭ 3.1.8"}}));
  ASSERT_EQ(dlg.m_shown[1].size(), 3u);
  EXPECT_EQ(dlg.m_shown[1][2], (std::vector<std::wstring>{L"Предохранитель", L"Плавкая вставка", L"Жилые, общественные",
                                                          L"Невзрывоопасные", L"ПВХ, резина", L"Iнр", L"1.25",
                                                          L"ПУЭ 3.1.11"}));
  ASSERT_EQ(dlg.m_shown[2].size(), 3u);
  EXPECT_EQ(dlg.m_shown[2][1][4], L"1.25");
  ASSERT_EQ(dlg.m_shown[3].size(), 2u);
  EXPECT_EQ(dlg.m_shown[3][0][2], L"Обратнозависимая х-ка");
  ASSERT_EQ(dlg.m_shown[4].size(), 3u);
  EXPECT_EQ(dlg.m_shown[4][1], (std::vector<std::wstring>{L"Предохранитель", L"Плавкая вставка", L"Тяжёлый пуск",
                                                          L"1.6", L"2", L"ПУЭ 5.3.56"}));
}

TEST_F(CommutDialogs, ConditionsRoundTripAndTheHiddenExclusionKeepsItsValue) {
  CCalcCommutConditionDialog dlg;
  dlg.SensitivityMode = 2;
  dlg.m_nDetuneFlags[1] = 1;
  ASSERT_EQ(Run(dlg, kConditionCaption,
                L"expect 1747 \"1.1\"\nexpect 1740 \"0.4\"\nexpect 1743 \"4\"\nset 1772 \"1.05\"\nuncheck 1742\n"
                L"check 1745\ncheck 1817\ncheck 1687\ncheck 1356\nclick 1\n"),
            IDOK);
  EXPECT_DOUBLE_EQ(dlg.SafetyFactor, 1.1);
  EXPECT_DOUBLE_EQ(dlg.KInomControl, 1.05);
  EXPECT_EQ(dlg.STDConsidered, 0);
  EXPECT_EQ(dlg.BreakCapacityMode, 1);
  EXPECT_EQ(dlg.SensitivityMode, 2);
  EXPECT_EQ(dlg.CableTripCurrent, 1);
  EXPECT_EQ(dlg.StartCurrentMode, 1);
  EXPECT_EQ(dlg.ExcludeStartControl, 1);
  EXPECT_EQ(dlg.ExcludeInomControl, 1);
  EXPECT_EQ(dlg.m_nDetuneFlags[1], 1);
  // Reopened: the same values shown, OK writes them back unchanged.
  ASSERT_EQ(Run(dlg, kConditionCaption, L"expect 1772 \"1.05\"\nclick 1\n"), IDOK);
  EXPECT_DOUBLE_EQ(dlg.KInomControl, 1.05);
  EXPECT_EQ(dlg.BreakCapacityMode, 1);
  EXPECT_EQ(dlg.ExcludeInomControl, 1);
}

// "1,5" is refused with the message of every number field instead of being stored as 1; nothing is
// taken from a refused OK, and Cancel afterwards keeps the old conditions.
TEST_F(CommutDialogs, ADecimalCommaInAConditionIsRefused) {
  CCalcCommutConditionDialog dlg;
  ASSERT_EQ(Run(dlg, kConditionCaption,
                L"set 1772 \"2\"\nset 1747 \"1,5\"\nclick 1\n"
                L":answer ok \"В окне <Коэффициент запаса> использована запятая в качестве разделительного знака\"\n"
                L"click 2\n"),
            IDCANCEL);
  EXPECT_DOUBLE_EQ(dlg.SafetyFactor, 1.1);
  EXPECT_DOUBLE_EQ(dlg.KInomControl, 1.0);
  ASSERT_EQ(Run(dlg, kConditionCaption, L"set 1747 \"1.5\"\nclick 1\n"), IDOK);
  EXPECT_DOUBLE_EQ(dlg.SafetyFactor, 1.5);
}

TEST_F(CommutDialogs, WithoutTheCoefficientTableTheListsStayEmptyAndTheConditionsShow) {
  g_db.ExecuteSQL(L"DROP TABLE \"Аппараты защиты Коэффициенты отстройки\"");
  CShownConditionDialog dlg;
  dlg.SafetyFactor = 1.25;
  // Each of the five queries reports the failure (the quoted table name is in the text) before the
  // dialog shows.
  for (int i = 0; i < 5; ++i)
    m_user.Expect(L":answer ok");
  ASSERT_EQ(Run(dlg, kConditionCaption, L"expect 1747 \"1.25\"\nclick 1\n"), IDOK);
  for (const Rows& rows : dlg.m_shown) EXPECT_TRUE(rows.empty());
  EXPECT_DOUBLE_EQ(dlg.SafetyFactor, 1.25);
}

// The open type a recordset takes when opened without one.
template <class Set>
UINT DefaultTypeOf() {
  struct Peek : Set {
    UINT Type() const { return this->m_nDefaultType; }
  };
  return Peek().Type();
}

// What the construction of the device classes fixes.
TEST(CommutConstruction, DataClassesSetsAndDialogsStartAsBuilt) {
  CommutCtrlProperty p;
  EXPECT_DOUBLE_EQ(p.SafetyFactor, 1.1);
  EXPECT_DOUBLE_EQ(p.SensitivityTime, 0.4);
  EXPECT_DOUBLE_EQ(p.SensitivityK, 4.0);
  EXPECT_EQ(p.LTDConsidered + p.STDConsidered + p.INSTConsidered, 3);
  CCommutMarkingSpecData spec;
  EXPECT_EQ(spec.FlagText, L"0000000000");

  EXPECT_EQ(CTripSet().m_nFields, 104u);
  EXPECT_EQ(DefaultTypeOf<CSwitchSet>(), UINT(CRecordset::dynaset));
  // Only the load switches open as dynasets.
  for (UINT type : {DefaultTypeOf<CContactorSet>(), DefaultTypeOf<CElInstallSvitchSet>(), DefaultTypeOf<CFuzelinkSet>(),
                    DefaultTypeOf<CRelaySet>(), DefaultTypeOf<CTripSet>(), DefaultTypeOf<CVDTSet>()})
    EXPECT_EQ(type, UINT(CRecordset::snapshot));
}

// Fresh marks: the breaker's own rows Ф and its flags clear, nothing set to change; the relay dialog
// fixes class, series, climate and sizes and leaves every other mark П.
TEST(CommutChange, FreshMarksOfTheDeviceFamilies) {
  CCircuitBreakersChangeDialog breaker;
  for (int m : breaker.m_nMark) EXPECT_EQ(m, 0);
  for (int f : breaker.m_bFlag) EXPECT_EQ(f, 0);
  for (int s : breaker.m_nHiddenState) EXPECT_EQ(s, 2);
  EXPECT_EQ(breaker.HasChanges(), 0);
  for (ElemChangeProp p : {kChangeClass, kChangeSeria, kChangeMark}) {
    EXPECT_EQ(breaker.m_nState[p], 0);
    EXPECT_EQ(breaker.m_nLock[p], 0);
  }
  CChangeRelaysDialog relay;
  for (int p = 0; p < kChangePropCount; ++p) {
    const bool fixed = p == kChangeClass || p == kChangeSeria || p == kChangeClima || p == kChangeSizes;
    EXPECT_EQ(relay.m_nState[p], fixed ? 0 : 2) << p;
  }
  EXPECT_EQ(relay.m_bMediaT, 0);
  CSwitchsChangeDialog sw;
  EXPECT_EQ(sw.m_nState[kChangeMark], 0);
  EXPECT_EQ(sw.m_nBreakCapacity, 0);
}

// The set-all buttons show their letter on the installation method and on every own row; OK takes the
// states, and the trip-unit fields follow the rows of their zones.
TEST_F(CommutDialogs, BreakerSetAllButtonsAndZoneStates) {
  CCircuitBreakersChangeDialog dlg;
  ASSERT_EQ(Run(dlg, L"Редактирование группы автоматических выключателей",
                L"click 38052\ncheck 38114\ncheck 909\nclick 1\n"),
            IDOK);
  EXPECT_EQ(dlg.m_nMark[kMarkTripMark], 2);
  EXPECT_EQ(dlg.m_nMark[kMarkSTDZone], 1);
  EXPECT_EQ(dlg.m_nMark[kMarkDifZone], 2);
  EXPECT_EQ(dlg.m_nState[kChangeInstPlace], 2);
  EXPECT_EQ(dlg.m_bFlag[kFlagMediaT], 1);
  EXPECT_EQ(dlg.HasChanges(), 1);
  dlg.UpdateStates();
  EXPECT_EQ(dlg.TripFieldState(kTripSTD, 29), 1);
  EXPECT_EQ(dlg.TripFieldState(kTripLTD, 12), 2);
  EXPECT_EQ(dlg.TripFieldState(kTripBreakCapacity, 3), 2);
}

}  // namespace
