#include "calculations/protection/tcc/TripTime.h"

#include <algorithm>
#include <cmath>

#include "catalogue/ElemSet.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/commut/CommutElemData.h"
#include "elements/insertion/ElemDatabase.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/NumberTexts.h"

const wchar_t* const kBandLower = L"нижняя";
const wchar_t* const kBandUpper = L"верхняя";

namespace {

// The deviation of a time tolerance x from the time t: above 100 an absolute x - 100 s, else a fraction.
double Deviation(double x, double t) { return x > 100.0 ? x - 100.0 : t * x; }

const wchar_t* const kBoxNoDefault =
    L"Возврат времени срабатывания: Для коммутатора %s %s %s. Необходимо занести данные в базу и перевыбрать "
    L"коммутатор.\nНе выдавать больше это сообщение при выполнении этой операции?";
const wchar_t* const kBoxZeroSpaced =
    L"Возврат времени срабатывания: Для коммутатора %s %s  %s . Необходимо занести данные в базу и перевыбрать "
    L"коммутатор. Принято 0.\nНе выдавать больше это сообщение при выполнении этой операции?";
const wchar_t* const kBoxZero =
    L"Возврат времени срабатывания: Для коммутатора %s %s %s. Необходимо занести данные в базу и перевыбрать "
    L"коммутатор. Принято 0.\nНе выдавать больше это сообщение при выполнении этой операции?";
const wchar_t* const kBoxFifth =
    L"Возврат времени срабатывания: Для коммутатора %s %s %s. Необходимо занести данные в базу и перевыбрать "
    L"коммутатор. Принято 0.2.\nНе выдавать больше это сообщение при выполнении этой операции?";

class TripMessages {
 public:
  TripMessages(const TripHolderValues& holder, BOOL& show, CString& message)
      : m_holder(holder), m_show(show), m_message(message) {}

  void Report(const wchar_t* text, const wchar_t* box) {
    m_message = text;
    if (!m_show) return;
    CString shown;
    shown.Format(box, m_holder.Designation.GetString(), m_holder.Mark.GetString(), text);
    if (AfxMessageBox(shown, MB_YESNO) == IDYES) m_show = FALSE;
  }
  // An unset value is reported, then replaced.
  void Default(double& value, double replacement, const wchar_t* text, const wchar_t* box) {
    if (IsSet(value)) return;
    Report(text, box);
    value = replacement;
  }

 private:
  const TripHolderValues& m_holder;
  BOOL& m_show;
  CString& m_message;
};

// The tolerances of an instantaneous release ("основного" or "резервного") and its pickup band.
void InstantBand(TripMessages& report, const wchar_t* which, BOOL bTimeTol, BOOL bCurrentTol, double pickup,
                 double& dLow, double& dUpp, double& tLow, double& tUpp, double& low, double& upp) {
  CString text;
  const auto missing = [&](const wchar_t* edge, const wchar_t* what) {
    text.Format(L"Не задано %s значение погрешности %s срабатывания %s мгновенного расцепителя", edge, what, which);
    return text.GetString();
  };
  report.Default(dLow, 0.2, missing(L"нижнее", L"тока"), kBoxFifth);
  report.Default(dUpp, 0.2, missing(L"верхнее", L"тока"), kBoxFifth);
  report.Default(tLow, 0.0, missing(L"нижнее", L"времени"), kBoxZero);
  report.Default(tUpp, 0.0, missing(L"верхнее", L"времени"), kBoxZero);
  if (!bCurrentTol) dLow = dUpp = 0.0;
  if (!bTimeTol) tLow = tUpp = 0.0;
  low = pickup * (1.0 - dLow);
  upp = pickup * (1.0 + dUpp);
}

bool IsKind(const CString& kind) { return kind != L"Нет"; }

// The abscissa of the reduced current by the base the curve names; false for a base it does not know.
bool Abscissa(const wchar_t* base, double reduced, double ibn, double i0, double i1, double i1r, double& x) {
  const CString b = base;
  if (b == L"Нет") x = reduced;
  else if (b == L"Ibn") x = reduced / ibn;
  else if (b == L"I0") x = reduced / i0;
  else if (b == L"I1") x = reduced / i1;
  else if (b == L"I1r") x = reduced / i1r;
  else return false;
  return true;
}

double Polynomial(const TccCurveRecord& r, double x) {
  double y = r.KI * std::pow(x, r.DI) + r.CI;
  if (r.CalcXCond == 10.0) y = std::log10(y);
  double t = 0.0;
  for (int k = 0; k <= 12; ++k) t += r.K[k] * std::pow(y, r.D[k]);
  return r.CalcTmCond == 10.0 ? std::pow(10.0, t) : t;
}

// A point table: the exact point, else the log-linear interpolation between the nearest points around x.
int PointTableTime(const TccCurveRecord& r, double x, double& time, CString& message) {
  for (int k = 0; k < TccCurveRecord::kPairCount; ++k)
    if (std::fabs(r.D[k] - x) < 1e-7) {
      time = r.K[k];
      return kTripLongTime;
    }
  int right = -1, left = -1;
  double bestRight = 1e6, bestLeft = 1e6;
  for (int k = 0; k < TccCurveRecord::kPairCount; ++k) {
    if (r.D[k] <= 0.0) continue;
    const double dist = std::fabs(r.D[k] - x);
    if (r.D[k] >= x && dist < bestRight) bestRight = dist, right = k;
    if (r.D[k] < x && dist < bestLeft) bestLeft = dist, left = k;
  }
  if (right < 0) {
    message = L"Невозможно определить правую границу";
    time = 0.0;
    return kTripTableError;
  }
  if (left < 0) {
    message = L"Невозможно определить левую границу";
    time = 0.0;
    return kTripNone;
  }
  if (r.K[left] <= 0.0 || r.K[right] <= 0.0) {
    // A time that is not positive has no logarithm: the table is wrong, not the current.
    message = L"Ошибка в таблице \"Время-токовые характеристики\": время точки кривой не больше нуля";
    return kTripTableError;
  }
  const double lt = std::log10(r.K[left]), rt = std::log10(r.K[right]);
  time = std::pow(10.0, lt + (rt - lt) * (x - r.D[left]) / (r.D[right] - r.D[left]));
  return kTripLongTime;
}

}  // namespace

BOOL IsTccFormulaKind(const CString& kind) {
  if (kind.Find(L"t_const") >= 0) return TRUE;
  for (const wchar_t* law : {L"РТ80", L"РТВ4", L"нормально инверсная", L"сильно инверсная", L"чрезвычайно инверсная",
                             L"длительно инверсная"})
    if (kind == law) return TRUE;
  return FALSE;
}

int GetTccCurveTime(const TccCurveRecord* chain, const CString& mark, double dIbn, double dI0, double dI1,
                    double dI1r, double dT1f, double dMediaT, int n, double dI, double& time, CString& message) {
  if (!chain) return kTripNoCurve;

  const TccCurveRecord* poles = nullptr;
  for (const TccCurveRecord* r = chain; r; r = r->next) {
    const int diff = r->PhaseCnt - n;
    if (diff < 0 || diff >= 10) continue;
    if (!poles || diff < poles->PhaseCnt - n) poles = r;
  }
  if (!poles) {
    CString middle;
    if (IsSet(dT1f))
      middle.Format(L" и(или) временной уставки регулируемого расцепителя \"%s\"", FormatDouble(dT1f, 2).GetString());
    message.Format(
        L"Ошибка в таблице \"Время-токовые характеристики\". \nДля марки \"%s\", номинального тока расцепителя "
        L"\"I1=%sA\" %sколичество фаз коммутатора n=%d, по которым протекает сверхток, не может быть больше "
        L"заданного в таблице",
        mark.GetString(), FormatDouble(dI1, 2).GetString(), middle.GetString(), n);
    ncedAlert(message);
    return kTripTableError;
  }
  const short poleCount = poles->PhaseCnt;

  double temperature = 0.0;
  double best = 1000.0;
  for (const TccCurveRecord* r = chain; r; r = r->next) {
    if (r->PhaseCnt != poleCount) continue;
    const double diff = std::fabs(r->MediaT - dMediaT);
    if (diff < best) {
      temperature = r->MediaT;
      best = std::trunc(diff);
    }
  }
  const auto chosen = [&](const TccCurveRecord* r) { return r->PhaseCnt == poleCount && r->MediaT == temperature; };

  const double base = IsSet(dI1r) ? dI1r : IsSet(dI1) ? dI1 : dIbn;
  const double k = (1.0 + 0.005 * (temperature - dMediaT)) * (1.0 + 0.1 * (poleCount - n));
  double x = 0.0;
  if (!Abscissa(chain->XFrom, dI / k, dIbn, dI0, dI1, dI1r, x)) {
    message.Format(L"Ошибка в таблице \"Время-токовые характеристики\": неизвестная база абсциссы \"%s\"",
                   chain->XFrom);
    return kTripTableError;
  }

  bool above = true, below = true;
  for (const TccCurveRecord* r = chain; r; r = r->next) {
    if (!chosen(r)) continue;
    above = above && x > r->XUpLimit;
    below = below && x < r->XLowLimit;
  }
  int code = kTripLongTime;
  if (above) {
    message.Format(L"Для %s контролируемый ток находится выше области определения время-токовой кривой",
                   mark.GetString());
    code = kTripShortTime;
    double running = 1e16;
    for (const TccCurveRecord* r = chain; r; r = r->next)
      if (std::fabs(r->XUpLimit - dI / (base * k)) < running) {
        running = std::fabs(r->XUpLimit - x);
        x = r->XUpLimit;
      }
  } else if (below) {
    message = L"Контролируемый ток находится ниже области определения время-токовой кривой";
    return kTripNone;
  }

  for (const TccCurveRecord* r = chain; r; r = r->next) {
    if (!chosen(r) || x < r->XLowLimit || x > r->XUpLimit) continue;
    if (r->CalcTmCond == 1.0 || r->CalcTmCond == 10.0) {
      time = Polynomial(*r, x);
      return code;
    }
    if (r->CalcTmCond == 0.0) {
      const int table = PointTableTime(*r, x, time, message);
      return table == kTripLongTime ? code : table;
    }
  }
  return code;
}

int CalcTripTime(CFullTripCatalogData& t, const TccCurveRecord* chain, const TripHolderValues& holder, int n,
                 const CString& timeBand, const CString& currentBand, BOOL bTimeTol, BOOL bCurrentTol, double dI,
                 BOOL& bShowMessages, double& time, CString& message) {
  TripMessages report(holder, bShowMessages, message);
  const bool lowerTime = timeBand == kBandLower, upperTime = timeBand == kBandUpper;
  const bool lowerCurrent = currentBand == kBandLower, upperCurrent = currentBand == kBandUpper;

  if (!bCurrentTol) t.KbLTDLow = t.KbLTDUpp = 1.0;
  const double b1 = IsSet(t.I1rVal) ? t.I1rVal : IsSet(t.I1Val) ? t.I1Val : t.IbnVal;
  const double ltdLow = b1 * t.KbLTDLow, ltdUpp = b1 * t.KbLTDUpp;
  const bool ltdOn = IsKind(t.LTDBreaker) && holder.LTDOn;
  if (t.LTDBreaker == L"Электронный") {
    report.Default(t.DT1LowVal, 0.0, L"Не задано нижнее значение погрешности времени срабатывания в зоне LTD",
                   kBoxZeroSpaced);
    report.Default(t.DT1UppVal, 0.0, L"Не задано верхнее значение погрешности времени срабатывания в зоне LTD",
                   kBoxZero);
  }
  if (!bTimeTol) t.DT1LowVal = t.DT1UppVal = 0.0;

  const bool stdOn = IsKind(t.STDBreaker) && holder.STDOn;
  double stdLow = 0.0, stdUpp = 0.0, stdTimeLow = 0.0, stdTimeUpp = 0.0;
  if (stdOn) {
    report.Default(t.DI2Low, 0.2, L"Не задано нижнее значение погрешности тока срабатывания в зоне STD", kBoxFifth);
    report.Default(t.DI2Upp, 0.2, L"Не задано верхнее значение погрешности тока срабатывания в зоне STD", kBoxFifth);
    if (!bCurrentTol) t.DI2Low = t.DI2Upp = 0.0;
    stdLow = t.I2Val * (1.0 - t.DI2Low);
    stdUpp = t.I2Val * (1.0 + t.DI2Upp);
    if (holder.STDI2tOn) {
      report.Default(t.DT2OnLowVal, 0.0,
                     L"Не задано нижнее значение погрешности времени срабатывания в зоне STD при зависимой характеристике",
                     kBoxZero);
      report.Default(t.DT2OnUppVal, 0.0,
                     L"Не задано верхнее значение погрешности времени срабатывания в зоне STD при зависимой характеристике",
                     kBoxZero);
    } else {
      report.Default(t.DT2OffLowVal, 0.0,
                     L"Не задано нижнее значение погрешности времени срабатывания в зоне STD при независимой "
                     L"характеристике",
                     kBoxZero);
      report.Default(t.DT2OffUppVal, 0.0,
                     L"Не задано верхнее значение погрешности времени срабатывания в зоне STD при независимой "
                     L"характеристике",
                     kBoxZero);
    }
    if (!bTimeTol) t.DT2OnLowVal = t.DT2OnUppVal = t.DT2OffLowVal = t.DT2OffUppVal = 0.0;
    stdTimeLow = t.T2fOffVal - Deviation(t.DT2OffLowVal, t.T2fOffVal);
    stdTimeUpp = t.T2fOffVal + Deviation(t.DT2OffUppVal, t.T2fOffVal);
  }

  const bool mainOn = holder.INSTMainOn && IsKind(t.INSTMainBreaker);
  const bool rezOn = holder.INSTRezOn && IsKind(t.INSTRezBreaker);
  double mainLow = 0.0, mainUpp = 0.0, rezLow = 0.0, rezUpp = 0.0;
  if (IsKind(t.INSTMainBreaker))
    InstantBand(report, L"основного", bTimeTol, bCurrentTol, t.I3MainVal, t.DI3MainLow, t.DI3MainUpp, t.DT3MainLowVal,
                t.DT3MainUppVal, mainLow, mainUpp);
  if (IsKind(t.INSTRezBreaker))
    InstantBand(report, L"резервного", bTimeTol, bCurrentTol, t.I3RezVal, t.DI3RezLow, t.DI3RezUpp, t.DT3RezLowVal,
                t.DT3RezUppVal, rezLow, rezUpp);

  // Which zone picks up at this current, for the asked edge of the pickup bands.
  const auto reaches = [&](double low, double upp) {
    return (lowerCurrent && dI >= low) || (upperCurrent && dI >= upp);
  };
  // An instantaneous release holds at the lower edge of its band itself: a B breaker does not trip at
  // once at exactly 3 In.
  const auto instantReaches = [&](double low, double upp) {
    return (lowerCurrent && dI > low) || (upperCurrent && dI >= upp);
  };
  const bool mainUp = mainOn && instantReaches(mainLow, mainUpp);
  const bool rezUp = rezOn && instantReaches(rezLow, rezUpp);
  const bool stdUp = stdOn && !mainUp && !rezUp && reaches(stdLow, stdUpp);
  const bool ltdUp = ltdOn && !mainUp && !rezUp && !stdUp &&
                     ((lowerCurrent && dI > ltdLow) || (upperCurrent && dI >= ltdUpp));

  int code = kTripNone;
  if (mainUp) {
    if (lowerTime) time = t.T3MainVal - Deviation(t.DT3MainLowVal, t.T3MainVal);
    if (upperTime) time = t.T3MainVal + Deviation(t.DT3MainUppVal, t.T3MainVal);
    return kTripInstant;
  }
  if (stdUp) {
    if (!holder.STDI2tOn) {
      if (lowerTime) time = stdTimeLow;
      if (upperTime) time = stdTimeUpp;
      return kTripShortTime;
    }
    double ramp = time;
    if (t.STDName == L"(1.5I)2t_const") ramp = std::pow(1.5 * t.I2fVal, 2) * t.T2fOnVal / (dI * dI);
    else if (t.STDName == L"I2t_const") ramp = t.I2fVal * t.I2fVal * t.T2fOnVal / (dI * dI);
    if (lowerTime) {
      const double x = t.DT2OnLowVal;
      const double d = x > 100.0 ? x - 100.0 : ramp * x, floor = x > 100.0 ? x - 100.0 : t.T2fOnVal * x;
      time = std::max(ramp - d, t.T2fOnVal - floor);
    }
    if (upperTime) {
      const double x = t.DT2OnUppVal;
      const double d = x > 100.0 ? x - 100.0 : ramp * x, floor = x > 100.0 ? x - 100.0 : t.T2fOnVal * x;
      time = std::max(ramp + d, t.T2fOnVal + floor);
    }
    return kTripShortTime;
  }
  if (!ltdUp) return code;

  double ltdTime = time;
  bool computed = true;
  if (!IsTccFormulaKind(t.LTDName)) {
    if (!chain) {
      CString missing;
      missing.Format(L"В таблице \"Время-токовые характеристики\" нет кривой \"%s\"", t.LTDName.GetString());
      report.Report(missing, kBoxNoDefault);
      return kTripNoCurve;
    }
    code = GetTccCurveTime(chain, holder.Mark, t.IbnVal, t.I0Val, t.I1Val, t.I1rVal, t.T1fVal, holder.MediaT, n, dI,
                           ltdTime, message);
  } else if (!IsSet(t.I1fVal) || !IsSet(t.T1fVal)) {
    report.Report(L"Не задано время T1f или ток I1f, определяющие времена срабатывания в зоне LTD", kBoxNoDefault);
    return kTripNone;
  } else {
    code = kTripLongTime;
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
      if (!lowerTime && !upperTime) return code;
      const double p = t.I1Val * (upperTime ? t.KbLTDUpp : t.KbLTDLow);
      if (std::fabs(dI - p) < 0.001) return kTripUndetermined;
      ltdTime = 1.0 / (20.0 * std::pow((dI / p - 1.0) / 6.0, 1.8)) + t.T1fVal;
    } else if (kind == L"нормально инверсная") inverse(0.14, std::pow(m, 0.02) - 1.0);
    else if (kind == L"сильно инверсная") inverse(13.5, m - 1.0);
    else if (kind == L"чрезвычайно инверсная") inverse(80.0, m * m - 1.0);
    else if (kind == L"длительно инверсная") inverse(120.0, m - 1.0);
    else computed = false;  // another constant-I^n*t law gives no time
    if (code == kTripUndetermined || !computed) return code;
  }
  if (code <= 0 && code != kTripUndetermined) {
    time = ltdTime;
    return code;
  }
  const bool middle = chain && CString(chain->CLevel) == L"средняя";
  if (IsTccFormulaKind(t.LTDName) || middle) {
    // A release that is not electronic keeps unset tolerances; they add nothing here.
    if (upperTime && IsSet(t.DT1UppVal)) ltdTime += Deviation(t.DT1UppVal, ltdTime);
    if (lowerTime && IsSet(t.DT1LowVal)) ltdTime -= Deviation(t.DT1LowVal, ltdTime);
  }
  time = ltdTime;
  return code;
}

TripHolderValues HolderValuesOf(const CCommutElemData& data, const ads_name elem) {
  TripHolderValues v;
  GetElemString(elem, L"KVE_DRAW", 2, v.Designation);
  v.Mark = data.Mark;
  v.LTDOn = data.LTDOn;
  v.STDOn = data.STDOn;
  v.STDI2tOn = data.STDI2tOn;
  v.INSTMainOn = data.INSTMainOn;
  v.INSTRezOn = data.INSTRezOn;
  v.TMS = data.LTDTimeK;
  v.MediaT = data.m_dMediaT;
  return v;
}

int CalcElemCommutTripTime(const ads_name elem, const TccCurveRecord* chain, int n, const CString& timeBand,
                           const CString& currentBand, BOOL bTimeTolerances, BOOL bCurrentTolerances, double dI,
                           BOOL bShowMessages, double& time, CString& message) {
  CCommutElemData data;
  data.ReadElemData(elem, elem);
  CFullTripCatalogData trip(static_cast<const CFullTripCatalogData&>(data));
  return CalcTripTime(trip, chain, HolderValuesOf(data, elem), n, timeBand, currentBand, bTimeTolerances,
                      bCurrentTolerances, dI, bShowMessages, time, message);
}

int GetCommutTripTime(const ads_name elem, int n, const CString& timeBand, const CString& currentBand, double dI,
                      BOOL bShowMessages, double& time, CString& message) {
  CCommutElemData data;
  data.ReadElemData(elem, elem);
  CDatabaseEx db;
  if (!OpenElemDatabase(elem, &db)) return kTripNone;
  TccCurveRecord* chain = nullptr;
  if (!IsTccFormulaKind(data.LTDName)) {
    CString lookupMessage;
    chain = GetCommutTccCurve(&db, data.LTDName, data.Mark, data.IbnVal, data.T1fVal, timeBand, data.ContactHeatState,
                              lookupMessage);
  }
  CFullTripCatalogData trip(static_cast<const CFullTripCatalogData&>(data));
  const int code = CalcTripTime(trip, chain, HolderValuesOf(data, elem), n, timeBand, currentBand, TRUE, TRUE, dI,
                                bShowMessages, time, message);
  FreePtrList(chain);
  CloseDatabase(&db);
  return code;
}
