#include "scheme/GraphContact.h"

#include "drawingdata/ENameChain.h"
#include "scheme/LinkGeometry.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbMline.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "scheme/NderLinks.h"

namespace {

ConnectFeelerPointsFn g_feelers = nullptr;
ElemInLepCaptureZoneFn g_captureZone = nullptr;
SameLayerGroupFn g_sameLayerGroup = nullptr;

// Half the side of the window selected round each contact point.
constexpr double kContactWindow = 0.001;

enum class Found { kNone, kConnect, kCurve };

// The entity's vertices, and for a connection its lead points; an alert when it does not open.
Found ReadContactGeometry(const ads_name ename, std::vector<NcGePoint3d>& vertices, std::vector<NcGePoint3d>& starts,
                          std::vector<NcGePoint3d>& ends) {
  NcDbObjectId id;
  if (!ENameToId(ename, id) || !IsValidObjectId(id)) return Found::kNone;
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (!ent) {
    ncedAlert(L"Возврат контактных точек: Невозможно открыть элемент");
    return Found::kNone;
  }
  if (g_feelers && g_feelers(ent.object(), vertices, starts, ends)) return Found::kConnect;
  if (const NcDbPolyline* pl = NcDbPolyline::cast(ent.object())) {
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      NcGePoint3d p;
      if (pl->getPointAt(i, p) == Nc::eOk) vertices.push_back(p);
    }
    return Found::kCurve;
  }
  if (const NcDbMline* ml = NcDbMline::cast(ent.object())) {
    for (int i = 0; i < ml->numVertices(); ++i) vertices.push_back(ml->vertexAt(i));
    return Found::kCurve;
  }
  if (const NcDbCurve* curve = NcDbCurve::cast(ent.object())) {
    NcGePoint3d first, last;
    curve->getStartPoint(first);
    curve->getEndPoint(last);
    vertices = {first, last};
    return Found::kCurve;
  }
  return Found::kNone;
}

// Lead point i of an end, the unset point where the end has fewer.
NcGePoint3d LeadPoint(const std::vector<NcGePoint3d>& leads, std::size_t i) {
  return i < leads.size() ? leads[i] : UnsetContactPoint();
}

// The layer an element is judged by: its own, or the layer it came from while it lies on the inactive layer.
CString ContactLayer(const ads_name ent) {
  CString layer;
  GetEntLayerName(layer, ent);
  if (layer == kInactiveLayer) GetElemString(ent, L"KVE_DRAW", 3, layer);
  return layer;
}

}  // namespace

NcGePoint3d UnsetContactPoint() { return NcGePoint3d(-kUnsetCoord, -kUnsetCoord, -kUnsetCoord); }

bool IsUnsetContactPoint(const NcGePoint3d& p) {
  return p.x == -kUnsetCoord && p.y == -kUnsetCoord && p.z == -kUnsetCoord;
}

bool GetEntContactPoints(const ads_name ent, std::vector<NcGePoint3d>& points, bool withCableEnds) {
  points.clear();
  std::vector<NcGePoint3d> starts, ends;
  const Found found = ReadContactGeometry(ent, points, starts, ends);
  if (found == Found::kNone) {
    points.clear();
    return false;
  }
  if (!withCableEnds) return true;
  if (found == Found::kCurve || points.empty()) {
    points.insert(points.end(), 6, UnsetContactPoint());
    return true;
  }
  const NcGePoint3d first = points.front(), last = points.back();
  for (std::size_t i = 0; i < 3; ++i) {
    const NcGePoint3d p = LeadPoint(starts, i);
    points.push_back(p == first ? UnsetContactPoint() : p);
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const NcGePoint3d p = LeadPoint(ends, i);
    points.push_back(p == last ? UnsetContactPoint() : p);
  }
  return true;
}

bool GetContactPoints(const ads_name ent, std::vector<NcGePoint3d>& all, std::vector<NcGePoint3d>& phase,
                      std::vector<NcGePoint3d>& neutral, std::vector<NcGePoint3d>& protective) {
  all.clear();
  phase.clear();
  neutral.clear();
  protective.clear();
  std::vector<NcGePoint3d> vertices, starts, ends;
  const Found found = ReadContactGeometry(ent, vertices, starts, ends);
  if (found == Found::kNone) return false;
  all = phase = neutral = protective = vertices;
  if (found != Found::kConnect) return true;
  for (std::size_t i = 0; i < 3; ++i) all.push_back(LeadPoint(starts, i));
  for (std::size_t i = 0; i < 3; ++i) all.push_back(LeadPoint(ends, i));
  std::vector<NcGePoint3d>* groups[] = {&phase, &neutral, &protective};
  for (std::size_t i = 0; i < 3; ++i) {
    groups[i]->push_back(LeadPoint(starts, i));
    groups[i]->push_back(LeadPoint(ends, i));
  }
  return true;
}

void GetGraphContactElems(const ads_name elem, resbuf*& found) {
  found = nullptr;
  resbuf* tail = nullptr;
  std::vector<NcDbObjectId> chain{IdFromEName(elem)};
  for (NcDbObjectId label : GetElemLabelIds(chain.front())) chain.push_back(label);
  ElemFilterTexts schemeElems;
  schemeElems.purpose = L"Схемный элемент";
  for (NcDbObjectId id : chain) {
    ads_name ent;
    if (!IsValidObjectId(id) || ncdbGetAdsName(ent, id) != Nc::eOk) continue;
    const CString layer = ContactLayer(ent);
    std::vector<NcGePoint3d> points;
    if (!GetEntContactPoints(ent, points, true)) continue;
    std::vector<NcGePoint3d> contact;
    ads_name ss = {0, 0};
    ncedSSAdd(nullptr, nullptr, ss);
    for (const NcGePoint3d& p : points)
      if (!IsUnsetContactPoint(p)) contact.push_back(p);
    AddEntitiesAtPoints(contact, kContactWindow, ss);
    resbuf* candidates =
        GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, 3, schemeElems, false, {});
    ncedSSFree(ss);
    for (const resbuf* rb = candidates; rb; rb = rb->rbnext) {
      if (rb->restype != RTENAME || IsEqualEName(rb->resval.rlname, ent)) continue;
      CString group;
      if (GetElemString(rb->resval.rlname, L"KVE_WHAT", 2, group) && group == L"Соединение") continue;
      ads_name report;
      ads_name_set(rb->resval.rlname, report);
      int isLabel = 0;
      if (GetElemInt(rb->resval.rlname, L"KVE_WHAT", 60, isLabel) && isLabel != 0)
        GetENameFromExtDic(rb->resval.rlname, L"KVE_WHAT", 330, report);
      if (!ElemInCaptureZone(contact, rb->resval.rlname)) continue;
      if (!LayersInSameGroup(layer.GetString(), ContactLayer(rb->resval.rlname).GetString())) continue;
      if (IsValidEName(report)) AppendEName(found, tail, report);
    }
    FreeRb(candidates);
  }
}

void GetGraphContactLinks(const ads_name elem, NderLinkNode*& links) {
  links = nullptr;
  NderLinkNode** tail = &links;
  resbuf* found = nullptr;
  GetGraphContactElems(elem, found);
  for (const resbuf* rb = found; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    NderLinkNode* node = NewNderLinkNode();
    ads_name_set(rb->resval.rlname, node->partner);
    node->ownSide = 0;
    node->partnerSide = 1;
    *tail = node;
    tail = &node->next;
  }
  FreeRb(found);
}

ConnectFeelerPointsFn SetConnectFeelerPointsFn(ConnectFeelerPointsFn fn) {
  ConnectFeelerPointsFn old = g_feelers;
  g_feelers = fn;
  return old;
}

ElemInLepCaptureZoneFn SetElemInLepCaptureZoneFn(ElemInLepCaptureZoneFn fn) {
  ElemInLepCaptureZoneFn old = g_captureZone;
  g_captureZone = fn;
  return old;
}

bool ElemInCaptureZone(const std::vector<NcGePoint3d>& points, const ads_name elem) {
  return g_captureZone && g_captureZone(points, elem);
}

SameLayerGroupFn SetSameLayerGroupFn(SameLayerGroupFn fn) {
  SameLayerGroupFn old = g_sameLayerGroup;
  g_sameLayerGroup = fn;
  return old;
}

bool LayersInSameGroup(const wchar_t* a, const wchar_t* b) { return !g_sameLayerGroup || g_sameLayerGroup(a, b); }
