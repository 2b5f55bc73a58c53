// Modular B, C and D breakers of the sample catalogue against the time-current bands of IEC 60898-1, as
// the device check sees a catalogue combination and as the trip time of that combination gives them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calculations/protection/selection/CommutCheck.h"
#include "calculations/protection/tcc/TripTime.h"
#include "catalogue/DatabaseEx.h"
#include "catalogue/KVRecordset.h"
#include "catalogue/tests/CatalogueFixture.h"
#include "elements/commut/CommutSettingsList.h"
#include "platform/user/GTestUser.h"

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

class ModularBands : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    ASSERT_TRUE(OpenCatalogDatabase(L"Apparatus.mdb", &m_db));
  }
  void TearDown() override {
    FreeCommutSettingsList(m_list);
    m_db.Close();
    CatalogueTest::TearDown();
  }
  // The one combination of settings of a catalogue row, at 400 V.
  CCircuitBreakerSet* Combination(const wchar_t* mark) {
    CCircuitBreakerSet set(&m_db);
    KVQuery query;
    query.strSQL = L"SELECT * FROM \"Автоматические выключатели\" WHERE Mark=?";
    query.params = {mark};
    EXPECT_EQ(set.OpenSQL(query), 1);
    BOOL fixed[kCommutFixFlagCount] = {};
    BOOL partial = FALSE;
    FreeCommutSettingsList(m_list);
    m_list = MakeCommutSettingsList(400.0, 1, &set, fixed, partial);
    set.Close();
    if (!m_list || m_list->IsEmpty()) return nullptr;
    return static_cast<CCircuitBreakerSet*>(m_list->GetHead());
  }
  TccCurveRecord* Curve(const CString& name, const CString& band) {
    CString message;
    return GetCommutTccCurve(&m_db, name, L"", kCatalogUnset, kCatalogUnset, band, L"холодное", message);
  }
  CDatabaseEx m_db;
  CPtrList* m_list = nullptr;
};

// What IEC 60898-1 asks at one multiple of In: with mustTrip, both edges trip, the lower one no sooner
// than lowMin and the upper one no later than uppMax (below it, for 0.1 s); without, neither edge trips
// within lowMin.
struct Band {
  const wchar_t* mark;
  int poles;
  double multiple;
  bool mustTrip;
  double lowMin, uppMax;
};

const Band kBands[] = {
    // B: magnetic release between 3 and 5 In.
    {L"ВА47-29 1P 16А B", 1, 1.13, false, 3600, kNever},
    {L"ВА47-29 1P 16А B", 1, 1.45, true, 0, 3600},
    {L"ВА47-29 1P 16А B", 1, 2.55, true, 1, 60},
    {L"ВА47-29 1P 16А B", 1, 3, true, 0.1, 60},
    {L"ВА47-29 1P 16А B", 1, 5, true, 0, 0.1},
    {L"ВА47-29 1P 16А B", 1, 10, true, 0, 0.1},
    {L"ВА47-29 1P 16А B", 1, 20, true, 0, 0.1},
    // C: between 5 and 10 In.
    {L"ВА47-29 1P 16А C", 1, 1.13, false, 3600, kNever},
    {L"ВА47-29 1P 16А C", 1, 1.45, true, 0, 3600},
    {L"ВА47-29 1P 16А C", 1, 2.55, true, 1, 60},
    {L"ВА47-29 1P 16А C", 1, 3, true, 0.1, 60},
    {L"ВА47-29 1P 16А C", 1, 5, true, 0.1, 60},
    {L"ВА47-29 1P 16А C", 1, 10, true, 0, 0.1},
    {L"ВА47-29 1P 16А C", 1, 20, true, 0, 0.1},
    // Above 32 A the 2.55 In test allows 120 s.
    {L"ВА47-29 1P 40А C", 1, 2.55, true, 1, 120},
    // D: between 10 and 20 In.
    {L"ВА47-29 3P 16А D", 3, 1.13, false, 3600, kNever},
    {L"ВА47-29 3P 16А D", 3, 1.45, true, 0, 3600},
    {L"ВА47-29 3P 16А D", 3, 2.55, true, 1, 60},
    {L"ВА47-29 3P 16А D", 3, 3, true, 0.1, 60},
    {L"ВА47-29 3P 16А D", 3, 5, true, 0.1, 60},
    {L"ВА47-29 3P 16А D", 3, 10, true, 0.1, 60},
    {L"ВА47-29 3P 16А D", 3, 20, true, 0, 0.1},
};

TEST_F(ModularBands, TripTimesOfCatalogueCombinationsLieInTheirBands) {
  for (const Band& b : kBands) {
    SCOPED_TRACE(testing::Message() << CString(b.mark).GetString() << " at " << b.multiple << " In");
    CCircuitBreakerSet* c = Combination(b.mark);
    ASSERT_NE(c, nullptr);
    const double current = c->Inom * b.multiple;
    const auto trip = [&](const wchar_t* band, double& time) {
      TccCurveRecord* chain = Curve(c->LTDName, band);
      CFullTripCatalogData copy = *c;
      TripHolderValues h;
      h.MediaT = 30.0;
      BOOL show = FALSE;
      CString message;
      time = -1.0;
      const int code = CalcTripTime(copy, chain, h, b.poles, band, band, TRUE, TRUE, current, show, time, message);
      FreePtrList(chain);
      return code;
    };
    double low = 0, upp = 0;
    const int lowCode = trip(kBandLower, low), uppCode = trip(kBandUpper, upp);
    if (!b.mustTrip) {
      EXPECT_TRUE(lowCode <= 0 || low >= b.lowMin) << low;
      EXPECT_TRUE(uppCode <= 0 || upp >= b.lowMin) << upp;
      continue;
    }
    ASSERT_GT(lowCode, 0);
    ASSERT_GT(uppCode, 0);
    EXPECT_GE(low, b.lowMin);
    EXPECT_LE(low, upp);
    if (b.uppMax <= 0.1) {
      EXPECT_LT(upp, b.uppMax);
    } else {
      EXPECT_LE(upp, b.uppMax);
    }
  }
}

// The device check reaches the same times: sensitivity takes the upper edge at Ik min, the start check the
// lower edge at the start current.
TEST_F(ModularBands, DeviceCheckOfCatalogueCombinationsAgreesWithTheBands) {
  GTestUser user;
  KvScopedUser scope{user};
  for (const Band& b : kBands) {
    if (!b.mustTrip) continue;
    SCOPED_TRACE(testing::Message() << CString(b.mark).GetString() << " at " << b.multiple << " In");
    CCircuitBreakerSet* c = Combination(b.mark);
    ASSERT_NE(c, nullptr);
    CommutCheckDevice device;
    device.MediaT = 30.0;
    device.StoredLTDName = c->LTDName;
    device.Cond.SensitivityTime = b.uppMax <= 0.1 ? 0.0999 : b.uppMax;
    device.Cond.StartCurrentMode = 1;
    CommutCalcNode entry;
    entry.Ip = c->Inom / 2;
    entry.IkMax = entry.IkPeak = 100.0;
    entry.IkMin = entry.IStart = c->Inom * b.multiple;
    entry.IkMinPhases = entry.StartPhases = b.poles;
    entry.TStart = b.lowMin > 0 ? b.lowMin * 0.999 : 0.0;
    entry.IDop = c->Inom * 2;
    CommutCheckState state;
    state.ShowTripMessages = FALSE;
    state.BreakOff = TRUE;
    const CurveSource curves = [&](const CString& name, const CString& band) { return Curve(name, band); };
    CheckCommutAgainstScheme(state, device, *c, entry, CommutCheckNetwork{230.0, 1}, curves, false);
    EXPECT_EQ(state.SensResult, L"Соответствует параметрам схемы");
    EXPECT_EQ(state.StartResult, L"Соответствует параметрам схемы");
  }
}

// A device whose characteristic the curve table lacks is told so, not left without a time in silence.
TEST_F(ModularBands, MissingCurveIsReported) {
  GTestUser user;
  KvScopedUser scope{user};
  CCircuitBreakerSet* c = Combination(L"ВА47-29 1P 16А C");
  ASSERT_NE(c, nullptr);
  CFullTripCatalogData copy = *c;
  copy.LTDName = L"Время-токовая характеристика K";
  copy.DT3MainLowVal = copy.DT3MainUppVal = 0.0;
  TripHolderValues h;
  h.Designation = L"QF1";
  h.Mark = c->Mark;
  BOOL show = TRUE;
  CString message;
  double time = 0;
  user.Expect(L":answer no \"Для коммутатора QF1 ВА47-29 1P 16А C В таблице\"");
  EXPECT_EQ(CalcTripTime(copy, nullptr, h, 1, kBandUpper, kBandUpper, TRUE, TRUE, 32.0, show, time, message),
            kTripNoCurve);
  EXPECT_TRUE(user.Verify());
  EXPECT_NE(message.Find(L"Время-токовая характеристика K"), -1);
}

}  // namespace
