#include "connections/editing/PlanRepair.h"

#include <algorithm>
#include <vector>

#include "connections/editing/EditSelection.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

NcGePoint3d Flat(const NcGePoint3d& p) { return {p.x, p.y, 0}; }

void FlattenAll(std::vector<NcGePoint3d>& points) {
  for (NcGePoint3d& p : points) p = Flat(p);
}

}  // namespace

void FlattenEntity(NcDbEntity* ent) {
  if (ZT_Connect* conn = ZT_Connect::cast(ent)) {
    std::vector<NcGePoint3d> points;
    conn->GetVertices(points);
    FlattenAll(points);
    conn->SetVertices(points);
    FlattenAll(conn->HeightTextPoints);
    conn->GetStartFeelerPoints(points);
    FlattenAll(points);
    conn->SetStartFeelerPoints(points);
    conn->GetEndFeelerPoints(points);
    FlattenAll(points);
    conn->SetEndFeelerPoints(points);
  } else if (NcDbBlockReference* ref = NcDbBlockReference::cast(ent)) {
    ref->setPosition(Flat(ref->position()));
  } else if (NcDbPolyline* pl = NcDbPolyline::cast(ent)) {
    pl->setElevation(0);
  } else if (NcDb2dPolyline* p2 = NcDb2dPolyline::cast(ent)) {
    p2->setElevation(0);
  } else if (NcDbLine* line = NcDbLine::cast(ent)) {
    line->setStartPoint(Flat(line->startPoint()));
    line->setEndPoint(Flat(line->endPoint()));
  } else if (NcDbCircle* circle = NcDbCircle::cast(ent)) {
    circle->setCenter(Flat(circle->center()));
  }
}

void SetZeroH() {
  ncutPrintf(L"УКАЖИТЕ ПРИМИТИВЫ-->");
  ads_name ss = {0, 0};
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не указаны графические примитивы", MB_OK);
    return;
  }
  std::int32_t count = 0;
  if (ncedSSLength(ss, &count) != RTNORM) {
    AfxMessageBox(L"Ошибки при задании примитивов", MB_OK);
    ncedSSFree(ss);
    return;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    ads_name name = {0, 0};
    NcDbObjectId id;
    NcDbEntity* ent = nullptr;
    if (ncedSSName(ss, i, name) != RTNORM || !ENameToId(name, id) ||
        ncdbOpenNcDbEntity(ent, id, NcDb::kForWrite) != Nc::eOk)
      continue;
    FlattenEntity(ent);
    ent->close();
  }
  ncedSSFree(ss);
}

// Along the fragment to the next vertex (the previous one for the last vertex), by the step or half the
// fragment, whichever is less; along x when every neighbour lies on it too. The shift does not depend on
// where the drawing's origin is, and a vertex at the origin moves like any other.
bool SeparateSameVertex(ZT_Connect* conn, std::size_t i, std::size_t j) {
  std::vector<NcGePoint3d> v;
  conn->GetVertices(v);
  if (i >= v.size() || j >= v.size() || i == j || !v[j].isEqualTo(v[i])) return false;
  NcGeVector3d along(1, 0, 0);
  double room = 2 * kSameVertexShift;
  for (std::size_t k : {j + 1, j - 1}) {
    if (k >= v.size() || v[k].isEqualTo(v[j])) continue;  // j - 1 wraps past 0 when j is 0
    const NcGeVector3d d(v[k].x - v[j].x, v[k].y - v[j].y, 0);
    if (d.length() == 0) continue;
    along = d * (1.0 / d.length());
    room = d.length();
    break;
  }
  v[j] = v[j] + along * std::min(kSameVertexShift, room / 2);
  conn->SetVertices(v);
  return true;
}

void ControlIsSameVert() {
  resbuf* elems = PickEditedElems(0, L"Соединение");
  if (!elems) return;
  bool go = true;
  for (const resbuf* rb = elems; rb && go; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    CString designation;
    GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, designation);
    NcDbObjectPointer<ZT_Connect> conn(IdFromEName(rb->resval.rlname), NcDb::kForWrite);
    if (conn.openStatus() != Nc::eOk) continue;
    std::vector<NcGePoint3d> v;
    conn->GetVertices(v);
    for (std::size_t i = 0; i < v.size() && go; ++i)
      for (std::size_t j = 0; j < v.size() && go; ++j) {
        if (!SeparateSameVertex(conn.object(), i, j)) continue;
        CString text;
        text.Format(L"Для ЛЭП %s обнаружено совпадение вершинных точек. Продолжить", designation.GetString());
        go = AfxMessageBox(text, MB_YESNO) != IDNO;
      }
  }
  FreeRb(elems);
}
