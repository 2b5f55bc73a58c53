#include "connections/editing/BreakConnection.h"

#include <memory>
#include <vector>

#include "connections/editing/ConnectVertexData.h"
#include "connections/editing/EditSelection.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemContainment.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "marking/LabelEntities.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdEditor.h"
#include "scheme/LinkRepair.h"

namespace {

enum class Cut { kDone, kNoCrossing, kManyCrossings, kAtEnd, kSkipped };

bool GetCuttingLine(NcGePoint3d& first, NcGePoint3d& second) {
  if (GetPointInputFrom(nullptr, L"\nЛИНИЯ ПЕРЕСЕЧЕНИЯ С ЛЭП - ПЕРВАЯ ТОЧКА", 0, first) != RTNORM) return false;
  return GetPointInputFrom(&first, L"\nЛИНИЯ ПЕРЕСЕЧЕНИЯ С ЛЭП - ВТОРАЯ ТОЧКА", 0, second) == RTNORM;
}

// The first fragment the line crosses, and where.
Cut CrossConnect(const ZT_Connect* conn, const NcDbLine& line, std::size_t& fragment, NcGePoint3d& at) {
  std::vector<NcGePoint3d> v;
  conn->GetVertices(v);
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    NcDbLine piece(v[i], v[i + 1]);
    std::vector<NcGePoint3d> points;
    piece.intersectWith(&line, NcDb::kOnBothOperands, points);
    if (points.empty()) continue;
    if (points.size() > 1) return Cut::kManyCrossings;
    fragment = i;
    at = points.front();
    // A cut at an end would leave the whole connection and a copy of no length beside it.
    if (at.isEqualTo(v.front()) || at.isEqualTo(v.back())) return Cut::kAtEnd;
    return Cut::kDone;
  }
  return Cut::kNoCrossing;
}

std::unique_ptr<ZT_Connect> MakePart(const ZT_Connect* old, std::vector<ConnectVertex> vertices, double offset) {
  auto part = std::make_unique<ZT_Connect>();
  part->setPropertiesFrom(old);
  for (ConnectVertex& v : vertices) v.drawPoint = v.point + NcGeVector3d(offset, offset, 0);
  WriteConnectVertices(part.get(), vertices);
  part->SetColorCount(1);
  part->SetColorList({256});
  part->SetFlag(1);
  double size = 0;
  old->GetStartFeelerSize(size);
  part->SetStartFeelerSize(size);
  old->GetEndFeelerSize(size);
  part->SetEndFeelerSize(size);
  part->ConnectPref60 = old->ConnectPref60;
  part->ConnectPref39 = old->ConnectPref39;
  part->ConnectPref40 = old->ConnectPref40;
  part->ConnectPref41 = old->ConnectPref41;
  part->ConnectPref42 = old->ConnectPref42;
  part->ConnectPref43 = old->ConnectPref43;
  return part;
}

// A = vertices 0 .. f and X, B = X and vertices f+1 .. n-1; X carries the crossed fragment's data in both, so
// it has no rise. The first part keeps the input end's dressing, the second the output end's.
void SplitConnect(const ZT_Connect* old, std::size_t f, const NcGePoint3d& x, std::unique_ptr<ZT_Connect>& a,
                  std::unique_ptr<ZT_Connect>& b) {
  double offset = 0.0;
  GetRealFromRootDic(L"KV_CONNECT_PREF", 44, offset);
  const std::vector<ConnectVertex> v = ReadConnectVertices(old);
  ConnectVertex cut = v[f];
  cut.point = x;
  std::vector<ConnectVertex> first(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(f) + 1);
  first.push_back(cut);
  std::vector<ConnectVertex> second{cut};
  second.insert(second.end(), v.begin() + static_cast<std::ptrdiff_t>(f) + 1, v.end());
  a = MakePart(old, first, offset);
  b = MakePart(old, second, offset);
  std::vector<NcGePoint3d> start, end;
  old->GetStartFeelerPoints(start);
  old->GetEndFeelerPoints(end);
  a->SetStartFeelerPoints(start);
  a->SetEndFeelerPoints(std::vector<NcGePoint3d>(6, x));
  b->SetStartFeelerPoints(std::vector<NcGePoint3d>(6, x));
  b->SetEndFeelerPoints(end);
  std::int16_t dressing = 0, terminals = 0;
  old->GetStartFeelerMode(dressing);
  old->GetEndFeelerMode(terminals);
  a->SetStartFeelerMode(dressing != 0 ? 1 : 0);
  b->SetStartFeelerMode(dressing == 3 ? 2 : 0);
  a->SetEndFeelerMode(terminals);
  b->SetEndFeelerMode(terminals);
}

// The polyline's vertices up to the crossing, then X, in A; X and the rest in B. Bulges are copied as they
// stand, so a cut arc keeps its whole bulge before X.
void SplitPolyline(const NcDbPolyline* old, const NcGePoint3d& x, std::unique_ptr<NcDbPolyline>& a,
                   std::unique_ptr<NcDbPolyline>& b) {
  a = std::make_unique<NcDbPolyline>();
  b = std::make_unique<NcDbPolyline>();
  for (auto* part : {a.get(), b.get()}) {
    part->setPropertiesFrom(old);
    part->setElevation(old->elevation());
  }
  NcGePoint3d previous;
  old->getPointAt(0, previous);
  bool crossed = false;
  for (unsigned i = 0; i < old->numVerts(); ++i) {
    NcGePoint3d p;
    double bulge = 0;
    old->getPointAt(i, p);
    old->getBulgeAt(i, bulge);
    // X goes in once, on the segment it lies on: a later segment whose box also holds it gets nothing.
    if (!crossed && IsInBox(x, previous, p, false) && LiesOnSegment(x, previous, p)) {
      crossed = true;
      a->addVertexAt(a->numVerts(), NcGePoint2d(x.x, x.y), bulge, -1, -1);
      b->addVertexAt(b->numVerts(), NcGePoint2d(x.x, x.y), bulge, -1, -1);
    }
    NcDbPolyline* to = crossed ? b.get() : a.get();
    to->addVertexAt(to->numVerts(), NcGePoint2d(p.x, p.y), bulge, -1, -1);
    previous = p;
  }
}

bool AppendPart(NcDbEntity* part, const CString& layer, NcDbObjectId old, NcDbObjectId& id) {
  if (!AppendToModelSpace(part)) return false;
  id = part->objectId();
  part->close();
  MoveEntToLayer(id, layer);
  CopyElemDic(old, id);
  return true;
}

// The parts take the old connection's place: its labels belong to A, its links go over to A, its label
// texts are erased with it, and A's labels are drawn anew; B carries the records without labels or links.
void ReplaceConnection(const ads_name old, const ads_name a, const ads_name b) {
  resbuf* labels = GetElemLabelList(old, false);
  for (const resbuf* rb = labels; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) ModENameInExtDic(rb->resval.rlname, L"KVE_WHAT", 330, a);
  FreeRb(labels);
  RemoveElemLabelRecs(b);
  // The partners' back links are re-keyed to A before the old connection's links go, so that A's copied
  // links stay two-sided.
  RekeyNderLinks(a, old);
  DeleteElemPolusConnects(old);
  DeleteElemPolusConnects(b);
  EraseElemMarkingEntities(old);
  ncdbEntDel(old);
  // The copied label slots named the old texts: both parts start with empty slots.
  EraseElemMarkingEntities(a);
  EraseElemMarkingEntities(b);
  UpdateElemMarking(IdFromEName(a), kKeepLayers);
}

// Breaks one element; any entity but a connection object or a lightweight polyline is passed over.
Cut BreakElem(const ads_name elem, const NcDbLine& line) {
  CString layer;
  GetEntLayerName(layer, elem);
  NcDbObjectId id;
  NcDbEntity* ent = nullptr;
  if (!ENameToId(elem, id) || ncdbOpenNcDbEntity(ent, id, NcDb::kForWrite) != Nc::eOk) return Cut::kSkipped;
  std::unique_ptr<NcDbEntity> a, b;
  Cut cut = Cut::kSkipped;
  if (const ZT_Connect* conn = ZT_Connect::cast(ent)) {
    std::size_t f = 0;
    NcGePoint3d x;
    cut = CrossConnect(conn, line, f, x);
    if (cut == Cut::kDone) {
      std::unique_ptr<ZT_Connect> pa, pb;
      SplitConnect(conn, f, x, pa, pb);
      a = std::move(pa), b = std::move(pb);
    }
  } else if (const NcDbPolyline* pl = NcDbPolyline::cast(ent)) {
    std::vector<NcGePoint3d> points;
    line.intersectWith(pl, NcDb::kOnBothOperands, points);
    cut = points.empty() ? Cut::kNoCrossing : points.size() > 1 ? Cut::kManyCrossings : Cut::kDone;
    if (cut == Cut::kDone && pl->numVerts() > 0) {
      NcGePoint3d start, end;
      pl->getPointAt(0, start);
      pl->getPointAt(pl->numVerts() - 1, end);
      const NcGePoint3d x(points[0].x, points[0].y, 0);
      if (x.isEqualTo(NcGePoint3d(start.x, start.y, 0)) || x.isEqualTo(NcGePoint3d(end.x, end.y, 0))) cut = Cut::kAtEnd;
    }
    if (cut == Cut::kDone) {
      std::unique_ptr<NcDbPolyline> pa, pb;
      SplitPolyline(pl, NcGePoint3d(points[0].x, points[0].y, 0), pa, pb);
      a = std::move(pa), b = std::move(pb);
    }
  }
  ent->close();
  if (cut != Cut::kDone) return cut;
  NcDbObjectId ia, ib;
  if (!AppendPart(a.get(), layer, id, ia)) return Cut::kSkipped;
  a.release();
  ads_name na = {0, 0}, nb = {0, 0};
  ncdbGetAdsName(na, ia);
  if (!AppendPart(b.get(), layer, id, ib)) {
    ncdbEntDel(na);
    return Cut::kSkipped;
  }
  b.release();
  ncdbGetAdsName(nb, ib);
  ReplaceConnection(elem, na, nb);
  return Cut::kDone;
}

}  // namespace

void BreakConnection() {
  resbuf* elems = PickEditedElems(0);
  if (!elems) return;
  NcGePoint3d first, second;
  // A cancelled cutting line cancels the command: nothing is cut along a line from the origin.
  if (GetCuttingLine(first, second)) {
    const NcDbLine line(first, second);
    for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
      if (rb->restype != RTENAME) continue;
      const Cut cut = BreakElem(rb->resval.rlname, line);
      if (cut == Cut::kNoCrossing) {
        AfxMessageBox(L"Нет пересечения с ЛЭП", MB_OK);
        break;
      }
      if (cut == Cut::kManyCrossings) {
        AfxMessageBox(L"Более одного пересечения с ЛЭП", MB_OK);
        break;
      }
      if (cut == Cut::kAtEnd) {
        AfxMessageBox(L"Пересечение с ЛЭП приходится на её конец: разрезать нечего", MB_OK);
        break;
      }
    }
  }
  FreeRb(elems);
}
