#include <gtest/gtest.h>

#include "marking/CalcTexts.h"
#include "marking/tests/CalcTextsFixture.h"

namespace {

// A receiver on 220 V at cos φ 0.8 (reference 176 + j132): static lowest voltage 223.456 V on A, starting
// 215 V.
class DeviationText : public CalcTextsFixture {
 protected:
  Elem receiver(const wchar_t* name, double staticVolts, bool powers = true) {
    Elem e = add(name, {.role = L"Электроприемник"});
    rec(e, NetRecName(0, 1).GetString(), {{41, 380.0}, {42, 220.0}, {60, 0}});
    if (powers) rec(e, L"KVE_CALC_ELECTRICAL_CHAR", {{54, 8.0}, {55, 6.0}, {56, 10.0}});
    pole(e, L'A', {{40, staticVolts}, {41, 0.0}, {42, 215.0}, {43, 0.0}, {51, 1.0}, {52, 1.0}, {53, 2.0}, {54, 2.0}});
    feed(e, L"A");
    return e;
  }
  static CString Deviations(std::initializer_list<int> on, bool percent, wchar_t last = L'3') {
    return WithAt(Flags(15, on, last), 13, percent ? L'1' : L'0');
  }
};

TEST_F(DeviationText, VoltsAndPercentWithTheirSigns) {
  Elem e = receiver(L"H1", 223.456);
  EXPECT_EQ(GetVoltageDeviationText(e.id, Deviations({2}, false), true, true, L" "), L"dUs=+3.46В");
  EXPECT_EQ(GetVoltageDeviationText(e.id, Deviations({2}, true), true, true, L" "), L"dUs=+1.57%");
  EXPECT_EQ(GetVoltageDeviationText(e.id, Deviations({0, 1, 2, 4, 5, 6}, false), true, true, L" "),
            L"dUа=+47.46В dUr=-132В dUs=+3.46В dUап=+39В dUrп=-132В dUsп=-5В");
  EXPECT_EQ(GetVoltageDeviationText(e.id, Deviations({0, 1}, true), false, true, L"; "), L"+26.96%; -100%");
  // Only the starting full deviation: no leading separator.
  EXPECT_EQ(GetVoltageDeviationText(e.id, Deviations({6}, false), true, false, L" "), L"dUsп=-5");
}

TEST_F(DeviationText, ZeroDeviationHasNoSign) {
  Elem e = receiver(L"H2", 220.0);
  EXPECT_EQ(GetVoltageDeviationText(e.id, Deviations({2}, false), true, true, L" "), L"dUs=0В");
}

// Without calculated powers there is no power factor: the active and reactive references are 0 and their
// percentages are left out rather than shown as a division by zero.
TEST_F(DeviationText, PercentOverAZeroReferenceIsLeftOut) {
  Elem e = receiver(L"H3", 223.456, false);
  EXPECT_EQ(GetVoltageDeviationText(e.id, Deviations({0, 1, 2}, true), true, true, L" "), L"dUs=+1.57%");
  EXPECT_EQ(GetVoltageDeviationText(e.id, Deviations({0}, true), true, true, L" "), L"");
  EXPECT_EQ(GetVoltageDeviationText(e.id, Deviations({0}, false), true, true, L" "), L"dUа=+223.46В");
  EXPECT_EQ(FormatDeviationValue(5, 0, true, 2), L"");
  EXPECT_EQ(FormatDeviationValue(-5, 0, false, 2), L"-5");
}

TEST_F(DeviationText, NothingSelectedGivesNothing) {
  Elem e = receiver(L"H4", 223.456);
  EXPECT_EQ(GetVoltageDeviationText(e.id, L"", true, true, L" "), L"");
  EXPECT_EQ(GetVoltageDeviationText(e.id, CString(L'0', 15), true, true, L" "), L"");
  EXPECT_EQ(GetVoltageDeviationText(e.id, Deviations({}, false), true, true, L" "), L"");
}

}  // namespace
