#include "platform/nrx/NcDbXline.h"

#include "platform/nrx/NrxInternal.h"

NCDB_BUILTIN_MEMBERS(NcDbXline, NcDbCurve, L"AcDbXline", L"XLINE")

Nc::ErrorStatus NcDbXline::setBasePoint(const NcGePoint3d& p) {
  KV_WRITE_CHECK();
  m_base = p;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbXline::setUnitDir(const NcGeVector3d& v) {
  KV_WRITE_CHECK();
  if (v.length() <= 0) return Nc::eInvalidInput;
  m_dir = v.normal();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbXline::getGeomExtents(NcDbExtents&) const { return Nc::eNotApplicable; }

Nc::ErrorStatus NcDbXline::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  const NcGeVector3d dir = m * m_dir;
  if (dir.length() <= 0) return Nc::eCannotScaleNonUniformly;
  m_base = m * m_base;
  m_dir = dir.normal();
  return Nc::eOk;
}

Nc::ErrorStatus NcDbXline::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writePoint3d(m_base);
  return f->writeVector3d(m_dir);
}

Nc::ErrorStatus NcDbXline::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  if (Nc::ErrorStatus es = f->readPoint3d(&m_base); es != Nc::eOk) return es;
  return f->readVector3d(&m_dir);
}

Nc::ErrorStatus NcDbXline::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbXline");
  f->writePoint3d(10, m_base);
  return f->writeVector3d(11, m_dir);
}

Nc::ErrorStatus NcDbXline::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  if (!f->atSubclassData(L"AcDbXline")) return f->filerStatus();
  return nrx::readSubclass(f, [&](const resbuf& rb) {
    if (rb.restype == 10) m_base = nrx::asPoint(rb);
    if (rb.restype == 11) m_dir = nrx::asVector(rb);
  });
}
