#include <gtest/gtest.h>

#include "elements/insertion/CalcTextServices.h"
#include "marking/CalcTexts.h"
#include "marking/tests/CalcTextsFixture.h"

namespace {

using CalcTextHooks = CalcTextsFixture;

TEST_F(CalcTextHooks, TheLowerLabelBuildersReachTheTextsOnceInstalled) {
  Elem e = add(L"H1", {});
  rec(e, L"KVE_ELECTRICAL_CHAR", {{39, 100.0}, {42, 0.8}});
  const CString flags = Flags(25, {2});
  g_CalcTextServices = {};
  EXPECT_EQ(CallCalcText(g_CalcTextServices.power, e.id, flags, true, true, L" "), L"");
  InstallCalcTexts();
  EXPECT_EQ(CallCalcText(g_CalcTextServices.power, e.id, flags, true, true, L" "), L"Sпс=100кВА");
  for (CalcTextBuilder b : {g_CalcTextServices.shortCircuit, g_CalcTextServices.current,
                            g_CalcTextServices.voltageDeviation, g_CalcTextServices.elemLoss,
                            g_CalcTextServices.sourceLoss})
    EXPECT_NE(b, nullptr);
}

}  // namespace
