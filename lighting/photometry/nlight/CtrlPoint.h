#pragma once
// The control point: a point of the drawing at which an illuminance is shown, drawn as the host's point with
// its label beside it, and filed as a point. InsertCtrlPoint places one.

#include "platform/nrx/NcDbEntities.h"

class CtrlPoint : public NcDbPoint {
 public:
  NCRX_DECLARE_MEMBERS(CtrlPoint);

  CtrlPoint() = default;
  explicit CtrlPoint(const NcGePoint3d& p) : NcDbPoint(p) {}
  ~CtrlPoint() override = default;

  // The point, then "E=222.0" at it, as high as the lighting settings' label height (KV_LIGHT_PREF 41).
  bool worldDraw(NcGiWorldDraw* wd) override;
  Nc::ErrorStatus moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
  // A stretch leaves the control point where it is.
  Nc::ErrorStatus moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) override;
};

// The command: asks "ЗАДАЙТЕ ТОЧКУ" and places a control point there in model space; a cancelled input
// places nothing.
void InsertCtrlPoint();
