#include <gtest/gtest.h>

#include <cmath>

#include "calculations/loads/ConductorShortTemp.h"

namespace {

TEST(ConductorShortTemp, KOfEachMaterialFromItsConstants) {
  const struct {
    const wchar_t* material;
    double k;
  } cases[] = {{L"Медь", 225.67}, {L"Алюминий", 148.11}, {L"Алюминиевый сплав АД31", 142.58}};
  for (const auto& c : cases) {
    double k = 0;
    ASSERT_TRUE(GetConductorShortK(c.material, k)) << CString(c.material).GetString();
    EXPECT_NEAR(k, c.k, 0.005);
  }
  double k = 1;
  EXPECT_FALSE(GetConductorShortK(L"Сталь", k));
  EXPECT_EQ(k, 1);
}

// Temperatures worked out by hand from T = (T0 + β)·exp(I²t / (K²S²)) − β.
TEST(ConductorShortTemp, AdiabaticHeatingMatchesTheHandCalculation) {
  const struct {
    const wchar_t* material;
    double t0, section, current, time, expected;
  } cases[] = {
      {L"Медь", 20, 10, 1000, 1, 75.2179},
      {L"Алюминий", 65, 95, 12000, 0.4, 163.9451},
      {L"Алюминиевый сплав АД31", 40, 240, 20000, 1.5, 219.3851},
      {L"Медь", 20, 2.5, 16, 1800, 848.0042},  // a working current over half an hour
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CalcConductorShortTemp(c.material, c.t0, c.section, c.current, c.time), c.expected, 1e-3)
        << CString(c.material).GetString() << " " << c.section;
}

// The permissible one-second currents of PVC-insulated conductors from 70 °C, k·S/√t with k 115 for copper
// and 76 for aluminium, end at the insulation's 160 °C limit (to the rounding of k).
TEST(ConductorShortTemp, ThePermissibleCurrentOfPvcEndsAtItsLimit) {
  const struct {
    const wchar_t* material;
    double k;
  } cases[] = {{L"Медь", 115}, {L"Алюминий", 76}};
  for (const auto& c : cases)
    for (double t : {0.1, 1.0, 5.0})
      EXPECT_NEAR(CalcConductorShortTemp(c.material, 70, 25, c.k * 25 / std::sqrt(t), t), 160, 0.5)
          << CString(c.material).GetString() << " " << t;
}

TEST(ConductorShortTemp, NoTimeOrNoCurrentLeavesTheStartTemperature) {
  EXPECT_DOUBLE_EQ(CalcConductorShortTemp(L"Медь", 35.5, 16, 5000, 0), 35.5);
  EXPECT_DOUBLE_EQ(CalcConductorShortTemp(L"Алюминий", 35.5, 16, 0, 2), 35.5);
}

TEST(ConductorShortTemp, WhatCannotBeGivenIsUnset) {
  EXPECT_EQ(CalcConductorShortTemp(L"Сталь", 20, 10, 1000, 1), kConductorTempUnset);
  EXPECT_EQ(CalcConductorShortTemp(L"медь ", 20, 10, 1000, 1), kConductorTempUnset);
  EXPECT_EQ(CalcConductorShortTemp(L"Медь", 20, 0, 1000, 1), kConductorTempUnset);
  EXPECT_EQ(CalcConductorShortTemp(L"Медь", 20, 7777777778.0 * -1, 1000, 1), kConductorTempUnset);
  // 300 A through 1.5 mm² for 1800 s overflows the exponential.
  EXPECT_EQ(CalcConductorShortTemp(L"Медь", 20, 1.5, 300, 1800), kConductorTempUnset);
}

}  // namespace

// The connection dialog's "по току": the largest pole current of the edited element for 1800 s from 20 °C.
#include "calculations/loads/LepWorkTemperature.h"
#include "calculations/loads/tests/LoadsFixture.h"
#include "connections/data/InsertConnectionDialog.h"

namespace {

using LepWorkTemperature = LoadsFixture;

TEST_F(LepWorkTemperature, LargestPoleCurrentOfTheEditedElementHeatsItsMainSection) {
  Elem w = addElem(L"W1");
  pole(w, L'A', {{50, 12.0}});
  pole(w, L'B', {{50, 16.0}});
  CInsertConnectionDialog dlg;
  dlg.m_Lep.ConductNat = L"Медь";
  dlg.m_Lep.Q = 2.5;
  double t = 0;
  EXPECT_FALSE(CalcLepWorkTemperatureByCurrent(dlg, t));  // a new connection has no current yet
  dlg.m_aElemIds.append(w.id);
  ASSERT_TRUE(CalcLepWorkTemperatureByCurrent(dlg, t));
  EXPECT_NEAR(t, 848.0042, 1e-3);
  dlg.m_Lep.ConductNat = L"Сталь";
  t = 5;
  EXPECT_FALSE(CalcLepWorkTemperatureByCurrent(dlg, t));
  EXPECT_EQ(t, 5);
}

}  // namespace
