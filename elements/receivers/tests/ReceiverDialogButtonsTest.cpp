// The receiver dialog's buttons that open other dialogs: what each hands over and takes back.
#include <gtest/gtest.h>

#include "catalogue/ElemSelectDialog.h"
#include "elements/insertion/ReceiverDialogServices.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/tests/RoomFixture.h"

namespace {

class ReceiverDialogButtons : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    AddCatalogueResources(m_module);
    m_services = g_ReceiverDialogServices;
  }
  void TearDown() override {
    g_ReceiverDialogServices = m_services;
    RoomTest::TearDown();
  }
  ReceiverDialogServices m_services;
};

ReceiverCalcGroup g_given;

// "<<" hands over the group and building texts of the fields and takes back the choice: the texts, Kи with two
// decimals, cos φ (and the powers after it), the distribution, input and substation coefficients emptied.
TEST_F(ReceiverDialogButtons, TheCalcGroupChoiceTakesTheRowBack) {
  g_ReceiverDialogServices.SelectCalcGroup = [](CWnd*, ReceiverCalcGroup& g) {
    g_given = g;
    g.strRGroup = L"Освещение";
    g.strRSubgroup = L"Рабочее";
    g.strBuildProfil = L"Школа";
    g.dKi = 0.856;
    g.dCos = 0.5;
    return true;
  };
  CInsertReceiverDialog dlg;
  dlg.m_dKsDistrib = 0.7;
  m_user.Expect(L":dialog 20000\nset 524 \"Насосы\"\nset 530 \"Завод\"\nexpect 1093 \"0.7\"\nclick 522\n"
                L"expect 524 \"Освещение\"\nexpect 525 \"Рабочее\"\nexpect 530 \"Школа\"\nexpect 1035 \"0.86\"\n"
                L"expect 1051 \"0.5000000000\"\nexpect 1052 \"3600.0000000000\"\nexpect 1093 \"\"\nclick 2\n:end\n");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(g_given.strRGroup, L"Насосы");
  EXPECT_EQ(g_given.strBuildProfil, L"Завод");
  EXPECT_DOUBLE_EQ(dlg.m_dKi, 0.856);
  EXPECT_EQ(dlg.m_dKsDistrib, kCatalogUnset);
}

// "Свойства" of a luminaire object: a colour name chosen becomes its number, the other colour keeps its
// number; the motor parameters (1653) take the two speeds and the torque ratio back.
TEST_F(ReceiverDialogButtons, LuminaireAndMotorDialogsTakeTheirValuesBack) {
  CInsertReceiverDialog dlg;
  dlg.m_nTextColor = 3;
  dlg.m_LumDraw.textColor = L"Зелёный";
  m_user.Expect(L":dialog 20000\nclick 1801\n:dialog 20015\nchoose 1283 \"Синий\"\nclick 1\n:end\n"
                L"click 1653\n:dialog 108\nset 1655 \"1500\"\nset 1864 \"1450\"\nset 2018 \"2.1\"\nclick 1\n:end\n"
                L"click 2\n:end\n");
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Verify());
  EXPECT_EQ(dlg.m_nAxisColor, 5);
  EXPECT_EQ(dlg.m_nTextColor, 3);
  EXPECT_DOUBLE_EQ(dlg.m_dNst, 1500.0);
  EXPECT_DOUBLE_EQ(dlg.m_dNnt, 1450.0);
  EXPECT_DOUBLE_EQ(dlg.m_dCmp, 2.1);
}

}  // namespace
