#pragma once
// The protection zone of one rod lightning conductor or a pair at the height of the protected zone: drawn in
// plan as the section of the zone at that height (a circle per rod, or the outline of a joined pair), worked
// out at every drawing from the rods, their heights, the category and the normative document.

#include <cstdint>

#include "annotation/LightningZoneFormulas.h"
#include "platform/nrx/NcDbObject.h"

class ZT_LightningProtectZone : public NcDbEntity {
 public:
  NCRX_DECLARE_MEMBERS(ZT_LightningProtectZone);

  static constexpr std::uint16_t kFilingVersion = 1;
  static constexpr int kMaxRods = 2;

  ZT_LightningProtectZone() = default;
  ~ZT_LightningProtectZone() override = default;

  bool worldDraw(NcGiWorldDraw* wd) override;
  Nc::ErrorStatus dwgInFields(NcDbDwgFiler* filer) override;
  Nc::ErrorStatus dwgOutFields(NcDbDwgFiler* filer) const override;
  Nc::ErrorStatus dxfInFields(NcDbDxfFiler* filer) override;
  Nc::ErrorStatus dxfOutFields(NcDbDxfFiler* filer) const override;
  Nc::ErrorStatus getOsnapPoints(int osnapMode, long gsSelectionMark, const NcGePoint3d& pickPoint,
                                 const NcGePoint3d& lastPoint, const NcGeMatrix3d& viewXform,
                                 std::vector<NcGePoint3d>& snapPoints) const override;
  Nc::ErrorStatus transformBy(const NcGeMatrix3d& xform) override;
  // Grips and stretch points: the rod points; a grip moves its rod in plan only.
  Nc::ErrorStatus getGripPoints(std::vector<NcGePoint3d>& gripPoints) const override;
  Nc::ErrorStatus moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  Nc::ErrorStatus getStretchPoints(std::vector<NcGePoint3d>& stretchPoints) const override;

  NcGeVector3d xAxis{1, 0, 0}, yAxis{0, 1, 0}, zAxis{0, 0, 1};
  std::int16_t category = 1;  // 0 zone A / 0.999, 1 zone B / 0.99, 2 0.9 (second document only)
  std::int16_t document = 0;  // 0 the first normative document, 1 the second
  std::int16_t rodCount = 1;
  NcGePoint3d rodPoints[kMaxRods];
  double rodHeights[kMaxRods] = {0, 0};  // metres
  double zoneHeight = 0.0;               // metres

  // Working values of the last drawing: each rod's zone (rx in drawing units), the joined pair's half-width
  // (drawing units) and mean dip height.
  mutable RodZone m_rods[kMaxRods];
  mutable double m_rcx = 0, m_hc = 0;

 private:
  // The unit factor of the working drawing: 1000 in a millimetre drawing, else 1.
  double UnitFactor() const;
  // The outline of a joined pair from the working values.
  void DrawPair(NcGiWorldDraw* wd) const;
};
