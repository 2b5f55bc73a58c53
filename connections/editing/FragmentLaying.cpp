/*
 * Writes laying methods and heights into the fragments and rises of connection objects. The four
 * window and secant workers follow one path: read the vertices, change the chosen slots through
 * Assign, and let Finish write them back only if something differs. PickFragmentsForLaying and the
 * two Apply functions hand these workers to RunFragmentPasses, which opens the connection and
 * supplies the window or line. The Apply functions then rename by position, matching the object's
 * distinct values with the edited list. Laying texts also go to the element's KVE_CONDITION
 * record, which is stored after the fragments have changed.
 */
#include "connections/editing/FragmentLaying.h"

#include <algorithm>
#include <cwchar>

#include "connections/data/ConnectionDialogServices.h"
#include "connections/editing/ConnectVertexData.h"
#include "connections/editing/FragmentPasses.h"
#include "connections/editing/FragmentPicking.h"
#include "connections/editing/LayingConditions.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/NumberTexts.h"

namespace {

// Place in the laying and rise arrays: 6 gives 1, 7 gives 2, and 4, like any other number, gives
// 0.
int ContainerIndex(int kind) { return kind == 6 ? 1 : kind == 7 ? 2 : 0; }

// The first point where the line crosses the segment, both bounded.
bool CrossSegment(const NcGePoint3d& a, const NcGePoint3d& b, const NcDbLine* secant, NcGePoint3d& x) {
  // A rise whose drawPoint equals its vertex has no length and is left out, as is a fragment
  // between two equal points.
  if (a.isEqualTo(b)) return false;
  NcDbLine segment(a, b);
  std::vector<NcGePoint3d> points;
  segment.intersectWith(secant, NcDb::kOnBothOperands, points);
  if (points.empty()) return false;
  x = points.front();
  return true;
}

// The first crossing of the secant with a counting fragment or a rise, in fragment order (the rise at a
// fragment's start before the fragment).
bool FirstCrossing(const std::vector<ConnectVertex>& v, const NcDbLine* secant, NcGePoint3d& x) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (CrossSegment(v[i].point, v[i].drawPoint, secant, x)) return true;
    // A fragment of kind 0 does not count, and the last vertex starts none, though its rise has
    // been tested above.
    if (i + 1 < v.size() && v[i].kind != 0 && CrossSegment(v[i].point, v[i + 1].point, secant, x)) return true;
  }
  return false;
}

std::vector<NcGePoint3d> PointsOf(const std::vector<ConnectVertex>& v) {
  std::vector<NcGePoint3d> points;
  for (const ConnectVertex& c : v) points.push_back(c.point);
  return points;
}

bool Assign(std::wstring& slot, const CString& text) {
  if (slot == text.GetString()) return false;
  slot = text.GetString();
  return true;
}

bool Assign(double& slot, double value) {
  if (slot == value) return false;
  slot = value;
  return true;
}

bool Finish(ZT_Connect* conn, const std::vector<ConnectVertex>& v, bool changed) {
  if (changed) WriteConnectVertices(conn, v);
  return changed;
}

bool Contains(const std::vector<CString>& list, const CString& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

// The designation of the connection (KVE_DRAW 2).
CString DesignationOf(const ads_name conn) {
  CString text;
  GetElemString(conn, L"KVE_DRAW", 2, text);
  return text;
}

bool IsConnectObject(const ads_name conn) {
  NcDbObjectId id;
  if (ncdbGetObjectId(id, conn) != Nc::eOk) return false;
  NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForRead);
  return c.openStatus() == Nc::eOk;
}

// The picking passes on one connection; true when a pass changed something.
bool PickOnOne(const ads_name conn, const FragmentWorker& work) {
  resbuf* one = ncutBuildList(RTENAME, conn, 0);
  const bool changed = RunFragmentPasses(one, SecantPickingMethod(), work);
  ncutRelRb(one);
  return changed;
}

// The connection is open for writing only while body runs and closes on return; when it cannot be
// opened, body is skipped without a message. Body must not open the same object again.
template <typename Body>
void WithConnection(const ads_name conn, Body body) {
  NcDbObjectId id;
  if (ncdbGetObjectId(id, conn) != Nc::eOk) return;
  NcDbObjectPointer<ZT_Connect> c(id, NcDb::kForWrite);
  if (c.openStatus() == Nc::eOk) body(c.object());
}

// Keeps the first appearance of each text and skips empty ones: "лоток", "", "труба", "лоток" give
// "лоток; труба".
CString JoinDistinct(const std::vector<CString>& list) {
  std::vector<CString> seen;
  CString joined;
  for (const CString& t : list) {
    if (t.IsEmpty() || Contains(seen, t)) continue;
    if (!joined.IsEmpty()) joined += L"; ";
    joined += t;
    seen.push_back(t);
  }
  return joined;
}

}  // namespace

bool SetLayingInWindow(ZT_Connect* conn, const NcGePoint3d& c1, const NcGePoint3d& c2, const CString& text, int kind) {
  std::vector<ConnectVertex> v = ReadConnectVertices(conn);
  const int k = ContainerIndex(kind);
  bool changed = false;
  for (ConnectVertex& vertex : v) {
    // The two tests are separate: a vertex in the window marks the fragment that starts there, a
    // draw point in the window marks the rise, and one vertex may pass both.
    if (IsInWindow(vertex.point, c1, c2)) changed |= Assign(vertex.laying[k], text);
    if (IsInWindow(vertex.drawPoint, c1, c2)) changed |= Assign(vertex.rise[k], text);
  }
  return Finish(conn, v, changed);
}

bool SetLayingBySecant(ZT_Connect* conn, const NcDbLine* secant, const CString& text, int kind) {
  std::vector<ConnectVertex> v = ReadConnectVertices(conn);
  const int k = ContainerIndex(kind);
  bool changed = false;
  NcGePoint3d x;
  if (FirstCrossing(v, secant, x))
    for (int i : PickFragmentsAtCrossing(PointsOf(v), x)) changed |= Assign(v[i].laying[k], text);
  // Only the first rise crossed, in vertex order, gets the text. x can be reused, since the
  // crossing with the fragments has been dealt with.
  for (ConnectVertex& vertex : v) {
    if (!CrossSegment(vertex.point, vertex.drawPoint, secant, x)) continue;
    changed |= Assign(vertex.rise[k], text);
    break;
  }
  return Finish(conn, v, changed);
}

bool SetHeightInWindow(ZT_Connect* conn, const NcGePoint3d& c1, const NcGePoint3d& c2, const CString& height) {
  std::vector<ConnectVertex> v = ReadConnectVertices(conn);
  const double h = std::wcstod(height.GetString(), nullptr);
  bool changed = false;
  // The last vertex starts no fragment, so its height is left as it is even when it lies in the
  // window.
  for (std::size_t i = 0; i + 1 < v.size(); ++i)
    if (IsInWindow(v[i].point, c1, c2)) changed |= Assign(v[i].height, h);
  return Finish(conn, v, changed);
}

bool SetHeightBySecant(ZT_Connect* conn, const NcDbLine* secant, const CString& height) {
  std::vector<ConnectVertex> v = ReadConnectVertices(conn);
  const double h = std::wcstod(height.GetString(), nullptr);
  bool changed = false;
  NcGePoint3d x;
  if (FirstCrossing(v, secant, x))
    for (int i : PickFragmentsAtCrossing(PointsOf(v), x)) changed |= Assign(v[i].height, h);
  return Finish(conn, v, changed);
}

void PickFragmentsForLaying(const resbuf* conns, const CString& text, int kind) {
  // The command changes a connection only where the pass picks a vertex or crosses a fragment.
  RunFragmentPasses(conns, SecantPickingMethod(), [&](ZT_Connect* c, const FragmentPass& p, const std::vector<int>& picked) {
    // An empty pick ends here, so this command does not mark a rise alone; the workers in
    // ApplyLepLayingList have no such test and may do so.
    if (picked.empty()) return false;
    return p.secant ? SetLayingBySecant(c, p.line, text, kind) : SetLayingInWindow(c, p.c1, p.c2, text, kind);
  });
}

void SetLepFragmConteiner() {
  resbuf* conns = SelectConnectObjects(L"Не заданы ЛЭП-объекты", L"Схемный элемент");
  if (!conns) return;
  wchar_t text[101] = {};
  // One text serves all three kinds, but each kind has its own passes, which the user ends before
  // the next kind begins.
  if (ncedGetString(0, L"\nСПОСОБ ПРОКЛАДКИ (при нескольких словах используйте кавычки)->", text) == RTNORM)
    for (int kind : {4, 6, 7}) PickFragmentsForLaying(conns, text, kind);
  // Runs even if the text input was cancelled, and before the chain it walks is released.
  StoreLepLayingLists(conns);
  ncutRelRb(conns);
}

void ApplyLepLayingList(const ads_name conn, const std::vector<CString>&, const std::vector<CString>& list, int kind) {
  if (IsConnectObject(conn)) {
    std::vector<CString> present;
    // The texts are copied out and the object closed first, because the passes below open it for
    // writing themselves.
    WithConnection(conn, [&](ZT_Connect* c) {
      std::vector<std::wstring> texts;
      GetConnectLayingList(c, texts, kind);
      for (const std::wstring& t : texts) present.emplace_back(t.c_str());
    });
    // Equal counts are taken as renaming only, and the user is not asked. Otherwise each method
    // missing from the object gets a message and its own passes, and counts as present only if
    // they changed something.
    if (present.size() != list.size()) {
      const CString designation = DesignationOf(conn);
      for (const CString& t : list) {
        if (Contains(present, t)) continue;
        CString message;
        message.Format(L"Задайте фрагменты ЛЭП %s с дополнительными условиями прокладки \"%s\"", designation.GetString(),
                       t.GetString());
        AfxMessageBox(message, MB_OK);
        if (PickOnOne(conn, [&](ZT_Connect* c, const FragmentPass& p, const std::vector<int>&) {
              return p.secant ? SetLayingBySecant(c, p.line, t, kind) : SetLayingInWindow(c, p.c1, p.c2, t, kind);
            }))
          present.push_back(t);
      }
    }
    if (present.size() == list.size()) {
      const int k = ContainerIndex(kind);
      WithConnection(conn, [&](ZT_Connect* c) {
        std::vector<ConnectVertex> v = ReadConnectVertices(c);
        bool changed = false;
        // Each slot is looked up once among the old texts, so a new text is not renamed again.
        // With present {"лоток", "труба"} and list {"лоток", "короб"}, a slot "труба" is found at
        // 1 and becomes "короб".
        auto rename = [&](std::wstring& slot) {
          const auto at = std::find(present.begin(), present.end(), CString(slot.c_str()));
          if (at != present.end()) changed |= Assign(slot, list[at - present.begin()]);
        };
        for (ConnectVertex& vertex : v) rename(vertex.laying[k]);
        for (ConnectVertex& vertex : v) rename(vertex.rise[k]);
        Finish(c, v, changed);
      });
    }
  }
  SetElemString(conn, L"KVE_CONDITION", kind, JoinDistinct(list).GetString());
}

void ApplyLepHeightList(const ads_name conn, const std::vector<CString>&, const std::vector<CString>& list) {
  // All texts are checked before anything is written, so one that is not a number leaves every
  // height as it was.
  for (const CString& t : list) {
    double value = 0;
    if (ReadWholeNumber(t, value)) continue;
    CString message;
    message.Format(L"Высота прокладки \"%s\" не является числом: высоты ЛЭП %s не изменены", t.GetString(),
                   DesignationOf(conn).GetString());
    AfxMessageBox(message, MB_OK);
    return;
  }
  if (!IsConnectObject(conn)) {
    SetElemReal(conn, L"KVE_CONDITION", 39, list.empty() ? 0.0 : std::wcstod(list.front().GetString(), nullptr));
    return;
  }
  std::vector<CString> present;
  GetLepHeightList(conn, present);
  if (present.size() != list.size()) {
    const CString designation = DesignationOf(conn);
    for (const CString& t : list) {
      if (Contains(present, t)) continue;
      CString message;
      message.Format(L"Задайте фрагменты ЛЭП %s с дополнительной высотой \"%s\"", designation.GetString(), t.GetString());
      AfxMessageBox(message, MB_OK);
      if (PickOnOne(conn, [&](ZT_Connect* c, const FragmentPass& p, const std::vector<int>&) {
            return p.secant ? SetHeightBySecant(c, p.line, t) : SetHeightInWindow(c, p.c1, p.c2, t);
          }))
        present.push_back(t);
    }
  }
  WithConnection(conn, [&](ZT_Connect* c) {
    if (present.size() == list.size()) {
      std::vector<ConnectVertex> v = ReadConnectVertices(c);
      bool changed = false;
      for (ConnectVertex& vertex : v) {
        // present holds texts while the vertex holds a number, so the height is formatted first; a
        // match needs the same format that GetLepHeightList gives.
        const auto at = std::find(present.begin(), present.end(), FormatDouble(vertex.height, 2));
        if (at != present.end()) changed |= Assign(vertex.height, std::wcstod(list[at - present.begin()].GetString(), nullptr));
      }
      Finish(c, v, changed);
    }
    // Stands outside the count test so that heights set by picking are covered too, and after
    // Finish so that it works on the written heights.
    c->UpdateDrawPoints();
  });
}

void StoreLepLayingLists(const resbuf* conns) {
  for (const resbuf* rb = conns; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    std::vector<CString> lists[3];
    const int kinds[3] = {4, 6, 7};
    // Stays false when the object cannot be opened as a connection; its record is then left alone
    // instead of being emptied.
    bool object = false;
    WithConnection(rb->resval.rlname, [&](ZT_Connect* c) {
      object = true;
      for (int k = 0; k < 3; ++k) {
        std::vector<std::wstring> texts;
        GetConnectLayingList(c, texts, kinds[k]);
        for (const std::wstring& t : texts) lists[k].emplace_back(t.c_str());
      }
    });
    if (!object) continue;
    for (int k = 0; k < 3; ++k) SetElemString(rb->resval.rlname, L"KVE_CONDITION", kinds[k], JoinDistinct(lists[k]).GetString());
  }
}

void InstallLayingListWriter() {
  ConnectionDialogServices services;
  services.ApplyLepLayingLists = [](NcDbObjectId conn, const LepLayingListEdits& lists) {
    ads_name name = {0, 0};
    if (ncdbGetAdsName(name, conn) != Nc::eOk) return;
    // Lists 0 to 2 belong to kinds 4, 6 and 7 in this order, and list 3 holds the heights.
    const int kinds[3] = {4, 6, 7};
    for (int i = 0; i < 3; ++i) ApplyLepLayingList(name, lists.previous[i], lists.edited[i], kinds[i]);
    ApplyLepHeightList(name, lists.previous[3], lists.edited[3]);
  };
  SetConnectionDialogServices(services);
}
