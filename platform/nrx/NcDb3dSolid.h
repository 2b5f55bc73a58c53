#pragma once
// The host offers here: the 3D solid (3DSOLID), a body of the host's modeler built by primitives such as
// the frustum, with its extents. Our stand-in: a solid knows only the frustum it was made as (centred on
// the origin of its own frame, axis along that frame's Z) and its frame; it saves that frustum in the
// modeler-geometry lines of its DXF form. The body lines of a solid read from another program are kept as
// they were and written back unchanged; such a solid has no extents of ours.

#include <string>
#include <vector>

#include "platform/nrx/NcDbEntities.h"

class NcDb3dSolid : public NcDbEntity {
  NCRX_DECLARE_MEMBERS(NcDb3dSolid);

 public:
  NcDb3dSolid() = default;
  // A frustum of the height with an elliptic base of radii xRadius, yRadius and a top of x radius
  // topXRadius (the top's y radius in the base's proportion), centred on the origin. Negative or zero
  // height or base radii are refused.
  Nc::ErrorStatus createFrustum(double height, double xRadius, double yRadius, double topXRadius);
  bool isFrustum() const { return m_frustum; }
  double height() const { return m_height; }
  // The extents of the frustum's bounding box in its frame, transformed; eNotApplicable for a body of
  // another program.
  Nc::ErrorStatus getGeomExtents(NcDbExtents& ext) const override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  void WriteBodyLines();
  bool ReadBodyLines();

  bool m_frustum = false;
  double m_height = 0, m_xRadius = 0, m_yRadius = 0, m_topXRadius = 0;
  NcGeMatrix3d m_frame;  // the solid's own frame in the drawing
  std::vector<std::wstring> m_body;  // the modeler-geometry lines (codes 1 and 3)
};
