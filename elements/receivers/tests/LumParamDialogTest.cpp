// The luminaire object's drawing values: edited in place on acceptance, untouched on cancel and on a refused
// number, the text height read leniently, the style kept without a style chooser and taken from one, and the
// colour names as numbers.
#include <gtest/gtest.h>

#include "elements/receivers/LumParamDialog.h"
#include "elements/receivers/tests/RoomFixture.h"

namespace {

class LumParam : public RoomTest {
 protected:
  void TearDown() override {
    g_pfnChooseTextStyle = nullptr;
    RoomTest::TearDown();
  }
  INT_PTR Run(const std::wstring& acts) {
    CLumParamDialog dlg;
    dlg.m_pOwner = &m_data;
    m_user.Expect(L":dialog 20015\n" + acts + L":end");
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  LumObjectDrawData m_data;
};

TEST_F(LumParam, ValuesAreEditedInPlaceOnAcceptance) {
  m_data.textStyle = L"KvTxtStyle01";
  m_data.imageLength = 1200;
  ASSERT_EQ(Run(L"expect 1655 \"1200\"\nexpect 677 \"KvTxtStyle01\"\nset 1656 \"300\"\ncheck 1011\ncheck 1294\n"
                L"set 1295 \"150\"\nset 1296 \"30\"\nchoose 1283 \"Красный\"\nchoose 1286 \"Чёрный\"\n"
                L"set 1285 \"высота\"\nclick 678\nclick 1\n:answer ok \"Введите число.\"\n"
                L"set 1285 \"-5\"\nclick 1\n:answer ok \"Введите число от 0 до 1000.\"\nset 1285 \"2.5\"\nclick 1\n"),
            IDOK);
  EXPECT_DOUBLE_EQ(m_data.imageLength, 1200);
  EXPECT_DOUBLE_EQ(m_data.imageWidth, 300);
  EXPECT_EQ(m_data.showTilt, 1);
  EXPECT_EQ(m_data.showAzimuth, 0);
  EXPECT_EQ(m_data.showArrow, 1);
  EXPECT_DOUBLE_EQ(m_data.arrowLength, 150);
  EXPECT_DOUBLE_EQ(m_data.arrowAngle, 30);
  EXPECT_EQ(LumColorNumber(m_data.axisColor), 1);
  EXPECT_EQ(LumColorNumber(m_data.textColor), 7);
  EXPECT_DOUBLE_EQ(m_data.textHeight, 2.5);
  EXPECT_EQ(m_data.textStyle, L"KvTxtStyle01");
}

TEST_F(LumParam, CancelAndRefusedNumbersLeaveTheValues) {
  g_pfnChooseTextStyle = [](CWnd*, CString& style) {
    style = L"KvTxtStyle05";
    return true;
  };
  ASSERT_EQ(Run(L"click 678\nexpect 677 \"KvTxtStyle05\"\nset 1285 \"2.5\"\nclick 2\n"), IDCANCEL);
  EXPECT_TRUE(m_data.textStyle.IsEmpty());
  EXPECT_DOUBLE_EQ(m_data.textHeight, 0.0);
  ASSERT_EQ(Run(L"click 678\nset 1285 \"2.5\"\nset 1657 \"FH\"\nclick 1\n:answer ok \"Введите число.\"\nclick 2\n"),
            IDCANCEL);
  EXPECT_TRUE(m_data.textStyle.IsEmpty());
  EXPECT_DOUBLE_EQ(m_data.textHeight, 0.0);
  ASSERT_EQ(Run(L"click 678\nset 1285 \"2.5\"\nclick 1\n"), IDOK);
  EXPECT_EQ(m_data.textStyle, L"KvTxtStyle05");
  EXPECT_DOUBLE_EQ(m_data.textHeight, 2.5);
  EXPECT_EQ(LumColorNumber(L"По слою"), 256);
  EXPECT_EQ(LumColorNumber(L"Голубой"), 4);
}

}  // namespace
