// The resistance dialogs driven through the user: the estimate of a power-system node's impedance from its
// short-circuit current, the high-voltage network of a transformer referred to its low-voltage winding, and
// the rules of when they compute and what they take back.
#include <gtest/gtest.h>

#include <string>

#include "elements/supply/ResistDialogs.h"
#include "elements/supply/SupplyResources.h"
#include "platform/mfc/Resources.h"
#include "platform/user/GTestUser.h"

namespace {

class ResistDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = KvCreateResourceModule(L"supply-resist-test");
    AddSupplyResources(m_module);
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override { AfxSetResourceHandle(nullptr); }
  INT_PTR Run(CDialog& dlg, const std::wstring& script) {
    m_user.Expect(script);
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(m_user.Verify());
    return result;
  }
  GTestUser m_user;
  KvScopedUser m_scope{m_user};
  HINSTANCE m_module = nullptr;
};

// 400 V, 10 kA, R/X 0.1: Z = 400 / (√3 · 10) mΩ, X = Z / √1.01, R = 0.1 · X.
TEST_F(ResistDialogs, ANodesImpedanceComesFromItsShortCircuitCurrent) {
  CResistSourceDialog dlg;
  dlg.m_bPowerSystem = true;
  dlg.m_dUnom = 400;
  dlg.m_dX0 = 5.5;
  ASSERT_EQ(Run(dlg, L":dialog 169\nexpect 1865 \"5.5\"\nexpect 1259 \"1\"\nset 1894 \"10\"\nset 1259 \"0.1\"\n"
                     L"click 918\nexpect 1864 \"22.9794\"\nexpect 1655 \"2.2979\"\nclick 1\n:end"),
            IDOK);
  EXPECT_NEAR(dlg.m_dX1, 22.9794, 1e-9);
  EXPECT_NEAR(dlg.m_dR1, 2.2979, 1e-9);
  EXPECT_DOUBLE_EQ(dlg.m_dShort3, 10);
  EXPECT_DOUBLE_EQ(dlg.m_dRX, 0.1);
  EXPECT_DOUBLE_EQ(dlg.m_dX0, 5.5);
}

// A current of 0 gives no impedance; a single-phase network (mode 12) is not estimated at all.
TEST_F(ResistDialogs, NoCurrentOrNoThreePhaseNetworkGivesNoEstimate) {
  CResistSourceDialog zero;
  zero.m_bPowerSystem = true;
  zero.m_dUnom = 400;
  zero.m_dR1 = 7;
  Run(zero, L":dialog 169\nset 1894 \"0\"\nclick 918\nexpect 1655 \"0\"\nexpect 1864 \"0\"\nclick 2\n:end");
  EXPECT_DOUBLE_EQ(zero.m_dR1, 7);  // cancelled: nothing taken

  CResistSourceDialog single;
  single.m_bPowerSystem = true;
  single.m_dUnom = 230;
  single.m_nNetMode = 12;
  single.m_dR1 = 7;
  Run(single, L":dialog 169\nset 1894 \"10\"\nclick 918\nexpect 1655 \"7\"\nclick 2\n:end");
}

// A decimal comma in a value is refused and the dialog stays open with the value as it was.
TEST_F(ResistDialogs, ACommaInAValueIsRefused) {
  CResistSourceDialog dlg;
  dlg.m_dR1 = 3;
  ASSERT_EQ(Run(dlg, L":dialog 169\nset 1655 \"3,5\"\nclick 1\n:answer ok\nset 1655 \"3.5\"\nclick 1\n:end"), IDOK);
  EXPECT_DOUBLE_EQ(dlg.m_dR1, 3.5);
}

// 10 kV network with 10 kA and R/X 0.1 referred to 400 V: Z = (0.4/10)² · 1000 · 10 / (√3 · 10) mΩ.
TEST_F(ResistDialogs, TheHighVoltageNetworkIsReferredToTheLowWinding) {
  CTransNetResistDialog dlg;
  dlg.m_dUnomH = 10000;
  dlg.m_dUnomL = 400;
  dlg.m_dWindings[2] = 3.06;
  ASSERT_EQ(Run(dlg, L":dialog 190\nexpect 1814 \"3.06\"\nset 1894 \"10\"\nset 1259 \"0.1\"\nclick 1653\n"
                     L"expect 1893 \"0.092\"\nexpect 1420 \"0.919\"\nset 1814 \"99\"\nclick 1\n:end"),
            IDOK);
  EXPECT_NEAR(dlg.m_dNetR, 0.092, 1e-12);
  EXPECT_NEAR(dlg.m_dNetX, 0.919, 1e-12);
  EXPECT_DOUBLE_EQ(dlg.m_dShort3, 10);
  double r = 0, x = 0;
  CalcTransNetResistance(10000, 400, 0, 0.1, r, x);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(x, 0.0);
}

TEST_F(ResistDialogs, TheGeneratorDialogOnlyShows) {
  CResistAGenerDialog dlg;
  dlg.m_dValues[0] = 0.15;
  dlg.m_dValues[7] = 0.17;
  EXPECT_EQ(Run(dlg, L":dialog 20018\nexpect 1655 \"0.15\"\nexpect 1656 \"0.17\"\nclick 2\n:end"), IDCANCEL);
}

}  // namespace
