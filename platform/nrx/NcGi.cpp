#include "platform/nrx/NcGi.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

// Points along an arc (angles in radians, counter-clockwise from start to end), both ends included.
std::vector<NcGePoint3d> ArcPoints(const NcGePoint3d& c, double r, double start, double end) {
  double sweep = end - start;
  while (sweep <= 0) sweep += 2 * M_PI;
  int n = std::max(2, static_cast<int>(std::ceil(sweep / (M_PI / 32))));
  std::vector<NcGePoint3d> pts;
  for (int i = 0; i <= n; ++i) {
    double a = start + sweep * i / n;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), c.z});
  }
  return pts;
}

// The dashes of a linetype record in drawing units (a dash, a negative gap, a zero dot), the drawing's
// linetype scale and the entity's own applied; empty for a continuous line or one whose pattern is too fine
// to show.
std::vector<double> RecordDashes(NcDbObjectId id, double own) {
  NcDbObjectPointer<NcDbLinetypeTableRecord> rec(id, NcDb::kForRead);
  if (rec.openStatus() != Nc::eOk || rec->numDashes() < 2) return {};
  const double scale = (id.database() ? id.database()->ltscale() : 1) * own;
  std::vector<double> dashes;
  double period = 0;
  for (int i = 0; i < rec->numDashes(); ++i) {
    dashes.push_back(rec->dashLengthAt(i) * scale);
    period += std::fabs(dashes.back());
  }
  return period > 1e-9 ? dashes : std::vector<double>{};
}

// The linetype the traits draw with: by layer (or none named) the layer's.
std::vector<double> Dashes(const NcGiSubEntityTraits& t) {
  const NcDbObjectId id = t.lineTypeId();
  if (!id.isNull()) {
    NcDbObjectPointer<NcDbLinetypeTableRecord> rec(id, NcDb::kForRead);
    if (rec.openStatus() == Nc::eOk && ncdbFoldKey(rec->name()) != ncdbFoldKey(L"ByLayer")) return RecordDashes(id, t.lineTypeScale());
  }
  NcDbObjectPointer<NcDbLayerTableRecord> layer(t.layerId(), NcDb::kForRead);
  return layer.openStatus() == Nc::eOk ? RecordDashes(layer->linetypeObjectId(), t.lineTypeScale()) : std::vector<double>{};
}

// A line of points drawn in its dashes: the runs of pen down, the pattern going on across its vertices. A
// line of more dashes than a picture can show is drawn whole.
constexpr double kMostDashes = 20000;

bool Dashed(const std::vector<NcGePoint3d>& pts, const std::vector<double>& dashes,
            std::vector<std::vector<NcGePoint3d>>& runs) {
  double length = 0, period = 0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) length += (pts[i + 1] - pts[i]).length();
  for (double d : dashes) period += std::fabs(d);
  if (length <= 0 || length / period * static_cast<double>(dashes.size()) > kMostDashes) return false;
  std::size_t k = 0;
  double left = std::fabs(dashes[0]);
  bool down = dashes[0] >= 0;
  if (down) runs.push_back({pts[0]});
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const NcGeVector3d seg = pts[i + 1] - pts[i];
    const double len = seg.length();
    double at = 0;
    while (len - at > left) {
      at += left;
      const NcGePoint3d p = pts[i] + seg * (at / len);
      if (down) runs.back().push_back(p);
      k = (k + 1) % dashes.size();
      left = std::fabs(dashes[k]);
      down = dashes[k] >= 0;
      if (down) runs.push_back({p});
    }
    left -= len - at;
    if (down) runs.back().push_back(pts[i + 1]);
  }
  return true;
}

bool IsMove(const NcGeMatrix3d& m) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::fabs(m(r, c) - (r == c ? 1.0 : 0.0)) > 1e-12) return false;
  return true;
}

}  // namespace

NcGiSubEntityTraits NcGiWorldGeometry::resolved(NcGiSubEntityTraits t) const {
  if (m_blocks.empty()) return t;
  const Block& b = m_blocks.back();
  if (t.color() == 0 && t.trueColor() < 0) t.setColor(b.traits.color()), t.setTrueColor(b.traits.trueColor());
  if (t.layerId() == b.layerZero) t.setLayer(b.traits.layerId());
  if (t.lineWeight() == -2) t.setLineWeight(b.traits.lineWeight());
  return t;
}

bool NcGiWorldGeometry::emit(NcGiPrimitive p) {
  p.traits = resolved(m_traits);
  if (!m_blocks.empty()) {
    const NcGeMatrix3d& m = m_blocks.back().xform;
    if (!IsMove(m) && (p.kind == NcGiPrimitive::kCircle || p.kind == NcGiPrimitive::kArc)) {
      bool whole = p.kind == NcGiPrimitive::kCircle;
      p.points = ArcPoints(p.points[0], p.radius, whole ? 0 : p.startAngle, whole ? 2 * M_PI : p.endAngle);
      p.kind = NcGiPrimitive::kPolyline;
    }
    const double scale = std::sqrt(std::fabs(m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0)));
    for (NcGePoint3d& pt : p.points) pt = m * pt;
    for (double& w : p.startWidths) w *= scale;
    for (double& w : p.endWidths) w *= scale;
    if (p.kind == NcGiPrimitive::kText) {
      NcGeVector3d dir = m * p.direction;
      NcGeVector3d up = m * NcGeVector3d(-p.direction.y, p.direction.x, 0);
      p.textSize *= up.length();
      p.fitWidth *= dir.length();
      if (up.length() > 0) p.widthFactor *= dir.length() / up.length();
      if (dir.length() > 0) p.direction = dir.normal();
    }
  }
  if (p.kind == NcGiPrimitive::kPolyline || p.kind == NcGiPrimitive::kCircle || p.kind == NcGiPrimitive::kArc) {
    const std::vector<double> dashes = Dashes(p.traits);
    if (!dashes.empty()) {
      if (p.kind != NcGiPrimitive::kPolyline) {
        const bool whole = p.kind == NcGiPrimitive::kCircle;
        p.points = ArcPoints(p.points[0], p.radius, whole ? 0 : p.startAngle, whole ? 2 * M_PI : p.endAngle);
        p.kind = NcGiPrimitive::kPolyline;
      }
      std::vector<std::vector<NcGePoint3d>> runs;
      if (p.points.size() >= 2 && Dashed(p.points, dashes, runs)) {
        for (auto& run : runs) {
          NcGiPrimitive dash = p;
          dash.points = std::move(run);
          // A dot: a point, not a line of no length.
          if (dash.points.size() == 2 && dash.points[0].isEqualTo(dash.points[1])) dash.points.pop_back();
          m_out.push_back(std::move(dash));
        }
        return false;
      }
    }
  }
  m_out.push_back(std::move(p));
  return false;
}

void NcGiWorldGeometry::pushBlock(const NcGeMatrix3d& xform, const NcGiSubEntityTraits& reference,
                                  NcDbObjectId layerZero) {
  NcGiSubEntityTraits traits = resolved(reference);
  // What the block's entities take "by block" from a reference that is itself by layer is its layer's.
  NcDbObjectPointer<NcDbLayerTableRecord> layer(traits.layerId(), NcDb::kForRead);
  if (layer.openStatus() == Nc::eOk) {
    if (traits.color() == 256 && traits.trueColor() < 0) traits.setColor(static_cast<short>(std::abs(layer->colorIndex())));
    if (traits.lineWeight() == NcDb::kLnWtByLayer) traits.setLineWeight(layer->lineWeight());
  }
  NcGeMatrix3d m = m_blocks.empty() ? xform : m_blocks.back().xform * xform;
  m_blocks.push_back({m, traits, layerZero});
}

void NcGiWorldGeometry::popBlock() {
  if (!m_blocks.empty()) m_blocks.pop_back();
}

bool NcGiWorldGeometry::circle(const NcGePoint3d& center, double radius, const NcGeVector3d& normal) {
  NcGiPrimitive p;
  p.kind = NcGiPrimitive::kCircle;
  p.points = {center};
  p.radius = radius;
  p.normal = normal;
  return emit(std::move(p));
}

bool NcGiWorldGeometry::circularArc(const NcGePoint3d& center, double radius, const NcGeVector3d& normal,
                                    double startAngle, double endAngle) {
  NcGiPrimitive p;
  p.kind = NcGiPrimitive::kArc;
  p.points = {center};
  p.radius = radius;
  p.normal = normal;
  p.startAngle = startAngle;
  p.endAngle = endAngle;
  return emit(std::move(p));
}

bool NcGiWorldGeometry::polyline(unsigned int count, const NcGePoint3d* points, const NcGeVector3d* normal, long) {
  NcGiPrimitive p;
  p.points.assign(points, points + count);
  if (normal) p.normal = *normal;
  return emit(std::move(p));
}

bool NcGiWorldGeometry::polygon(unsigned int count, const NcGePoint3d* points) {
  NcGiPrimitive p;
  p.kind = NcGiPrimitive::kPolygon;
  p.points.assign(points, points + count);
  return emit(std::move(p));
}

bool NcGiWorldGeometry::fill(const std::vector<std::vector<NcGePoint3d>>& loops) {
  NcGiPrimitive p;
  p.kind = NcGiPrimitive::kPolygon;
  for (const auto& loop : loops) {
    if (loop.size() < 3) continue;
    p.points.insert(p.points.end(), loop.begin(), loop.end());
    p.loopSizes.push_back(loop.size());
  }
  if (p.points.empty()) return false;
  return emit(std::move(p));
}

bool NcGiWorldGeometry::text(const NcGePoint3d& position, const NcGeVector3d& normal, const NcGeVector3d& direction,
                             const wchar_t* text, int length, bool, const NcGiTextStyle& style) {
  NcGiPrimitive p;
  p.kind = NcGiPrimitive::kText;
  p.points = {position};
  p.normal = normal;
  p.direction = direction;
  p.text = length < 0 ? std::wstring(text) : std::wstring(text, static_cast<std::size_t>(length));
  p.textSize = style.textSize();
  p.textStyle = style.styleName();
  p.widthFactor = style.xScale();
  p.fitWidth = style.fitWidth();
  p.oblique = style.obliquingAngle();
  p.horizontalAlignment = style.horizontalAlignment();
  p.verticalAlignment = style.verticalAlignment();
  return emit(std::move(p));
}

bool NcGiWorldGeometry::pline(const NcDbPolyline& pl, unsigned int fromIndex, unsigned int numSegs) {
  NcGiPrimitive p;
  p.kind = NcGiPrimitive::kWidthsPolyline;
  const unsigned int n = pl.numVerts();
  const unsigned int segs = pl.isClosed() ? n : (n ? n - 1 : 0);
  const unsigned int end = numSegs == 0 ? segs : std::min(segs, fromIndex + numSegs);
  auto vertex = [&](unsigned int i, double sw, double ew) {
    NcGePoint3d pt;
    pl.getPointAt(i % n, pt);
    p.points.push_back(pt);
    p.startWidths.push_back(sw);
    p.endWidths.push_back(ew);
  };
  for (unsigned int i = fromIndex; i < end; ++i) {
    double sw = 0, ew = 0, bulge = 0;
    pl.getWidthsAt(i, sw, ew);
    pl.getBulgeAt(i, bulge);
    NcGePoint3d a, b;
    pl.getPointAt(i, a);
    pl.getPointAt((i + 1) % n, b);
    if (bulge == 0 || a.isEqualTo(b)) {
      vertex(i, sw, ew);
      continue;
    }
    // The arc of the bulge (tan of a quarter of its angle) as segments with widths tapering along it.
    const double theta = 4 * std::atan(bulge), half = (b - a).length() / 2;
    const double r = half * (1 + bulge * bulge) / (2 * std::fabs(bulge));
    const NcGeVector3d d = (b - a).normal(), left(-d.y, d.x, 0);
    const NcGePoint3d c = a + (b - a) * 0.5 + left * (half * (1 - bulge * bulge) / (2 * bulge));
    const double a0 = std::atan2(a.y - c.y, a.x - c.x);
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(theta) / (M_PI / 32))));
    for (int k = 0; k < steps; ++k) {
      double t0 = static_cast<double>(k) / steps, t1 = static_cast<double>(k + 1) / steps;
      double ang = a0 + theta * t0;
      p.points.push_back({c.x + r * std::cos(ang), c.y + r * std::sin(ang), a.z});
      p.startWidths.push_back(sw + (ew - sw) * t0);
      p.endWidths.push_back(sw + (ew - sw) * t1);
    }
  }
  if (end > fromIndex && n > 0) {
    // The segments end at the vertex after the last one drawn.
    double sw = 0, ew = 0;
    pl.getWidthsAt(end % n, sw, ew);
    vertex(end, sw, ew);
  } else if (n == 1) {
    vertex(0, 0, 0);
  }
  return emit(std::move(p));
}

NcGePoint2d NcGiTextStyle::extents(const wchar_t* text, int length) const {
  const std::size_t n = !text ? 0 : length < 0 ? std::wcslen(text) : static_cast<std::size_t>(length);
  return {kNcGiCharWidth * m_size * m_xScale * static_cast<double>(n), n ? m_size : 0.0};
}

Nc::ErrorStatus fromNcDbTextStyle(NcGiTextStyle& style, NcDbObjectId styleId) {
  if (styleId.isNull()) return Nc::eNullObjectId;
  NcDbObjectPointer<NcDbTextStyleTableRecord> rec(styleId, NcDb::kForRead);
  if (rec.openStatus() != Nc::eOk) return rec.openStatus();
  const wchar_t* name = nullptr;
  rec->getName(name);
  style.setStyleName(name ? name : L"");
  style.setXScale(rec->xScale());
  style.setObliquingAngle(rec->obliquingAngle());
  if (rec->textSize() > 0) style.setTextSize(rec->textSize());
  return Nc::eOk;
}
