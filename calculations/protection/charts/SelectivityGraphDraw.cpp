// The chart's picture: the grid frame with a line at each decade (each step of a linear current axis),
// the device curves and labels in their colours and the characteristic-current lines.
#include <cmath>
#include <cwchar>

#include "calculations/protection/charts/ZT_SelectivityGraph.h"
#include "platform/nrx/NcGi.h"

namespace {

// No grid has more lines than this; a degenerate range draws the frame alone.
constexpr int kMaxGridLines = 200;

void Line(NcGiWorldGeometry& geo, double x1, double y1, double x2, double y2) {
  const NcGePoint3d p[2] = {{x1, y1, 0}, {x2, y2, 0}};
  geo.polyline(2, p);
}

void Curve(NcGiWorldGeometry& geo, const std::vector<NcGePoint2d>& points) {
  if (points.size() < 2) return;
  std::vector<NcGePoint3d> p;
  for (const NcGePoint2d& q : points) p.push_back({q.x, q.y, 0});
  geo.polyline(static_cast<unsigned>(p.size()), p.data());
}

void Text(NcGiWorldGeometry& geo, const NcGePoint3d& at, const wchar_t* text, double height) {
  if (!text[0] || at.x == kLabelNotPlaced) return;
  NcGiTextStyle style;
  style.setTextSize(height);
  geo.text(at, {0, 0, 1}, {1, 0, 0}, text, -1, false, style);
}

// The decades 10^k within [lo, hi] of a logarithmic axis, or nothing for a range that is not one.
std::vector<double> Decades(double lo, double hi) {
  std::vector<double> out;
  if (!(lo > 0) || !(hi > lo) || !std::isfinite(hi)) return out;
  for (double k = std::ceil(std::log10(lo) - 1e-9); k <= std::log10(hi) + 1e-9 && out.size() < kMaxGridLines; ++k)
    out.push_back(std::pow(10.0, k));
  return out;
}

}  // namespace

bool ZT_SelectivityGraph::worldDraw(NcGiWorldDraw* wd) {
  assertReadEnabled();
  switch (wd->regenType()) {
    case kNcGiStandardDisplay:
    case kNcGiHideOrShadeCommand:
    case kNcGiRenderCommand:
    case kNcGiSaveWorldDrawForProxy: break;
    default: return true;
  }
  const bool logX = XScaleKind != 1;
  if (!(TMin > 0) || !(TMax > TMin) || (logX && !(IMin > 0)) || !(IMax > IMin)) return true;
  NcGiSubEntityTraits& traits = wd->subEntityTraits();
  NcGiWorldGeometry& geo = wd->geometry();
  traits.setSelectionMarker(0);
  traits.setColor(256);
  const double x0 = XOf(IMin), x1 = XOf(IMax), y0 = YOf(TMin), y1 = YOf(TMax);
  Line(geo, x0, y0, x1, y0);
  Line(geo, x1, y0, x1, y1);
  Line(geo, x1, y1, x0, y1);
  Line(geo, x0, y1, x0, y0);
  std::vector<double> currents;
  if (logX) {
    currents = Decades(IMin, IMax);
  } else {
    const double step = std::pow(10.0, std::floor(std::log10(IMax - IMin)));
    for (double i = std::ceil(IMin / step) * step; i <= IMax && currents.size() < kMaxGridLines; i += step)
      currents.push_back(i);
  }
  const double h = TextHeight > 0 ? TextHeight : 2.5;
  wchar_t label[32];
  for (double i : currents) {
    Line(geo, XOf(i), y0, XOf(i), y1);
    std::swprintf(label, 32, L"%g", XDigitisation == 1 && BaseCurrent > 0 ? i / BaseCurrent : i);
    Text(geo, {XOf(i), y0 - 1.5 * h, 0}, label, h);
  }
  for (double t : Decades(TMin, TMax)) {
    Line(geo, x0, YOf(t), x1, YOf(t));
    std::swprintf(label, 32, L"%g", t);
    Text(geo, {x0 - 4 * h, YOf(t), 0}, label, h);
  }
  for (std::size_t k = 0; k < CharCurrents.size(); ++k) {
    const double i = CharCurrents[k];
    if (!(i >= IMin && i <= IMax)) continue;
    const double offset = k < CharOffsets.size() ? CharOffsets[k] : 0.0;
    Line(geo, XOf(i), Origin.y - offset, XOf(i), y1);
    std::wstring text = k < CharDesignations.size() ? CharDesignations[k] : L"";
    if (ShowCharNames && k < CharNames.size()) text = CharNames[k] + L" " + text;
    Text(geo, {XOf(i), y1 + 0.5 * h, 0}, text.c_str(), h);
  }
  for (const CommutCurveRec* r : CurveRecs) {
    traits.setColor(r->Color);
    Curve(geo, r->Lower);
    Curve(geo, r->Upper);
    Text(geo, r->LowerTextPoint, r->LowerText, h);
    if (r->LabelCount != 0) Text(geo, r->UpperTextPoint, r->UpperText, h);
  }
  traits.setColor(256);
  return true;
}
