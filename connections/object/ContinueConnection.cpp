/*
 * Lengthens chosen lines, either by a newly drawn route or by moving their end vertices to a
 * target line. ContinueConnection shows the dialog, gathers the elements and passes them one at a
 * time to ContinueElem or ExtendElem. Both share a RunState, so the user answers the questions
 * once, for the first suitable element, and later elements reuse the answers. For connections the
 * work is done by ContinueConnectRoute and ExtendConnectEnds, which ask nothing. The former reads
 * the parallel per-vertex lists into rows of VertexEntry, and Store writes them back together so
 * that the lists stay equally long.
 */
#include "connections/object/ContinueConnection.h"

#include <cmath>
#include <string>
#include <vector>

#include "connections/object/LepPoints.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/Geometry.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/WinUser.h"
#include "scheme/SelectElems.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

void EnsureResources() {
  // The initializer of a function-local static runs once, so repeated commands do not register the
  // template again.
  static const bool added = [] {
    AddContinueConnectionResources(ShellResourceModule());
    return true;
  }();
  (void)added;
}

// The attributes of one vertex entry of a connection.
struct VertexEntry {
  NcGePoint3d vertex, textPoint;
  std::int16_t kind = 1;
  // The order is individual, group, placement and then the same three for the rise.
  // VertexLists::at and Store both rely on it.
  std::wstring laying[6];
  double height = 0;
  std::int16_t color = 0;
  std::wstring linetype;
};

// Vertices and kinds are copied, but the other lists are read through the pointer. Fetch the
// needed entries before Store, which clears those lists.
class VertexLists {
 public:
  explicit VertexLists(const ZT_Connect* c) {
    c->GetVertices(m_vertices);
    c->GetSegmentKinds(m_kinds);
    m_c = c;
  }
  std::size_t size() const { return m_vertices.size(); }
  VertexEntry at(std::size_t i) const {
    VertexEntry e;
    // A list shorter than the vertex list yields the fallback, so the entries written back by
    // Store have a value for each vertex. The index itself must be below size().
    auto get = [i](const auto& list, auto fallback) { return i < list.size() ? list[i] : fallback; };
    e.vertex = m_vertices[i];
    e.textPoint = get(m_c->HeightTextPoints, m_vertices[i]);
    e.kind = get(m_kinds, std::int16_t(1));
    const std::vector<std::wstring>* texts[6] = {&m_c->LayingIndividual,     &m_c->LayingGroup,
                                                 &m_c->LayingPlacement,      &m_c->RiseLayingIndividual,
                                                 &m_c->RiseLayingGroup,      &m_c->RiseLayingPlacement};
    for (int k = 0; k < 6; ++k) e.laying[k] = get(*texts[k], std::wstring());
    e.height = get(m_c->Heights, 0.0);
    e.color = get(m_c->SegmentColors, std::int16_t(0));
    e.linetype = get(m_c->SegmentLinetypes, std::wstring());
    return e;
  }

 private:
  const ZT_Connect* m_c = nullptr;
  std::vector<NcGePoint3d> m_vertices;
  std::vector<std::int16_t> m_kinds;
};

// Stores the entries as the connection's vertices and per-vertex lists.
void Store(ZT_Connect* c, const std::vector<VertexEntry>& entries) {
  std::vector<NcGePoint3d> vertices;
  std::vector<std::int16_t> kinds;
  c->HeightTextPoints.clear();
  c->Heights.clear();
  c->SegmentColors.clear();
  c->SegmentLinetypes.clear();
  std::vector<std::wstring>* texts[6] = {&c->LayingIndividual, &c->LayingGroup,     &c->LayingPlacement,
                                         &c->RiseLayingIndividual, &c->RiseLayingGroup, &c->RiseLayingPlacement};
  for (auto* t : texts) t->clear();
  for (const VertexEntry& e : entries) {
    vertices.push_back(e.vertex);
    kinds.push_back(e.kind);
    c->HeightTextPoints.push_back(e.textPoint);
    for (int k = 0; k < 6; ++k) texts[k]->push_back(e.laying[k]);
    c->Heights.push_back(e.height);
    c->SegmentColors.push_back(e.color);
    c->SegmentLinetypes.push_back(e.linetype);
  }
  c->SetVertices(vertices);
  c->SetVertexCount(static_cast<std::int16_t>(vertices.size()));
  c->SetSegmentKinds(kinds);
}

// Each lead point keeps its offset from the end vertex that moved.
std::vector<NcGePoint3d> Follow(std::vector<NcGePoint3d> leads, const NcGePoint3d& from, const NcGePoint3d& to) {
  // With from (0,0), to (5,0) and a lead point at (1,2), the result is (6,2).
  for (NcGePoint3d& p : leads) p = to + (p - from);
  return leads;
}

// The corners may be given in any order and z is ignored. A point on the border is outside, so a
// window without width or height holds nothing.
bool StrictlyInside(const NcGePoint3d& p, const NcGePoint3d& a, const NcGePoint3d& b) {
  return p.x > std::min(a.x, b.x) && p.x < std::max(a.x, b.x) && p.y > std::min(a.y, b.y) && p.y < std::max(a.y, b.y);
}

std::vector<NcGePoint3d> PolylinePoints(const NcDbPolyline* pl) {
  std::vector<NcGePoint3d> points(pl->numVerts());
  for (unsigned i = 0; i < pl->numVerts(); ++i) pl->getPointAt(i, points[i]);
  return points;
}

// What the questions of the first element answered, kept for the further ones.
struct RunState {
  // The route is kept as drawn from base, the end of the first element; shifts for later elements
  // are computed afresh and not stored here.
  bool first = true;
  NcGePoint3d continuation, base;
  std::vector<NcGePoint3d> route;
  NcGePoint3d corner1, corner2, target1, target2;
};

// Mode 0 for one element; false when the route input failed (the command ends).
bool ContinueElem(NcDbEntity* ent, RunState& st, bool several) {
  auto* conn = ZT_Connect::cast(ent);
  auto* pl = NcDbPolyline::cast(ent);
  std::vector<NcGePoint3d> vertices;
  if (conn)
    conn->GetVertices(vertices);
  else if (pl)
    vertices = PolylinePoints(pl);
  // Unsuitable entities are passed over without ending the command. As first is still set, the
  // next element asks the questions instead.
  if (vertices.empty()) return true;
  if (st.first) GetPointInputFrom(nullptr, L"\nБЛИЖАЙШАЯ ТОЧКА ПРОДОЛЖЕНИЯ-->", 0, st.continuation);
  // Decided again for each element against the same picked point; when both ends are equally far,
  // the last vertex is taken.
  const bool atStart = st.continuation.distanceTo(vertices.front()) < st.continuation.distanceTo(vertices.back());
  const NcGePoint3d end = atStart ? vertices.front() : vertices.back();
  if (st.first) {
    st.base = end;
    // The flag is cleared only after the route has been obtained. A failure here happens before
    // any element has been changed.
    if (!GetLepPoints(st.route, st.base)) return false;
    st.first = false;
  }
  // With base (0,0), a second line ending at (0,5) and a route point (10,0), that line receives
  // (10,5). Without the option every line receives the route at the drawn coordinates.
  const NcGeVector3d shift = several ? end - st.base : NcGeVector3d(0, 0, 0);
  if (conn) {
    ContinueConnectRoute(conn, atStart, st.route, shift);
  } else if (pl) {
    for (const NcGePoint3d& p : st.route) {
      const NcGePoint2d q(p.x + shift.x, p.y + shift.y);
      // Inserting at index 0 reverses the route: points A and B put before P give B, A, P, so the
      // point drawn last becomes the new start.
      pl->addVertexAt(atStart ? 0 : pl->numVerts(), q);
    }
  }
  return true;
}

void ExtendElem(NcDbEntity* ent, RunState& st) {
  if (st.first) {
    ads_point c1 = {0, 0, 0}, c2 = {0, 0, 0};
    GetPointInput(nullptr, L"\nОБЛАСТЬ ТОЧЕК ПРОДЛЕНИЯ: ПЕРВАЯ ТОЧКА-->", 0, c1);
    GetCornerInput(c1, L"\nОБЛАСТЬ ТОЧЕК ПРОДЛЕНИЯ: ВТОРАЯ ТОЧКА-->", 0, c2);
    st.corner1 = NcGePoint3d(c1[0], c1[1], c1[2]);
    st.corner2 = NcGePoint3d(c2[0], c2[1], c2[2]);
    GetPointInputFrom(nullptr, L"\nЦЕЛЕВАЯ ЛИНИЯ: ПЕРВАЯ ТОЧКА-->", 0, st.target1);
    GetPointInputFrom(&st.target1, L"\nЦЕЛЕВАЯ ЛИНИЯ: ВТОРАЯ ТОЧКА-->", 0, st.target2);
    st.first = false;
  }
  // Polylines in the selection are left alone in this mode.
  if (auto* conn = ZT_Connect::cast(ent)) ExtendConnectEnds(conn, st.corner1, st.corner2, st.target1, st.target2);
}

}  // namespace

void AddContinueConnectionResources(HINSTANCE module) {
  if (KvFindDialogTemplate(module, IDD_ELEM_CONTINE_REJIME)) return;
  // WS_GROUP opens each pair of radio buttons, and on the check box it closes the second pair.
  // DDX_Radio relies on these borders to number the buttons from 0.
  const DWORD radio = WS_VISIBLE | BS_AUTORADIOBUTTON;
  KvAddDialogTemplate(
      module,
      {IDD_ELEM_CONTINE_REJIME, L"IDD_ELEM_CONTINE_REJIME", L"Режим продления ЛЭП", kDialog, {0, 0, 260, 150},
       {{IDC_CONTINE_FOR_ALL, L"Button", radio | WS_GROUP | WS_TABSTOP, L"для всех", {10, 10, 120, 24}},
        {IDC_CONTINE_FOR_SELECTED, L"Button", radio, L"для выделенной", {130, 10, 250, 24}},
        {IDC_CONTINE_BUILD, L"Button", radio | WS_GROUP | WS_TABSTOP, L"продолжить построение", {10, 40, 250, 54}},
        {IDC_CONTINE_EXTEND, L"Button", radio, L"продлить фрагмент", {10, 58, 250, 72}},
        {IDC_CONTINE_SEVERAL, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX,
         L"несколькими линиями", {10, 82, 250, 96}},
        {IDOK, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", {40, 115, 120, 135}},
        {IDCANCEL, L"Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, L"Отказаться", {140, 115, 220, 135}}}});
}

CElemContineRejimeDialog::CElemContineRejimeDialog(CWnd* pParent) : CDialog(IDD_ELEM_CONTINE_REJIME, pParent) {}

void CElemContineRejimeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_CONTINE_FOR_ALL, m_nTarget);
  DDX_Radio(pDX, IDC_CONTINE_BUILD, m_nMode);
  DDX_Check(pDX, IDC_CONTINE_SEVERAL, m_nSeveral);
}

// Finds the nearest points p and q of the two lines and accepts them if they coincide. For
// (0,0)-(10,0) and (15,-5)-(15,5), t is 1.5 and s is 0.5, and both points are (15,0); a t above 1
// is fine because the lines are unbounded.
std::optional<NcGePoint3d> CrossLines(const NcGePoint3d& a1, const NcGePoint3d& a2, const NcGePoint3d& b1,
                                      const NcGePoint3d& b2) {
  const NcGeVector3d d = a2 - a1, e = b2 - b1, w = a1 - b1;
  const double a = d.dotProduct(d), b = d.dotProduct(e), c = e.dotProduct(e);
  const double denom = a * c - b * b;
  // denom equals a * c times the squared sine of the angle between the lines, so the test is
  // independent of length and treats sines up to about 1e-6 as parallel. A line given by two equal
  // points is refused as well.
  if (a <= 0 || c <= 0 || std::fabs(denom) <= 1e-12 * a * c) return std::nullopt;
  const double t = (b * e.dotProduct(w) - c * d.dotProduct(w)) / denom;
  const double s = (a * e.dotProduct(w) - b * d.dotProduct(w)) / denom;
  const NcGePoint3d p = a1 + d * t, q = b1 + e * s;
  // Lines that pass each other in space leave a gap between p and q. The tolerance grows with the
  // longer segment but does not fall below 1e-6.
  if (p.distanceTo(q) > 1e-6 * std::max(1.0, std::sqrt(std::max(a, c)))) return std::nullopt;
  return p;
}

void ContinueConnectRoute(ZT_Connect* conn, bool atStart, const std::vector<NcGePoint3d>& route,
                          const NcGeVector3d& shift) {
  const VertexLists old(conn);
  const std::size_t n = old.size();
  // A continued end needs the fragment before it; a line of one vertex is no connection to continue.
  if (n < 2) return;
  std::vector<VertexEntry> entries;
  if (atStart) {
    // Entry i describes the fragment from vertex i to i + 1, so entry 0 holds the attributes of
    // the first fragment.
    const VertexEntry pattern = old.at(0);
    // The route leads away from the start, so it is stored backwards: A and B become B, A,
    // followed by the old vertices.
    for (auto p = route.rbegin(); p != route.rend(); ++p) {
      VertexEntry e = pattern;
      e.vertex = e.textPoint = *p + shift;
      entries.push_back(e);
    }
    for (std::size_t i = 0; i < n; ++i) entries.push_back(old.at(i));
    std::vector<NcGePoint3d> leads;
    conn->GetStartFeelerPoints(leads);
    conn->SetStartFeelerPoints(Follow(leads, old.at(0).vertex, entries.front().vertex));
  } else {
    for (std::size_t i = 0; i < n; ++i) entries.push_back(old.at(i));
    // The last vertex starts no fragment; the attributes of the last fragment are in entry n - 2.
    VertexEntry pattern = old.at(n - 2);
    VertexEntry& lastOld = entries[n - 1];
    const NcGePoint3d keepVertex = lastOld.vertex, keepText = lastOld.textPoint;
    // The old last vertex now starts a fragment and takes over its attributes, but keeps its own
    // position and text point. The reference lastOld must not be used after the loop below, since
    // push_back may move the entries.
    lastOld = pattern;
    lastOld.vertex = keepVertex;
    lastOld.textPoint = keepText;
    for (const NcGePoint3d& p : route) {
      VertexEntry e = pattern;
      e.vertex = e.textPoint = p + shift;
      e.kind = 1;
      entries.push_back(e);
    }
    // The new last vertex starts no fragment, so its attributes are blanked. With three old
    // vertices and two route points, entries 2 and 3 carry the attributes of entry 1 and entry 4
    // is cleared.
    VertexEntry& last = entries.back();
    last.kind = 1;
    last.textPoint = last.vertex;
    for (auto& t : last.laying) t.clear();
    last.height = 0.0;
    last.color = 0;
    last.linetype.clear();
    std::vector<NcGePoint3d> leads;
    conn->GetEndFeelerPoints(leads);
    conn->SetEndFeelerPoints(Follow(leads, old.at(n - 1).vertex, last.vertex));
  }
  Store(conn, entries);
}

void ExtendConnectEnds(ZT_Connect* conn, const NcGePoint3d& corner1, const NcGePoint3d& corner2,
                       const NcGePoint3d& target1, const NcGePoint3d& target2) {
  std::vector<NcGePoint3d> v;
  conn->GetVertices(v);
  const std::size_t n = v.size();
  if (n < 2) return;
  // The old positions are copied because v is overwritten below, while the leads and text points
  // are moved relative to them.
  const NcGePoint3d first = v.front(), last = v.back();
  if (StrictlyInside(first, corner1, corner2))
    if (auto cross = CrossLines(v[0], v[1], target1, target2)) {
      std::vector<NcGePoint3d> leads;
      conn->GetStartFeelerPoints(leads);
      conn->SetStartFeelerPoints(Follow(leads, first, *cross));
      // The text list may be empty, so it is checked before use; the text keeps its offset from
      // the vertex.
      if (!conn->HeightTextPoints.empty())
        conn->HeightTextPoints.front() = *cross + (conn->HeightTextPoints.front() - first);
      v.front() = *cross;
    }
  if (StrictlyInside(last, corner1, corner2))
    if (auto cross = CrossLines(v[n - 2], v[n - 1], target1, target2)) {
      std::vector<NcGePoint3d> leads;
      conn->GetEndFeelerPoints(leads);
      conn->SetEndFeelerPoints(Follow(leads, last, *cross));
      if (conn->HeightTextPoints.size() >= n)
        conn->HeightTextPoints[n - 1] = *cross + (conn->HeightTextPoints[n - 1] - last);
      v.back() = *cross;
    }
  conn->SetVertices(v);
}

void ContinueConnection() {
  // The template has to be registered before DoModal looks it up.
  EnsureResources();
  CTemporaryResourceOverride resources(ShellResourceModule());
  CElemContineRejimeDialog dlg;
  if (dlg.DoModal() != IDOK) return;
  ncutPrintf(L"УКАЖИТЕ ПРИМИТИВЫ-->");
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не указаны примитивы", MB_OK);
    return;
  }
  std::vector<NcDbObjectId> elems;
  if (dlg.m_nTarget == 0) {
    resbuf* list = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, 0, ElemFilterTexts{},
                               false, {});
    for (const resbuf* rb = list; rb; rb = rb->rbnext) elems.push_back(IdFromEName(rb->resval.rlname));
    FreeRb(list);
  } else {
    ads_name elem, picked;
    if (SelectElems(L"", false, ss, elem, picked)) elems.push_back(IdFromEName(elem));
  }
  // The object ids have been collected by now, so the selection set can be released.
  ncedSSFree(ss);
  RunState st;
  for (NcDbObjectId id : elems) {
    // The pointer closes the element at the end of each pass. Elements that cannot be opened for
    // writing are skipped.
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForWrite);
    if (ent.openStatus() != Nc::eOk) continue;
    if (dlg.m_nMode == 0) {
      if (!ContinueElem(ent.object(), st, dlg.m_nSeveral != 0)) return;
    } else {
      ExtendElem(ent.object(), st);
    }
  }
}
