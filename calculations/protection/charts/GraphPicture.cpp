#include "calculations/protection/charts/GraphPicture.h"

#include <cmath>

#include "platform/nrx/NcDbDatabase.h"
#include "shell/NumberTexts.h"

namespace {

// The largest power of ten not above v, but no less than smallest.
double DecadeStep(double v, double smallest) {
  double k = std::round(std::log10(smallest));
  while (k < 300 && std::pow(10.0, k + 1) <= v) ++k;
  return std::pow(10.0, k);
}

// A value that is one of the powers of ten within 1e-6: the step of the lines after it.
double PowerStep(double v, std::initializer_list<double> powers, double step) {
  for (double p : powers)
    if (std::fabs(v - p) < 1e-6) return p;
  return step;
}

bool Mappable(double v, bool logarithmic) { return std::isfinite(v) && (!logarithmic || v > 0); }

struct Builder {
  const ZT_SelectivityGraph& g;
  const NcGiTextStyle& style;
  double h;
  std::vector<GraphPart> parts;

  void line(GraphPart::Role role, std::int16_t color, double xa, double ya, double xb, double yb) {
    parts.push_back({GraphPart::kLine, role, color, {{xa, ya}, {xb, yb}}, 0, {}});
  }
  void text(GraphPart::Role role, std::int16_t color, double x, double y, const std::wstring& t) {
    if (t.empty() || !std::isfinite(x) || !std::isfinite(y)) return;
    parts.push_back({GraphPart::kText, role, color, {{x, y}}, 0, t});
  }
  double width(const std::wstring& t) const { return style.extents(t.c_str()).x; }
  double height(const std::wstring& t) const { return style.extents(t.c_str()).y; }

  // The multiple of the base current a current label shows, or the current when there is no base.
  double shownCurrent(double i) const {
    return g.XDigitisation == 1 && g.BaseCurrent > 0 ? i / g.BaseCurrent : i;
  }

  void currentGrid(double y0, double y1) {
    bool first = true;
    double lastRight = 0;
    for (double i : GraphCurrentLines(g)) {
      const double x = g.XOf(i);
      line(GraphPart::kGrid, 256, x, y0, x, y1);
      const std::wstring label = FormatDouble(shownCurrent(i), 2).GetString();
      // Measured as a text at (x, 0): a label shows when it starts at least h right of the last one shown.
      if (!first && x < lastRight + h) continue;
      first = false;
      lastRight = x + width(label);
      text(GraphPart::kAxisText, 256, x, y0 - h - 2 * h / 3, label);
      line(GraphPart::kGrid, 256, x, y0, x, y0 - h / 3);
    }
  }

  void timeGrid(double x0, double x1) {
    bool first = true;
    double lastTop = 0;
    for (double t : GraphTimeLines(g)) {
      const double y = g.YOf(t);
      line(GraphPart::kGrid, 256, x0, y, x1, y);
      const std::wstring label = FormatDouble(t, 3).GetString();
      if (!first && y < lastTop) continue;
      first = false;
      lastTop = y + height(label);
      text(GraphPart::kAxisText, 256, x0 - width(label) - 2 * h / 3, y, label);
      line(GraphPart::kGrid, 256, x0, y, x0 - h / 3, y);
    }
  }

  // The points of a curve strictly inside the grid's current range.
  static std::vector<NcGePoint2d> inside(const std::vector<NcGePoint2d>& points, double x0, double x1) {
    std::vector<NcGePoint2d> out;
    for (const NcGePoint2d& p : points)
      if (p.x > x0 && p.x < x1) out.push_back(p);
    return out;
  }

  static bool placed(const NcGePoint3d& p) { return p.x != kLabelNotPlaced || p.y != kLabelNotPlaced; }

  void curves(double x0, double x1) {
    for (const CommutCurveRec* r : g.CurveRecs) {
      if (r->Lower.empty()) continue;
      const std::vector<NcGePoint2d> lower = inside(r->Lower, x0, x1), upper = inside(r->Upper, x0, x1);
      for (const auto* curve : {&lower, &upper})
        if (!curve->empty()) parts.push_back({GraphPart::kPolyline, GraphPart::kCurve, r->Color, *curve, r->LineWidth, {}});
      const bool both = r->LabelCount == 1;
      if (both && placed(r->LowerTextPoint))
        text(GraphPart::kCurveText, r->Color, r->LowerTextPoint.x, r->LowerTextPoint.y, r->LowerText);
      if (placed(r->UpperTextPoint))
        text(GraphPart::kCurveText, r->Color, r->UpperTextPoint.x, r->UpperTextPoint.y, r->UpperText);
      const NcGePoint3d start = both ? r->LowerTextPoint : r->UpperTextPoint;
      const auto leader = [&](const NcGePoint3d& from, const std::vector<NcGePoint2d>& curve, const wchar_t* label) {
        if (curve.empty() || !label[0] || !placed(from)) return;
        const NcGePoint2d& to = r->LeaderAtEnd == 1 ? curve.back() : curve.front();
        line(GraphPart::kLeader, r->Color, from.x, from.y, to.x, to.y);
      };
      leader(start, lower, r->LowerText);
      leader(r->UpperTextPoint, upper, r->UpperText);
    }
  }

  void characteristicCurrents(double y1) {
    const double k = g.XDigitisation == 1 && g.BaseCurrent > 0 ? 1.0 / g.BaseCurrent : 1.0;
    for (std::size_t i = 0; i < g.CharCurrents.size(); ++i) {
      const double current = g.CharCurrents[i];
      if (!Mappable(current, g.XScaleKind != 1)) continue;
      const double x = g.XOf(current), y = g.Origin.y - (i < g.CharOffsets.size() ? g.CharOffsets[i] : 0.0);
      parts.push_back({GraphPart::kPolyline, GraphPart::kCharLine, 256, {{x, y}, {x, y1}}, g.CharLineWidth, {}});
      const std::wstring value = FormatDouble(current * k, 1).GetString();
      const std::wstring designation = i < g.CharDesignations.size() ? g.CharDesignations[i] : L"";
      std::wstring label = designation + L"=" + value + L"А";
      if (g.ShowCharNames == 1) label = (i < g.CharNames.size() ? g.CharNames[i] : L"") + L" " + label;
      text(GraphPart::kCharText, 256, x + h / 3 + g.CharLineWidth / 2, y, label);
    }
  }
};

}  // namespace

std::vector<double> GraphCurrentLines(const ZT_SelectivityGraph& g) {
  std::vector<double> out;
  const bool logarithmic = g.XScaleKind != 1;
  if (!Mappable(g.IMin, logarithmic) || !Mappable(g.IMax, logarithmic)) return out;
  // The decade of the minimum; 0.1 below 1 A (and for a linear axis from zero or below).
  double step = g.IMin < 1 ? 0.1 : DecadeStep(g.IMin, 1);
  for (double i = g.IMin; i < g.IMax + 0.001 && out.size() < kMaxGraphGridLines; i += step) {
    out.push_back(i);
    if (logarithmic) step = PowerStep(i, {100000, 10000, 1000, 100, 10, 1, 0.1}, step);
  }
  return out;
}

std::vector<double> GraphTimeLines(const ZT_SelectivityGraph& g) {
  std::vector<double> out;
  if (!Mappable(g.TMin, true) || !Mappable(g.TMax, true)) return out;
  double step = g.TMin < 0.001 ? 0.0001 : DecadeStep(g.TMin, 0.001);
  for (double t = g.TMin; t < g.TMax + 0.0001 && out.size() < kMaxGraphGridLines; t += step) {
    out.push_back(t);
    step = PowerStep(t, {0.0001, 0.001, 0.01, 0.1, 1, 10, 100, 1000}, step);
  }
  return out;
}

NcGiTextStyle GraphTextStyle(const ZT_SelectivityGraph& g) {
  NcGiTextStyle style;
  NcDbDatabase* db = g.database() ? g.database() : ncdbHostApplicationServices()->workingDatabase();
  if (db) fromNcDbTextStyle(style, db->textstyle());
  style.setTextSize(g.TextHeight);
  style.setXScale(g.TextWidthFactor);
  return style;
}

std::vector<GraphPart> MakeGraphPicture(const ZT_SelectivityGraph& g, const NcGiTextStyle& style) {
  Builder b{g, style, g.TextHeight, {}};
  if (!std::isfinite(g.XScale) || !std::isfinite(g.YScale) || !Mappable(g.TMin, true) || !Mappable(g.TMax, true))
    return b.parts;
  const bool logarithmic = g.XScaleKind != 1;
  const double y0 = g.YOf(g.TMin), y1 = g.YOf(g.TMax);
  b.currentGrid(y0, y1);
  if (Mappable(g.IMin, logarithmic) && Mappable(g.IMax, logarithmic)) {
    const double x0 = g.XOf(g.IMin), x1 = g.XOf(g.IMax);
    b.timeGrid(x0, x1);
    b.curves(x0, x1);
  }
  b.characteristicCurrents(y1);
  return b.parts;
}
