#pragma once
// The luminaire drawing object: a luminaire's image (a box of length, width and height along its X and Y
// axes, centred on the image centre) with its optical axis from the insertion point to the beam end. It is
// kept with the drawing (DXF fields and binary chunk) and drawn as the image outline and the beam line.

#include <cstdint>
#include <string>

#include "platform/nrx/NcDbObject.h"

class N_Light : public NcDbEntity {
 public:
  NCRX_DECLARE_MEMBERS(N_Light);

  static constexpr std::uint16_t kFilingVersion = 1;

  N_Light() = default;
  ~N_Light() override = default;

  void SetInsertPoint(const NcGePoint3d& p) { m_insert = p; }
  NcGePoint3d GetInsertPoint() const { return m_insert; }
  void SetBeamEnd(const NcGePoint3d& p) { m_beamEnd = p; }
  NcGePoint3d GetBeamEnd() const { return m_beamEnd; }
  NcGePoint3d GetImageCenter() const { return m_center; }
  // The insertion point plus the X axis times half the image length.
  void UpdateImageCenter();
  void SetXAxis(const NcGeVector3d& v) { m_xAxis = v; }
  NcGeVector3d GetXAxis() const { return m_xAxis; }
  void SetYAxis(const NcGeVector3d& v) { m_yAxis = v; }
  NcGeVector3d GetYAxis() const { return m_yAxis; }
  // 256: by layer.
  void SetImageColor(std::int16_t color) { m_imageColor = color; }
  std::int16_t GetImageColor() const { return m_imageColor; }
  void SetBeamColor(std::int16_t color) { m_beamColor = color; }
  std::int16_t GetBeamColor() const { return m_beamColor; }
  // A zero value takes 500, 500, 200 in millimetre drawings and 0.5, 0.5, 0.2 in the others.
  void SetImageSize(double length, double width, double height);
  void GetImageSize(double& length, double& width, double& height) const;
  void SetShowFlag(std::int16_t flag) { m_show = flag; }
  std::int16_t GetShowFlag() const { return m_show; }
  void SetText(const wchar_t* text) { m_text = text ? text : L""; }
  const std::wstring& GetText() const { return m_text; }
  double m_dScale = 1.0;

  bool worldDraw(NcGiWorldDraw* wd) override;
  Nc::ErrorStatus getGeomExtents(NcDbExtents& extents) const override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  Nc::ErrorStatus getGripPoints(std::vector<NcGePoint3d>& gripPoints) const override;
  Nc::ErrorStatus moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;

 private:
  // The four plan corners of the image box.
  void Corners(NcGePoint3d corners[4]) const;

  NcGePoint3d m_insert, m_beamEnd, m_center;
  NcGeVector3d m_xAxis{1, 0, 0}, m_yAxis{0, 1, 0};
  std::int16_t m_imageColor = 256, m_beamColor = 2, m_show = 1;
  double m_length = 0.0, m_width = 0.0, m_height = 0.0;
  std::wstring m_text;
};
