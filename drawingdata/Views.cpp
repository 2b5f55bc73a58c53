#include "drawingdata/Views.h"

#include <cmath>

#include "drawingdata/EditorCalls.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/WorkingDatabase.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbViewport.h"

namespace {

enum { kWcs = 0, kUcs = 1, kDcs = 2 };

void SetPoint(ads_point p, double x, double y, double z) {
  p[0] = x;
  p[1] = y;
  p[2] = z;
}

void SetUnset(ads_point lower, ads_point upper) {
  SetPoint(lower, -kUnsetCoord, -kUnsetCoord, -kUnsetCoord);
  SetPoint(upper, kUnsetCoord, kUnsetCoord, kUnsetCoord);
}

bool IsUnset2d(const ads_point p, double coord) { return p && p[0] == coord && p[1] == coord; }

NcDbViewportTableRecord* OpenActiveVport(NcDbDatabase* db, NcDb::OpenMode mode) {
  NcDbObjectPointer<NcDbViewportTable> table(db->viewportTableId(), NcDb::kForRead);
  NcDbViewportTableRecord* rec = nullptr;
  if (!table || table->getAt(L"*Active", rec, mode) != Nc::eOk) return nullptr;
  return rec;
}

}  // namespace

int GetCurViewportKind(NcDbObjectId& viewportId) {
  viewportId.setNull();
  NcDbDatabase* db = WorkingDb();
  if (!db) return -1;
  if (db->tilemode()) return 0;
  NcDbObjectPointer<NcDbViewport> vp(ncedGetCurViewportObjectId(), NcDb::kForRead);
  if (!vp) return -1;
  viewportId = vp->objectId();
  return vp->number() == 1 ? 1 : 2;
}

int GetActiveViewportNumber() {
  NcDbObjectId id;
  return GetCurViewportKind(id);
}

void GetLayoutExtents(ads_point viewLower, ads_point viewUpper, ads_point sheetLower, ads_point sheetUpper) {
  SetUnset(viewLower, viewUpper);
  SetUnset(sheetLower, sheetUpper);
  NcDbObjectId vp;
  if (GetCurViewportKind(vp) != 0) return;
  NcDbObjectPointer<NcDbViewportTableRecord> active;
  NcDbViewportTableRecord* p = OpenActiveVport(WorkingDb(), NcDb::kForRead);
  if (active.acquire(p) != Nc::eOk) return;
  ads_point c = {active->centerPoint().x, active->centerPoint().y, 0};
  TransPoint(c, kDcs, c, kWcs);
  const double w = active->width(), h = active->height();
  SetPoint(viewLower, c[0] - w / 2, c[1] - h / 2, 0);
  SetPoint(viewUpper, c[0] + w / 2, c[1] + h / 2, 0);
  CopyPoint(sheetLower, viewLower);
  CopyPoint(sheetUpper, viewUpper);
}

int ZoomToWindow(const ads_point viewLower, const ads_point viewUpper, const ads_point sheetLower,
                 const ads_point sheetUpper) {
  NcDbObjectId vp;
  if (GetCurViewportKind(vp) != 0) return 0;
  auto all = [&](double coord) {
    return IsUnset2d(viewLower, coord) && IsUnset2d(viewUpper, coord) && IsUnset2d(sheetLower, coord) &&
           IsUnset2d(sheetUpper, coord);
  };
  const EditorCalls& ed = GetEditorCalls();
  if (all(-kUnsetCoord)) return ed.zoom(L"_P", nullptr, nullptr);
  if (all(kUnsetCoord)) return ed.zoom(L"_E", nullptr, nullptr);
  return ed.zoom(nullptr, viewLower, viewUpper);
}

void SetViewWindow(ads_point viewLower, ads_point viewUpper, const ads_point, const ads_point, int system) {
  if (system != kDcs) {
    TransPoint(viewLower, system, viewLower, kDcs);
    TransPoint(viewUpper, system, viewUpper, kDcs);
  }
  NcDbObjectId vp;
  if (GetCurViewportKind(vp) != 0) return;  // no layout viewports to set
  NcDbObjectPointer<NcDbViewportTableRecord> active;
  NcDbViewportTableRecord* p = OpenActiveVport(WorkingDb(), NcDb::kForWrite);
  if (active.acquire(p) != Nc::eOk) return;
  active->setCenterPoint(NcGePoint2d((viewLower[0] + viewUpper[0]) / 2, (viewLower[1] + viewUpper[1]) / 2));
  active->setHeight(std::fabs(viewUpper[1] - viewLower[1]));
  active->setWidth(std::fabs(viewUpper[0] - viewLower[0]));
}

int ZoomToEnt(const ads_name ent) {
  if (!IsValidEName(ent)) return 0;
  NcGePoint3d lower, upper;
  if (!GetEntExtents(ent, lower, upper)) return 0;
  const double dx = upper.x - lower.x, dy = upper.y - lower.y;
  ads_point a = {lower.x - dx, lower.y - dy, 0}, b = {upper.x + dx, upper.y + dy, 0};
  TransPoint(a, kWcs, a, kUcs);
  TransPoint(b, kWcs, b, kUcs);
  return GetEditorCalls().zoom(L"_W", a, b);
}
