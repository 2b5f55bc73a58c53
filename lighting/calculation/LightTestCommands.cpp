#include "lighting/calculation/LightTestCommands.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "lighting/photometry/nlight/N_Light.h"
#include "platform/nrx/NcDb3dSolid.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/SortEntsByPosition.h"

namespace {

// Where the line through L and C meets the plane at coordinate `at` of the axis (0 x, 1 y); false when it
// runs parallel to the plane.
bool MeetPlane(const NcGePoint3d& L, const NcGePoint3d& C, int axis, double at, NcGePoint3d& X) {
  const NcGeVector3d d = C - L;
  const double along = axis == 0 ? d.x : d.y;
  if (along == 0.0) return false;
  const double t = (at - (axis == 0 ? L.x : L.y)) / along;
  X = L + d * t;
  return true;
}

bool LuminairePoint(const ads_name lum, NcGePoint3d& L) {
  NcDbObjectId id;
  if (ncdbGetObjectId(id, lum) != Nc::eOk) return false;
  {
    NcDbObjectPointer<N_Light> light(id, NcDb::kForRead);
    if (light) {
      light->GetInsertPoint(L);
      return true;
    }
  }
  NcGePoint3d lower, upper;
  if (!GetEntExtents(id, lower, upper)) return false;
  double z = 0.0;
  GetElemReal(id, L"KVE_CONDITION", 39, z);
  MetersToDrawUnits(z);
  L = NcGePoint3d((lower.x + upper.x) / 2, (lower.y + upper.y) / 2, z);
  return true;
}

}  // namespace

void ic() {
  auto* solid = new NcDb3dSolid;
  solid->createFrustum(30000, 10000, 10000, 10000);
  if (!AppendToModelSpace(solid)) {
    delete solid;
    return;
  }
  solid->close();
}

void vp() {
  ads_name object, lum;
  ads_point picked;
  if (ncedEntSel(L"УКАЖИТЕ ОБЪЕКТ", object, picked) != RTNORM) return;
  NcGePoint3d A, B;
  GetEntExtents(object, A, B);
  if (ncedEntSel(L"УКАЖИТЕ СВЕТИЛЬНИК", lum, picked) != RTNORM) return;
  NcGePoint3d L;
  if (!LuminairePoint(lum, L)) return;
  for (;;) {
    ads_point pt;
    const int rc = GetPointInput(nullptr, L"\nКОНТРОЛЬНАЯ ТОЧКА", 0, pt);
    if (rc == RTCAN) return;
    if (rc != RTNORM) continue;
    const NcGePoint3d C(pt[0], pt[1], pt[2]);
    // The four vertical sides of the box: y = B.y, y = A.y, x = A.x, x = B.x.
    const struct {
      int axis;
      double at, lo, hi;
      bool lumSide, pointSide;
    } faces[] = {
        {1, B.y, A.x, B.x, L.y > B.y, C.y > B.y},
        {1, A.y, A.x, B.x, A.y > L.y, A.y > C.y},
        {0, A.x, A.y, B.y, A.x > L.x, A.x > C.x},
        {0, B.x, A.y, B.y, L.x > B.x, C.x > B.x},
    };
    bool cross = false, shadow = false;
    for (const auto& f : faces) {
      NcGePoint3d X;
      if (!MeetPlane(L, C, f.axis, f.at, X)) continue;
      const double along = f.axis == 1 ? X.x : X.y;
      if (!(f.lo < along && along < f.hi) || !(X.z < B.z)) continue;
      cross = true;
      shadow = shadow || f.lumSide != f.pointSide;
    }
    ncutPrintf(cross ? L"\nCROSS" : L"\nNOCROSS");
    ncutPrintf(shadow ? L" SHADOW" : L" NOSHADOW");
  }
}
