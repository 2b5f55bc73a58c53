// The arithmetic of the trip time: the zone that picks up at a current and its time, on a prepared record.
#include "calculations/protection/tcc/TripTime.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "drawingdata/UnsetValue.h"

namespace {

// The deviation of a time tolerance x from the time t: above 100 an absolute x - 100 s, else a fraction.
double Deviation(double x, double t) { return x > 100.0 ? x - 100.0 : t * x; }

// The time of the short-time zone by its I²t ramp, kept above the fixed time's own band.
double RampTime(const CFullTripCatalogData& t, TripEdges e, double dI, double time) {
  double ramp = time;
  if (t.STDName == L"(1.5I)2t_const") ramp = std::pow(1.5 * t.I2fVal, 2) * t.T2fOnVal / (dI * dI);
  else if (t.STDName == L"I2t_const") ramp = t.I2fVal * t.I2fVal * t.T2fOnVal / (dI * dI);
  if (e.lowerTime) {
    const double x = t.DT2OnLowVal;
    const double d = x > 100.0 ? x - 100.0 : ramp * x, floor = x > 100.0 ? x - 100.0 : t.T2fOnVal * x;
    time = std::max(ramp - d, t.T2fOnVal - floor);
  }
  if (e.upperTime) {
    const double x = t.DT2OnUppVal;
    const double d = x > 100.0 ? x - 100.0 : ramp * x, floor = x > 100.0 ? x - 100.0 : t.T2fOnVal * x;
    time = std::max(ramp + d, t.T2fOnVal + floor);
  }
  return time;
}

// The long-time zone by its formula law; the code stays long-time unless the law cannot give a time.
int FormulaTime(const CFullTripCatalogData& t, const TripHolderValues& holder, TripEdges e, double dI,
                double& ltdTime, bool& computed) {
  int code = kTripLongTime;
  const CString& kind = t.LTDName;
  const double m = dI / t.I1Val;
  const auto inverse = [&](double k, double denominator) {
    if (std::fabs(denominator) < 0.001) code = kTripUndetermined;
    else ltdTime = k * holder.TMS / denominator;
  };
  if (kind == L"(2I)2t_const") ltdTime = std::pow(2.0 * t.I1fVal, 2) * t.T1fVal / (dI * dI);
  else if (kind == L"I2t_const") ltdTime = t.I1fVal * t.I1fVal * t.T1fVal / (dI * dI);
  else if (kind == L"I5t_const") ltdTime = std::pow(t.I1fVal, 5) * t.T1fVal / std::pow(dI, 5);
  else if (kind == L"I0t_const") ltdTime = t.T1fVal;
  else if (kind == L"РТ80" || kind == L"РТВ4") {
    if (!e.lowerTime && !e.upperTime) {
      computed = false;
      return code;
    }
    const double p = t.I1Val * (e.upperTime ? t.KbLTDUpp : t.KbLTDLow);
    if (std::fabs(dI - p) < 0.001) return kTripUndetermined;
    ltdTime = 1.0 / (20.0 * std::pow((dI / p - 1.0) / 6.0, 1.8)) + t.T1fVal;
  } else if (kind == L"нормально инверсная") inverse(0.14, std::pow(m, 0.02) - 1.0);
  else if (kind == L"сильно инверсная") inverse(13.5, m - 1.0);
  else if (kind == L"чрезвычайно инверсная") inverse(80.0, m * m - 1.0);
  else if (kind == L"длительно инверсная") inverse(120.0, m - 1.0);
  else computed = false;  // another constant-I^n*t law gives no time
  return code;
}

}  // namespace

TripEdges TripEdgesOf(const CString& timeBand, const CString& currentBand) {
  return {timeBand == kBandLower, timeBand == kBandUpper, currentBand == kBandLower, currentBand == kBandUpper};
}

int TripZoneTime(const CFullTripCatalogData& t, const TripBands& b, const TccCurveRecord* chain,
                 const TripHolderValues& holder, int n, TripEdges e, double dI, double& time, CString& message,
                 TripShortfall& shortfall) {
  shortfall = TripShortfall::None;
  // Which zone picks up at this current, for the asked edge of the pickup bands.
  const auto reaches = [&](double low, double upp) {
    return (e.lowerCurrent && dI >= low) || (e.upperCurrent && dI >= upp);
  };
  // An instantaneous release holds at the lower edge of its band itself: a B breaker does not trip at
  // once at exactly 3 In.
  const auto instantReaches = [&](double low, double upp) {
    return (e.lowerCurrent && dI > low) || (e.upperCurrent && dI >= upp);
  };
  const bool mainUp = b.mainOn && instantReaches(b.mainLow, b.mainUpp);
  const bool rezUp = b.rezOn && instantReaches(b.rezLow, b.rezUpp);
  const bool stdUp = b.stdOn && !mainUp && !rezUp && reaches(b.stdLow, b.stdUpp);
  const bool ltdUp = b.ltdOn && !mainUp && !rezUp && !stdUp &&
                     ((e.lowerCurrent && dI > b.ltdLow) || (e.upperCurrent && dI >= b.ltdUpp));

  if (mainUp) {
    if (e.lowerTime) time = t.T3MainVal - Deviation(t.DT3MainLowVal, t.T3MainVal);
    if (e.upperTime) time = t.T3MainVal + Deviation(t.DT3MainUppVal, t.T3MainVal);
    return kTripInstant;
  }
  if (stdUp) {
    if (holder.STDI2tOn) {
      time = RampTime(t, e, dI, time);
      return kTripShortTime;
    }
    if (e.lowerTime) time = t.T2fOffVal - Deviation(t.DT2OffLowVal, t.T2fOffVal);
    if (e.upperTime) time = t.T2fOffVal + Deviation(t.DT2OffUppVal, t.T2fOffVal);
    return kTripShortTime;
  }
  if (!ltdUp) return kTripNone;

  double ltdTime = time;
  int code = kTripLongTime;
  const bool formula = b.ltdFormula;
  if (!formula) {
    if (!chain) {
      shortfall = TripShortfall::NoCurve;
      return kTripNoCurve;
    }
    code = GetTccCurveTime(chain, holder.Mark, t.IbnVal, t.I0Val, t.I1Val, t.I1rVal, t.T1fVal, holder.MediaT, n, dI,
                           ltdTime, message);
  } else if (!IsSet(t.I1fVal) || !IsSet(t.T1fVal)) {
    shortfall = TripShortfall::NoFormulaData;
    return kTripNone;
  } else {
    bool computed = true;
    code = FormulaTime(t, holder, e, dI, ltdTime, computed);
    if (code == kTripUndetermined || !computed) return code;
  }
  if (code <= 0 && code != kTripUndetermined) {
    time = ltdTime;
    return code;
  }
  const bool middle = chain && std::wcscmp(chain->CLevel, L"средняя") == 0;
  if (formula || middle) {
    // A release that is not electronic keeps unset tolerances; they add nothing here.
    if (e.upperTime && IsSet(t.DT1UppVal)) ltdTime += Deviation(t.DT1UppVal, ltdTime);
    if (e.lowerTime && IsSet(t.DT1LowVal)) ltdTime -= Deviation(t.DT1LowVal, ltdTime);
  }
  time = ltdTime;
  return code;
}
