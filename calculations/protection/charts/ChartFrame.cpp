/*
 * Ties a current-time chart to the drawing through three point elements: the origin, the end of
 * the current axis and the end of the time axis. ReadCommutCurveFrame finds or places them and
 * loads their positions, limits and scales into a frame; CheckCurveFrame should pass before the
 * frame's conversions are used, as they divide by the axis spans. The grid functions work on plain
 * numbers, turning limits and steps into line values and labels.
 */
#include "calculations/protection/charts/ChartFrame.h"

#include <cmath>
#include <cwchar>

#include "calculations/protection/charts/ChartFrameCommands.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/SimpleEntities.h"
#include "drawingdata/TextSplitting.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/win/Crt.h"
#include "platform/win/WinUser.h"

// The code matches the KVE_WHAT field that WriteChartElemRecs fills: 2 selects by group, and other
// values select by kind. The caller frees the returned list.
resbuf* GetChartElems(int code, const wchar_t* text) {
  ElemFilterTexts filter;
  (code == 2 ? filter.group : filter.kind) = text;
  return GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, filter, false);
}

void EraseChartElems(int code, const wchar_t* text) {
  resbuf* list = GetChartElems(code, text);
  for (const resbuf* rb = list; rb; rb = rb->rbnext) EraseEnt(rb->resval.rlname);
  FreeRb(list);
}

// The records are created before their fields are written. A null cls leaves field 6 untouched,
// and construction adds the record from which the frame's limits, steps and scales are read.
void WriteChartElemRecs(const ads_name ent, const wchar_t* purpose, const wchar_t* group, const wchar_t* kind,
                        const wchar_t* cls, bool construction) {
  CreateDefaultElemRec(ent, L"KVE_WHAT");
  if (construction) CreateDefaultElemRec(ent, L"KVE_CONSTRUCTION");
  ModStringInExtDic(ent, L"KVE_WHAT", 1, purpose);
  ModStringInExtDic(ent, L"KVE_WHAT", 2, group);
  ModStringInExtDic(ent, L"KVE_WHAT", 4, kind);
  if (cls) ModStringInExtDic(ent, L"KVE_WHAT", 6, cls);
}

namespace {

// Takes the first match when there are several. The result is false when the user declines or when
// nothing is found after placing; ent is written only on success.
bool FindPart(ads_name ent, const wchar_t* part, const wchar_t* question, void (*place)()) {
  resbuf* list = GetChartElems(2, part);
  if (!list) {
    if (AfxMessageBox(question, MB_YESNO) != IDYES) return false;
    place();
    list = GetChartElems(4, part);
  }
  if (!list) return false;
  ent[0] = list->resval.rlname[0];
  ent[1] = list->resval.rlname[1];
  FreeRb(list);
  return true;
}

double Real(const ads_name ent, int code) {
  double value = 0;
  GetRealFromExtDic(ent, L"KVE_CONSTRUCTION", code, value);
  return value;
}

// The first step of an automatic logarithmic series: a tenth of the smallest bound (descending) that the
// start value does not exceed; above the largest bound, the power of ten below the start value.
double FirstLogStep(double start, const double* bounds, int count) {
  // Subtracting 1e-9 keeps an exact power from being rounded up: 10000 gives 1000, the power below
  // it, even if its logarithm comes out a hair above 4.
  double step = std::pow(10.0, std::ceil(std::log10(start) - 1e-9) - 1);
  // There is no early exit, so the last match wins; that is the smallest fitting bound only
  // because the bounds descend. A start of 30 matches everything down to 100 and gets a step of
  // 10.
  for (int k = 0; k < count; ++k)
    if (start <= bounds[k]) step = bounds[k] / 10;
  return step;
}

// The explicit values: the number at the start of every comma-separated piece (0 when there is none).
std::vector<double> ListValues(const CString& text) {
  std::vector<double> values;
  resbuf* pieces = SplitString(text, L',');
  for (const resbuf* rb = pieces; rb; rb = rb->rbnext) {
    const wchar_t* s = rb->resval.rstring ? rb->resval.rstring : L"";
    values.push_back(_wtof(s));
  }
  FreeRb(pieces);
  return values;
}

// Adds the step repeatedly and, on a logarithmic axis, widens it at each listed power. From 30
// with step 10 the lines are 30, 40 and so on to 100, then 200, 300. A start that is itself a
// listed power switches at once: 100 is followed by 200, not 110.
bool Series(double start, double end, double tolerance, double step, bool log, const double* powers, int powerCount,
            std::vector<double>& values, CString& error, const wchar_t* axis) {
  // Written as a negated comparison so that a NaN step is refused too. An infinite end would leave
  // the loop without a limit of its own.
  if (!(step > 0) || !std::isfinite(step) || !std::isfinite(end)) {
    error.Format(L"Шаг по оси %s меньше или равен 0", axis);
    return false;
  }
  // The tolerance lets the line at the end value in when repeated addition has overshot it
  // slightly.
  for (double v = start; v < end + tolerance; v += step) {
    // Stops at the line limit, or when the step is too small to change v and the loop would stand
    // still. Clearing the values keeps a partial grid from being drawn.
    if (static_cast<int>(values.size()) >= kMaxGridLines || v + step == v) {
      error.Format(L"Сетка по оси %s содержит более %d линий", axis, kMaxGridLines);
      values.clear();
      return false;
    }
    values.push_back(v);
    if (!log) continue;
    for (int k = 0; k < powerCount; ++k)
      if (std::fabs(v - powers[k]) < 1e-6) step = powers[k];
  }
  return true;
}

}  // namespace

bool FindCommutCurveStartPoint(ads_name ent) {
  return FindPart(ent, kChartOrigin, L"Нет точки начала координат. Установить?", InsertCommutCurveStartPoint);
}

bool FindCommutCurveXPoint(ads_name ent) {
  return FindPart(ent, kChartCurrentAxis, L"Нет точки оси тока. Установить?", InsertCommutCurveXPoint);
}

bool FindCommutCurveYPoint(ads_name ent) {
  return FindPart(ent, kChartTimeAxis, L"Нет точки оси времени. Установить?", InsertCommutCurveYPoint);
}

// Drawing units per unit of current on a linear axis (scale 1), otherwise per decade. With the
// origin at 0, the axis point at 300 and limits of 10 and 10000, the factor is 300 / 3 = 100.
double CommutCurveFrame::CurrentFactor() const {
  if (xScale == 1) return (xPoint.x - origin.x) / (imax - i0);
  return (xPoint.x - origin.x) / (std::log10(imax) - std::log10(i0));
}

// forceLog asks for units per decade even when the axis is marked linear.
double CommutCurveFrame::TimeFactor(bool forceLog) const {
  if (yScale == 1 && !forceLog) return (yPoint.y - origin.y) / (tmax - t0);
  return (yPoint.y - origin.y) / (std::log10(tmax) - std::log10(t0));
}

// With 100 units per decade and i0 = 10, a current of 1000 lies 200 units right of the origin.
double CommutCurveFrame::XOfCurrent(double current) const {
  const double k = CurrentFactor();
  if (xScale == 1) return origin.x + k * (current - i0);
  return origin.x + k * (std::log10(current) - std::log10(i0));
}

double CommutCurveFrame::YOfTime(double time, bool forceLog) const {
  const double k = TimeFactor(forceLog);
  if (yScale == 1 && !forceLog) return origin.y + k * (time - t0);
  return origin.y + k * (std::log10(time) - std::log10(t0));
}

// Solves XOfCurrent for the current: with the same figures, x = 200 gives 10^((200 + 100) / 100) =
// 1000.
double CommutCurveFrame::CurrentAtX(double x) const {
  const double k = CurrentFactor();
  if (xScale == 1) return (x - origin.x + k * i0) / k;
  return std::pow(10.0, (x - origin.x + k * std::log10(i0)) / k);
}

// Uses the logarithmic factor whatever yScale is, so it is the inverse of YOfTime with forceLog
// set.
double CommutCurveFrame::TimeAtY(double y) const {
  const double k = TimeFactor(true);
  return std::pow(10.0, (y - origin.y + k * std::log10(t0)) / k);
}

// timeFirst only changes the order in which the axis points are looked up, and so the order of the
// questions. All three are found before f is touched, so an early return leaves it unchanged.
bool ReadCommutCurveFrame(CommutCurveFrame& f, bool timeFirst) {
  ads_name origin, xPoint, yPoint;
  if (!FindCommutCurveStartPoint(origin)) return false;
  if (timeFirst) {
    if (!FindCommutCurveYPoint(yPoint) || !FindCommutCurveXPoint(xPoint)) return false;
  } else if (!FindCommutCurveXPoint(xPoint) || !FindCommutCurveYPoint(yPoint)) {
    return false;
  }
  GetPointEntPosition(origin, f.origin);
  GetPointEntPosition(xPoint, f.xPoint);
  GetPointEntPosition(yPoint, f.yPoint);
  // The same codes mean different things by element: 39 and 40 are the minimum current and time on
  // the origin, but the maximum and the step on an axis point.
  f.i0 = Real(origin, 39);
  f.t0 = Real(origin, 40);
  f.imax = Real(xPoint, 39);
  f.xStep = Real(xPoint, 40);
  f.tmax = Real(yPoint, 39);
  f.yStep = Real(yPoint, 40);
  GetIntFromExtDic(xPoint, L"KVE_CONSTRUCTION", 60, f.xScale);
  GetIntFromExtDic(yPoint, L"KVE_CONSTRUCTION", 60, f.yScale);
  GetStringFromExtDic(xPoint, L"KVE_CONSTRUCTION", 1, f.xText);
  GetStringFromExtDic(yPoint, L"KVE_CONSTRUCTION", 1, f.yText);
  return true;
}

// Shows one message at most, for the first condition that applies. Zero minimums are refused
// because they have no logarithm; equal positions or limits would give a zero factor or a division
// by zero.
bool CheckCurveFrame(const CommutCurveFrame& f) {
  const wchar_t* error = nullptr;
  if (f.i0 == 0)
    error = L"Невозможно добавить кривую. Минимальный ток равен 0";
  else if (f.t0 == 0)
    error = L"Невозможно добавить кривую. Минимальное время равно 0";
  else if (f.xPoint.x == f.origin.x || f.yPoint.y == f.origin.y || f.imax == f.i0 || f.tmax == f.t0)
    error = L"Точки осей не задают масштаб: ось совпадает с началом координат";
  if (error) AfxMessageBox(error);
  return !error;
}

bool CommutGridCurrents(const CString& text, double i0, double imax, double step, int scale,
                        std::vector<double>& values, CString& error) {
  values.clear();
  // A list typed by the user replaces the series altogether: limits, step and scale are not
  // consulted.
  if (!text.IsEmpty()) {
    values = ListValues(text);
    return true;
  }
  static const double kPowers[] = {1000000, 100000, 10000, 1000, 100, 10, 1, 0.1};
  const bool log = scale != 1;
  // The step passed in counts only on a linear axis; here it is replaced by one derived from the
  // start value.
  if (log) step = FirstLogStep(i0, kPowers, 8);
  return Series(i0, imax, 0.001, step, log, kPowers, 8, values, error, L"Х");
}

bool CommutGridTimes(const CString& text, double t0, double tmax, double step, int scale, std::vector<double>& values,
                     CString& error) {
  values.clear();
  if (!text.IsEmpty()) {
    values = ListValues(text);
    return true;
  }
  static const double kPowers[] = {0.01, 0.1, 1, 10, 100, 1000};
  // The same powers in descending order, as FirstLogStep needs them. A t0 of 0.02 stops at bound
  // 0.1 and starts with step 0.01.
  static const double kBounds[] = {1000, 100, 10, 1, 0.1, 0.01};
  const bool log = scale != 1;
  if (log) step = FirstLogStep(t0, kBounds, 6);
  return Series(t0, tmax, 0.0001, step, log, kPowers, 6, values, error, L"Y");
}

// Smaller currents get more decimals: 150 prints as 150, 0.5 as 0.5 and 0.05 as 0.05. The two
// trailing spaces are part of the label.
CString CommutGridCurrentLabel(double current) {
  CString text;
  if (current >= 1)
    text.Format(L"%.f  ", current);
  else if (current >= 0.1)
    text.Format(L"%.1f  ", current);
  else
    text.Format(L"%.2f  ", current);
  return text;
}

// Has one band more than the current labels, so that times under 0.01 keep three decimals, as in
// 0.005.
CString CommutGridTimeLabel(double time) {
  CString text;
  if (time < 0.01)
    text.Format(L"%.3f  ", time);
  else if (time < 0.1)
    text.Format(L"%.2f  ", time);
  else if (time < 1)
    text.Format(L"%.1f  ", time);
  else
    text.Format(L"%.f  ", time);
  return text;
}
