#include "calculations/protection/charts/GraphPicture.h"

#include <algorithm>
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

  // Which labels of an axis show, each given by its extent along the axis: every decade's value (a power of
  // ten) first, then the first label, then each other one that keeps the gap to the shown ones on both sides.
  static std::vector<bool> shownLabels(const std::vector<double>& values,
                                       const std::vector<std::pair<double, double>>& extents, double gap) {
    std::vector<bool> shown(values.size(), false);
    const auto fits = [&](std::size_t i) {
      for (std::size_t k = i; k-- > 0;)
        if (shown[k]) {
          if (extents[i].first < extents[k].second + gap) return false;
          break;
        }
      for (std::size_t k = i + 1; k < values.size(); ++k)
        if (shown[k]) return extents[k].first >= extents[i].second + gap;
      return true;
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double e = values[i] > 0 ? std::log10(values[i]) : 0.5;
      if (std::fabs(e - std::round(e)) < 1e-9 && fits(i)) shown[i] = true;
    }
    if (!values.empty() && !shown[0] && fits(0)) shown[0] = true;
    for (std::size_t i = 1; i < values.size(); ++i)
      if (!shown[i] && fits(i)) shown[i] = true;
    return shown;
  }

  void currentGrid(double y0, double y1) {
    const std::vector<double> currents = GraphCurrentLines(g);
    std::vector<double> values;
    std::vector<std::wstring> labels;
    std::vector<std::pair<double, double>> extents;
    for (double i : currents) {
      const double x = g.XOf(i);
      line(GraphPart::kGrid, 256, x, y0, x, y1);
      values.push_back(shownCurrent(i));
      labels.push_back(FormatDouble(values.back(), 2).GetString());
      extents.push_back({x, x + width(labels.back())});
    }
    // Measured as texts at (x, 0): a label keeps at least h from the next one shown.
    const std::vector<bool> shown = shownLabels(values, extents, h);
    double right = std::isfinite(g.XOf(g.IMax)) ? g.XOf(g.IMax) : 0.0;
    for (std::size_t k = 0; k < currents.size(); ++k) {
      if (!shown[k]) continue;
      const double x = extents[k].first;
      text(GraphPart::kAxisText, 256, x, y0 - h - 2 * h / 3, labels[k]);
      line(GraphPart::kGrid, 256, x, y0, x, y0 - h / 3);
      right = std::max(right, extents[k].second);
    }
    // The axis caption with its unit after the last value.
    if (!currents.empty())
      text(GraphPart::kAxisText, 256, right + h, y0 - h - 2 * h / 3,
           g.XDigitisation == 1 && g.BaseCurrent > 0 ? L"I/Iн" : L"I, А");
  }

  void timeGrid(double x0, double x1) {
    const std::vector<double> times = GraphTimeLines(g);
    std::vector<std::wstring> labels;
    std::vector<std::pair<double, double>> extents;
    for (double t : times) {
      const double y = g.YOf(t);
      line(GraphPart::kGrid, 256, x0, y, x1, y);
      labels.push_back(FormatDouble(t, 3).GetString());
      extents.push_back({y, y + height(labels.back())});
    }
    // Measured as texts at (0, y): a label's bottom not below the top of the one shown under it.
    const std::vector<bool> shown = shownLabels(times, extents, 0.0);
    double top = g.YOf(g.TMax);
    for (std::size_t k = 0; k < times.size(); ++k) {
      if (!shown[k]) continue;
      const double y = extents[k].first;
      text(GraphPart::kAxisText, 256, x0 - width(labels[k]) - 2 * h / 3, y, labels[k]);
      line(GraphPart::kGrid, 256, x0, y, x0 - h / 3, y);
      top = std::max(top, extents[k].second);
    }
    // The axis caption with its unit above the highest value.
    const std::wstring caption = L"t, с";
    if (!times.empty()) text(GraphPart::kAxisText, 256, x0 - width(caption) - 2 * h / 3, top + h / 2, caption);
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
