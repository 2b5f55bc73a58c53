// The device check against its place in the scheme, over a table of cases on one breaker and entry.
#include <gtest/gtest.h>

#include <functional>

#include "calculations/protection/selection/CommutCheck.h"
#include "calculations/protection/tcc/TripTime.h"
#include "catalogue/ElemSet.h"
#include "platform/user/GTestUser.h"

namespace {

constexpr double U = kCatalogUnset;

// A 100 A breaker with a constant-I²t overload zone and a 1000 A magnetic release; a 400 V network.
struct Fixture {
  CCircuitBreakerSet c;
  CommutCheckDevice device;
  CommutCalcNode entry;
  CommutCheckNetwork net{400.0, 1};
  CommutCheckState state;
  Fixture() {
    static_cast<CFullTripCatalogData&>(c).SetDefaults();
    c.VarUnom = 400.0;
    c.ConstUnom = 220.0;
    c.IbnVal = c.I1Val = 100.0;
    c.KbLTDLow = 1.05;
    c.KbLTDUpp = 1.3;
    c.LTDBreaker = L"Тепловой";
    c.LTDName = L"I2t_const";
    c.I1fVal = 100.0;
    c.T1fVal = 10.0;
    c.DT1LowVal = c.DT1UppVal = 0.0;
    c.INSTMainBreaker = L"Электромагнитный";
    c.I3MainVal = 1000.0;
    c.DI3MainLow = c.DI3MainUpp = 0.2;
    c.T3MainVal = 0.02;
    c.DT3MainLowVal = c.DT3MainUppVal = 0.0;
    // IEC 60898-1 rated short-circuit capacity Icn and service Ics; IEC 60947-2 ultimate Icu; peak making.
    c.IcnVal = 10.0;
    c.IcsVal = 7.5;
    c.IcuVal = 15.0;
    c.IpksVal = 30.0;
    c.IDnVal = U;
    c.DifBreaker = L"Нет";
    device.StoredLTDName = c.LTDName;
    entry.Ip = 80.0;
    entry.IkPeak = 15000.0;
    entry.IkMax = 8000.0;
    entry.IkMin = 2000.0;
    entry.IDop = 150.0;
    entry.IStart = 90.0;
    entry.TStart = 5.0;
  }
  int Check(bool force = false) {
    state.ShowTripMessages = FALSE;
    return CheckCommutAgainstScheme(state, device, c, entry, net, nullptr, force);
  }
};

TEST(CommutCheck, VerdictsOfTheSevenChecks) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> change;
    int result;
  } cases[] = {
      {"all met", [](Fixture&) {}, 1},
      {"network 230 V device", [](Fixture& f) { f.c.VarUnom = 230.0; }, 0},
      {"network check off", [](Fixture& f) { f.c.VarUnom = 230.0, f.state.NetOff = TRUE; }, 1},
      {"network off holds with force", [](Fixture& f) { f.c.VarUnom = 230.0, f.state.NetOff = TRUE, f.state.BreakOff = TRUE; }, 1},
      {"direct current by ConstUnom", [](Fixture& f) { f.net = {230.0, 21}; }, 0},
      {"design current equal", [](Fixture& f) { f.entry.Ip = 100.0; }, 0},
      {"design current by K39", [](Fixture& f) { f.device.Cond.KInomControl = 1.3; }, 0},
      {"I1r below design", [](Fixture& f) { f.c.I1rVal = 70.0; }, 0},
      // Breaking capacity: 10 kA is not above 12 kA; Ics passes on its own; Icu and the peak by method 1.
      {"Icn 10 kA at 12 kA", [](Fixture& f) { f.entry.IkMax = 12000.0; }, 0},
      {"Ics alone", [](Fixture& f) { f.c.IcnVal = U, f.c.IcsVal = 9.0; }, 1},
      {"Ics below", [](Fixture& f) { f.c.IcnVal = U; }, 0},
      {"Icu by method 1", [](Fixture& f) { f.entry.IkMax = 12000.0, f.device.Cond.BreakCapacityMode = 1; }, 1},
      {"peak fails method 1", [](Fixture& f) { f.entry.IkMax = 16000.0, f.entry.IkPeak = 31000.0, f.device.Cond.BreakCapacityMode = 1; }, 0},
      {"method 2 fails", [](Fixture& f) { f.device.Cond.BreakCapacityMode = 2; }, 0},
      {"condition 69 skips", [](Fixture& f) { f.entry.IkMax = 1e6, f.entry.IkMin = 1.0, f.device.Cond.ExcludeShortControl = 1; }, 1},
      {"breaking off", [](Fixture& f) { f.entry.IkMax = 1e6, f.state.BreakOff = TRUE; }, 1},
      {"breaking off but forced", [](Fixture& f) { f.entry.IkMax = 1e6, f.state.BreakOff = TRUE; }, -1},
      {"no short-circuit currents", [](Fixture& f) { f.state.ShortState = kShortNotCalculated; }, 0},
      // Sensitivity by time: the magnet (1200 A upper edge) clears 2000 A in 0.02 s; 400 A takes 0.625 s.
      {"slow at Ik min", [](Fixture& f) { f.entry.IkMin = 400.0; }, 0},
      {"LTD time allowed", [](Fixture& f) { f.entry.IkMin = 400.0, f.device.Cond.SensitivityTime = 1.0; }, 1},
      {"LTD zone not considered", [](Fixture& f) { f.entry.IkMin = 400.0, f.device.Cond.SensitivityTime = 1.0, f.device.Cond.LTDConsidered = 0; }, 0},
      {"multiple: 2000/4 > 100", [](Fixture& f) { f.device.Cond.SensitivityMode = 1; }, 1},
      {"multiple: LTD not considered, 500 < 1200", [](Fixture& f) { f.device.Cond.SensitivityMode = 1, f.device.Cond.LTDConsidered = 0; }, 0},
      // Overload: condition 60 = 1 compares the pickup 1.3 x 100 A.
      {"Iдоп 120 A, setting", [](Fixture& f) { f.entry.IDop = 120.0; }, 1},
      {"Iдоп 120 A, pickup", [](Fixture& f) { f.entry.IDop = 120.0, f.device.Cond.CableTripCurrent = 1; }, 0},
      {"Iдоп 130 A, pickup", [](Fixture& f) { f.entry.IDop = 130.0, f.device.Cond.CableTripCurrent = 1; }, 1},
      {"overload dropped for entry", [](Fixture& f) { f.entry.IDop = 10.0, f.entry.OverloadOff = 1; }, 1},
      {"permissible currents missing", [](Fixture& f) { f.state.DopState = kDopNotCalculated; }, 0},
      // Start: a release that would trip on the start current fails, also without a long-time zone.
      {"start below setting", [](Fixture& f) { f.entry.IStart = 99.0; }, 1},
      {"start above setting", [](Fixture& f) { f.entry.IStart = 101.0; }, 0},
      {"magnet only, start above pickup", [](Fixture& f) { f.c.LTDBreaker = L"Нет", f.c.I1Val = 1e9, f.entry.IDop = 2000.0, f.entry.IStart = 1500.0; }, 0},
      {"magnet only, start below pickup", [](Fixture& f) { f.c.LTDBreaker = L"Нет", f.c.I1Val = 1e9, f.entry.IDop = 2000.0, f.entry.IStart = 900.0; }, 1},
      {"start by duration, trips later", [](Fixture& f) { f.device.Cond.StartCurrentMode = 1, f.entry.IStart = 300.0, f.entry.TStart = 1.0; }, 1},
      {"start by duration, trips first", [](Fixture& f) { f.device.Cond.StartCurrentMode = 1, f.entry.IStart = 300.0, f.entry.TStart = 2.0; }, 0},
      // Below the long-time band's lower edge (1.05 x 100 A) the device never trips: it outlasts any start.
      {"start by duration, never trips", [](Fixture& f) { f.device.Cond.StartCurrentMode = 1, f.entry.IStart = 100.0, f.entry.TStart = 1e6; }, 1},
      {"start mode missing", [](Fixture& f) { f.state.StartState = kStartNotCalculated; }, 0},
      // Residual current: a device without that part passes; IDn must exceed three times the leakage.
      {"no residual part, leakage", [](Fixture& f) { f.entry.ILeak = 5.0, f.entry.DifOff = 0; }, 1},
      {"IDn 0.1 A at 0.05 A", [](Fixture& f) { f.c.DifBreaker = L"Электронный", f.c.IDnVal = 0.1, f.entry.ILeak = 0.05, f.entry.DifOff = 0; }, 0},
      {"IDn 0.12 A at 0.05 A", [](Fixture& f) { f.c.DifBreaker = L"Электронный", f.c.IDnVal = 0.12, f.entry.ILeak = 0.05, f.entry.DifOff = 0; }, 0},
      {"IDn 0.3 A at 0.05 A", [](Fixture& f) { f.c.DifBreaker = L"Электронный", f.c.IDnVal = 0.3, f.entry.ILeak = 0.05, f.entry.DifOff = 0; }, 1},
  };
  for (const Case& c : cases) {
    Fixture f;
    c.change(f);
    const bool force = c.result < 0;
    EXPECT_EQ(f.Check(force), force ? 0 : c.result) << c.name;
  }
}

TEST(CommutCheck, ResultTexts) {
  Fixture f;
  f.entry.IkMax = 12000.0;
  EXPECT_EQ(f.Check(), 0);
  EXPECT_EQ(f.state.BreakResult, L"Не соответствует параметрам схемы");
  EXPECT_EQ(f.state.SensResult, L"Соответствует параметрам схемы");
  EXPECT_EQ(f.state.OverloadResult, L"Соответствует параметрам схемы");
  EXPECT_EQ(f.state.StartResult, L"Соответствует параметрам схемы");

  Fixture none;
  none.c.LTDBreaker = none.c.INSTMainBreaker = L"Нет";
  EXPECT_EQ(none.Check(), 0);
  for (const CString* text : {&none.state.BreakResult, &none.state.SensResult, &none.state.OverloadResult,
                              &none.state.StartResult})
    EXPECT_EQ(*text, L"Расцепитель отсутствует или выведен");

  Fixture missing;
  missing.state.ShortState = kShortNotCalculated;
  missing.state.BreakResult = L"как было";
  missing.Check();
  EXPECT_EQ(missing.state.BreakResult, L"как было");
}

// Each data-error message shows once until its flag is cleared; the check goes on with 0.2.
TEST(CommutCheck, DataErrorMessagesShowOnce) {
  GTestUser user;
  KvScopedUser scope{user};
  Fixture f;
  f.c.IcsVal = f.c.IcnVal = U;  // Icu alone
  f.c.STDBreaker = L"Электронный";
  f.c.I2Val = 400.0;
  f.device.STDOn = 1;
  f.device.Cond.SensitivityMode = 1;
  f.device.Cond.LTDConsidered = 0;
  f.entry.IkMin = 2000.0;  // 500 A > 400 x 1.2
  user.Expect(L":answer ok \"Ошибка в базе. Задана предельная отключающая способность, но не задана рабочая или "
              L"наоборот\"\n:answer ok \"Ошибка в базе: не задана верхняя граница погрешности тока срабатывания "
              L"расцепителя с задержкой. Принята 0.2\"");
  EXPECT_EQ(f.Check(), 0);  // method 0 without Icn and Ics
  EXPECT_EQ(f.state.SensResult, L"Соответствует параметрам схемы");
  EXPECT_EQ(f.Check(), 0);
  EXPECT_TRUE(user.Verify());
  f.device.Cond.BreakCapacityMode = 1;
  EXPECT_EQ(f.Check(), 1);
}

}  // namespace
