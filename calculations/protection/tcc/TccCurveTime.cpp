#include "calculations/protection/tcc/TripTime.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "drawingdata/UnsetValue.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/NumberTexts.h"

namespace {

// The abscissa of the reduced current by the base the curve names; false for a base it does not know.
bool Abscissa(const wchar_t* base, double reduced, double ibn, double i0, double i1, double i1r, double& x) {
  const auto is = [base](const wchar_t* name) { return std::wcscmp(base, name) == 0; };
  if (is(L"Нет")) x = reduced;
  else if (is(L"Ibn")) x = reduced / ibn;
  else if (is(L"I0")) x = reduced / i0;
  else if (is(L"I1")) x = reduced / i1;
  else if (is(L"I1r")) x = reduced / i1r;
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
  // One pass: the first exact point answers at once; until then the nearest points around x are kept.
  int right = -1, left = -1;
  double bestRight = 1e6, bestLeft = 1e6;
  for (int k = 0; k < TccCurveRecord::kPairCount; ++k) {
    const double dist = std::fabs(r.D[k] - x);
    if (dist < 1e-7) {
      time = r.K[k];
      return kTripLongTime;
    }
    if (r.D[k] <= 0.0) continue;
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
