#include <gtest/gtest.h>

#include "marking/CalcTexts.h"
#include "marking/tests/CalcTextsFixture.h"

namespace {

class PowerTexts : public CalcTextsFixture {
 protected:
  CString power(const Elem& e, std::initializer_list<int> on, wchar_t digit, bool caption = true, bool units = true) {
    return GetPowerText(e.id, WithAt(Flags(25, on), 23, digit), caption, units, L" ");
  }
};

TEST_F(PowerTexts, NominalPowersInTheThreeScales) {
  Elem e = add(L"H1", {});
  rec(e, L"KVE_ELECTRICAL_CHAR", {{39, 100.0}, {42, 0.8}});
  struct Case {
    wchar_t digit;
    const wchar_t* expected;
  } cases[] = {
      {L'0', L"Рпс=80кВт Qпс=60кВар Sпс=100кВА"},
      {L'1', L"Рпс=80000Вт Qпс=60000Вар Sпс=100000ВА"},
      {L'2', L"Рпс=0.08мВт Qпс=0.06мВар Sпс=0.1мВА"},
      {L'5', L"Рпс=80 Qпс=60 Sпс=100"},
  };
  for (const Case& c : cases) EXPECT_EQ(power(e, {0, 1, 2}, c.digit), c.expected) << int(c.digit);
  EXPECT_EQ(power(e, {0, 2}, L'0', false, true), L"80кВт 100кВА");
  EXPECT_EQ(power(e, {0, 2}, L'0', true, false), L"Рпс=80 Sпс=100");
}

TEST_F(PowerTexts, StoredPowersWithTheirCaptionsAndDecimals) {
  Elem e = add(L"H2", {});
  rec(e, L"KVE_ELECTRICAL_CHAR", {{39, 10.0}, {42, 0.9}});
  rec(e, L"KVE_CALC_ELECTRICAL_CHAR", {{39, 2.5}, {40, 0.1234}, {41, 12.34}, {43, 1.0}, {44, 2.0}, {45, 3.0},
                                       {140, 150.4}, {141, 5.0}, {142, 6.0}, {47, 7.0}, {48, 8.0}, {49, 9.0}});
  EXPECT_EQ(power(e, {3, 4, 5}, L'0'), L"Ру=2.5кВт Qу=0.123кВар Sу=12.3кВА");
  EXPECT_EQ(power(e, {6, 7, 8, 9, 10, 11, 12, 13, 14}, L'0', true, false),
            L"Pум=1 Qум=2 Sум=3 Pр=150 Qр=5 Sр=6 Pрм=7 Qрм=8 Sрм=9");
}

TEST_F(PowerTexts, UnsetNominalDataAndShortStrings) {
  Elem unset = add(L"H3", {});
  rec(unset, L"KVE_ELECTRICAL_CHAR", {{39, 7777777778.0}, {42, 0.8}});
  rec(unset, L"KVE_CALC_ELECTRICAL_CHAR", {{140, 5.0}});
  EXPECT_EQ(power(unset, {9}, L'0'), L"Sпс=??");
  EXPECT_EQ(power(unset, {9}, L'0', false, true), L"");
  Elem missing = add(L"H4", {});
  EXPECT_EQ(power(missing, {0}, L'0'), L"Sпс=??");
  Elem noFactor = add(L"H5", {});
  rec(noFactor, L"KVE_ELECTRICAL_CHAR", {{39, 100.0}, {42, 7777777778.0}});
  EXPECT_EQ(power(noFactor, {2}, L'0'), L"");

  Elem e = add(L"H6", {});
  rec(e, L"KVE_ELECTRICAL_CHAR", {{39, 100.0}, {42, 0.8}});
  const CString selected = Flags(25, {2});
  EXPECT_EQ(GetPowerText(e.id, selected.Left(12), true, true, L" "), L"");
  // Thirteen characters are enough; the units digit the string does not reach reads '0'.
  EXPECT_EQ(GetPowerText(e.id, selected.Left(13), true, true, L" "), L"Sпс=100кВА");
  EXPECT_EQ(GetPowerText(e.id, CString(L'0', 25), true, true, L" "), L"");
}

TEST_F(PowerTexts, CurrentsAtNominalAndActualVoltageAndInStartMode) {
  Elem e = add(L"M1", {});
  rec(e, L"KVE_CALC_ELECTRICAL_CHAR", {{57, 12.0}, {58, 9.0}, {59, 15.0}});
  // Static: B has the largest current, shown by absolute parts. Start: A's negative real part keeps its sign.
  pole(e, L'A', {{51, 3.0}, {52, -4.0}, {53, -60.0}, {54, -80.0}});
  pole(e, L'B', {{51, -6.0}, {52, -8.0}, {53, 30.0}, {54, 40.0}});
  const CString flags = Flags(19, {0, 1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(GetCurrentText(e.id, flags, true, true, L" "),
            L"Iан=12А Iа=6А Iап=-60А Irн=9А Ir=8А Irп=-80А Isн=15А Is=10А Isп=100А");
  EXPECT_EQ(GetCurrentText(e.id, Flags(19, {2, 7}, L'0'), false, false, L" / "), L"-60 / 10");
  EXPECT_EQ(GetCurrentText(e.id, CString(L'0', 19), true, true, L" "), L"");
}

}  // namespace
