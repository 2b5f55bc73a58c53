// The chart's grips, stretch points and transformation. A value that the chart could not map (a minimum
// rounded down to zero on a logarithmic axis, a scale divided by log10(1), a range turned round) is not
// taken: the old one stays.
#include <algorithm>
#include <cmath>

#include "calculations/protection/charts/ZT_SelectivityGraph.h"

namespace {

// The order must match the points pushed by getGripPoints, because the host hands back only
// indices. Label grips start at 5.
enum { kMoveGrip, kIMaxGrip, kTMaxGrip, kMinimaGrip, kScalesGrip, kFirstLabelGrip };

// A logarithm of zero or a division by a zero scale gives infinity or NaN, which this catches
// before it reaches the host.
bool Finite(const NcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The point, or the origin for one the chart cannot map.
NcGePoint3d Or(const NcGePoint3d& p, const NcGePoint3d& origin) { return Finite(p) ? p : origin; }

// The records that show: those with a lower curve.
std::vector<CommutCurveRec*> Shown(const std::list<CommutCurveRec*>& recs) {
  std::vector<CommutCurveRec*> out;
  for (CommutCurveRec* r : recs)
    if (!r->Lower.empty()) out.push_back(r);
  return out;
}

// Used when the whole chart moves: curve points are stored in drawing coordinates, not relative to
// the origin.
void Shift(std::vector<NcGePoint2d>& points, double dx, double dy) {
  for (NcGePoint2d& p : points) p.x += dx, p.y += dy;
}

}  // namespace

double RoundDownOneDigit(double v, double lo, double hi, double below, double old) {
  // The comparison with hi also keeps the old value when a drag goes past the upper limit.
  if (!std::isfinite(v) || v >= hi) return old;
  // Small values can come out as zero here: 0.004 with below = 100 gives floor(0.4) / 100 = 0.
  // Callers must therefore test the result themselves.
  if (v < lo) return std::floor(v * below + 1e-9) / below;
  double p = std::pow(10.0, std::floor(std::log10(v)));
  // log10 may land just beside a whole number at exact powers of ten, so p is corrected until p <=
  // v < 10p.
  if (p * 10 <= v) p *= 10;
  if (p > v) p /= 10;
  // The 1e-9 absorbs binary error: 0.3 / 0.1 is slightly under 3 and would otherwise be cut to
  // 0.2. For 650, p is 100 and the result 600.
  return std::floor(v / p + 1e-9) * p;
}

// The offset counts downwards from the origin, so a positive one puts the foot below it. A current
// without an offset starts at the origin's height.
NcGePoint3d ZT_SelectivityGraph::CharLineFoot(std::size_t i) const {
  const double offset = i < CharOffsets.size() ? CharOffsets[i] : 0.0;
  return Or({XOf(CharCurrents[i]), Origin.y - offset, 0}, Origin);
}

// The inverse of XOf. With Origin.x = 100 and XScale = 50, x = 250 gives u = 3, that is 1000 on a
// logarithmic axis. A zero scale gives a non-finite result, which the grip code rejects.
double ZT_SelectivityGraph::CurrentAt(double x) const {
  const double u = (x - Origin.x) / XScale;
  return XScaleKind == 1 ? u : std::pow(10.0, u);
}
double ZT_SelectivityGraph::TimeAt(double y) const { return std::pow(10.0, (y - Origin.y) / YScale); }

// Pushes five fixed grips, then all lower labels, all upper labels and the line feet. With two
// shown records, 5 and 6 are lower labels, 7 and 8 upper labels, and the feet start at 9. Hidden
// records get no grip, so moveGripPointsAt must filter with the same Shown.
Nc::ErrorStatus ZT_SelectivityGraph::getGripPoints(std::vector<NcGePoint3d>& grips) const {
  assertReadEnabled();
  const double x0 = XOf(IMin), x1 = XOf(IMax), y0 = YOf(TMin), y1 = YOf(TMax);
  for (const NcGePoint3d& p : {NcGePoint3d(x0, Origin.y, 0), NcGePoint3d(x1, y0, 0), NcGePoint3d(x0, y1, 0),
                               NcGePoint3d(x0, y0, 0), NcGePoint3d(x1, y1, 0)})
    grips.push_back(Or(p, Origin));
  const std::vector<CommutCurveRec*> shown = Shown(CurveRecs);
  for (const CommutCurveRec* r : shown) grips.push_back(r->LowerTextPoint);
  for (const CommutCurveRec* r : shown) grips.push_back(r->UpperTextPoint);
  for (std::size_t i = 0; i < CharCurrents.size(); ++i)
    grips.push_back(CharLineFoot(i));
  return Nc::eOk;
}

// Turns each dragged grip into new chart values by mapping its moved position back to a current,
// time or scale. Values that fail their check are left as they were.
Nc::ErrorStatus ZT_SelectivityGraph::moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  if (indices.empty() || offset.length() == 0) return Nc::eOk;
  assertWriteEnabled();
  const bool logarithmic = XScaleKind != 1;
  const double dx = offset.x, dy = offset.y;
  const std::vector<CommutCurveRec*> shown = Shown(CurveRecs);
  const int n = static_cast<int>(shown.size());
  for (int index : indices) {
    if (index == kMoveGrip) {
      Origin = Origin + offset;
      // Hidden records move too, not just the shown ones. Characteristic lines need no shift
      // because their feet are computed from Origin.
      for (CommutCurveRec* r : CurveRecs) {
        Shift(r->Lower, dx, dy);
        Shift(r->Upper, dx, dy);
        r->LowerTextPoint = r->LowerTextPoint + offset;
        r->UpperTextPoint = r->UpperTextPoint + offset;
      }
    } else if (index == kIMaxGrip) {
      // Not rounded, unlike the minima. With XScale = 50, dragging IMax = 1000 by 50 to the right
      // makes it 10000.
      const double v = CurrentAt(XOf(IMax) + dx);
      if (std::isfinite(v) && v > IMin) IMax = v;
    } else if (index == kTMaxGrip) {
      const double v = TimeAt(YOf(TMax) + dy);
      if (std::isfinite(v) && v > TMin) TMax = v;
    } else if (index == kMinimaGrip) {
      const double i = RoundDownOneDigit(CurrentAt(XOf(IMin) + dx), 0.1, 100000, 100, IMin);
      // A linear axis may start at zero or below; a logarithmic one may not.
      if (i < IMax && (!logarithmic || i > 0)) IMin = i;
      const double t = RoundDownOneDigit(TimeAt(YOf(TMin) + dy), 0.001, 10000, 10000, TMin);
      if (t > 0 && t < TMax) TMin = t;
    } else if (index == kScalesGrip) {
      // The corner lies this many units of scale from the origin, so its distance divided by them
      // gives the new scale. With IMax = 10000 and XScale = 50 it is 200 away; dragged by 60, 260
      // / 4 = 65 is rounded to 60. A maximum of 1 on a logarithmic axis gives no such distance,
      // and the scale stays.
      const double decadesX = logarithmic ? std::log10(IMax) : IMax, decadesY = std::log10(TMax);
      double sx = XScale, sy = YScale;
      if (decadesX != 0) sx = RoundDownOneDigit((XOf(IMax) + dx - Origin.x) / decadesX, 0.01, 100000, 1000, XScale);
      if (decadesY != 0) sy = RoundDownOneDigit((YOf(TMax) + dy - Origin.y) / decadesY, 0.01, 100000, 1000, YScale);
      if (!(sx > 0)) sx = XScale;
      if (!(sy > 0)) sy = YScale;
      // The curve points are stretched about the origin by the ratio of new to old scale, here
      // before XScale changes, so they keep their currents and times. The labels stay where they
      // are.
      const double kx = XScale != 0 ? sx / XScale : 1, ky = YScale != 0 ? sy / YScale : 1;
      for (CommutCurveRec* r : CurveRecs)
        for (auto* curve : {&r->Lower, &r->Upper})
          for (NcGePoint2d& p : *curve)
            p = {Origin.x + (p.x - Origin.x) * kx, Origin.y + (p.y - Origin.y) * ky};
      XScale = sx, YScale = sy;
    } else if (index >= kFirstLabelGrip && index < kFirstLabelGrip + n) {
      CommutCurveRec* r = shown[index - kFirstLabelGrip];
      // With one label for both curves, the lower label's grip has no effect.
      if (r->LabelCount == 1) r->LowerTextPoint = r->LowerTextPoint + offset;
    } else if (index >= kFirstLabelGrip + n && index < kFirstLabelGrip + 2 * n) {
      shown[index - kFirstLabelGrip - n]->UpperTextPoint = shown[index - kFirstLabelGrip - n]->UpperTextPoint + offset;
    } else if (index >= kFirstLabelGrip + 2 * n &&
               index < kFirstLabelGrip + 2 * n + static_cast<int>(std::min(CharCurrents.size(), CharOffsets.size()))) {
      const std::size_t i = static_cast<std::size_t>(index - kFirstLabelGrip - 2 * n);
      // The offset grows downwards: a drag of dy = -3 turns 5 into 8. The horizontal part of the
      // drag changes the current instead.
      CharOffsets[i] -= dy;
      const double current = CurrentAt(XOf(CharCurrents[i]) + dx);
      if (std::isfinite(current) && (!logarithmic || current > 0)) CharCurrents[i] = current;
    }
  }
  return Nc::eOk;
}

Nc::ErrorStatus ZT_SelectivityGraph::getStretchPoints(std::vector<NcGePoint3d>& points) const {
  assertReadEnabled();
  for (std::size_t i = 0; i < CharCurrents.size(); ++i)
    points.push_back(CharLineFoot(i));
  return Nc::eOk;
}

// Indices count the characteristic lines from 0, unlike the grip indices. Only the vertical part
// is used, so stretching never changes a current.
Nc::ErrorStatus ZT_SelectivityGraph::moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  if (indices.empty() || offset.length() == 0) return Nc::eOk;
  assertWriteEnabled();
  for (int i : indices)
    if (i >= 0 && static_cast<std::size_t>(i) < CharOffsets.size()) CharOffsets[i] -= offset.y;
  return Nc::eOk;
}

Nc::ErrorStatus ZT_SelectivityGraph::transformBy(const NcGeMatrix3d& m) {
  assertWriteEnabled();
  const auto size = [](const NcGeVector3d& a, const NcGeVector3d& b, const NcGeVector3d& c) {
    return std::sqrt(a.length() * a.length() + b.length() * b.length() + c.length() * c.length());
  };
  const double s0 = size(m_xDirection, m_yDirection, m_normal);
  // One overall factor from the three axis lengths: doubling everything gives sqrt(12) / sqrt(3) =
  // 2, a pure rotation 1. The stored directions themselves are not changed.
  const double f = s0 > 0 ? size(m * m_xDirection, m * m_yDirection, m * m_normal) / s0 : 1.0;
  const NcGePoint3d oldOrigin = Origin;
  const double oldX = XScale, oldY = YScale;
  Origin = m * Origin;
  // XScale = 30 with f = 1.5 gives 45, rounded down to 40, so the curves below grow by 40 / 30 and
  // not by 1.5. A result of zero leaves the old scale.
  double sx = RoundDownOneDigit(XScale * f, 0.01, 100000, 1000, XScale);
  double sy = RoundDownOneDigit(YScale * f, 0.01, 100000, 1000, YScale);
  XScale = sx > 0 ? sx : XScale;
  YScale = sy > 0 ? sy : YScale;
  TextHeight *= f;
  // The curves keep their currents and times: mapped from the old origin and scales to the new ones, they
  // stay on the grid whatever the rounding made of the scales.
  const double kx = oldX != 0 ? XScale / oldX : 1, ky = oldY != 0 ? YScale / oldY : 1;
  for (CommutCurveRec* r : CurveRecs) {
    for (auto* curve : {&r->Lower, &r->Upper})
      for (NcGePoint2d& p : *curve)
        p = {Origin.x + (p.x - oldOrigin.x) * kx, Origin.y + (p.y - oldOrigin.y) * ky};
    // The labels follow the full matrix, whereas the curves are only shifted and scaled along the
    // axes.
    r->LowerTextPoint = m * r->LowerTextPoint;
    r->UpperTextPoint = m * r->UpperTextPoint;
  }
  return Nc::eOk;
}

Nc::ErrorStatus ZT_SelectivityGraph::getOsnapPoints(int, long, const NcGePoint3d&, const NcGePoint3d&,
                                                    const NcGeMatrix3d&, std::vector<NcGePoint3d>&) const {
  return Nc::eOk;
}

Nc::ErrorStatus ZT_SelectivityGraph::getGeomExtents(NcDbExtents&) const { return Nc::eOk; }
