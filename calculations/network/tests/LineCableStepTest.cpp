#include <gtest/gtest.h>

#include "calculations/loads/tests/CableCheckFixture.h"
#include "calculations/network/LineCableStep.h"

namespace {

using LineCableStep = CableCheckTest;

// W1 (7E), ВВГ 5-core 2.5 mm² with solid cores ("ок"), one per pole, chosen by calculation: a walk of steps,
// each from the state the one before left, across both ends of the series.
TEST_F(LineCableStep, SectionAndCountStepsAcrossTheEndsOfTheSeries) {
  const wchar_t* const construction = L"При последовательном изменении сечения не обнаружено других сечений с конструкцией жил";
  enum Step { kIncQ, kDecQ, kIncN, kDecN };
  const struct {
    Step step;
    double section;
    int perPole;
    const wchar_t* message;
  } steps[] = {
      {kIncQ, 4, 1, nullptr},
      {kDecQ, 2.5, 1, nullptr},
      {kDecQ, 1.5, 1, nullptr},
      {kDecQ, 1.5, 1, L"Дальнейшее уменьшение сечения невозможно "},
      {kIncN, 1.5, 2, nullptr},
      {kDecQ, 240, 1, construction},  // the series' 240 mm² has stranded cores only
      {kIncQ, 1.5, 2, construction},
      {kDecN, 1.5, 1, nullptr},
      {kDecN, 1.5, 1, L"Дальнейшее уменьшение количества невозможно"},
  };
  ads_name w;
  Cable(L"7E", w);
  int n = 0;
  double single = 0;  // the line current of one 1.5 mm² cable per pole
  for (const auto& c : steps) {
    if (c.message) m_user.Expect(std::wstring(L":answer ok \"") + c.message + L"\"");
    StepLineCable(w, c.step == kIncQ, c.step == kDecQ, c.step == kIncN, c.step == kDecN);
    EXPECT_TRUE(m_user.Verify()) << n;
    EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 55), c.section) << n;
    EXPECT_EQ(Int(w, L"KVE_CONSTRUCTION", 66), c.perPole) << n;
    if (n == 2) {
      EXPECT_GT(single = Real(w, L"KVE_ELECTRICAL_CHAR", 140), 10.0);
    }
    if (n == 4) {
      EXPECT_DOUBLE_EQ(Real(w, L"KVE_ELECTRICAL_CHAR", 140), 2 * single);
    }
    if (n == 7) {
      EXPECT_DOUBLE_EQ(Real(w, L"KVE_ELECTRICAL_CHAR", 140), single);
    }
    ++n;
  }
}

// In the sample series ВВГ-П the 10 mm² row exists only for 1 kV: stepping 6 → 10 changes the voltages and
// says so, and stepping on to 16 (back at 660 V) says so again.
TEST_F(LineCableStep, SectionOnlyAtOtherVoltagesChangesThemAndSaysSo) {
  ads_name w;
  Cable(L"7E", w);
  ModStringInExtDic(w, L"KVE_WHAT", 302, L"ВВГ-П");
  SetInt(w, L"KVE_CONSTRUCTION", 67, 3);
  ModRealInExtDic(w, L"KVE_CONSTRUCTION", 55, 6.0);
  m_user.Expect(L":answer ok \"Номинальное напряжение изменено\"");
  StepLineCable(w, true, false, false, false);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 55), 10.0);
  m_user.Expect(L":answer ok \"Номинальное напряжение изменено\"");
  StepLineCable(w, true, false, false, false);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 55), 16.0);
}

// A connection not chosen by calculation is left as it is.
TEST_F(LineCableStep, ConnectionNotChosenByCalculationIsKept) {
  ads_name w;
  Cable(L"D2", w);
  const double before = Real(w, L"KVE_CONSTRUCTION", 55);
  m_user.Expect(L":answer ok \"Данная ЛЭП не подлежит изменению, т.к. она не выбирается расчётом\"");
  StepLineCable(w, true, false, false, false);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(Real(w, L"KVE_CONSTRUCTION", 55), before);
}

}  // namespace
