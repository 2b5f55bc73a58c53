#include "platform/nrx/NcDbEntities.h"

#include <cmath>

#include "platform/nrx/MTextCodes.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NcGiTextLayout.h"
#include "platform/nrx/NrxInternal.h"

NCDB_BUILTIN_MEMBERS(NcDbCurve, NcDbEntity, L"AcDbCurve", L"")
NCDB_BUILTIN_MEMBERS(NcDbLine, NcDbCurve, L"AcDbLine", L"LINE")
NCDB_BUILTIN_MEMBERS(NcDbCircle, NcDbCurve, L"AcDbCircle", L"CIRCLE")
NCDB_BUILTIN_MEMBERS(NcDbArc, NcDbCurve, L"AcDbArc", L"ARC")
NCDB_BUILTIN_MEMBERS(NcDbPoint, NcDbEntity, L"AcDbPoint", L"POINT")
NCDB_BUILTIN_MEMBERS(NcDbPolyline, NcDbCurve, L"AcDbPolyline", L"LWPOLYLINE")
NCDB_BUILTIN_MEMBERS(NcDbText, NcDbEntity, L"AcDbText", L"TEXT")
NCDB_BUILTIN_MEMBERS(NcDbAttributeDefinition, NcDbText, L"AcDbAttributeDefinition", L"ATTDEF")
NCDB_BUILTIN_MEMBERS(NcDbAttribute, NcDbText, L"AcDbAttribute", L"ATTRIB")
NCDB_BUILTIN_MEMBERS(NcDbMText, NcDbEntity, L"AcDbMText", L"MTEXT")
NCDB_BUILTIN_MEMBERS(NcDbBlockReference, NcDbEntity, L"AcDbBlockReference", L"INSERT")
NCDB_BUILTIN_MEMBERS(NcDbSequenceEnd, NcDbEntity, L"AcDbSequenceEnd", L"SEQEND")

namespace {

constexpr double kPi = 3.14159265358979323846;

// A text's alignment as a file gives it: a value of no mode is the default one (the groups that gave it are kept).
NcDb::TextHorzMode horzMode(int v) { return nrx::enumOf(v, NcDb::kTextLeft, NcDb::kTextFit, NcDb::kTextLeft); }
NcDb::TextVertMode vertMode(int v) { return nrx::enumOf(v, NcDb::kTextBase, NcDb::kTextTop, NcDb::kTextBase); }

double normAngle(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

// Angle of a direction after the transform, in the XY plane.
double mappedAngle(const NcGeMatrix3d& m, double a) {
  NcGeVector3d v = m * NcGeVector3d(std::cos(a), std::sin(a), 0);
  return normAngle(std::atan2(v.y, v.x));
}

bool mirrors(const NcGeMatrix3d& m) { return m.det() < 0; }

// The object coordinate system of an extrusion (the arbitrary-axis rule of drawing files).
struct Ocs {
  NcGeVector3d x, y, z;
  explicit Ocs(const NcGeVector3d& n) : z(n.normal()) {
    x = (std::fabs(z.x) < 1.0 / 64 && std::fabs(z.y) < 1.0 / 64 ? NcGeVector3d::kYAxis : NcGeVector3d::kZAxis)
            .crossProduct(z)
            .normal();
    y = z.crossProduct(x).normal();
  }
  NcGeVector3d toWcs(const NcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  NcGePoint3d toWcs(const NcGePoint3d& p) const { return NcGePoint3d::kOrigin + toWcs(p.asVector()); }
  NcGeVector3d toOcs(const NcGeVector3d& v) const { return {v.dotProduct(x), v.dotProduct(y), v.dotProduct(z)}; }
  NcGePoint3d toOcs(const NcGePoint3d& p) const {
    NcGeVector3d v = toOcs(p.asVector());
    return {v.x, v.y, v.z};
  }
};

void writeNormal(NcDbDxfFiler* f, const NcGeVector3d& n) {
  if (!n.isEqualTo(NcGeVector3d::kZAxis)) f->writeVector3d(210, n);
}

// Points on a circle's extreme sides that lie within [start, end].
void addArcExtents(NcDbExtents& ext, const NcGePoint3d& c, double r, double start, double end) {
  start = normAngle(start);
  end = normAngle(end);
  if (end <= start) end += 2 * kPi;
  ext.addPoint(c + NcGeVector3d(r * std::cos(start), r * std::sin(start), 0));
  ext.addPoint(c + NcGeVector3d(r * std::cos(end), r * std::sin(end), 0));
  for (int k = 0; k < 8; ++k) {
    double q = k * kPi / 2;
    if (q > start && q < end) ext.addPoint(c + NcGeVector3d(r * std::cos(q), r * std::sin(q), 0));
  }
}

}  // namespace

Nc::ErrorStatus NcDbCurve::getStartPoint(NcGePoint3d&) const { return Nc::eNotApplicable; }
Nc::ErrorStatus NcDbCurve::getEndPoint(NcGePoint3d&) const { return Nc::eNotApplicable; }

// ---- Line ----

Nc::ErrorStatus NcDbLine::setStartPoint(const NcGePoint3d& p) {
  KV_WRITE_CHECK();
  m_start = p;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbLine::setEndPoint(const NcGePoint3d& p) {
  KV_WRITE_CHECK();
  m_end = p;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbLine::getStretchPoints(std::vector<NcGePoint3d>& points) const {
  points = {m_start, m_end};
  return Nc::eOk;
}
Nc::ErrorStatus NcDbLine::moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  KV_WRITE_CHECK();
  for (int i : indices) {
    if (i == 0) m_start = m_start + offset;
    if (i == 1) m_end = m_end + offset;
  }
  return Nc::eOk;
}
Nc::ErrorStatus NcDbLine::getStartPoint(NcGePoint3d& p) const {
  p = m_start;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbLine::getEndPoint(NcGePoint3d& p) const {
  p = m_end;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbLine::getGeomExtents(NcDbExtents& ext) const {
  ext = NcDbExtents();
  ext.addPoint(m_start);
  ext.addPoint(m_end);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbLine::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  m_start = m * m_start;
  m_end = m * m_end;
  m_normal = (m * m_normal).normal();
  return Nc::eOk;
}
Nc::ErrorStatus NcDbLine::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writePoint3d(m_start);
  f->writePoint3d(m_end);
  f->writeVector3d(m_normal);
  return f->writeDouble(m_thickness);
}
Nc::ErrorStatus NcDbLine::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  f->readPoint3d(&m_start);
  f->readPoint3d(&m_end);
  f->readVector3d(&m_normal);
  return f->readDouble(&m_thickness);
}
Nc::ErrorStatus NcDbLine::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbLine");
  if (m_thickness != 0) f->writeDouble(39, m_thickness);
  f->writePoint3d(10, m_start);
  f->writePoint3d(11, m_end);
  writeNormal(f, m_normal);
  return f->filerStatus();
}
Nc::ErrorStatus NcDbLine::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbLine")) return f->filerStatus();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (nrx::readNormal(rb, m_normal)) return;
    switch (rb.restype) {
      case 10: m_start = nrx::asPoint(rb); break;
      case 11: m_end = nrx::asPoint(rb); break;
      case 39: m_thickness = rb.resval.rreal; break;
      default: break;
    }
  });
}

// ---- Circle ----

Nc::ErrorStatus NcDbCircle::setCenter(const NcGePoint3d& p) {
  KV_WRITE_CHECK();
  m_center = p;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbCircle::setRadius(double r) {
  KV_WRITE_CHECK();
  if (!(r > 0)) return Nc::eInvalidInput;
  m_radius = r;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbCircle::getGeomExtents(NcDbExtents& ext) const {
  ext.set(m_center - NcGeVector3d(m_radius, m_radius, 0), m_center + NcGeVector3d(m_radius, m_radius, 0));
  return Nc::eOk;
}
Nc::ErrorStatus NcDbCircle::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  if (!m.isUniScaledOrtho()) return Nc::eCannotScaleNonUniformly;
  m_center = m * m_center;
  m_radius *= m.scale();
  return Nc::eOk;
}
Nc::ErrorStatus NcDbCircle::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writePoint3d(m_center);
  f->writeVector3d(m_normal);
  f->writeDouble(m_radius);
  return f->writeDouble(m_thickness);
}
Nc::ErrorStatus NcDbCircle::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  f->readPoint3d(&m_center);
  f->readVector3d(&m_normal);
  f->readDouble(&m_radius);
  return f->readDouble(&m_thickness);
}
Nc::ErrorStatus NcDbCircle::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbCircle");
  if (m_thickness != 0) f->writeDouble(39, m_thickness);
  f->writePoint3d(10, m_center);
  f->writeDouble(40, m_radius);
  writeNormal(f, m_normal);
  return f->filerStatus();
}
Nc::ErrorStatus NcDbCircle::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbCircle")) return f->filerStatus();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (nrx::readNormal(rb, m_normal)) return;
    switch (rb.restype) {
      case 10: m_center = nrx::asPoint(rb); break;
      case 40: m_radius = rb.resval.rreal; break;
      case 39: m_thickness = rb.resval.rreal; break;
      default: break;
    }
  });
}

// ---- Arc ----

Nc::ErrorStatus NcDbArc::setCenter(const NcGePoint3d& p) {
  KV_WRITE_CHECK();
  m_center = p;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbArc::setRadius(double r) {
  KV_WRITE_CHECK();
  if (!(r > 0)) return Nc::eInvalidInput;
  m_radius = r;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbArc::setStartAngle(double a) {
  KV_WRITE_CHECK();
  m_start = a;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbArc::setEndAngle(double a) {
  KV_WRITE_CHECK();
  m_end = a;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbArc::getStartPoint(NcGePoint3d& p) const {
  p = m_center + NcGeVector3d(m_radius * std::cos(m_start), m_radius * std::sin(m_start), 0);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbArc::getEndPoint(NcGePoint3d& p) const {
  p = m_center + NcGeVector3d(m_radius * std::cos(m_end), m_radius * std::sin(m_end), 0);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbArc::getGeomExtents(NcDbExtents& ext) const {
  ext = NcDbExtents();
  addArcExtents(ext, m_center, m_radius, m_start, m_end);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbArc::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  if (!m.isUniScaledOrtho()) return Nc::eCannotScaleNonUniformly;
  double s = mappedAngle(m, m_start), e = mappedAngle(m, m_end);
  if (mirrors(m)) std::swap(s, e);
  m_center = m * m_center;
  m_radius *= m.scale();
  m_start = s;
  m_end = e;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbArc::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writePoint3d(m_center);
  f->writeVector3d(m_normal);
  for (double d : {m_radius, m_start, m_end, m_thickness}) f->writeDouble(d);
  return f->filerStatus();
}
Nc::ErrorStatus NcDbArc::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  f->readPoint3d(&m_center);
  f->readVector3d(&m_normal);
  for (double* d : {&m_radius, &m_start, &m_end, &m_thickness}) f->readDouble(d);
  return f->filerStatus();
}
Nc::ErrorStatus NcDbArc::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbCircle");
  if (m_thickness != 0) f->writeDouble(39, m_thickness);
  f->writePoint3d(10, m_center);
  f->writeDouble(40, m_radius);
  writeNormal(f, m_normal);
  f->writeString(100, L"AcDbArc");
  f->writeDouble(50, nrx::toDegrees(m_start));
  f->writeDouble(51, nrx::toDegrees(m_end));
  return f->filerStatus();
}
Nc::ErrorStatus NcDbArc::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (f->atSubclassData(L"AcDbCircle")) {
    nrx::readSubclass(f, [&](const resbuf& rb) {
      if (nrx::readNormal(rb, m_normal)) return;
      if (rb.restype == 10) m_center = nrx::asPoint(rb);
      if (rb.restype == 40) m_radius = rb.resval.rreal;
      if (rb.restype == 39) m_thickness = rb.resval.rreal;
    });
  }
  if (!f->atSubclassData(L"AcDbArc")) return f->filerStatus();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (rb.restype == 50) m_start = nrx::toRadians(rb.resval.rreal);
    if (rb.restype == 51) m_end = nrx::toRadians(rb.resval.rreal);
  });
}

// ---- Point ----

Nc::ErrorStatus NcDbPoint::setPosition(const NcGePoint3d& p) {
  KV_WRITE_CHECK();
  m_pos = p;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPoint::getGeomExtents(NcDbExtents& ext) const {
  ext.set(m_pos, m_pos);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPoint::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  m_pos = m * m_pos;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPoint::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  return f->writePoint3d(m_pos);
}
Nc::ErrorStatus NcDbPoint::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  return f->readPoint3d(&m_pos);
}
Nc::ErrorStatus NcDbPoint::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbPoint");
  return f->writePoint3d(10, m_pos);
}
Nc::ErrorStatus NcDbPoint::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbPoint")) return f->filerStatus();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (rb.restype == 10) m_pos = nrx::asPoint(rb);
  });
}

// ---- Lightweight polyline ----

Nc::ErrorStatus NcDbPolyline::addVertexAt(unsigned int index, const NcGePoint2d& pt, double bulge, double startWidth,
                                          double endWidth) {
  KV_WRITE_CHECK();
  if (index > m_verts.size()) return Nc::eInvalidIndex;
  Vertex v;
  v.pt = pt;
  v.bulge = bulge;
  v.startWidth = startWidth < 0 ? 0 : startWidth;
  v.endWidth = endWidth < 0 ? 0 : endWidth;
  m_verts.insert(m_verts.begin() + index, v);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::removeVertexAt(unsigned int index) {
  KV_WRITE_CHECK();
  if (index >= m_verts.size()) return Nc::eInvalidIndex;
  m_verts.erase(m_verts.begin() + index);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::getPointAt(unsigned int index, NcGePoint2d& pt) const {
  if (index >= m_verts.size()) return Nc::eInvalidIndex;
  pt = m_verts[index].pt;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::getPointAt(unsigned int index, NcGePoint3d& pt) const {
  if (index >= m_verts.size()) return Nc::eInvalidIndex;
  pt = {m_verts[index].pt.x, m_verts[index].pt.y, m_elevation};
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::setPointAt(unsigned int index, const NcGePoint2d& pt) {
  KV_WRITE_CHECK();
  if (index >= m_verts.size()) return Nc::eInvalidIndex;
  m_verts[index].pt = pt;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  if (index >= m_verts.size()) return Nc::eInvalidIndex;
  bulge = m_verts[index].bulge;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  KV_WRITE_CHECK();
  if (index >= m_verts.size()) return Nc::eInvalidIndex;
  m_verts[index].bulge = bulge;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::getWidthsAt(unsigned int index, double& s, double& e) const {
  if (index >= m_verts.size()) return Nc::eInvalidIndex;
  s = m_verts[index].startWidth;
  e = m_verts[index].endWidth;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::setWidthsAt(unsigned int index, double s, double e) {
  KV_WRITE_CHECK();
  if (index >= m_verts.size()) return Nc::eInvalidIndex;
  m_verts[index].startWidth = s;
  m_verts[index].endWidth = e;
  return Nc::eOk;
}
void NcDbPolyline::setClosed(bool closed) { m_closed = closed; }
void NcDbPolyline::setElevation(double e) { m_elevation = e; }
Nc::ErrorStatus NcDbPolyline::getConstantWidth(double& w) const {
  w = m_constWidth;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::setConstantWidth(double w) {
  KV_WRITE_CHECK();
  m_constWidth = w;
  for (Vertex& v : m_verts) v.startWidth = v.endWidth = w;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::getStartPoint(NcGePoint3d& p) const { return getPointAt(0, p); }
Nc::ErrorStatus NcDbPolyline::getEndPoint(NcGePoint3d& p) const {
  if (m_verts.empty()) return Nc::eDegenerateGeometry;
  return getPointAt(m_closed ? 0 : numVerts() - 1, p);
}
Nc::ErrorStatus NcDbPolyline::getGeomExtents(NcDbExtents& ext) const {
  ext = NcDbExtents();
  if (m_verts.empty()) return Nc::eDegenerateGeometry;
  std::size_t n = m_verts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vertex& a = m_verts[i];
    ext.addPoint({a.pt.x, a.pt.y, m_elevation});
    if (a.bulge == 0 || (i + 1 == n && !m_closed)) continue;
    const Vertex& b = m_verts[(i + 1) % n];
    // The arc of a bulged segment: centre and angles from the chord and the included angle.
    double dx = b.pt.x - a.pt.x, dy = b.pt.y - a.pt.y, chord = std::hypot(dx, dy);
    if (chord == 0) continue;
    double theta = 4 * std::atan(a.bulge), r = chord / (2 * std::sin(std::fabs(theta) / 2));
    double mx = (a.pt.x + b.pt.x) / 2, my = (a.pt.y + b.pt.y) / 2;
    double h = r * std::cos(theta / 2) * (a.bulge > 0 ? 1 : -1);
    double cx = mx - dy / chord * h, cy = my + dx / chord * h;
    double sa = std::atan2(a.pt.y - cy, a.pt.x - cx), ea = std::atan2(b.pt.y - cy, b.pt.x - cx);
    if (a.bulge < 0) std::swap(sa, ea);
    addArcExtents(ext, {cx, cy, m_elevation}, std::fabs(r), sa, ea);
  }
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  if (!m.isUniScaledOrtho()) return Nc::eCannotScaleNonUniformly;
  double s = m.scale();
  for (Vertex& v : m_verts) {
    NcGePoint3d p = m * NcGePoint3d(v.pt.x, v.pt.y, m_elevation);
    v.pt = {p.x, p.y};
    v.startWidth *= s;
    v.endWidth *= s;
    if (mirrors(m)) v.bulge = -v.bulge;
  }
  m_elevation = (m * NcGePoint3d(0, 0, m_elevation)).z;
  m_constWidth *= s;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writeBool(m_closed);
  f->writeDouble(m_elevation);
  f->writeDouble(m_constWidth);
  f->writeVector3d(m_normal);
  f->writeUInt32(numVerts());
  for (const Vertex& v : m_verts) {
    f->writePoint2d(v.pt);
    f->writeDouble(v.bulge);
    f->writeDouble(v.startWidth);
    f->writeDouble(v.endWidth);
  }
  return f->filerStatus();
}
Nc::ErrorStatus NcDbPolyline::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  std::uint32_t n = 0;
  f->readBool(&m_closed);
  f->readDouble(&m_elevation);
  f->readDouble(&m_constWidth);
  f->readVector3d(&m_normal);
  f->readUInt32(&n);
  std::vector<Vertex> verts;
  for (std::uint32_t i = 0; i < n && f->filerStatus() == Nc::eOk; ++i) {
    Vertex v;
    f->readPoint2d(&v.pt);
    f->readDouble(&v.bulge);
    f->readDouble(&v.startWidth);
    f->readDouble(&v.endWidth);
    verts.push_back(v);
  }
  if (f->filerStatus() == Nc::eOk) m_verts = verts;
  return f->filerStatus();
}
Nc::ErrorStatus NcDbPolyline::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbPolyline");
  f->writeInt32(90, static_cast<std::int32_t>(m_verts.size()));
  f->writeInt16(70, m_closed ? 1 : 0);
  if (m_constWidth != 0) f->writeDouble(43, m_constWidth);
  if (m_elevation != 0) f->writeDouble(38, m_elevation);
  for (const Vertex& v : m_verts) {
    f->writePoint2d(10, v.pt);
    if (m_constWidth == 0 && (v.startWidth != 0 || v.endWidth != 0)) {
      f->writeDouble(40, v.startWidth);
      f->writeDouble(41, v.endWidth);
    }
    if (v.bulge != 0) f->writeDouble(42, v.bulge);
  }
  writeNormal(f, m_normal);
  return f->filerStatus();
}
Nc::ErrorStatus NcDbPolyline::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbPolyline")) return f->filerStatus();
  m_verts.clear();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (nrx::readNormal(rb, m_normal)) return;
    switch (rb.restype) {
      case 70: m_closed = (rb.resval.rint & 1) != 0; break;
      case 43: m_constWidth = rb.resval.rreal; break;
      case 38: m_elevation = rb.resval.rreal; break;
      case 10: {
        Vertex v;
        v.pt = {rb.resval.rpoint[0], rb.resval.rpoint[1]};
        v.startWidth = v.endWidth = m_constWidth;
        m_verts.push_back(v);
        break;
      }
      case 40: if (!m_verts.empty()) m_verts.back().startWidth = rb.resval.rreal; break;
      case 41: if (!m_verts.empty()) m_verts.back().endWidth = rb.resval.rreal; break;
      case 42: if (!m_verts.empty()) m_verts.back().bulge = rb.resval.rreal; break;
      default: break;
    }
  });
}

// ---- Text ----

NcDbText::NcDbText(const NcGePoint3d& position, const wchar_t* text, NcDbObjectId style, double height, double rotation)
    : m_pos(position), m_height(height), m_rotation(rotation), m_text(text ? text : L""), m_style(style) {}

Nc::ErrorStatus NcDbText::setPosition(const NcGePoint3d& p) { KV_WRITE_CHECK(); m_pos = p; return Nc::eOk; }
Nc::ErrorStatus NcDbText::setAlignmentPoint(const NcGePoint3d& p) { KV_WRITE_CHECK(); m_align = p; return Nc::eOk; }
Nc::ErrorStatus NcDbText::setHeight(double h) { KV_WRITE_CHECK(); if (!(h >= 0)) return Nc::eInvalidInput; m_height = h; return Nc::eOk; }
Nc::ErrorStatus NcDbText::setWidthFactor(double w) { KV_WRITE_CHECK(); if (!(w > 0)) return Nc::eInvalidInput; m_width = w; return Nc::eOk; }
Nc::ErrorStatus NcDbText::setOblique(double a) { KV_WRITE_CHECK(); m_oblique = a; return Nc::eOk; }
Nc::ErrorStatus NcDbText::setRotation(double a) { KV_WRITE_CHECK(); m_rotation = a; return Nc::eOk; }
Nc::ErrorStatus NcDbText::setTextString(const wchar_t* s) { KV_WRITE_CHECK(); m_text = s ? s : L""; return Nc::eOk; }
Nc::ErrorStatus NcDbText::setHorizontalMode(NcDb::TextHorzMode m) { KV_WRITE_CHECK(); m_horz = m; return Nc::eOk; }
Nc::ErrorStatus NcDbText::setVerticalMode(NcDb::TextVertMode m) { KV_WRITE_CHECK(); m_vert = m; return Nc::eOk; }
Nc::ErrorStatus NcDbText::setTextStyle(NcDbObjectId id) {
  KV_WRITE_CHECK();
  if (!NcDbTextStyleTableRecord::cast(NcDbObjectAccess::peek(id))) return Nc::eInvalidInput;
  m_style = id;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbText::getGeomExtents(NcDbExtents& ext) const {
  // The stand-in's font metrics (NcGi.h).
  double w = m_height * m_width * kNcGiCharWidth * static_cast<double>(m_text.size());
  NcGeMatrix3d m = NcGeMatrix3d::translation(m_pos.asVector()) * NcGeMatrix3d::rotation(m_rotation, NcGeVector3d::kZAxis);
  ext.set(NcGePoint3d(0, 0, 0), NcGePoint3d(w, m_height, 0));
  ext.transformBy(m);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbText::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  if (!m.isUniScaledOrtho()) return Nc::eCannotScaleNonUniformly;
  // The points and the direction are in the plane of the text's extrusion (a mirrored attribute's is -Z).
  Ocs from(m_normal), to((m * m_normal).normal());
  NcGeVector3d dir = to.toOcs(m * from.toWcs(NcGeVector3d(std::cos(m_rotation), std::sin(m_rotation), 0)));
  m_rotation = normAngle(std::atan2(dir.y, dir.x));
  m_pos = to.toOcs(m * from.toWcs(m_pos));
  m_align = to.toOcs(m * from.toWcs(m_align));
  m_normal = to.z;
  m_height *= m.scale();
  return Nc::eOk;
}
Nc::ErrorStatus NcDbText::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writePoint3d(m_pos);
  f->writePoint3d(m_align);
  f->writeVector3d(m_normal);
  for (double d : {m_height, m_width, m_oblique, m_rotation, m_thickness}) f->writeDouble(d);
  f->writeString(m_text);
  f->writeHardPointerId(m_style);
  f->writeInt16(static_cast<std::int16_t>(m_horz));
  return f->writeInt16(static_cast<std::int16_t>(m_vert));
}
Nc::ErrorStatus NcDbText::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  f->readPoint3d(&m_pos);
  f->readPoint3d(&m_align);
  f->readVector3d(&m_normal);
  for (double* d : {&m_height, &m_width, &m_oblique, &m_rotation, &m_thickness}) f->readDouble(d);
  f->readString(m_text);
  NcDbHardPointerId style;
  f->readHardPointerId(&style);
  m_style = style;
  std::int16_t h = 0, v = 0;
  f->readInt16(&h);
  f->readInt16(&v);
  m_horz = horzMode(h);
  m_vert = vertMode(v);
  return f->filerStatus();
}
void NcDbText::writeTextFields(NcDbDxfFiler* f, bool withVertical) const {
  f->writeString(100, L"AcDbText");
  if (m_thickness != 0) f->writeDouble(39, m_thickness);
  f->writePoint3d(10, m_pos);
  f->writeDouble(40, m_height);
  f->writeString(1, m_text);
  if (m_rotation != 0) f->writeDouble(50, nrx::toDegrees(m_rotation));
  if (m_width != 1) f->writeDouble(41, m_width);
  if (m_oblique != 0) f->writeDouble(51, nrx::toDegrees(m_oblique));
  auto* style = NcDbSymbolTableRecord::cast(NcDbObjectAccess::peek(m_style));
  f->writeString(7, style ? style->name() : L"Standard");
  if (m_horz != NcDb::kTextLeft) f->writeInt16(72, static_cast<std::int16_t>(m_horz));
  if (!isDefaultAlignment()) f->writePoint3d(11, m_align);
  writeNormal(f, m_normal);
  if (withVertical) {
    f->writeString(100, L"AcDbText");
    if (m_vert != NcDb::kTextBase) f->writeInt16(73, static_cast<std::int16_t>(m_vert));
  }
}
Nc::ErrorStatus NcDbText::readTextFields(NcDbDxfFiler* f) {
  if (!f->atSubclassData(L"AcDbText")) return f->filerStatus();
  NcDbDatabase* db = f->database();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (nrx::readNormal(rb, m_normal)) return;
    switch (rb.restype) {
      case 10: m_pos = nrx::asPoint(rb); break;
      case 11: m_align = nrx::asPoint(rb); break;
      case 39: m_thickness = rb.resval.rreal; break;
      case 40: m_height = rb.resval.rreal; break;
      case 1: m_text = rb.resval.rstring; break;
      case 50: m_rotation = nrx::toRadians(rb.resval.rreal); break;
      case 41: m_width = rb.resval.rreal; break;
      case 51: m_oblique = nrx::toRadians(rb.resval.rreal); break;
      case 72: m_horz = horzMode(rb.resval.rint); break;
      case 73: m_vert = vertMode(rb.resval.rint); break;
      case 7: {
        auto* table = NcDbSymbolTable::cast(NcDbObjectAccess::peek(db->textStyleTableId()));
        if (table && table->getAt(rb.resval.rstring, m_style) != Nc::eOk) m_style = db->textstyle();
        break;
      }
      default: break;
    }
  });
}
Nc::ErrorStatus NcDbText::readVertical(NcDbDxfFiler* f, int code) {
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (rb.restype == code) m_vert = vertMode(rb.resval.rint);
  });
}
Nc::ErrorStatus NcDbText::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  writeTextFields(f, true);
  return f->filerStatus();
}
Nc::ErrorStatus NcDbText::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  readTextFields(f);
  if (f->atSubclassData(L"AcDbText")) readVertical(f, 73);
  return f->filerStatus();
}

// ---- Attribute definition and attribute ----

Nc::ErrorStatus NcDbAttributeDefinition::setTag(const wchar_t* t) { KV_WRITE_CHECK(); m_tag = t ? t : L""; return Nc::eOk; }
Nc::ErrorStatus NcDbAttributeDefinition::setPrompt(const wchar_t* p) { KV_WRITE_CHECK(); m_prompt = p ? p : L""; return Nc::eOk; }
Nc::ErrorStatus NcDbAttributeDefinition::setInvisible(bool on) {
  KV_WRITE_CHECK();
  m_flags = static_cast<std::int16_t>(on ? (m_flags | 1) : (m_flags & ~1));
  return Nc::eOk;
}
Nc::ErrorStatus NcDbAttributeDefinition::setConstant(bool on) {
  KV_WRITE_CHECK();
  m_flags = static_cast<std::int16_t>(on ? (m_flags | 2) : (m_flags & ~2));
  return Nc::eOk;
}
namespace {
// The first line of a multiline text, which a multiline attribute also keeps as its plain text.
std::wstring FirstLine(const NcDbMText& mtext) {
  std::wstring text = mtext.text();
  return text.substr(0, text.find(L'\n'));
}
}  // namespace

Nc::ErrorStatus NcDbAttributeDefinition::setMTextAttributeDefinition(const NcDbMText* mtext) {
  KV_WRITE_CHECK();
  m_mtext.set(mtext);
  if (mtext) setTextString(FirstLine(*mtext).c_str());
  return Nc::eOk;
}
Nc::ErrorStatus NcDbAttributeDefinition::transformBy(const NcGeMatrix3d& m) {
  if (Nc::ErrorStatus es = NcDbText::transformBy(m); es != Nc::eOk) return es;
  m_mtext.transformBy(m);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbAttributeDefinition::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbText::dwgOutFields(f);
  f->writeString(m_tag);
  f->writeString(m_prompt);
  f->writeInt16(m_flags);
  m_mtext.dwgOut(f);
  return f->filerStatus();
}
Nc::ErrorStatus NcDbAttributeDefinition::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbText::dwgInFields(f); es != Nc::eOk) return es;
  f->readString(m_tag);
  f->readString(m_prompt);
  f->readInt16(&m_flags);
  m_mtext.dwgIn(f);
  return f->filerStatus();
}
Nc::ErrorStatus NcDbAttributeDefinition::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  writeTextFields(f, false);
  f->writeString(100, L"AcDbAttributeDefinition");
  f->writeInt16(280, 0);
  f->writeString(3, m_prompt);
  f->writeString(2, m_tag);
  f->writeInt16(70, m_flags);
  if (verticalMode() != NcDb::kTextBase) f->writeInt16(74, static_cast<std::int16_t>(verticalMode()));
  m_mtext.dxfOut(f, 4);
  return f->filerStatus();
}
Nc::ErrorStatus NcDbAttributeDefinition::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  readTextFields(f);
  if (!f->atSubclassData(L"AcDbAttributeDefinition")) return f->filerStatus();
  m_mtext.set(nullptr);
  NcDbDatabase* db = f->database();
  const Nc::ErrorStatus es = nrx::readSubclass(f, [&](const resbuf& rb) {
    if (m_mtext.dxfIn(rb, db)) return;
    switch (rb.restype) {
      case 3: m_prompt = rb.resval.rstring; break;
      case 2: m_tag = rb.resval.rstring; break;
      case 70: m_flags = rb.resval.rint; break;
      case 74: setVerticalMode(vertMode(rb.resval.rint)); break;
      default: break;
    }
  });
  m_mtext.finishDxfIn();
  return es;
}

Nc::ErrorStatus NcDbAttribute::setTag(const wchar_t* t) { KV_WRITE_CHECK(); m_tag = t ? t : L""; return Nc::eOk; }
Nc::ErrorStatus NcDbAttribute::setInvisible(bool on) {
  KV_WRITE_CHECK();
  m_flags = static_cast<std::int16_t>(on ? (m_flags | 1) : (m_flags & ~1));
  return Nc::eOk;
}
Nc::ErrorStatus NcDbAttribute::setAttributeFromBlock(const NcDbAttributeDefinition* def, const NcGeMatrix3d& blkXform) {
  KV_WRITE_CHECK();
  if (!def) return Nc::eNullObjectPointer;
  setPropertiesFrom(def);
  setPosition(def->position());
  setAlignmentPoint(def->alignmentPoint());
  setHeight(def->height());
  setWidthFactor(def->widthFactor());
  setOblique(def->oblique());
  setRotation(def->rotation());
  setTextString(def->textString());
  if (!def->textStyle().isNull()) setTextStyle(def->textStyle());
  setHorizontalMode(def->horizontalMode());
  setVerticalMode(def->verticalMode());
  m_tag = def->tag();
  m_flags = static_cast<std::int16_t>((def->isInvisible() ? 1 : 0) | (def->isConstant() ? 2 : 0));
  m_mtext.set(def->getMTextAttributeDefinitionConst());
  return transformBy(blkXform);
}
Nc::ErrorStatus NcDbAttribute::setMTextAttribute(const NcDbMText* mtext) {
  KV_WRITE_CHECK();
  m_mtext.set(mtext);
  if (mtext) setTextString(FirstLine(*mtext).c_str());
  return Nc::eOk;
}
Nc::ErrorStatus NcDbAttribute::transformBy(const NcGeMatrix3d& m) {
  if (Nc::ErrorStatus es = NcDbText::transformBy(m); es != Nc::eOk) return es;
  m_mtext.transformBy(m);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbAttribute::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbText::dwgOutFields(f);
  f->writeString(m_tag);
  f->writeInt16(m_flags);
  m_mtext.dwgOut(f);
  return f->filerStatus();
}
Nc::ErrorStatus NcDbAttribute::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbText::dwgInFields(f); es != Nc::eOk) return es;
  f->readString(m_tag);
  f->readInt16(&m_flags);
  m_mtext.dwgIn(f);
  return f->filerStatus();
}
Nc::ErrorStatus NcDbAttribute::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  writeTextFields(f, false);
  f->writeString(100, L"AcDbAttribute");
  f->writeInt16(280, 0);
  f->writeString(2, m_tag);
  f->writeInt16(70, m_flags);
  if (verticalMode() != NcDb::kTextBase) f->writeInt16(74, static_cast<std::int16_t>(verticalMode()));
  m_mtext.dxfOut(f, 2);
  return f->filerStatus();
}
Nc::ErrorStatus NcDbAttribute::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  readTextFields(f);
  if (!f->atSubclassData(L"AcDbAttribute")) return f->filerStatus();
  m_mtext.set(nullptr);
  NcDbDatabase* db = f->database();
  const Nc::ErrorStatus es = nrx::readSubclass(f, [&](const resbuf& rb) {
    if (m_mtext.dxfIn(rb, db)) return;
    switch (rb.restype) {
      case 2: m_tag = rb.resval.rstring; break;
      case 70: m_flags = rb.resval.rint; break;
      case 74: setVerticalMode(vertMode(rb.resval.rint)); break;
      default: break;
    }
  });
  m_mtext.finishDxfIn();
  return es;
}

// ---- MText ----

Nc::ErrorStatus NcDbMText::setLocation(const NcGePoint3d& p) { KV_WRITE_CHECK(); m_location = p; return Nc::eOk; }
Nc::ErrorStatus NcDbMText::setContents(const wchar_t* s) { KV_WRITE_CHECK(); m_contents = s ? s : L""; return Nc::eOk; }
Nc::ErrorStatus NcDbMText::setTextHeight(double h) { KV_WRITE_CHECK(); if (!(h > 0)) return Nc::eInvalidInput; m_height = h; return Nc::eOk; }
Nc::ErrorStatus NcDbMText::setWidth(double w) { KV_WRITE_CHECK(); if (!(w >= 0)) return Nc::eInvalidInput; m_width = w; return Nc::eOk; }
Nc::ErrorStatus NcDbMText::setAttachment(AttachmentPoint a) { KV_WRITE_CHECK(); m_attach = a; return Nc::eOk; }
double NcDbMText::rotation() const { return normAngle(std::atan2(m_direction.y, m_direction.x)); }
Nc::ErrorStatus NcDbMText::setRotation(double a) {
  KV_WRITE_CHECK();
  m_direction = {std::cos(a), std::sin(a), 0};
  return Nc::eOk;
}
Nc::ErrorStatus NcDbMText::setTextStyle(NcDbObjectId id) {
  KV_WRITE_CHECK();
  if (!NcDbTextStyleTableRecord::cast(NcDbObjectAccess::peek(id))) return Nc::eInvalidInput;
  m_style = id;
  return Nc::eOk;
}

std::wstring NcDbMText::text() const { return MTextPlainText(m_contents); }

std::wstring MTextPlainText(const std::wstring& s) {
  // Formatting codes: \P paragraph, \~ hard space, \\ \{ \} literals, \X...; codes, braces.
  std::wstring out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    wchar_t c = s[i];
    if (c == L'{' || c == L'}') continue;
    if (c != L'\\' || i + 1 >= s.size()) {
      out += c;
      continue;
    }
    wchar_t n = s[++i];
    switch (n) {
      case L'P': case L'X': out += L'\n'; break;
      case L'~': out += L' '; break;
      case L'\\': case L'{': case L'}': out += n; break;
      case L'L': case L'l': case L'O': case L'o': case L'K': case L'k': break;
      case L'S': {
        std::size_t e = s.find(L';', i);
        std::wstring frac = s.substr(i + 1, e == std::wstring::npos ? std::wstring::npos : e - i - 1);
        for (wchar_t& fc : frac)
          if (fc == L'^' || fc == L'#') fc = L'/';
        out += frac;
        i = e == std::wstring::npos ? s.size() : e;
        break;
      }
      default: {
        std::size_t e = s.find(L';', i);
        i = e == std::wstring::npos ? s.size() : e;
        break;
      }
    }
  }
  return out;
}

Nc::ErrorStatus NcDbMText::getGeomExtents(NcDbExtents& ext) const {
  // The box of its lines as they are drawn: wrapped at its width, or as wide as its longest line.
  const std::vector<NcGiTextLine> lines = ncgiLayoutMText(m_contents, m_height, m_width);
  double longest = 0, h = lines.empty() ? m_height : lines.front().height;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    longest = std::max(longest, lines[i].width);
    if (i) h += ncgiLineSpacing(lines[i].height);
  }
  double w = m_width > 0 ? std::max(m_width, longest) : longest;
  int col = (m_attach - 1) % 3, row = (m_attach - 1) / 3;
  double x0 = -w * col / 2.0, y0 = -h + h * row / 2.0;
  ext.set(NcGePoint3d(x0, y0, 0), NcGePoint3d(x0 + w, y0 + h, 0));
  ext.transformBy(NcGeMatrix3d::translation(m_location.asVector()) * NcGeMatrix3d::rotation(rotation(), NcGeVector3d::kZAxis));
  return Nc::eOk;
}
Nc::ErrorStatus NcDbMText::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  if (!m.isUniScaledOrtho()) return Nc::eCannotScaleNonUniformly;
  double s = m.scale();
  m_location = m * m_location;
  m_direction = (m * m_direction).normal();
  m_height *= s;
  m_width *= s;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbMText::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  dwgOutOwnFields(f);
  return f->filerStatus();
}
void NcDbMText::dwgOutOwnFields(NcDbDwgFiler* f) const {
  f->writePoint3d(m_location);
  f->writeVector3d(m_normal);
  f->writeVector3d(m_direction);
  f->writeString(m_contents);
  f->writeDouble(m_height);
  f->writeDouble(m_width);
  f->writeInt16(static_cast<std::int16_t>(m_attach));
  f->writeHardPointerId(m_style);
}
Nc::ErrorStatus NcDbMText::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  dwgInOwnFields(f);
  return f->filerStatus();
}
void NcDbMText::dwgInOwnFields(NcDbDwgFiler* f) {
  f->readPoint3d(&m_location);
  f->readVector3d(&m_normal);
  f->readVector3d(&m_direction);
  f->readString(m_contents);
  f->readDouble(&m_height);
  f->readDouble(&m_width);
  std::int16_t a = 1;
  f->readInt16(&a);
  m_attach = static_cast<AttachmentPoint>(a < 1 || a > 9 ? 1 : a);
  NcDbHardPointerId style;
  f->readHardPointerId(&style);
  m_style = style;
}
Nc::ErrorStatus NcDbMText::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbMText");
  dxfOutOwnGroups(f);
  return f->filerStatus();
}
void NcDbMText::dxfOutOwnGroups(NcDbDxfFiler* f) const {
  f->writePoint3d(10, m_location);
  f->writeDouble(40, m_height);
  f->writeDouble(41, m_width);
  f->writeInt16(71, static_cast<std::int16_t>(m_attach));
  f->writeInt16(72, 1);
  // Long contents go in 250-character pieces under 3, the last piece under 1.
  std::size_t pos = 0;
  while (m_contents.size() - pos > 250) {
    f->writeString(3, m_contents.substr(pos, 250));
    pos += 250;
  }
  f->writeString(1, m_contents.substr(pos));
  auto* style = NcDbSymbolTableRecord::cast(NcDbObjectAccess::peek(m_style));
  f->writeString(7, style ? style->name() : L"Standard");
  writeNormal(f, m_normal);
  f->writeVector3d(11, m_direction);
}

// Reads the groups of a multiline text one by one; finish() joins the contents and settles the direction.
class NcDbMText::DxfGroupReader {
 public:
  DxfGroupReader(NcDbMText& text, NcDbDatabase* db) : m(text), m_db(db) {}
  void take(const resbuf& rb) {
    if (nrx::readNormal(rb, m.m_normal)) return;
    switch (rb.restype) {
      case 10: m.m_location = nrx::asPoint(rb); break;
      case 40: m.m_height = rb.resval.rreal; break;
      case 41: m.m_width = rb.resval.rreal; break;
      case 71: m.m_attach = static_cast<AttachmentPoint>(rb.resval.rint < 1 || rb.resval.rint > 9 ? 1 : rb.resval.rint); break;
      case 3: m_pieces += rb.resval.rstring; break;
      case 1: m_last = rb.resval.rstring; break;
      case 11: m.m_direction = nrx::asVector(rb).normal(); m_haveDirection = true; break;
      case 50: m_rotationDeg = rb.resval.rreal; break;
      case 7: {
        auto* table = m_db ? NcDbSymbolTable::cast(NcDbObjectAccess::peek(m_db->textStyleTableId())) : nullptr;
        if (table && table->getAt(rb.resval.rstring, m.m_style) != Nc::eOk) m.m_style = m_db->textstyle();
        break;
      }
      default: break;
    }
  }
  void finish() {
    m.m_contents = m_pieces + m_last;
    if (!m_haveDirection && m_rotationDeg != 0) {
      double a = nrx::toRadians(m_rotationDeg);
      m.m_direction = {std::cos(a), std::sin(a), 0};
    }
  }

 private:
  NcDbMText& m;
  NcDbDatabase* m_db;
  std::wstring m_pieces, m_last;
  bool m_haveDirection = false;
  double m_rotationDeg = 0;
};

Nc::ErrorStatus NcDbMText::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbMText")) return f->filerStatus();
  DxfGroupReader reader(*this, f->database());
  Nc::ErrorStatus es = nrx::readSubclass(f, [&](const resbuf& rb) { reader.take(rb); });
  reader.finish();
  return es;
}

// ---- The multiline text of an attribute ----

void NcDbEmbeddedMText::set(const NcDbMText* text) {
  if (!text) {
    m_text.reset();
    return;
  }
  auto copy = std::make_shared<NcDbMText>();
  copy->m_location = text->m_location;
  copy->m_normal = text->m_normal;
  copy->m_direction = text->m_direction;
  copy->m_contents = text->m_contents;
  copy->m_height = text->m_height;
  copy->m_width = text->m_width;
  copy->m_attach = text->m_attach;
  copy->m_style = text->m_style;
  m_text = copy;
}
void NcDbEmbeddedMText::transformBy(const NcGeMatrix3d& xform) {
  if (m_text) m_text->transformBy(xform);
}
void NcDbEmbeddedMText::dwgOut(NcDbDwgFiler* f) const {
  f->writeBool(m_text != nullptr);
  if (m_text) m_text->dwgOutOwnFields(f);
}
void NcDbEmbeddedMText::dwgIn(NcDbDwgFiler* f) {
  bool multiline = false;
  f->readBool(&multiline);
  m_text.reset();
  if (!multiline) return;
  m_text = std::make_shared<NcDbMText>();
  m_text->dwgInOwnFields(f);
}
void NcDbEmbeddedMText::dxfOut(NcDbDxfFiler* f, std::int16_t multilineType) const {
  if (!m_text) return;
  f->writeInt16(71, multilineType);
  f->writeInt16(72, 0);
  f->writeString(101, L"Embedded Object");
  m_text->dxfOutOwnGroups(f);
}
bool NcDbEmbeddedMText::dxfIn(const resbuf& rb, NcDbDatabase* db) {
  if (rb.restype == 101) {
    m_text = std::make_shared<NcDbMText>();
    m_reading = std::make_shared<NcDbMText::DxfGroupReader>(*m_text, db);
    return true;
  }
  if (!m_reading) return false;
  static_cast<NcDbMText::DxfGroupReader*>(m_reading.get())->take(rb);
  return true;
}
void NcDbEmbeddedMText::finishDxfIn() {
  if (m_reading) static_cast<NcDbMText::DxfGroupReader*>(m_reading.get())->finish();
  m_reading.reset();
}

// ---- Block reference ----

NcDbObjectIterator::NcDbObjectIterator(const NcDbObjectIdArray& ids) {
  for (const NcDbObjectId& id : ids)
    if (id.isValid() && !id.isErased()) m_ids.push_back(id);
}

NcDbEntity* NcDbObjectIterator::entity() const { return NcDbEntity::cast(NcDbObjectAccess::peek(objectId())); }

Nc::ErrorStatus NcDbBlockReference::setBlockTableRecord(NcDbObjectId id) {
  KV_WRITE_CHECK();
  if (!NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(id))) return Nc::eInvalidInput;
  m_block = id;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbBlockReference::setPosition(const NcGePoint3d& p) { KV_WRITE_CHECK(); m_pos = p; return Nc::eOk; }
Nc::ErrorStatus NcDbBlockReference::setScaleFactors(const NcGeScale3d& s) {
  KV_WRITE_CHECK();
  if (s.sx == 0 || s.sy == 0 || s.sz == 0) return Nc::eInvalidInput;
  m_scale = s;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbBlockReference::setRotation(double a) { KV_WRITE_CHECK(); m_rotation = a; return Nc::eOk; }

NcGeMatrix3d NcDbBlockReference::blockTransform() const {
  auto* block = NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(m_block));
  NcGePoint3d origin = block ? block->origin() : NcGePoint3d::kOrigin;
  return NcGeMatrix3d::translation(m_pos.asVector()) * NcGeMatrix3d::rotation(m_rotation, NcGeVector3d::kZAxis) *
         NcGeMatrix3d::scaling(m_scale) * NcGeMatrix3d::translation(-origin.asVector());
}

Nc::ErrorStatus NcDbBlockReference::appendAttribute(NcDbObjectId& id, NcDbAttribute* attr) {
  id.setNull();
  if (!attr) return Nc::eNullObjectPointer;
  if (!database()) return Nc::eNoDatabase;
  if (!isWriteEnabled()) return Nc::eNotOpenForWrite;
  Nc::ErrorStatus es = database()->addNcDbObject(id, attr);
  if (es != Nc::eOk) return es;
  NcDbObjectAccess::setOwnerRaw(attr, objectId());
  if (attr->layerId().isNull()) attr->setLayer(layerId().isNull() ? database()->clayer() : layerId());
  if (attr->textStyle().isNull()) attr->setTextStyle(database()->textstyle());
  m_attributes.push_back(id);
  if (m_seqend.isNull()) {
    auto* seqend = new NcDbSequenceEnd();
    database()->addNcDbObject(m_seqend, seqend);
    NcDbObjectAccess::setOwnerRaw(seqend, objectId());
    seqend->setLayer(attr->layerId());
    seqend->close();
  }
  return Nc::eOk;
}

NcDbObjectIterator* NcDbBlockReference::attributeIterator() const { return new NcDbObjectIterator(m_attributes); }

Nc::ErrorStatus NcDbBlockReference::getGeomExtents(NcDbExtents& ext) const {
  ext = NcDbExtents();
  auto* block = NcDbBlockTableRecord::cast(NcDbObjectAccess::peek(m_block));
  if (!block) return Nc::eInvalidInput;
  NcGeMatrix3d m = blockTransform();
  for (const NcDbObjectId& id : block->entityIds()) {
    auto* ent = NcDbEntity::cast(NcDbObjectAccess::peek(id));
    if (!ent || ent->isErased() || NcDbAttributeDefinition::cast(ent)) continue;
    NcDbExtents e;
    if (ent->getGeomExtents(e) != Nc::eOk) continue;
    e.transformBy(m);
    ext.addExt(e);
  }
  for (const NcDbObjectId& id : m_attributes) {
    auto* attr = NcDbAttribute::cast(NcDbObjectAccess::peek(id));
    NcDbExtents e;
    if (attr && !attr->isErased() && !attr->isInvisible() && attr->getGeomExtents(e) == Nc::eOk) ext.addExt(e);
  }
  if (!ext.isValid()) ext.set(m_pos, m_pos);
  if (m_rows > 1 || m_columns > 1) {
    // The copies at the array's corners, along the reference's own axes, hold all the others between them.
    const NcGeMatrix3d turn = NcGeMatrix3d::rotation(m_rotation, NcGeVector3d::kZAxis);
    const NcDbExtents one = ext;
    for (const NcGeVector3d corner : {NcGeVector3d((m_columns - 1) * m_columnSpacing, 0, 0),
                                      NcGeVector3d(0, (m_rows - 1) * m_rowSpacing, 0),
                                      NcGeVector3d((m_columns - 1) * m_columnSpacing, (m_rows - 1) * m_rowSpacing, 0)}) {
      NcDbExtents copy = one;
      copy.transformBy(NcGeMatrix3d::translation(turn * corner));
      ext.addExt(copy);
    }
  }
  return Nc::eOk;
}

Nc::ErrorStatus NcDbBlockReference::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  if (!m.isUniScaledOrtho()) return Nc::eCannotScaleNonUniformly;
  double s = m.scale();
  m_rotation = mappedAngle(m, m_rotation);
  m_pos = m * m_pos;
  m_scale = NcGeScale3d(m_scale.sx * s * (mirrors(m) ? -1 : 1), m_scale.sy * s, m_scale.sz * s);
  if (mirrors(m)) m_rotation = normAngle(m_rotation + kPi);
  for (const NcDbObjectId& id : m_attributes) {
    NcDbAttribute* attr = nullptr;
    if (ncdbOpenObject(attr, id, NcDb::kForWrite) != Nc::eOk) continue;
    attr->transformBy(m);
    attr->close();
  }
  return Nc::eOk;
}

Nc::ErrorStatus NcDbBlockReference::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writeHardPointerId(m_block);
  f->writePoint3d(m_pos);
  f->writeScale3d(m_scale);
  f->writeDouble(m_rotation);
  f->writeVector3d(m_normal);
  f->writeUInt32(static_cast<std::uint32_t>(m_attributes.size()));
  for (const NcDbObjectId& id : m_attributes) f->writeHardOwnershipId(id);
  f->writeHardOwnershipId(m_seqend);
  f->writeInt32(m_rows);
  f->writeInt32(m_columns);
  f->writeDouble(m_rowSpacing);
  return f->writeDouble(m_columnSpacing);
}

Nc::ErrorStatus NcDbBlockReference::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  NcDbHardPointerId block;
  f->readHardPointerId(&block);
  f->readPoint3d(&m_pos);
  f->readScale3d(&m_scale);
  f->readDouble(&m_rotation);
  f->readVector3d(&m_normal);
  std::uint32_t n = 0;
  f->readUInt32(&n);
  NcDbObjectIdArray attrs;
  for (std::uint32_t i = 0; i < n && f->filerStatus() == Nc::eOk; ++i) {
    NcDbHardOwnershipId id;
    f->readHardOwnershipId(&id);
    attrs.push_back(id);
  }
  NcDbHardOwnershipId seqend;
  f->readHardOwnershipId(&seqend);
  std::int32_t rows = 1, columns = 1;
  f->readInt32(&rows);
  f->readInt32(&columns);
  f->readDouble(&m_rowSpacing);
  f->readDouble(&m_columnSpacing);
  if (f->filerStatus() != Nc::eOk) return f->filerStatus();
  m_rows = std::max(1, rows), m_columns = std::max(1, columns);
  m_block = block;
  m_attributes = attrs;
  m_seqend = seqend;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbBlockReference::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, m_rows > 1 || m_columns > 1 ? L"AcDbMInsertBlock" : L"AcDbBlockReference");
  bool hasAttributes = false;
  for (const NcDbObjectId& id : m_attributes) hasAttributes |= id.isValid() && !id.isErased();
  if (hasAttributes) f->writeInt16(66, 1);
  auto* block = NcDbSymbolTableRecord::cast(NcDbObjectAccess::peek(m_block));
  f->writeString(2, block ? block->name() : L"");
  f->writePoint3d(10, m_pos);
  if (m_scale.sx != 1) f->writeDouble(41, m_scale.sx);
  if (m_scale.sy != 1) f->writeDouble(42, m_scale.sy);
  if (m_scale.sz != 1) f->writeDouble(43, m_scale.sz);
  if (m_rotation != 0) f->writeDouble(50, nrx::toDegrees(m_rotation));
  if (m_columns > 1) f->writeInt16(70, static_cast<short>(m_columns));
  if (m_rows > 1) f->writeInt16(71, static_cast<short>(m_rows));
  if (m_columns > 1) f->writeDouble(44, m_columnSpacing);
  if (m_rows > 1) f->writeDouble(45, m_rowSpacing);
  writeNormal(f, m_normal);
  return f->filerStatus();
}

Nc::ErrorStatus NcDbBlockReference::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  // A reference of rows and columns is a subclass of its own in the file.
  if (!f->atSubclassData(L"AcDbBlockReference") && !f->atSubclassData(L"AcDbMInsertBlock")) return f->filerStatus();
  NcDbDatabase* db = f->database();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (nrx::readNormal(rb, m_normal)) return;
    switch (rb.restype) {
      case 2: {
        auto* table = NcDbSymbolTable::cast(NcDbObjectAccess::peek(db->blockTableId()));
        if (table) table->getAt(rb.resval.rstring, m_block);
        break;
      }
      case 10: m_pos = nrx::asPoint(rb); break;
      case 41: m_scale.sx = rb.resval.rreal; break;
      case 42: m_scale.sy = rb.resval.rreal; break;
      case 43: m_scale.sz = rb.resval.rreal; break;
      case 50: m_rotation = nrx::toRadians(rb.resval.rreal); break;
      case 70: m_columns = std::clamp<int>(rb.resval.rint, 1, 32767); break;
      case 71: m_rows = std::clamp<int>(rb.resval.rint, 1, 32767); break;
      case 44: m_columnSpacing = rb.resval.rreal; break;
      case 45: m_rowSpacing = rb.resval.rreal; break;
      default: break;
    }
  });
}

Nc::ErrorStatus NcDbBlockReference::setArray(int rows, int columns, double rowSpacing, double columnSpacing) {
  if (rows < 1 || columns < 1) return Nc::eInvalidInput;
  KV_WRITE_CHECK();
  m_rows = rows, m_columns = columns, m_rowSpacing = rowSpacing, m_columnSpacing = columnSpacing;
  return Nc::eOk;
}
