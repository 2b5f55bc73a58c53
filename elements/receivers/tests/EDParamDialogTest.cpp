// The motor parameters dialog: its three numbers, refused when they are no numbers, and a motor taken from
// the sample motor catalogue at the supply voltage, which fills the three edits and the other motor values.
#include <gtest/gtest.h>

#include "catalogue/ElemSet.h"
#include "elements/receivers/EDParamDialog.h"
#include "elements/receivers/tests/RoomFixture.h"

namespace {

class EDParam : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Receivers.mdb", &m_db));
    m_dlg.m_pDatabase = &m_db;
    m_dlg.m_dNst = 3000;
    m_dlg.m_dNnt = 2800;
    m_dlg.m_dCmp = 1;
    m_dlg.m_dSupplyU = 400;
  }
  void TearDown() override {
    m_db.Close();
    RoomTest::TearDown();
  }
  CDatabaseEx m_db;
  CEDParamDialog m_dlg;
};

TEST_F(EDParam, TypedValuesComeBackAndTextsThatAreNoNumbersAreRefused) {
  m_user.Expect(L":dialog 108\nexpect 1655 \"3000\"\nset 1864 \"обороты\"\nclick 1\n:answer ok \"Введите число.\"\n"
                L"set 1864 \"2900\"\nset 2018 \"1.8\"\nclick 1\n:end");
  ASSERT_EQ(m_dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(m_dlg.m_dNst, 3000);
  EXPECT_DOUBLE_EQ(m_dlg.m_dNnt, 2900);
  EXPECT_DOUBLE_EQ(m_dlg.m_dCmp, 1.8);
}

// At a 400 V supply the picker lists the 380 V and 400 V motors; row 10 is the 400 V АИР132M4.
TEST_F(EDParam, AMotorFromTheCatalogueFillsTheDialog) {
  m_user.Expect(L":dialog 108\nclick 1653\n:dialog \"Выбор электродвигателя из базы данных\"\nrows 567 10\nclick 1\n"
                L":end\nexpect 1655 \"1500\"\nexpect 1864 \"1450\"\nexpect 2018 \"2.2\"\nclick 1\n:end");
  ASSERT_EQ(m_dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_EQ(m_dlg.m_strMotorMark, L"АИР132M4");
  EXPECT_DOUBLE_EQ(m_dlg.m_dNst, 1500);
  EXPECT_DOUBLE_EQ(m_dlg.m_dNnt, 1450);
  EXPECT_DOUBLE_EQ(m_dlg.m_dCmp, 2.2);
  EXPECT_DOUBLE_EQ(m_dlg.m_dMotorUnom, 400);
  EXPECT_DOUBLE_EQ(m_dlg.m_dPnom, 11.0);
  EXPECT_DOUBLE_EQ(m_dlg.m_dCosFi, 0.87);
  EXPECT_DOUBLE_EQ(m_dlg.m_dEkpd, 87.5);
  EXPECT_EQ(m_dlg.m_nKpu, 7);
  EXPECT_DOUBLE_EQ(m_dlg.m_dMotorInom, 20.9);
}

// A cancelled catalogue choice changes nothing.
TEST_F(EDParam, ACancelledCatalogueChoiceKeepsTheValues) {
  m_user.Expect(L":dialog 108\nclick 1653\n:dialog \"Выбор электродвигателя из базы данных\"\nrows 567 10\nclick 2\n"
                L":end\nexpect 1655 \"3000\"\nclick 1\n:end");
  ASSERT_EQ(m_dlg.DoModal(), IDOK);
  ASSERT_TRUE(m_user.Verify());
  EXPECT_TRUE(m_dlg.m_strMotorMark.IsEmpty());
  EXPECT_DOUBLE_EQ(m_dlg.m_dNnt, 2800);
}

}  // namespace
