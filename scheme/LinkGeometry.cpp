/*
 * Gathers the geometry that link editing needs from drawing entities: contact points, extents with
 * labels, and selections around points. World coordinates are turned into user coordinates just
 * before they go to the host's zoom or selection calls. Connection objects are recognised only
 * through an installed hook; other entities are told apart by casts. ZoomElemWindow and
 * ZoomElemPrevious form a pair, the second undoing the view steps of the first.
 */
#include "scheme/LinkGeometry.h"

#include <algorithm>
#include <cwchar>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EditorCalls.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/LabelOwner.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbMline.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

enum { kWcs = 0, kUcs = 1 };

ConnectContactPointsFn g_connectPoints = nullptr;

// Every vertex, the first as the start, the later ones as ends.
void SplitVertices(const std::vector<NcGePoint3d>& vertices, std::vector<NcGePoint3d>& all,
                   std::vector<NcGePoint3d>& starts, std::vector<NcGePoint3d>& ends) {
  all = vertices;
  if (vertices.empty()) return;
  starts.push_back(vertices.front());
  ends.assign(vertices.begin() + 1, vertices.end());
}

// Without a working database the answer is false, so the zoom functions then take the layout path.
bool InModelSpace() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  return db && db->tilemode();
}

// The element first, then its labels.
std::vector<NcDbObjectId> ElemWithLabels(NcDbObjectId elem) {
  std::vector<NcDbObjectId> ids{elem};
  for (NcDbObjectId label : GetElemLabelIds(elem)) ids.push_back(label);
  return ids;
}

void SpaceCommand(const wchar_t* name) { ncedCommandS(RTSTR, name, RTNONE); }

}  // namespace

ConnectContactPointsFn SetConnectContactPointsFn(ConnectContactPointsFn fn) {
  ConnectContactPointsFn old = g_connectPoints;
  g_connectPoints = fn;
  return old;
}

// The lists are cleared first, so every early return leaves them empty and nothing of the caller's
// old content survives.
bool GetElemContactPoints(const ads_name elem, std::vector<NcGePoint3d>& all, std::vector<NcGePoint3d>& starts,
                          std::vector<NcGePoint3d>& ends) {
  all.clear();
  starts.clear();
  ends.clear();
  NcDbObjectId id;
  if (!ENameToId(elem, id) || id.isNull()) return true;
  NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
  if (!ent) {
    ncedAlert(L"Возврат контактных точек: Невозможно открыть элемент");
    return false;
  }
  std::vector<NcGePoint3d> vertices;
  NcGePoint3d startLead, endLead;
  // Asked before the casts, so an entity the hook claims is never treated as a plain curve. A hook
  // that returns false must leave vertices empty, because the branches below append to the same
  // list.
  if (g_connectPoints && g_connectPoints(ent.object(), vertices, startLead, endLead)) {
    // With vertices A, B, C and leads S, E: all is A B C S E, starts is A S, ends is B C E.
    // Without vertices starts stays empty and ends holds only E.
    all = vertices;
    all.push_back(startLead);
    all.push_back(endLead);
    if (!vertices.empty()) {
      starts = {vertices.front(), startLead};
      ends.assign(vertices.begin() + 1, vertices.end());
    }
    ends.push_back(endLead);
    return true;
  }
  // Has to precede the curve cast: a polyline is a curve too, and would lose its inner vertices
  // there.
  if (const NcDbPolyline* pl = NcDbPolyline::cast(ent.object())) {
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
      NcGePoint3d p;
      if (pl->getPointAt(i, p) == Nc::eOk) vertices.push_back(p);
    }
    SplitVertices(vertices, all, starts, ends);
    return true;
  }
  if (const NcDbMline* ml = NcDbMline::cast(ent.object())) {
    for (int i = 0; i < ml->numVertices(); ++i) vertices.push_back(ml->vertexAt(i));
    SplitVertices(vertices, all, starts, ends);
    return true;
  }
  if (const NcDbCurve* curve = NcDbCurve::cast(ent.object())) {
    NcGePoint3d first, last;
    curve->getStartPoint(first);
    curve->getEndPoint(last);
    all = {first, last};
    starts = {first};
    ends = {last};
    return true;
  }
  return false;
}

// The corners are converted before any space command, in the user coordinate system current at the
// call. In a layout two views change, the sheet and then the viewport, and the viewport's model
// space is left active.
void ZoomElemWindow(const ads_point first, const ads_point second) {
  ads_point a, b;
  TransPoint(first, kWcs, a, kUcs);
  TransPoint(second, kWcs, b, kUcs);
  const EditorCalls& ed = GetEditorCalls();
  if (!InModelSpace()) {
    // The layout's sheet first, then the window inside its current viewport (none opens in this host, so
    // there is no display lock to lift).
    SpaceCommand(L"_PSPACE");
    ed.zoom(L"_E", nullptr, nullptr);
    SpaceCommand(L"_MSPACE");
  }
  ed.zoom(nullptr, a, b);
}

// Steps back in reverse order: the viewport's view first, then, in a layout, the sheet's.
void ZoomElemPrevious() {
  const EditorCalls& ed = GetEditorCalls();
  ed.zoom(L"_P", nullptr, nullptr);
  if (InModelSpace()) return;
  SpaceCommand(L"_PSPACE");
  ed.zoom(L"_P", nullptr, nullptr);
  SpaceCommand(L"_MSPACE");
}

void GetElemListExtents(const resbuf* elems, ads_point lower, ads_point upper) {
  const resbuf* first = elems;
  while (first && first->restype != RTENAME) first = first->rbnext;
  // A chain without entity names leaves lower and upper untouched, so the caller has to preset
  // them.
  if (!first) return;
  NcGePoint3d lo, hi;
  GetEntExtents(first->resval.rlname, lo, hi);
  double minX = lo.x, minY = lo.y, maxX = hi.x, maxY = hi.y;
  // Starts at the first element again, to take in its labels. An element from (0,0) to (10,5) with
  // a label from (8,4) to (14,7) gives (0,0) and (14,7).
  for (const resbuf* rb = first; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    for (NcDbObjectId id : ElemWithLabels(IdFromEName(rb->resval.rlname))) {
      if (!IsValidObjectId(id) || !GetEntExtents(id, lo, hi)) continue;
      minX = std::min(minX, lo.x);
      minY = std::min(minY, lo.y);
      maxX = std::max(maxX, hi.x);
      maxY = std::max(maxY, hi.y);
    }
  }
  lower[0] = minX, lower[1] = minY, lower[2] = 0;
  upper[0] = maxX, upper[1] = maxY, upper[2] = 0;
}

// Wraps the name in a one-node chain on the stack, which must not be freed.
void GetElemExtents(const ads_name elem, ads_point lower, ads_point upper) {
  resbuf one{};
  one.restype = RTENAME;
  ads_name_set(elem, one.resval.rlname);
  GetElemListExtents(&one, lower, upper);
}

// The length never changes: "XY" at 2 over "abcdef" gives "abXYef", and "XYZ" at 4 gives "abcdXY".
void OverlayText(CString& target, const wchar_t* source, int position) {
  if (!source || position < 0) return;
  std::wstring text = target.GetString();
  for (std::size_t i = 0; source[i] && position + i < text.size(); ++i) text[position + i] = source[i];
  target = text.c_str();
}

// The set ss must already exist. A point (100,50) with halfSide 2 searches from (98,48) to
// (102,52).
void AddEntitiesAtPoints(const std::vector<NcGePoint3d>& points, double halfSide, ads_name ss) {
  for (const NcGePoint3d& p : points) {
    ads_point a = {p.x - halfSide, p.y - halfSide, 0}, b = {p.x + halfSide, p.y + halfSide, 0};
    TransPoint(a, kWcs, a, kUcs);
    TransPoint(b, kWcs, b, kUcs);
    ads_name found = {0, 0};
    if (ncedSSGet(L"_C", a, b, nullptr, found) != RTNORM) continue;
    std::int32_t count = 0;
    ncedSSLength(found, &count);
    for (std::int32_t i = 0; i < count; ++i) {
      ads_name ent;
      // An entity found at several points is in the set once, as adding a member again changes
      // nothing.
      if (ncedSSName(found, i, ent) == RTNORM) ncedSSAdd(ent, ss, ss);
    }
    ncedSSFree(found);
  }
}

bool SelectAtPoints(const std::vector<NcGePoint3d>& points, double tolerance, ads_name ss) {
  // Creates the empty set, which the caller has to free even when the result is false. With no
  // points the result is true and the set empty.
  ncedSSAdd(nullptr, nullptr, ss);
  for (const NcGePoint3d& p : points) {
    ads_point a = {p.x - tolerance, p.y - tolerance, 0}, b = {p.x + tolerance, p.y + tolerance, 0};
    TransPoint(a, kWcs, a, kUcs);
    TransPoint(b, kWcs, b, kUcs);
    ads_name found = {0, 0};
    if (ncedSSGet(L"_C", a, b, nullptr, found) != RTNORM) return false;
    std::int32_t count = 0;
    if (ncedSSLength(found, &count) != RTNORM || count == 0) {
      ncedSSFree(found);
      return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
      ads_name ent;
      if (ncedSSName(found, i, ent) == RTNORM) ncedSSAdd(ent, ss, ss);
    }
    ncedSSFree(found);
  }
  return true;
}

NcDbDatabase* GetEntDatabase(const ads_name ent) {
  NcDbObjectId id;
  if (!ENameToId(ent, id)) return nullptr;
  NcDbObjectPointer<NcDbObject> obj(id, NcDb::kForRead);
  return obj ? obj->database() : nullptr;
}
