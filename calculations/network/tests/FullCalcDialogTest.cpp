#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calculations/network/FullCalcDialog.h"
#include "calculations/network/KnotReceivers.h"
#include "calculations/network/LoadVoltage.h"
#include "calculations/network/NetworkResources.h"
#include "calculations/network/SourceNetworks.h"
#include "calculations/network/tests/NetworkFixture.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "drawingdata/TextSplitting.h"
#include "scheme/SchemeNavigation.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

std::wstring Text(double v) {
  std::wstring t = FormatDouble(v, 2).GetString();
  return t == L"-0" ? L"0" : t;
}
double Mod(Complex z) { return std::hypot(z.re, z.im); }

class FullCalcDialogTest : public FullNetFixture {
 protected:
  void SetUp() override {
    FullNetFixture::SetUp();
    AddNetworkResources(ShellResourceModule());
  }
  // ИП1 → W0 → QS1, the root knot; QS1 → W1 → М1 three-phase, and QS1 → W2 → М2 on the poles given.
  void scheme(const wchar_t* m2poles = L"ABCN") {
    s = source(L"ИП1");
    SetActiveSource(s.id, true);
    w0 = cable(L"W0", 50);
    qs1 = elem(L"QS1");
    w1 = cable(L"W1", 100);
    m1 = receiver(L"М1", 30);
    w2 = cable(L"W2", 40, 0.5, 0.08, m2poles);
    m2 = receiver(L"М2", 4, 0.8, m2poles);
    link(s, w0);
    link(w0, qs1);
    link(qs1, w1);
    link(w1, m1);
    link(qs1, w2, m2poles);
    link(w2, m2, m2poles);
  }
  // Runs the dialog on the result with the acts given (the dialog is closed with "Выход" after them).
  void show(const std::wstring& acts, const ShortFaultTask* fault = nullptr, PowerCalcResult* result = nullptr,
            int mode = 0) {
    CTemporaryResourceOverride resources;
    CFullCalcDialog dlg;
    dlg.m_nCalcMode = mode;
    dlg.m_pNetResult = result ? result : entry ? entry->result : net;
    dlg.m_pCalcChain = entry ? entry->receivers : out;
    dlg.m_pFault = fault;
    dlg.m_pNetEntry = entry;
    user.Expect(L":dialog 123\n" + acts + L"\nclick 1\n:end");
    dlg.DoModal();
    EXPECT_TRUE(user.Verify());
  }
  static std::wstring expect(int id, const std::wstring& text) {
    return L"expect " + std::to_wstring(id) + L" \"" + text + L"\"\n";
  }

  // W0 and W1 as cables designed in the project; W0 not protected against overload.
  void cables() {
    for (const NetElem* w : {&w0, &w1}) {
      ModStringInExtDic(w->id, L"KVE_WHAT", 4, L"Кабельное изделие");
      cond(*w, 68, 1);
      cond(*w, 170, 1);
    }
    cond(w0, 170, 0);
  }

  NetElem s, w0, qs1, w1, m1, w2, m2;
  SourceNetEntry* entry = nullptr;
};

// М1, the first load of QS1, worked by hand: its current is the knot voltage over its branch and its own
// impedance, its voltage the knot voltage less the branch drop. Aligned, the three poles show the same parts;
// as calculated, L2 shows its own angle and the button names the other mode.
TEST_F(FullCalcDialogTest, BalancedLoadWorkedByHandInBothPhasorModes) {
  scheme();
  ASSERT_NE(run(s), nullptr);
  const PowerCalcKnot* k = phaseKnot(qs1);
  ASSERT_NE(k, nullptr);
  const Complex branch = kTinyZ + cableZ(100);
  const Complex ia = k->UA / (branch + receiverZ(30));
  const Complex ua = k->UA - ia * branch;
  const Complex ub = RotateComplex(ua, -120);
  std::wstring acts = expect(IDC_NET_VALUES_TITLE, L"на нагрузках");
  for (int id : {IDC_NET_UA_RE, IDC_NET_UB_RE, IDC_NET_UC_RE}) acts += expect(id, Text(ua.re));
  for (int id : {IDC_NET_UA_IM, IDC_NET_UB_IM, IDC_NET_UC_IM}) acts += expect(id, Text(ua.im));
  for (int id : {IDC_NET_UA_MOD, IDC_NET_UB_MOD, IDC_NET_UC_MOD}) acts += expect(id, Text(Mod(ua)));
  for (int id : {IDC_NET_IA_MOD, IDC_NET_IB_MOD, IDC_NET_IC_MOD}) acts += expect(id, Text(Mod(ia)));
  const Complex u12 = RotateComplex(ub - ua, 150);
  for (int id : {IDC_NET_U12_RE, IDC_NET_U23_RE, IDC_NET_U31_RE}) acts += expect(id, Text(u12.re));
  for (int id : {IDC_NET_U12_MOD, IDC_NET_U23_MOD, IDC_NET_U31_MOD}) acts += expect(id, Text(Mod(ua) * std::sqrt(3.0)));
  acts += expect(IDC_NET_IN_MOD, L"0");
  acts += L"click 1819\n";
  acts += expect(IDC_NET_PHASOR_MODE, L"Отображать в виде однонаправленных векторов");
  acts += expect(IDC_NET_UB_RE, Text(ub.re)) + expect(IDC_NET_UB_IM, Text(ub.im));
  acts += expect(IDC_NET_UB_MOD, Text(Mod(ua)));
  acts += L"click 1819\n" + expect(IDC_NET_PHASOR_MODE, L"Отображать в виде разнонаправленных векторов");
  acts += expect(IDC_NET_UB_IM, Text(ua.im));
  show(acts);
}

// A balanced knot at 230 V on phase A: aligned, every pole and every pole pair lies on the real axis.
TEST_F(FullCalcDialogTest, AlignedBalancedKnotLiesOnTheRealAxis) {
  PowerCalcResult result{};
  result.phaseKnots = NewPowerCalcKnot();
  PowerCalcKnot& k = *result.phaseKnots;
  SetMallocString(k.name, L"QS1");  // the knot list frees its names with free
  k.level = 1;
  k.hasA = k.hasB = k.hasC = 1;
  k.UA = {230, 0};
  k.UB = RotateComplex(k.UA, -120);
  k.UC = RotateComplex(k.UA, -240);
  k.IA = {10, -5};
  k.IB = RotateComplex(k.IA, -120);
  k.IC = RotateComplex(k.IA, -240);
  std::wstring acts = L"rows 1274 0\n" + expect(IDC_NET_VALUES_TITLE, L"на узлах");
  for (int id : {IDC_NET_UA_RE, IDC_NET_UB_RE, IDC_NET_UC_RE}) acts += expect(id, L"230");
  for (int id : {IDC_NET_UA_IM, IDC_NET_UB_IM, IDC_NET_UC_IM, IDC_NET_U12_IM, IDC_NET_U23_IM, IDC_NET_U31_IM})
    acts += expect(id, L"0");
  for (int id : {IDC_NET_U12_RE, IDC_NET_U23_RE, IDC_NET_U31_RE}) acts += expect(id, Text(230 * std::sqrt(3.0)));
  for (int id : {IDC_NET_IA_IM, IDC_NET_IB_IM, IDC_NET_IC_IM}) acts += expect(id, L"-5");
  acts += expect(IDC_NET_LEVEL, L"") + expect(IDC_NET_DEVIATION, L"");
  show(acts, nullptr, &result);
  FreePowerCalcKnotList(result.phaseKnots);
}

// М2 on L2 alone: only the L2 fields are filled, L1, L3 and every pair are empty.
TEST_F(FullCalcDialogTest, SinglePhaseLoadFillsOnlyItsPole) {
  scheme(L"BN");
  ASSERT_NE(run(s), nullptr);
  std::wstring acts = L"choose 1275 \"М2\"\n";
  for (int id : {IDC_NET_UA_RE, IDC_NET_UA_MOD, IDC_NET_IA_RE, IDC_NET_UC_IM, IDC_NET_IC_MOD, IDC_NET_U12_RE,
                 IDC_NET_U23_MOD, IDC_NET_U31_IM})
    acts += expect(id, L"");
  // L2 worked by hand: the phase current returns through the neutral, doubling the branch drop.
  const PowerCalcKnot* k = phaseKnot(qs1);
  const double base = 230.0 * 230.0 / 4000;
  const Complex branch = kTinyZ + cableZ(40), zm2{base * 0.8, base * 0.6};
  const Complex ib = k->UB / (branch + zm2 + branch);
  acts += expect(IDC_NET_UB_MOD, Text(Mod(k->UB - Z(2, 0) * ib * branch)));
  acts += expect(IDC_NET_IB_MOD, Text(Mod(ib))) + expect(IDC_NET_IN_MOD, Text(Mod(ib)));
  show(acts);
}

// The level of a load switches strictly at U − U·d/100: d set so that the limit is just above, then just
// below the load's voltage.
TEST_F(FullCalcDialogTest, LevelSwitchesAtThePermittedDeviation) {
  scheme();
  ASSERT_NE(run(s), nullptr);
  const PowerCalcKnot* k = phaseKnot(qs1);
  const Complex branch = kTinyZ + cableZ(100);
  const double v = Mod(k->UA - k->UA / (branch + receiverZ(30)) * branch);
  const double d = (230 - v) / 230 * 100;
  for (auto [dev, level] : {std::pair{d * 0.999, L"Ниже нормы"}, std::pair{d * 1.001, L"В норме"}}) {
    ModRealInExtDic(m1.id, L"KVE_CONDITION", 45, dev);
    show(expect(IDC_NET_LEVEL, level) + expect(IDC_NET_DEVIATION, Text((v - 230) / 230 * 100)));
  }
}

TEST(LoadVoltage, StrictLimitAndNominalOfTheNetworkMode) {
  EXPECT_FALSE(IsBelowNorm(200, 190, 5));  // exactly at the limit
  EXPECT_TRUE(IsBelowNorm(200, 189.99, 5));
  EXPECT_DOUBLE_EQ(VoltageDeviation(200, 190), -5);
}

class LoadNominalTest : public NetworkFixture {};

// Mode 0 with the phase voltage unset takes the line voltage over √3; modes 11 and 21 halve the phase voltage.
TEST_F(LoadNominalTest, PhaseVoltageByNetworkMode) {
  struct Case {
    int mode;
    double phase, expected;
  } cases[] = {{0, 230, 230}, {0, 7777777778.0, 400 / std::sqrt(3.0)}, {11, 220, 110}, {21, 220, 110}, {1, 230, 230}};
  for (const Case& c : cases) {
    NetElem e = elem(L"М");
    for (int side = 0; side < 2; ++side) {
      ModRealInExtDic(e.id, NetRecName(side, 1).GetString(), 42, c.phase);
      ModIntInExtDic(e.id, NetRecName(side, 1).GetString(), 60, c.mode);
    }
    EXPECT_NEAR(GetLoadNominal(e.name).phase, c.expected, 1e-9) << c.mode;
  }
}

// With a fault at М2, the dialog opens on QS1, which holds it, and on М2 in the load list.
TEST_F(FullCalcDialogTest, FaultOpensOnTheFaultedLoad) {
  scheme();
  ASSERT_NE(run(s), nullptr);
  ShortFaultTask fault{};
  ads_name_set(m2.name, fault.Elem);
  show(L"expect 1275 \"М2\"", &fault);
}

// The normal check judges by group code 45, the emergency one by 43, and the flag 72 makes 44 apply in both.
// Loads below the norm are listed; a click on one brings it up; loads in the norm are reported and leave the
// highlight layer for their own.
TEST_F(FullCalcDialogTest, CheckOfAllLoadsByModeAndDeviation) {
  scheme();
  ASSERT_NE(run(s), nullptr);
  CreateLayer(kHighlightedLayer, 1, false, false, false);
  EXPECT_TRUE(CreateDefaultElemRec(m2.id, L"KVE_DRAW1"));
  ModStringInExtDic(m2.id, L"KVE_DRAW1", 3, kSchemeLayer);
  MoveEntToLayer(m2.id, kHighlightedLayer);
  ModRealInExtDic(m1.id, L"KVE_CONDITION", 45, 0.001);
  ModRealInExtDic(m1.id, L"KVE_CONDITION", 43, 50);
  ModRealInExtDic(m2.id, L"KVE_CONDITION", 45, 50);
  ModRealInExtDic(m2.id, L"KVE_CONDITION", 43, 0.001);
  std::wstring acts = L"choose 1275 \"М2\"\nclick 733\n";
  acts += L":answer ok \"На 1 электроприёмниках напряжение в номинальном режиме ниже допустимого. Всего нагрузок 2.\"\n";
  acts += L"rows 734 0\n" + expect(IDC_NET_LOAD_LIST, L"М1") + expect(IDC_NET_VALUES_TITLE, L"на нагрузках");
  acts += L"click 1666\n:answer ok \"На 1 электроприёмниках напряжение в аварийном режиме ниже\"\n";
  acts += L"rows 734 0\n" + expect(IDC_NET_LOAD_LIST, L"М2");
  show(acts);
  EXPECT_NE(user.Printed().find(L"\nНапряжение на ЭП М2 в номинальном режиме в норме"), std::wstring::npos);
  EXPECT_NE(user.Printed().find(L"\nНапряжение на ЭП М1 в аварийном режиме в норме"), std::wstring::npos);
  CString layer;
  GetEntLayerName(m2.name, layer);
  EXPECT_EQ(layer, kSchemeLayer);

  ModIntInExtDic(m1.id, L"KVE_CONDITION", 72, 1);
  ModRealInExtDic(m1.id, L"KVE_CONDITION", 44, 0.001);
  ModRealInExtDic(m2.id, L"KVE_CONDITION", 43, 50);
  show(L"click 1666\n:answer ok \"На 1 электроприёмниках напряжение в аварийном режиме ниже допустимого. Всего нагрузок 2.\"\n"
       L"rows 734 0\n" + expect(IDC_NET_LOAD_LIST, L"М1"));
}

// In a start calculation with the limit setting (KV_SCHEME_PREF 63), a stored static voltage below the
// calculated one judges the load; without the setting the calculated voltage does.
TEST_F(FullCalcDialogTest, LimitSettingJudgesByTheLowerStoredVoltage) {
  scheme();
  ASSERT_NE(run(s, 1), nullptr);
  for (const NetElem* m : {&m1, &m2}) ModRealInExtDic(m->id, L"KVE_CONDITION", 45, 20);
  // М1's stored voltage lies above its start voltage, М2's below.
  for (wchar_t p : {L'A', L'B', L'C'}) {
    ModRealInPolusRec(m1.name, p, 0, 1, 40, 240.0);
    ModRealInPolusRec(m2.name, p, 0, 1, 40, 150.0);
    ModRealInPolusRec(m2.name, p, 0, 1, 41, 0.0);
  }
  for (auto [setting, answer] : {std::pair{1, L"На 1 электроприёмниках напряжение в номинальном режиме ниже"},
                                 std::pair{0, L"На электроприёмниках напряжение в номинальном режиме в норме."}}) {
    resbuf* prefs = ncutBuildList(63, setting, 65, 0, 69, 0, 170, 0, 178, 0, 307, L"", 308, L"", 0);
    EXPECT_TRUE(SetDicEntryChain(db.namedObjectsDictionaryId(), prefs, L"KV_SCHEME_PREF"));
    ncutRelRb(prefs);
    show(std::wstring(L"click 733\n:answer ok \"") + answer + L"\"", nullptr, nullptr, 1);
  }
}

// From М1 back to the source: W1, then W0; the filter boxes hide the lines not designed in the project and
// those not protected against overload.
TEST_F(FullCalcDialogTest, LinesToTheSourceWithTheirFilters) {
  scheme();
  cables();
  ASSERT_NE(run(s), nullptr);
  std::wstring acts = L"expect 1297 0 0 \"W1\"\nexpect 1297 1 0 \"W0\"\nexpect 1297 0 1 \"1\"\n";
  acts += L"uncheck 588\nexpect 1297 0 0 \"W1\"\n";
  acts += L"check 588\n";
  cond(w1, 68, 0);
  acts += L"uncheck 1879\nexpect 1297 0 0 \"W0\"\n";
  show(acts);
}

// A change without a chosen line says so; a change on a line not chosen by calculation leaves the line and
// still recalculates. With the source gone the former results stay on show and in use.
TEST_F(FullCalcDialogTest, LineChangeKeepsTheResultsWhenTheSourceIsGone) {
  scheme();
  cables();
  ASSERT_NE(run(s), nullptr);
  const PowerCalcKnot* k = phaseKnot(qs1);
  const Complex branch = kTinyZ + cableZ(100);
  const std::wstring um = Text(Mod(k->UA - k->UA / (branch + receiverZ(30)) * branch));
  const std::wstring knotUm = Text(Mod(k->UA));  // the knot lists are replaced by the recalculation
  entry = new SourceNetEntry;
  entry->result = net;
  entry->receivers = out;
  net = nullptr;
  out = nullptr;
  std::wstring acts = L"click 1298\n:answer ok \"Не выбран элемент списка\"\n";
  acts += L"rows 1297 0\nclick 1298\n:answer ok \"Данная ЛЭП не подлежит изменению\"\n" + expect(IDC_NET_UA_MOD, um);
  show(acts);
  ModStringInRootDic(L"KV_SCHEME_PREF", 308, L"");
  acts = L"rows 1297 0\nclick 1317\n:answer ok \"Данная ЛЭП не подлежит изменению\"\n";
  acts += L":answer ok \"Не задан активный источник питания\"\n";
  acts += expect(IDC_NET_UA_MOD, um) + L"rows 1274 0\n" + expect(IDC_NET_UA_MOD, knotUm);
  show(acts);
  FreeSourceNetList(entry);
}

}  // namespace
