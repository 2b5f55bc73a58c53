// The correction factor of the continuous current formed through the user from the sample
// correction tables (ПУЭ): 30 °C ambient on a 65 °C conductor rated at 25 °C gives 0.94, two
// cables 100 mm apart in a trench 0.9.
#include "catalogue/LepIDopCorrection.h"

#include <string>

#include "catalogue/tests/CatalogueFixture.h"

namespace {

class Correction : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_module = KvCreateResourceModule(L"correction-test");
    AddLepIDopCorrectionResources(m_module);
    AfxSetResourceHandle(m_module);
    m_dlg.m_strNormDoc = L"ПУЭ";
    m_dlg.m_dMediaT = 25;
    m_dlg.m_dConductT = 65;
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    CatalogueTest::TearDown();
  }
  INT_PTR Run(const std::wstring& acts) {
    m_user.Expect(L":dialog \"Формирование поправочного коэффициента \"\n" + acts + L":end");
    INT_PTR result = m_dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  HINSTANCE m_module = nullptr;
  CLepIDopCorrectionDialog m_dlg;
};

// The rows of the temperature list for 25 °C / 65 °C run from -5 °C in steps of 5: 30 °C is row 7.
constexpr wchar_t kPickTemperature[] = LR"(click 959
:dialog "Поправка на температуру среды"
expect 964 "ПУЭ"
expect 431 "65"
expect 1588 "25"
rows 2021 7
click 1
:end
expect 960 "0.94"
)";
constexpr wchar_t kPickTrench[] = LR"(click 962
:dialog "Поправка на прокладку в траншее"
rows 2021 1
click 1
:end
expect 961 "0.9"
)";

TEST_F(Correction, TheFactorOfALayingIsTheProductOfItsFivePartialFactors) {
  ASSERT_EQ(Run(std::wstring(kPickTemperature) + kPickTrench + L"set 966 \"0.8\"\nset 964 \"0.85\"\nclick 1\n"), IDOK);
  EXPECT_DOUBLE_EQ(m_dlg.m_dTemperatureK, 0.94);
  EXPECT_DOUBLE_EQ(m_dlg.m_dTrenchK, 0.9);
  EXPECT_DOUBLE_EQ(m_dlg.m_dK, 0.94 * 0.9 * 0.8 * 1.0 * 0.85);
  // The typed factors are kept: reopening shows them and forms the same product.
  EXPECT_DOUBLE_EQ(m_dlg.m_dTraysK, 0.8);
  EXPECT_DOUBLE_EQ(m_dlg.m_dPipeK, 0.85);
  ASSERT_EQ(Run(L"expect 960 \"0.94\"\nexpect 966 \"0.8\"\nexpect 964 \"0.85\"\nclick 1\n"), IDOK);
  EXPECT_DOUBLE_EQ(m_dlg.m_dK, 0.94 * 0.9 * 0.8 * 1.0 * 0.85);
}

TEST_F(Correction, OpeningShowsTheFactorsAndOkWithoutChangesMultipliesThem) {
  m_dlg.m_dTrenchK = 0.94;
  ASSERT_EQ(Run(L"expect 960 \"1\"\nexpect 961 \"0.94\"\nclick 1\n"), IDOK);
  EXPECT_DOUBLE_EQ(m_dlg.m_dK, 0.94);
  // A text that is no factor above 0 is refused, the dialog stays, and nothing is kept.
  ASSERT_EQ(Run(L"set 963 \"нет\"\nclick 1\n:answer ok \"Введите число.\"\nset 963 \"0\"\nclick 1\n"
                L":answer ok \"Введите число больше 0 и не больше 1000000000.\"\nexpect 963 \"0\"\nclick 2\n"),
            IDCANCEL);
  EXPECT_DOUBLE_EQ(m_dlg.m_dK, 0.94);
  EXPECT_DOUBLE_EQ(m_dlg.m_dBoxK, 1.0);
}

TEST_F(Correction, APickWithoutARowAsksForOneAndCancelKeepsTheFactor) {
  m_dlg.m_dTemperatureK = 0.5;
  ASSERT_EQ(Run(LR"(click 959
:dialog "Поправка на температуру среды"
click 1
:answer ok "Не выбран элемент списка"
click 2
:end
expect 960 "0.5"
click 1
)"),
            IDOK);
  EXPECT_DOUBLE_EQ(m_dlg.m_dTemperatureK, 0.5);
}

TEST_F(Correction, AnUnlistedConductorTemperatureGivesWayToTheFirstEntry) {
  CLepIDopCorrectionMediaDialog dlg;
  dlg.m_dConductT = 90;
  dlg.m_dMediaT = 15;
  m_user.Expect(LR"(:dialog "Поправка на температуру среды"
expect 431 "65"
rows 2021 0
click 1
:end)");
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(dlg.m_dConductT, 65);
  EXPECT_DOUBLE_EQ(dlg.m_dMediaT, 15);
}

}  // namespace
