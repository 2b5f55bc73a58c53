#include "platform/nrx/NcGi.h"

#include "platform/nrx/NcDbEntities.h"

NcGiPrimitive& NcGiWorldGeometry::add(NcGiPrimitive::Kind kind) {
  NcGiPrimitive& p = m_out.emplace_back();
  p.kind = kind;
  p.traits = m_traits;
  return p;
}

bool NcGiWorldGeometry::circle(const NcGePoint3d& center, double radius, const NcGeVector3d& normal) {
  NcGiPrimitive& p = add(NcGiPrimitive::kCircle);
  p.points = {center};
  p.radius = radius;
  p.normal = normal;
  return false;
}

bool NcGiWorldGeometry::circularArc(const NcGePoint3d& center, double radius, const NcGeVector3d& normal,
                                    double startAngle, double endAngle) {
  NcGiPrimitive& p = add(NcGiPrimitive::kArc);
  p.points = {center};
  p.radius = radius;
  p.normal = normal;
  p.startAngle = startAngle;
  p.endAngle = endAngle;
  return false;
}

bool NcGiWorldGeometry::polyline(unsigned int count, const NcGePoint3d* points, const NcGeVector3d* normal, long) {
  NcGiPrimitive& p = add(NcGiPrimitive::kPolyline);
  p.points.assign(points, points + count);
  if (normal) p.normal = *normal;
  return false;
}

bool NcGiWorldGeometry::polygon(unsigned int count, const NcGePoint3d* points) {
  add(NcGiPrimitive::kPolygon).points.assign(points, points + count);
  return false;
}

bool NcGiWorldGeometry::text(const NcGePoint3d& position, const NcGeVector3d& normal, const NcGeVector3d& direction,
                             const wchar_t* text, int length, bool, const NcGiTextStyle& style) {
  NcGiPrimitive& p = add(NcGiPrimitive::kText);
  p.points = {position};
  p.normal = normal;
  p.direction = direction;
  p.text = length < 0 ? std::wstring(text) : std::wstring(text, static_cast<std::size_t>(length));
  p.textSize = style.textSize();
  p.textStyle = style.styleName();
  return false;
}

bool NcGiWorldGeometry::pline(const NcDbPolyline& pl, unsigned int fromIndex, unsigned int numSegs) {
  NcGiPrimitive& p = add(NcGiPrimitive::kWidthsPolyline);
  unsigned int end = numSegs == 0 ? pl.numVerts() : std::min(pl.numVerts(), fromIndex + numSegs + 1);
  for (unsigned int i = fromIndex; i < end; ++i) {
    NcGePoint3d pt;
    double sw = 0, ew = 0;
    pl.getPointAt(i, pt);
    pl.getWidthsAt(i, sw, ew);
    p.points.push_back(pt);
    p.startWidths.push_back(sw);
    p.endWidths.push_back(ew);
  }
  return false;
}
