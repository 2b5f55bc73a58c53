#include "calculations/protection/charts/CommutCurveCommands.h"

#include <vector>

#include "calculations/protection/charts/ChartFrame.h"
#include "calculations/protection/charts/ChartFrameDialogs.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/SimpleEntities.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/WinUser.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

struct CurvePoint {
  double current, time;
  NcGePoint3d at;
};

void FromRemembered(CCurveParamDialog& d) {
  const CommutCurveDefaults& r = RememberedCommutCurve();
  d.m_strLevel = r.level, d.m_strHotCond = r.hotCond, d.m_strXFrom = r.xFrom;
  d.m_strSerias = r.serias, d.m_strIbns = r.ibns, d.m_nPhaseCnt = r.phaseCnt;
  d.m_dMediaT = r.mediaT, d.m_dT1f = r.t1f;
}

void ToRemembered(const CCurveParamDialog& d) {
  CommutCurveDefaults& r = RememberedCommutCurve();
  r.level = d.m_strLevel, r.hotCond = d.m_strHotCond, r.xFrom = d.m_strXFrom;
  r.serias = d.m_strSerias, r.ibns = d.m_strIbns, r.phaseCnt = d.m_nPhaseCnt;
  r.mediaT = d.m_dMediaT, r.t1f = d.m_dT1f;
}

// The traced points, ordered by current (equal currents in input order); at most 30.
std::vector<CurvePoint> TracePoints(const CommutCurveFrame& f) {
  std::vector<CurvePoint> points;
  for (int n = 0; n < 30; ++n) {
    NcGePoint3d p;
    const int rc = GetPointInputFrom(nullptr, L"\nТОЧКА НА КРИВОЙ-->", 0, p);
    // Enter or a typed word asks again; a cancel (or a failed prompt) ends the input.
    if (rc == RTNONE || rc == RTKWORD) {
      --n;
      continue;
    }
    if (rc != RTNORM) break;
    ads_name ent;
    if (DrawPoint(p, 1) && ncdbEntLast(ent) == RTNORM)
      WriteChartElemRecs(ent, kChartElem, kChartElem, kChartCurvePoint, nullptr, false);
    const CurvePoint point{f.CurrentAtX(p.x), f.TimeAtY(p.y), p};
    ncutPrintf(L"\nТочка №%d, i=%.2f t=%.2f", n, point.current, point.time);
    auto at = points.begin();
    while (at != points.end() && at->current <= point.current) ++at;
    points.insert(at, point);
  }
  return points;
}

}  // namespace

void AddCommutCurve() {
  CommutCurveFrame f;
  if (!ReadCommutCurveFrame(f) || !CheckCurveFrame(f)) return;
  CTemporaryResourceOverride resources;
  CCurveParamDialog d;
  FromRemembered(d);
  const INT_PTR answer = d.DoModal();
  ToRemembered(d);
  if (answer != IDOK) return;
  if (d.m_dMediaT == 0) {
    AfxMessageBox(L"Не задана температура");
    return;
  }
  if (AfxMessageBox(L"Вводите точки на кривой или ESC для выхода", MB_OKCANCEL) != IDOK) return;
  const std::vector<CurvePoint> points = TracePoints(f);
  // A curve without points makes no polyline: an entity without vertices is not a valid drawing entity.
  if (!points.empty()) {
    auto* pl = new NcDbPolyline();
    for (const CurvePoint& p : points) pl->addVertexAt(pl->numVerts(), NcGePoint2d(p.at.x, p.at.y), 0, 0, 0);
    pl->setDatabaseDefaults();
    pl->setColorIndex(1);
    if (AddEntToDrawBase(pl)) {
      const NcDbObjectId id = pl->objectId();
      pl->close();
      ads_name curve;
      if (ncdbGetAdsName(curve, id) == Nc::eOk) {
        WriteChartElemRecs(curve, kChartElem, kChartElem, kChartCurve, nullptr, true);
        d.WriteElemData(curve);
      }
    } else {
      delete pl;
    }
  }
  EraseChartElems(4, kChartCurvePoint);
}

void RedactCommutCurve(const ads_name curve) {
  CTemporaryResourceOverride resources;
  CCurveParamDialog d;
  d.m_curve[0] = curve[0];
  d.m_curve[1] = curve[1];
  d.ReadElemData(curve);
  if (d.DoModal() == IDOK) d.WriteElemData(curve);
}
