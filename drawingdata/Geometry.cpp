#include "drawingdata/Geometry.h"

#include <cmath>

#include "drawingdata/EditorCalls.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

enum { kWcs = 0, kUcs = 1 };

}  // namespace

bool IsEqualPoint2d(const double a[2], const double b[2]) { return a[0] == b[0] && a[1] == b[1]; }

void CopyPoint(ads_point target, const ads_point source) {
  for (int i = 0; i < 3; ++i) target[i] = source[i];
}

void SetPointFromArray(NcGePoint3d& target, const ads_point source) { target = NcGePoint3d(source[0], source[1], source[2]); }

void PointToArray(ads_point target, const NcGePoint3d& source) {
  target[0] = source.x;
  target[1] = source.y;
  target[2] = source.z;
}

void Point2dFromArray(NcGePoint2d& target, const double source[2]) {
  target.x = source[0];
  target.y = source[1];
}

void RotatePoint(double angle, const NcGePoint3d& source, NcGePoint3d& target) {
  const double c = std::cos(angle), s = std::sin(angle);
  const NcGePoint3d p = source;  // source and target may be one point
  target = NcGePoint3d(p.x * c - p.y * s, p.y * c + p.x * s, p.z);
}

void RotatePoint(double angle, const ads_point source, ads_point target) {
  NcGePoint3d p;
  SetPointFromArray(p, source);
  RotatePoint(angle, p, p);
  PointToArray(target, p);
}

void RotatePointBack(double angle, const NcGePoint3d& source, NcGePoint3d& target) {
  const double c = std::cos(angle), s = std::sin(angle);
  const NcGePoint3d p = source;
  target = NcGePoint3d(p.x * c + p.y * s, p.y * c - p.x * s, p.z);
}

int TransPoint(const ads_point point, int from, ads_point target, int to, int disp) {
  ads_point copy;
  CopyPoint(copy, point);
  return GetEditorCalls().trans(copy, from, to, disp, target);
}

namespace {

// Asks through the prompt with the base point in the UCS; the pick goes back to the WCS when asked.
int PromptFrom(int (*prompt)(const ads_point, const wchar_t*, ads_point), const ads_point base, const wchar_t* text,
               bool baseInUcs, bool pickToWcs, ads_point result) {
  ads_point from = {0, 0, 0};
  if (base) {
    CopyPoint(from, base);
    if (!baseInUcs) TransPoint(from, kWcs, from, kUcs);
  }
  ads_point picked = {0, 0, 0};
  int rc = prompt(base ? from : nullptr, text, picked);
  CopyPoint(result, picked);
  if (pickToWcs) TransPoint(result, kUcs, result, kWcs);
  return rc;
}

}  // namespace

int GetPointInput(const ads_point base, const wchar_t* prompt, int inUcs, ads_point result) {
  return PromptFrom(GetEditorCalls().getPoint, base, prompt, inUcs != 0, inUcs == 0, result);
}

int GetPointInputFrom(const NcGePoint3d* base, const wchar_t* prompt, int inUcs, NcGePoint3d& result) {
  ads_point b, r;
  if (base) PointToArray(b, *base);
  PointToArray(r, result);
  int rc = GetPointInput(base ? b : nullptr, prompt, inUcs, r);
  SetPointFromArray(result, r);
  return rc;
}

int GetCornerInput(const ads_point base, const wchar_t* prompt, int inUcs, ads_point result) {
  return PromptFrom(GetEditorCalls().getCorner, base, prompt, inUcs != 0, true, result);
}

bool IsMillimetreDrawing() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  return db && db->insunits() == NcDb::kUnitsMillimeters;
}

int SaveOsmode(short& saved) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return RTERROR;
  saved = db->osmode();
  return db->setOsmode(0) == Nc::eOk ? RTNORM : RTERROR;
}

int RestoreOsmode(short value) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return RTERROR;
  return db->setOsmode(value) == Nc::eOk ? RTNORM : RTERROR;
}

bool GetEntExtents(NcDbObjectId id, NcGePoint3d& lower, NcGePoint3d& upper) {
  lower = upper = NcGePoint3d(0, 0, 0);
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (!ent) {
    ncutPrintf(L"\nВозврат габаритов: Невозможно открыть элемент");
    return false;
  }
  NcDbExtents ext;
  if (ent->getGeomExtents(ext) != Nc::eOk) {
    ncutPrintf(L"\nВозврат габаритов: Невозможно возвратить габариты элемента класса \"%s\" и DXF-имени\"%s\"\n",
               ent->isA()->name(), ent->isA()->dxfName());
    return false;
  }
  lower = ext.minPoint();
  upper = ext.maxPoint();
  return true;
}

bool GetEntExtents(const ads_name ent, NcGePoint3d& lower, NcGePoint3d& upper) {
  NcDbObjectId id;
  if (!ent || ncdbGetObjectId(id, ent) != Nc::eOk) id.setNull();
  return GetEntExtents(id, lower, upper);
}

bool GetEntExtentsArr(const ads_name ent, ads_point lower, ads_point upper) {
  NcGePoint3d lo, hi;
  bool ok = GetEntExtents(ent, lo, hi);
  PointToArray(lower, lo);
  PointToArray(upper, hi);
  return ok;
}

bool GetEntCenter(const ads_name ent, ads_point center) {
  NcGePoint3d lo, hi;
  if (!GetEntExtents(ent, lo, hi)) return false;
  center[0] = (lo.x + hi.x) / 2;
  center[1] = (lo.y + hi.y) / 2;
  center[2] = (lo.z + hi.z) / 2;
  return true;
}

bool GetEntPoint10(const ads_name ent, ads_point point) {
  resbuf* list = ent ? ncdbEntGet(ent) : nullptr;
  if (!list) return false;
  bool found = false;
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype != 10) continue;
    CopyPoint(point, rb->resval.rpoint);
    found = true;
    break;
  }
  ncutRelRb(list);
  return found;
}
