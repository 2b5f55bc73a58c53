#pragma once
// The host offers here: the construction line (XLINE), a line through a base point along a unit direction,
// without ends, and the ray (RAY), which starts at its base point. Our stand-in: they cross other entities
// along their whole length (the ray from its base point on) in the XY plane.

#include "platform/nrx/NcDbEntities.h"

class NcDbXline : public NcDbCurve {
  NCRX_DECLARE_MEMBERS(NcDbXline);

 public:
  NcDbXline() = default;
  NcGePoint3d basePoint() const { return m_base; }
  Nc::ErrorStatus setBasePoint(const NcGePoint3d& p);
  NcGeVector3d unitDir() const { return m_dir; }
  // The direction is kept normalised; a zero vector is refused.
  Nc::ErrorStatus setUnitDir(const NcGeVector3d& v);
  // Without ends: no extents (eNotApplicable).
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  NcGePoint3d m_base;
  NcGeVector3d m_dir{1, 0, 0};
};

class NcDbRay : public NcDbCurve {
  NCRX_DECLARE_MEMBERS(NcDbRay);

 public:
  NcDbRay() = default;
  NcGePoint3d basePoint() const { return m_base; }
  Nc::ErrorStatus setBasePoint(const NcGePoint3d& p);
  NcGeVector3d unitDir() const { return m_dir; }
  // The direction is kept normalised; a zero vector is refused.
  Nc::ErrorStatus setUnitDir(const NcGeVector3d& v);
  // Without an end: no extents (eNotApplicable).
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  NcGePoint3d m_base;
  NcGeVector3d m_dir{1, 0, 0};
};
