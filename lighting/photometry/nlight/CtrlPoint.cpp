#include "lighting/photometry/nlight/CtrlPoint.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextStyles.h"
#include "lighting/photometry/nlight/NLightLabels.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/Resbuf.h"

NCRX_DXF_DEFINE_MEMBERS(CtrlPoint, NcDbPoint, 31, 1, 0, CTRLPOINT, CtrlPoint)

bool CtrlPoint::worldDraw(NcGiWorldDraw* wd) {
  // The point as the host draws one (the host draws only its own classes).
  const NcGePoint3d at = position();
  wd->geometry().polyline(1, &at);
  double h = 0.0;
  // Without the lighting settings the label takes the drawing's text height.
  if (!GetRealFromRootDic(L"KV_LIGHT_PREF", 41, h) || h <= 0.0) h = GetTextHeight();
  NcGiTextStyle style;
  style.setTextSize(h);
  style.setXScale(kLumLabelWidthFactor);
  style.setObliquingAngle(0.0);
  CString text;
  text.Format(L"E=%.1f", 222.0);
  wd->geometry().text(position(), NcGeVector3d(0, 0, 1), NcGeVector3d(1, 0, 0), text, -1, false, style);
  return true;
}

Nc::ErrorStatus CtrlPoint::moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  NcDbPoint::moveGripPointsAt(indices, offset);
  return Nc::eOk;
}

Nc::ErrorStatus CtrlPoint::moveStretchPointsAt(const std::vector<int>&, const NcGeVector3d&) { return Nc::eOk; }

void InsertCtrlPoint() {
  NcGePoint3d at;
  if (GetPointInputFrom(nullptr, L"ЗАДАЙТЕ ТОЧКУ", 0, at) != RTNORM) return;
  auto* point = new CtrlPoint(at);
  if (!AppendToModelSpace(point)) {
    delete point;  // never made resident
    return;
  }
  point->close();
}
