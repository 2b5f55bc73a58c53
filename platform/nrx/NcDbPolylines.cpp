#include "platform/nrx/NcDbPolylines.h"

#include "platform/nrx/NcGi.h"
#include "platform/nrx/NrxInternal.h"

NCDB_BUILTIN_MEMBERS(NcDbVertex, NcDbEntity, L"AcDbVertex", L"")
NCDB_BUILTIN_MEMBERS(NcDb2dVertex, NcDbVertex, L"AcDb2dVertex", L"VERTEX")
NCDB_BUILTIN_MEMBERS(NcDb3dPolylineVertex, NcDbVertex, L"AcDb3dPolylineVertex", L"VERTEX")
NCDB_BUILTIN_MEMBERS(NcDb2dPolyline, NcDbCurve, L"AcDb2dPolyline", L"POLYLINE")
NCDB_BUILTIN_MEMBERS(NcDb3dPolyline, NcDbCurve, L"AcDb3dPolyline", L"POLYLINE")

namespace {

bool live(NcDbObjectId id) {
  const NcDbObject* o = NcDbObjectAccess::peek(id);
  return o && !o->isErased();
}

const NcDbVertex* vertexAt(NcDbObjectId id) { return NcDbVertex::cast(NcDbObjectAccess::peek(id)); }

}  // namespace

// ---- Vertices ----

Nc::ErrorStatus NcDbVertex::setPosition(const NcGePoint3d& p) {
  KV_WRITE_CHECK();
  m_pos = p;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbVertex::getGeomExtents(NcDbExtents& ext) const {
  ext.set(m_pos, m_pos);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbVertex::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  m_pos = m * m_pos;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbVertex::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  return f->writePoint3d(m_pos);
}
Nc::ErrorStatus NcDbVertex::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  return f->readPoint3d(&m_pos);
}
Nc::ErrorStatus NcDbVertex::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  return f->writeString(100, L"AcDbVertex");
}
Nc::ErrorStatus NcDbVertex::dxfInFields(NcDbDxfFiler* f) {
  return readVertexFields(f, nullptr, [this](const resbuf& rb) {
    if (rb.restype == 10) m_pos = nrx::asPoint(rb);
  });
}

// The vertex's own groups may come under either marker: a drawing converted from R12 files every group of a
// vertex under AcDbVertex.
Nc::ErrorStatus NcDbVertex::readVertexFields(NcDbDxfFiler* f, const wchar_t* marker,
                                             const std::function<void(const resbuf&)>& fn) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbVertex")) return f->filerStatus();
  if (Nc::ErrorStatus es = nrx::readSubclass(f, fn); es != Nc::eOk || !marker) return es;
  if (f->atEOF() || !f->atSubclassData(marker)) return f->filerStatus();
  return nrx::readSubclass(f, fn);
}

NcDb2dVertex::NcDb2dVertex(const NcGePoint3d& p, double bulge, double startWidth, double endWidth, double tangent)
    : m_bulge(bulge), m_startWidth(startWidth), m_endWidth(endWidth), m_tangent(tangent) {
  m_pos = p;
}
Nc::ErrorStatus NcDb2dVertex::setBulge(double b) { KV_WRITE_CHECK(); m_bulge = b; return Nc::eOk; }
Nc::ErrorStatus NcDb2dVertex::setStartWidth(double w) { KV_WRITE_CHECK(); m_startWidth = w; return Nc::eOk; }
Nc::ErrorStatus NcDb2dVertex::setEndWidth(double w) { KV_WRITE_CHECK(); m_endWidth = w; return Nc::eOk; }
Nc::ErrorStatus NcDb2dVertex::setTangent(double t) { KV_WRITE_CHECK(); m_tangent = t; return Nc::eOk; }
Nc::ErrorStatus NcDb2dVertex::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbVertex::dwgOutFields(f);
  f->writeDouble(m_bulge);
  f->writeDouble(m_startWidth);
  f->writeDouble(m_endWidth);
  f->writeDouble(m_tangent);
  return f->writeInt16(m_flags);
}
Nc::ErrorStatus NcDb2dVertex::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbVertex::dwgInFields(f); es != Nc::eOk) return es;
  f->readDouble(&m_bulge);
  f->readDouble(&m_startWidth);
  f->readDouble(&m_endWidth);
  f->readDouble(&m_tangent);
  return f->readInt16(&m_flags);
}
Nc::ErrorStatus NcDb2dVertex::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbVertex::dxfOutFields(f);
  f->writeString(100, L"AcDb2dVertex");
  f->writePoint3d(10, m_pos);
  if (m_startWidth != 0) f->writeDouble(40, m_startWidth);
  if (m_endWidth != 0) f->writeDouble(41, m_endWidth);
  if (m_bulge != 0) f->writeDouble(42, m_bulge);
  f->writeInt16(70, static_cast<std::int16_t>(m_tangent != 0 ? m_flags | 2 : m_flags));
  if (m_tangent != 0) f->writeDouble(50, nrx::toDegrees(m_tangent));
  return f->filerStatus();
}
Nc::ErrorStatus NcDb2dVertex::dxfInFields(NcDbDxfFiler* f) {
  return readVertexFields(f, L"AcDb2dVertex", [this](const resbuf& rb) {
    switch (rb.restype) {
      case 10: m_pos = nrx::asPoint(rb); break;
      case 40: m_startWidth = rb.resval.rreal; break;
      case 41: m_endWidth = rb.resval.rreal; break;
      case 42: m_bulge = rb.resval.rreal; break;
      case 50: m_tangent = nrx::toRadians(rb.resval.rreal); break;
      case 70: m_flags = rb.resval.rint; break;
      default: break;
    }
  });
}

Nc::ErrorStatus NcDb3dPolylineVertex::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbVertex::dxfOutFields(f);
  f->writeString(100, L"AcDb3dPolylineVertex");
  f->writePoint3d(10, m_pos);
  return f->writeInt16(70, 32);
}
Nc::ErrorStatus NcDb3dPolylineVertex::dxfInFields(NcDbDxfFiler* f) {
  return readVertexFields(f, L"AcDb3dPolylineVertex", [this](const resbuf& rb) {
    if (rb.restype == 10) m_pos = nrx::asPoint(rb);
  });
}

// ---- The run of vertices ----

NcDbObjectIdArray NcDbVertexRun::vertexIds() const {
  NcDbObjectIdArray ids;
  for (const NcDbObjectId& id : m_vertices)
    if (live(id)) ids.push_back(id);
  return ids;
}

NcDbObjectIterator* NcDbVertexRun::vertexIterator() const { return new NcDbObjectIterator(vertexIds()); }

namespace {

bool OnRun(const NcDbVertex* v) {
  const NcDb2dVertex* v2 = NcDb2dVertex::cast(v);
  return v && !(v2 && v2->isSplineControlPoint());
}

}  // namespace

std::vector<NcGePoint3d> NcDbVertexRun::vertexPoints() const {
  std::vector<NcGePoint3d> points;
  for (const NcDbObjectId& id : vertexIds())
    if (const NcDbVertex* v = vertexAt(id)) points.push_back(worldPoint(v));
  return points;
}

void NcDbVertexRun::getFlattened(NcDbPolyline& flat) const {
  for (const NcDbObjectId& id : vertexIds())
    if (const NcDbVertex* v = vertexAt(id); OnRun(v)) {
      const NcGePoint3d p = worldPoint(v);
      flat.addVertexAt(flat.numVerts(), NcGePoint2d(p.x, p.y), bulgeOf(v));
    }
  flat.setClosed(m_closed);
}

Nc::ErrorStatus NcDbVertexRun::addVertex(NcDbObjectId& id, NcDbVertex* vertex, const NcDbObjectId& after, bool atEnd) {
  id.setNull();
  if (!vertex) return Nc::eNullObjectPointer;
  if (!database()) return Nc::eNoDatabase;
  if (!isWriteEnabled()) return Nc::eNotOpenForWrite;
  auto at = m_vertices.end();
  if (!atEnd) {
    at = m_vertices.begin();
    if (!after.isNull()) {
      at = std::find(m_vertices.begin(), m_vertices.end(), after);
      if (at == m_vertices.end()) return Nc::eInvalidInput;
      ++at;
    }
  }
  const std::ptrdiff_t index = at - m_vertices.begin();
  if (Nc::ErrorStatus es = database()->addNcDbObject(id, vertex); es != Nc::eOk) return es;
  NcDbObjectAccess::setOwnerRaw(vertex, objectId());
  vertex->setLayer(layerId().isNull() ? database()->clayer() : layerId());
  m_vertices.insert(m_vertices.begin() + index, id);
  if (m_seqend.isNull()) {
    auto* seqend = new NcDbSequenceEnd();
    database()->addNcDbObject(m_seqend, seqend);
    NcDbObjectAccess::setOwnerRaw(seqend, objectId());
    seqend->setLayer(vertex->layerId());
    seqend->close();
  }
  return Nc::eOk;
}

Nc::ErrorStatus NcDbVertexRun::makeClosed() { KV_WRITE_CHECK(); m_closed = true; return Nc::eOk; }
Nc::ErrorStatus NcDbVertexRun::makeOpen() { KV_WRITE_CHECK(); m_closed = false; return Nc::eOk; }

Nc::ErrorStatus NcDbVertexRun::getStartPoint(NcGePoint3d& p) const {
  const std::vector<NcGePoint3d> points = vertexPoints();
  if (points.empty()) return Nc::eDegenerateGeometry;
  p = points.front();
  return Nc::eOk;
}
Nc::ErrorStatus NcDbVertexRun::getEndPoint(NcGePoint3d& p) const {
  const std::vector<NcGePoint3d> points = vertexPoints();
  if (points.empty()) return Nc::eDegenerateGeometry;
  p = m_closed ? points.front() : points.back();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbVertexRun::getGeomExtents(NcDbExtents& ext) const {
  ext = NcDbExtents();
  const std::vector<NcGePoint3d> points = vertexPoints();
  if (points.empty()) return Nc::eDegenerateGeometry;
  NcDbPolyline run;
  getFlattened(run);
  NcDbExtents flat;
  if (run.getGeomExtents(flat) == Nc::eOk) {
    ext.addPoint({flat.minPoint().x, flat.minPoint().y, points.front().z});
    ext.addPoint({flat.maxPoint().x, flat.maxPoint().y, points.front().z});
  }
  for (const NcGePoint3d& p : points) ext.addPoint(p);
  return Nc::eOk;
}

Nc::ErrorStatus NcDbVertexRun::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  for (const NcDbObjectId& id : vertexIds()) {
    NcDbVertex* v = nullptr;
    if (ncdbOpenObject(v, id, NcDb::kForWrite) != Nc::eOk) continue;
    v->transformBy(m);
    v->close();
  }
  return Nc::eOk;
}

Nc::ErrorStatus NcDbVertexRun::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writeBool(m_closed);
  f->writeUInt32(static_cast<std::uint32_t>(m_vertices.size()));
  for (const NcDbObjectId& id : m_vertices) f->writeHardOwnershipId(id);
  return f->writeHardOwnershipId(m_seqend);
}

Nc::ErrorStatus NcDbVertexRun::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  bool closed = false;
  f->readBool(&closed);
  std::uint32_t n = 0;
  f->readUInt32(&n);
  NcDbObjectIdArray ids;
  for (std::uint32_t i = 0; i < n && f->filerStatus() == Nc::eOk; ++i) {
    NcDbHardOwnershipId id;
    f->readHardOwnershipId(&id);
    ids.push_back(id);
  }
  NcDbHardOwnershipId seqend;
  f->readHardOwnershipId(&seqend);
  if (f->filerStatus() != Nc::eOk) return f->filerStatus();
  m_closed = closed;
  m_vertices = ids;
  m_seqend = seqend;
  return Nc::eOk;
}

bool NcDbVertexRun::worldDraw(NcGiWorldDraw* wd) {
  if (!wd) return false;
  if (NcDb3dPolyline::cast(this)) {
    std::vector<NcGePoint3d> points = vertexPoints();
    if (m_closed && points.size() > 2) points.push_back(points.front());
    if (!points.empty()) wd->geometry().polyline(static_cast<unsigned>(points.size()), points.data());
    return true;
  }
  NcDbPolyline flat;
  getFlattened(flat);
  wd->geometry().pline(flat);
  return true;
}

// ---- 2D polyline ----

Nc::ErrorStatus NcDb2dPolyline::appendVertex(NcDbObjectId& id, NcDb2dVertex* vertex) {
  return addVertex(id, vertex, NcDbObjectId(), true);
}
Nc::ErrorStatus NcDb2dPolyline::insertVertexAt(NcDbObjectId& id, const NcDbObjectId& indexVertexId, NcDb2dVertex* vertex) {
  return addVertex(id, vertex, indexVertexId, false);
}
Nc::ErrorStatus NcDb2dPolyline::setElevation(double e) { KV_WRITE_CHECK(); m_elevation = e; return Nc::eOk; }

NcGePoint3d NcDb2dPolyline::worldPoint(const NcDbVertex* v) const {
  const NcGePoint3d p = v->position();
  return {p.x, p.y, m_elevation};
}
double NcDb2dPolyline::bulgeOf(const NcDbVertex* v) const {
  const NcDb2dVertex* v2 = NcDb2dVertex::cast(v);
  return v2 ? v2->bulge() : 0;
}

Nc::ErrorStatus NcDb2dPolyline::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbVertexRun::dwgOutFields(f);
  f->writeDouble(m_elevation);
  f->writeDouble(m_startWidth);
  f->writeDouble(m_endWidth);
  f->writeInt16(m_flags);
  return f->writeVector3d(m_normal);
}
Nc::ErrorStatus NcDb2dPolyline::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbVertexRun::dwgInFields(f); es != Nc::eOk) return es;
  f->readDouble(&m_elevation);
  f->readDouble(&m_startWidth);
  f->readDouble(&m_endWidth);
  f->readInt16(&m_flags);
  return f->readVector3d(&m_normal);
}
Nc::ErrorStatus NcDb2dPolyline::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDb2dPolyline");
  f->writeInt16(66, 1);
  f->writePoint3d(10, NcGePoint3d(0, 0, m_elevation));
  f->writeInt16(70, static_cast<std::int16_t>((m_flags & ~1) | (m_closed ? 1 : 0)));
  if (m_startWidth != 0) f->writeDouble(40, m_startWidth);
  if (m_endWidth != 0) f->writeDouble(41, m_endWidth);
  if (!m_normal.isEqualTo(NcGeVector3d::kZAxis)) f->writeVector3d(210, m_normal);
  return f->filerStatus();
}
Nc::ErrorStatus NcDb2dPolyline::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDb2dPolyline")) return f->filerStatus();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (nrx::readNormal(rb, m_normal)) return;
    switch (rb.restype) {
      case 10: m_elevation = rb.resval.rpoint[2]; break;
      case 70:
        m_closed = (rb.resval.rint & 1) != 0;
        m_flags = rb.resval.rint;
        break;
      case 40: m_startWidth = rb.resval.rreal; break;
      case 41: m_endWidth = rb.resval.rreal; break;
      default: break;
    }
  });
}

// ---- 3D polyline ----

Nc::ErrorStatus NcDb3dPolyline::appendVertex(NcDbObjectId& id, NcDb3dPolylineVertex* vertex) {
  return addVertex(id, vertex, NcDbObjectId(), true);
}
Nc::ErrorStatus NcDb3dPolyline::insertVertexAt(NcDbObjectId& id, const NcDbObjectId& indexVertexId,
                                               NcDb3dPolylineVertex* vertex) {
  return addVertex(id, vertex, indexVertexId, false);
}
Nc::ErrorStatus NcDb3dPolyline::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDb3dPolyline");
  f->writeInt16(66, 1);
  f->writePoint3d(10, NcGePoint3d(0, 0, 0));
  return f->writeInt16(70, static_cast<std::int16_t>(8 | (m_closed ? 1 : 0)));
}
Nc::ErrorStatus NcDb3dPolyline::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDb3dPolyline")) return f->filerStatus();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (rb.restype == 70) m_closed = (rb.resval.rint & 1) != 0;
  });
}
