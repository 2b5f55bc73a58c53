/*
 * Places the three points of a chart frame, keeps their numbers in records on those points, and
 * draws the grid from them. Placing a part erases the earlier one of its kind first, so that the
 * lookup that takes the first element finds the new one. The edit functions change only the
 * records of an existing point and do not redraw the grid. InsertCommutCurveNet reads everything
 * back from the drawing, so nothing is remembered here between commands.
 */
#include "calculations/protection/charts/ChartFrameCommands.h"

#include <numbers>
#include <vector>

#include "calculations/protection/charts/ChartFrame.h"
#include "calculations/protection/charts/ChartFrameDialogs.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/SimpleEntities.h"
#include "drawingdata/Texts.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcEdEditor.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// The meaning of the codes in this record depends on the part. On the origin 39 and 40 are the
// start current and the start time; on an axis point they are the end value and the step, with the
// listed values in 1 and the scale in 60.
const wchar_t* const kConstruction = L"KVE_CONSTRUCTION";

// A number from the command line; an answer without a number gives 0, which the dialog shown next corrects.
double AskReal(const wchar_t* prompt) {
  double value = 0;
  if (ncedGetReal(prompt, &value) != RTNORM) value = 0;
  return value;
}

// Draws a POINT of colour 1 at p and gives it the frame part's records; false (with the message) when no
// point was given.
bool PlacePart(const NcGePoint3d* base, const wchar_t* prompt, const wchar_t* part, ads_name ent) {
  NcGePoint3d p;
  if (GetPointInputFrom(base, prompt, 0, p) != RTNORM) {
    AfxMessageBox(L"Неверное задание точки");
    return false;
  }
  // ncdbEntLast names the entity drawn last, so nothing else may be drawn between DrawPoint and
  // this call.
  if (!DrawPoint(p, 1) || ncdbEntLast(ent) != RTNORM) return false;
  // The part's text goes into codes 2 and 4 alike, and the erasing by code 4 relies on it. The
  // last argument asks for the KVE_CONSTRUCTION record that the callers then fill.
  WriteChartElemRecs(ent, kChartElem, part, part, part, true);
  return true;
}

// The old axis point is erased before the new one is picked, so a cancelled pick leaves the chart
// without it. The origin lookup may itself ask the user to place an origin; without one the point
// is picked with no base.
void InsertAxisPoint(const wchar_t* part, const wchar_t* prompt, const wchar_t* maxPrompt, CAxisPropDialog& dlg) {
  CTemporaryResourceOverride resources;
  EraseChartElems(4, part);
  ads_name origin;
  NcGePoint3d base;
  const bool hasBase = FindCommutCurveStartPoint(origin);
  if (hasBase) GetPointEntPosition(origin, base);
  ads_name ent;
  if (!PlacePart(hasBase ? &base : nullptr, prompt, part, ent)) return;
  dlg.m_dMax = AskReal(maxPrompt);
  dlg.m_dStep = 0.0;
  dlg.m_nScale = 0;
  dlg.m_strValues.Empty();
  // Saved before the dialog opens, so that Cancel still leaves a point with the typed end value,
  // step 0 and a logarithmic scale.
  dlg.WriteElemData(ent);
  if (dlg.DoModal() == IDOK) dlg.WriteElemData(ent);
}

void RedactAxis(const ads_name ent, CAxisPropDialog& dlg) {
  CTemporaryResourceOverride resources;
  dlg.ReadElemData(ent);
  if (dlg.DoModal() == IDOK) dlg.WriteElemData(ent);
}

// The text is anchored at its right end, in the middle of its height. Time labels therefore end at
// the time axis from the left, and current labels, turned by 90 degrees, hang below the current
// axis.
void DrawGridLabel(const CString& text, const NcGePoint3d& at, double height, double rotation, const wchar_t* purpose) {
  DrawText(text, at, height, 0.8, rotation, 1, NcDb::kTextVertMid, NcDb::kTextRight, L"KvTxtStyle05");
  ads_name label;
  if (ncdbEntLast(label) == RTNORM)
    WriteChartElemRecs(label, purpose, kChartGridLabel, kChartGridLabel, kChartGridLabel, false);
}

void DrawGridLine(const NcGePoint3d& from, const NcGePoint3d& to) {
  ads_name line;
  if (DrawLine(from, to, 1) && ncdbEntLast(line) == RTNORM)
    WriteChartElemRecs(line, kChartElem, kChartGridLine, kChartGridLine, kChartGridLine, false);
}

// The first failed check of the frame values, or empty.
CString CheckFrame(const CommutCurveFrame& f) {
  // Any scale other than 1 counts as logarithmic, and only such an axis needs a start above zero:
  // a linear time axis may begin at 0, a logarithmic one at 0.001 or more.
  if (f.yScale != 1 && f.t0 < 0.001) return L"Начальное время менее 0.001сек";
  if (f.xScale != 1 && f.i0 < 0.01) return L"Начальный ток менее 0.01А";
  if (f.t0 >= f.tmax) return L"Конечное время меньше или равно начальному";
  if (f.i0 >= f.imax) return L"Конечный ток меньше или равен начальному";
  // A step matters only on a linear axis without listed values. Only exactly 0 is caught here; a
  // series that would not end is refused by the grid value functions.
  if (f.yScale == 1 && f.yStep == 0 && f.yText.IsEmpty()) return L"Шаг по оси Y равен 0";
  if (f.xScale == 1 && f.xStep == 0 && f.xText.IsEmpty()) return L"Шаг по оси Х равен 0";
  return CString();
}

}  // namespace

void InsertCommutCurveStartPoint() {
  CTemporaryResourceOverride resources;
  EraseChartElems(4, kChartOrigin);
  ads_name ent;
  if (!PlacePart(nullptr, L"\nТОЧКА НАЧАЛА КООРДИНАТ-->", kChartOrigin, ent)) return;
  COriginPropDialog dlg;
  dlg.m_dMinCurrent = AskReal(L"\nНАЧАЛЬНЫЙ ТОК-->");
  dlg.m_dMinTime = AskReal(L"\nНАЧАЛЬНОЕ ВРЕМЯ-->");
  // Stored before the dialog, so that Cancel keeps the numbers typed on the command line.
  ModRealInExtDic(ent, kConstruction, 39, dlg.m_dMinCurrent);
  ModRealInExtDic(ent, kConstruction, 40, dlg.m_dMinTime);
  if (dlg.DoModal() != IDOK) return;
  ModRealInExtDic(ent, kConstruction, 39, dlg.m_dMinCurrent);
  ModRealInExtDic(ent, kConstruction, 40, dlg.m_dMinTime);
}

void InsertCommutCurveXPoint() {
  CCAxisPropDialog dlg;
  InsertAxisPoint(kChartCurrentAxis, L"\nТОЧКА ОСИ ТОКА-->", L"\nКОНЕЧНЫЙ ТОК-->", dlg);
}

void InsertCommutCurveYPoint() {
  CTAxisPropDialog dlg;
  InsertAxisPoint(kChartTimeAxis, L"\nТОЧКА ОСИ ВРЕМЕНИ-->", L"\nКОНЕЧНОЕ ВРЕМЯ-->", dlg);
}

void RedactCommutCurveStartPoint(const ads_name ent) {
  CTemporaryResourceOverride resources;
  COriginPropDialog dlg;
  GetRealFromExtDic(ent, kConstruction, 39, dlg.m_dMinCurrent);
  GetRealFromExtDic(ent, kConstruction, 40, dlg.m_dMinTime);
  if (dlg.DoModal() != IDOK) return;
  ModRealInExtDic(ent, kConstruction, 39, dlg.m_dMinCurrent);
  ModRealInExtDic(ent, kConstruction, 40, dlg.m_dMinTime);
}

void RedactCommutCurveXAxis(const ads_name ent) {
  CCAxisPropDialog dlg;
  RedactAxis(ent, dlg);
}

void RedactCommutCurveYAxis(const ads_name ent) {
  CTAxisPropDialog dlg;
  RedactAxis(ent, dlg);
}

void DelCommutCurveNet() {
  EraseChartElems(2, kChartGridLine);
  EraseChartElems(2, kChartGridLabel);
}

// The old grid goes first, so a frame that fails a check ends up with no grid. The checks run in a
// chain through the error text: the first message stops the later steps and is the only one shown.
void InsertCommutCurveNet() {
  DelCommutCurveNet();
  CommutCurveFrame f;
  if (!ReadCommutCurveFrame(f, true)) return;
  CString error = CheckFrame(f);
  std::vector<double> currents, times;
  if (error.IsEmpty()) CommutGridCurrents(f.xText, f.i0, f.imax, f.xStep, f.xScale, currents, error);
  if (error.IsEmpty()) CommutGridTimes(f.yText, f.t0, f.tmax, f.yStep, f.yScale, times, error);
  if (!error.IsEmpty()) {
    AfxMessageBox(error);
    return;
  }
  // Labels are a sixtieth of the time axis in height: an axis 120 units long gives text 2 units
  // high.
  const double height = (f.yPoint.y - f.origin.y) / 60;
  // The far ends of the lines come from the end values through the same mapping as the lines
  // themselves, so the grid closes at the end time and the end current.
  const double top = f.YOfTime(f.tmax, false), right = f.XOfCurrent(f.imax);
  // A listed value that a logarithmic axis cannot show is left out rather than drawn at an infinite place.
  for (double current : currents) {
    if (f.xScale != 1 && !(current > 0)) continue;
    const double x = f.XOfCurrent(current);
    DrawGridLine({x, f.origin.y, 0}, {x, top, 0});
    DrawGridLabel(CommutGridCurrentLabel(current), {x, f.origin.y, 0}, height, std::numbers::pi / 2, kChartElem);
  }
  for (double time : times) {
    if (f.yScale != 1 && !(time > 0)) continue;
    const double y = f.YOfTime(time, false);
    DrawGridLine({f.origin.x, y, 0}, {right, y, 0});
    // Time labels carry another purpose text than current labels, but the same group text, by
    // which DelCommutCurveNet finds both.
    DrawGridLabel(CommutGridTimeLabel(time), {f.origin.x, y, 0}, height, 0, kChartPropertyElem);
  }
}
