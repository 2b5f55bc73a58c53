#pragma once
// The luminaire drawing object: a small solid image of a luminaire (a box or a cylinder) at its insertion
// point, oriented by three axes, with the light beam from the insertion point to the beam end it is aimed at.
// The luminaire's element records live in its own extension dictionary, so the object is the luminaire element.
// N_Light.cpp: fields and registration; NLightFiling.cpp: DWG and DXF; NLightDraw.cpp: the picture, labels and
// list; NLightEditing.cpp: grips, stretch, snaps, transformation, extents, plane and explode.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nrx/NcDbObject.h"

class N_Light : public NcDbEntity {
 public:
  NCRX_DECLARE_MEMBERS(N_Light);

  // The filing version this code writes; versions 1 and 2 are read, newer ones refused.
  static constexpr std::uint16_t kFilingVersion = 3;
  // Image shapes.
  static constexpr std::uint16_t kBox = 0, kCylinder = 1;

  // Defaults by the working drawing's units: millimetres 500 x 500 x 200 and the beam end (0, 0, -20);
  // any other units count as metres, as everywhere in the module: 0.5 x 0.5 x 0.2 and (0, 0, -0.02).
  N_Light();
  ~N_Light() override = default;

  // Accessors: setters need the object open for write, getters open for read; each answers eOk.
  Nc::ErrorStatus SetBeamColor(std::uint16_t color);
  Nc::ErrorStatus GetBeamColor(std::uint16_t& color) const;
  Nc::ErrorStatus SetImageColor(std::uint16_t color);
  Nc::ErrorStatus GetImageColor(std::uint16_t& color) const;
  // Only filing in changes the shape.
  Nc::ErrorStatus SetImageShape(std::uint16_t shape);
  Nc::ErrorStatus GetImageShape(std::uint16_t& shape) const;
  Nc::ErrorStatus SetYAxis(const NcGeVector3d& v);
  Nc::ErrorStatus GetYAxis(NcGeVector3d& v) const;
  Nc::ErrorStatus SetXAxis(const NcGeVector3d& v);
  Nc::ErrorStatus GetXAxis(NcGeVector3d& v) const;
  Nc::ErrorStatus SetZAxis(const NcGeVector3d& v);
  Nc::ErrorStatus GetZAxis(NcGeVector3d& v) const;
  Nc::ErrorStatus SetInsertPoint(const NcGePoint3d& p);
  Nc::ErrorStatus GetInsertPoint(NcGePoint3d& p) const;
  // A zero size takes its default in millimetre (500, 500, 200) and metre (0.5, 0.5, 0.2) drawings and leaves
  // the size as it was in drawings of other units.
  Nc::ErrorStatus SetImageSize(double length, double width, double height);
  Nc::ErrorStatus GetImageSize(double& length, double& width, double& height) const;
  // The image centre: the insertion point plus the X axis times half the length. Every change of those calls it.
  Nc::ErrorStatus UpdateImageCenter();
  Nc::ErrorStatus GetImageCenter(NcGePoint3d& p) const;
  Nc::ErrorStatus SetBeamEnd(const NcGePoint3d& p);
  Nc::ErrorStatus GetBeamEnd(NcGePoint3d& p) const;
  // 1: the image turns with the beam when a grip or a stretch moves the beam end.
  Nc::ErrorStatus SetShowFlag(std::uint16_t flag);
  Nc::ErrorStatus GetShowFlag(std::uint16_t& flag) const;
  Nc::ErrorStatus SetText(const wchar_t* text);
  Nc::ErrorStatus GetText(std::wstring& text) const;

  // Passes the notice on and caches the extension dictionary's id.
  virtual void OnModified(const NcDbObject* dbObj);

  // ---- drawing (NLightDraw.cpp) ----
  bool worldDraw(NcGiWorldDraw* wd) override;
  // The object's own lines of the LIST command (after the common ones).
  void subList() const;

  // ---- filing (NLightFiling.cpp) ----
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

  // ---- editing geometry (NLightEditing.cpp) ----
  // Grips: 0 the insertion point, 1 the image centre, 2 the beam end unless it stands straight above or
  // below the insertion point.
  Nc::ErrorStatus getGripPoints(std::vector<NcGePoint3d>& gripPoints) const override;
  Nc::ErrorStatus moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  // The one stretch point is the beam end; it moves as its grip does.
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& stretchPoints) const override;
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  // Modes 7 insertion, 1 end, 2 middle, 3 centre, 5 quadrant, 10 nearest; others give nothing.
  Nc::ErrorStatus getOsnapPoints(int osnapMode, long gsSelectionMark, const NcGePoint3d& pickPoint,
                                 const NcGePoint3d& lastPoint, const NcGeMatrix3d& viewXform,
                                 std::vector<NcGePoint3d>& snapPoints) const override;
  // Plan coordinates follow the matrix; Z coordinates and sizes only scale with it.
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  // The image body only.
  Nc::ErrorStatus getGeomExtents(NcDbExtents& extents) const override;
  // The plane through the insertion point spanned by the X and Y axes; planarity 0 (not planar).
  Nc::ErrorStatus getPlane(NcGePoint3d& origin, NcGeVector3d& xAxis, NcGeVector3d& yAxis, int& planarity) const;
  // Lines of the beam, of the centre and of the image, and the tilt or summary text.
  Nc::ErrorStatus explode(std::vector<NcDbEntity*>& entitySet) const override;

  // The factor between the filed and the drawn image size; placement sets it when it makes the object.
  double m_dScale = 1.0;

 private:
  // The eight corners of the box: top t1..t4 (+Z), bottom b1..b4 (-Z), as the drawing names them.
  void BoxCorners(NcGePoint3d top[4], NcGePoint3d bottom[4]) const;
  // The cylinder's points: P + Y·W/2, P + X·W/2, P - X·W/2, P - Y·W/2, each lifted by dz.
  void CylinderPoints(double dz, NcGePoint3d points[4]) const;
  // Turns the image about the vertical to follow the beam end moved by the offset (show flag 1), or moves
  // the beam end alone.
  void MoveBeamEnd(const NcGeVector3d& offset);
  // Whether the beam end is shown as a grip (not straight above or below the insertion point).
  bool HasBeamEndGrip() const;

  std::uint16_t m_beamColor = 0, m_imageColor = 0, m_shape = kBox;
  NcGeVector3d m_yAxis{0, 1, 0}, m_xAxis{1, 0, 0}, m_zAxis{0, 0, 1};
  NcGePoint3d m_insert;
  double m_width = 0.0, m_height = 0.0, m_length = 0.0;
  std::wstring m_text;
  NcGePoint3d m_beamEnd, m_center;
  std::uint16_t m_show = 1;
  // The extension dictionary's id, refreshed at each draw and each modification.
  NcDbObjectId m_dictId;
};
