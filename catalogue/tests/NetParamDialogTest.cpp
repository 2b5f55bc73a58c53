// The network parameters dialog driven through the user on the sample table of nominal voltages.
#include "catalogue/NetParamDialog.h"

#include <string>

#include "catalogue/ElemSet.h"
#include "catalogue/tests/CatalogueFixture.h"

namespace {

struct Triple {
  double source, phase, single;
};

class NetParam : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    m_module = KvCreateResourceModule(L"net-param-test");
    AddNetParamResources(m_module);
    AfxSetResourceHandle(m_module);
  }
  void TearDown() override {
    AfxSetResourceHandle(nullptr);
    CatalogueTest::TearDown();
  }
  // Runs the dialog on the given mode and source voltage; the dialog's values afterwards.
  Triple Run(int mode, double source, const std::wstring& acts, INT_PTR expected, int* modeOut = nullptr) {
    CNetParamDialog dlg;
    dlg.m_nNetMode = mode;
    dlg.m_dUnomSource = source;
    dlg.m_dUnomPhase = 1.0;
    dlg.m_dUnom1 = 2.0;
    m_user.Expect(L":dialog \"Параметры сети\"\n" + acts + L":end");
    EXPECT_EQ(dlg.DoModal(), expected);
    EXPECT_TRUE(m_user.Verify());
    if (modeOut) *modeOut = dlg.m_nNetMode;
    return {dlg.m_dUnomSource, dlg.m_dUnomPhase, dlg.m_dUnom1};
  }
  HINSTANCE m_module = nullptr;
};

TEST_F(NetParam, EachModeReturnsTheTripleOfTheChosenRow) {
  struct Case {
    int mode;
    Triple second;  // the second row of the mode's columns
  };
  const Case cases[] = {{1, {690, 660, 660}},  {0, {690, 660, 380}},  {11, {133, 127, 127}}, {12, {133, 127, 127}},
                        {13, {254, 240, 127}}, {21, {115, 110, 110}}, {22, {115, 110, 110}}, {23, {230, 220, 110}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Triple t = Run(c.mode, 0.0, L"choose 1812 #1\nclick 1\n", IDOK);
    EXPECT_DOUBLE_EQ(t.source, c.second.source);
    EXPECT_DOUBLE_EQ(t.phase, c.second.phase);
    EXPECT_DOUBLE_EQ(t.single, c.second.single);
  }
}

TEST_F(NetParam, OpensOnTheRowOfTheSourceVoltageAndKeepsItsRowAcrossTheLists) {
  // 415 V is the third row of mode 0; the lists show it selected.
  Triple t = Run(0, 415, L"expect 1812 \"415\"\nexpect 1813 \"400\"\nexpect 1814 \"230\"\nclick 1\n", IDOK);
  EXPECT_DOUBLE_EQ(t.source, 415);
  EXPECT_DOUBLE_EQ(t.phase, 400);
  EXPECT_DOUBLE_EQ(t.single, 230);
  // Choosing in the single-phase list moves the other two with it.
  t = Run(0, 415, L"choose 1814 \"127\"\nexpect 1812 \"230\"\nclick 1\n", IDOK);
  EXPECT_DOUBLE_EQ(t.source, 230);
  EXPECT_DOUBLE_EQ(t.phase, 220);
  EXPECT_DOUBLE_EQ(t.single, 127);
}

TEST_F(NetParam, AnUnofferedSourceVoltageGivesWayToTheFirstRow) {
  Triple t = Run(0, 999, L"click 1\n", IDOK);
  EXPECT_DOUBLE_EQ(t.source, 400);
  EXPECT_DOUBLE_EQ(t.phase, 380);
  EXPECT_DOUBLE_EQ(t.single, 220);
}

TEST_F(NetParam, AModeButtonRefillsTheListsFromItsColumns) {
  int mode = -1;
  Triple t = Run(0, 400, L"check 922\nchoose 1812 \"240\"\nclick 1\n", IDOK, &mode);
  EXPECT_EQ(mode, 12);
  EXPECT_DOUBLE_EQ(t.source, 240);
  EXPECT_DOUBLE_EQ(t.phase, 230);
  EXPECT_DOUBLE_EQ(t.single, 230);
}

TEST_F(NetParam, ARowWithoutASinglePhaseVoltageReturnsItUnset) {
  // Mode 1: the 6 kV row has no single-phase voltage, so list 1814 is one entry short.
  Triple t = Run(1, 6300, L"click 1\n", IDOK);
  EXPECT_DOUBLE_EQ(t.source, 6300);
  EXPECT_DOUBLE_EQ(t.phase, 6000);
  EXPECT_DOUBLE_EQ(t.single, kCatalogUnset);
}

TEST_F(NetParam, TheNetworkButtonTakesTheChosenNetworkIntoTheSupplyUnlessCancelled) {
  ElemSupply supply;
  supply.UnomSource = 400;
  m_user.Expect(L":dialog \"Параметры сети\"\ncheck 577\nclick 1\n:end");
  EXPECT_TRUE(EditSupplyNetwork(supply));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(supply.UnomSource, 460);
  EXPECT_DOUBLE_EQ(supply.UnomPhase, 440);
  EXPECT_DOUBLE_EQ(supply.Unom1, 220);
  EXPECT_EQ(supply.NetMode, 13);
  // Another input takes the same network.
  ElemSupply other;
  other.SetNetwork(supply);
  EXPECT_EQ(other.NetMode, 13);
  EXPECT_DOUBLE_EQ(other.UnomPhase, 440);

  m_user.Expect(L":dialog \"Параметры сети\"\ncheck 572\nchoose 1812 #1\nclick 2\n:end");
  EXPECT_FALSE(EditSupplyNetwork(supply));
  EXPECT_TRUE(m_user.Verify());
  EXPECT_DOUBLE_EQ(supply.UnomSource, 460);
  EXPECT_EQ(supply.NetMode, 13);
}

}  // namespace
