/*
 * Implements the construction line and the ray, which differ here only in class and DXF subclass
 * name. Both pass their base point and direction to the same helpers for setting, transforming and
 * filing, so a change in a helper affects both. Each filing method handles the entity's own data
 * first and the two geometric values after it, in writing and reading alike.
 */
#include "platform/nrx/NcDbXline.h"

#include "platform/nrx/NrxInternal.h"

NCDB_BUILTIN_MEMBERS(NcDbXline, NcDbCurve, L"AcDbXline", L"XLINE")
NCDB_BUILTIN_MEMBERS(NcDbRay, NcDbCurve, L"AcDbRay", L"RAY")

// The construction line and the ray hold the same base point and direction.
namespace {

// The vector is scaled to length 1, so (3, 4, 0) is stored as (0.6, 0.8, 0). A zero vector has no
// direction: it is refused and the old one stays.
Nc::ErrorStatus SetDir(NcGeVector3d& dir, const NcGeVector3d& v) {
  if (v.length() <= 0) return Nc::eInvalidInput;
  dir = v.normal();
  return Nc::eOk;
}

Nc::ErrorStatus TransformDirLine(NcGePoint3d& base, NcGeVector3d& dir, const NcGeMatrix3d& m) {
  // The direction is tested before anything is assigned, so a matrix that flattens it to nothing
  // leaves both values as they were. Scaling by 2 turns (1, 0, 0) into (2, 0, 0), which is
  // normalised back to (1, 0, 0).
  const NcGeVector3d moved = m * dir;
  if (moved.length() <= 0) return Nc::eCannotScaleNonUniformly;
  base = m * base;
  dir = moved.normal();
  return Nc::eOk;
}

Nc::ErrorStatus DwgOut(NcDbDwgFiler* f, const NcGePoint3d& base, const NcGeVector3d& dir) {
  f->writePoint3d(base);
  return f->writeVector3d(dir);
}

Nc::ErrorStatus DwgIn(NcDbDwgFiler* f, NcGePoint3d& base, NcGeVector3d& dir) {
  // The point comes first, as DwgOut writes it; if that read fails, the direction is not touched.
  if (Nc::ErrorStatus es = f->readPoint3d(&base); es != Nc::eOk) return es;
  return f->readVector3d(&dir);
}

Nc::ErrorStatus DxfOut(NcDbDxfFiler* f, const wchar_t* subclass, const NcGePoint3d& base, const NcGeVector3d& dir) {
  f->writeString(100, subclass);
  f->writePoint3d(10, base);
  return f->writeVector3d(11, dir);
}

Nc::ErrorStatus DxfIn(NcDbDxfFiler* f, const wchar_t* subclass, NcGePoint3d& base, NcGeVector3d& dir) {
  // The name must be the one DxfOut wrote under group 100. Without that marker neither value
  // changes and the filer's own status is returned.
  if (!f->atSubclassData(subclass)) return f->filerStatus();
  // Groups are matched by code, so their order does not matter, and a missing one leaves the
  // present value in place.
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (rb.restype == 10) base = nrx::asPoint(rb);
    if (rb.restype == 11) dir = nrx::asVector(rb);
  });
}

}  // namespace

Nc::ErrorStatus NcDbXline::setBasePoint(const NcGePoint3d& p) {
  KV_WRITE_CHECK();
  m_base = p;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbXline::setUnitDir(const NcGeVector3d& v) {
  KV_WRITE_CHECK();
  return SetDir(m_dir, v);
}

// The extents argument is left unwritten, so callers must check the status before they use it.
Nc::ErrorStatus NcDbXline::getGeomExtents(NcDbExtents&) const { return Nc::eNotApplicable; }

Nc::ErrorStatus NcDbXline::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  return TransformDirLine(m_base, m_dir, m);
}

Nc::ErrorStatus NcDbXline::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  return DwgOut(f, m_base, m_dir);
}

Nc::ErrorStatus NcDbXline::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  return DwgIn(f, m_base, m_dir);
}

Nc::ErrorStatus NcDbXline::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  return DxfOut(f, L"AcDbXline", m_base, m_dir);
}

Nc::ErrorStatus NcDbXline::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  return DxfIn(f, L"AcDbXline", m_base, m_dir);
}

Nc::ErrorStatus NcDbRay::setBasePoint(const NcGePoint3d& p) {
  KV_WRITE_CHECK();
  m_base = p;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbRay::setUnitDir(const NcGeVector3d& v) {
  KV_WRITE_CHECK();
  return SetDir(m_dir, v);
}

// As with the construction line, nothing is written to the argument; one open end is enough to
// leave the ray without a box.
Nc::ErrorStatus NcDbRay::getGeomExtents(NcDbExtents&) const { return Nc::eNotApplicable; }

Nc::ErrorStatus NcDbRay::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  return TransformDirLine(m_base, m_dir, m);
}

Nc::ErrorStatus NcDbRay::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  return DwgOut(f, m_base, m_dir);
}

Nc::ErrorStatus NcDbRay::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  return DwgIn(f, m_base, m_dir);
}

Nc::ErrorStatus NcDbRay::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  return DxfOut(f, L"AcDbRay", m_base, m_dir);
}

Nc::ErrorStatus NcDbRay::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  return DxfIn(f, L"AcDbRay", m_base, m_dir);
}
