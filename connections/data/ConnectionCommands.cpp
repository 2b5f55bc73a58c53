// The connection commands: new connections placed, their start points turned into an area, a separate
// conductor picked.
#include "connections/data/ConnectionCommands.h"

#include "connections/data/ConnectionReverse.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/InsertionServices.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "scheme/LinkGeometry.h"
#include "scheme/SelectElems.h"

namespace {

bool IsConnection(const ads_name e) {
  CString purpose, group;
  return GetElemString(e, L"KVE_WHAT", 1, purpose) && purpose == L"Схемный элемент" &&
         GetElemString(e, L"KVE_WHAT", 2, group) && group == L"Соединение";
}

bool StartPoint(NcDbObjectId id, NcGePoint3d& p) {
  ads_name e = {0, 0};
  ncdbGetAdsName(e, id);
  std::vector<NcGePoint3d> all, starts, ends;
  if (!GetElemContactPoints(e, all, starts, ends) || starts.empty()) return false;
  p = starts.front();
  return true;
}

// The two corners of an area; false for Esc at the first.
bool GetWindowCorners(NcGePoint3d& c1, NcGePoint3d& c2) {
  ads_point a, b;
  if (ncedGetPoint(nullptr, L"\nОБЛАСТЬ ТОЧЕК: ПЕРВАЯ ТОЧКА (ESC для выхода)-->", a) != RTNORM) return false;
  if (ncedGetCorner(a, L"\nОБЛАСТЬ ТОЧЕК: ВТОРАЯ ТОЧКА-->", b) != RTNORM) return false;
  c1 = NcGePoint3d(a[0], a[1], 0);
  c2 = NcGePoint3d(b[0], b[1], 0);
  return true;
}

}  // namespace

void InsertConnection() {
  if (!GetInsertionServices().CheckCurLayerGroupShown()) return;
  NcDbObjectIdArray ids;
  InsertConnectionElems(ids, 1);
}

void SetStartPoint() {
  ads_name ss = {0, 0};
  ncutPrintf(L"УКАЖИТЕ ПРИМИТИВЫ-->");
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не задана группа примитивов");
    return;
  }
  std::vector<NcDbObjectId> connections;
  std::int32_t n = 0;
  ncedSSLength(ss, &n);
  for (std::int32_t i = 0; i < n; ++i) {
    ads_name e = {0, 0};
    if (ncedSSName(ss, i, e) == RTNORM && IsConnection(e)) connections.push_back(IdFromEName(e));
  }
  ncedSSFree(ss);
  if (connections.empty()) {
    AfxMessageBox(L"Не выбраны ЛЭП");
    return;
  }
  NcGePoint3d c1, c2;
  if (!GetWindowCorners(c1, c2)) return;
  for (NcDbObjectId id : connections) {
    NcGePoint3d start;
    if (!StartPoint(id, start) || IsPointInsideWindow(start, c1, c2)) continue;
    if (NcDbObjectPointer<ZT_Connect> conn(id, NcDb::kForWrite); conn) {
      ReverseConnectObject(*conn.object());
    } else if (NcDbObjectPointer<NcDbPolyline> pline(id, NcDb::kForWrite); pline) {
      ReversePolyline(*pline.object());
    }
  }
}

bool PickSeparateConductor(ads_name conductor, int kind) {
  static const wchar_t* const kPrompts[] = {L"ОТДЕЛЬНЫЙ N-ПРОВОДНИК-->", L"ОТДЕЛЬНЫЙ PE-ПРОВОДНИК-->",
                                            L"ОТДЕЛЬНЫЙ PEN-ПРОВОДНИК-->"};
  if (kind < 1 || kind > 3) return false;
  ads_name elem = {0, 0}, picked = {0, 0};
  if (SelectElems(kPrompts[kind - 1], true, nullptr, elem, picked) < 1) return false;
  CString purpose, group;
  GetElemString(elem, L"KVE_WHAT", 1, purpose);
  if (purpose != L"Схемный элемент") {
    ncedAlert(L"Не указан элемент схемы");
    return false;
  }
  GetElemString(elem, L"KVE_WHAT", 2, group);
  if (group != L"Соединение") {
    ncedAlert(L"Необходимо указать Шины или Соединение");
    return false;
  }
  auto has = [&elem](int pole) {
    CString name;
    return IsPolusRecExist(elem, wchar_t(pole), 0, 1, name) != 0;
  };
  if (kind == 1 && !has(kPolusN) && !has(kPolusP)) {
    ncedAlert(L"В указанном элементе отсутствует полюс N или PEN");
    return false;
  }
  if (kind == 2 && !has(kPolusG) && !has(kPolusP)) {
    ncedAlert(L"В указанном элементе отсутствует полюс PE или PEN");
    return false;
  }
  if (kind == 3 && !has(kPolusP)) {
    ncedAlert(L"В указанном элементе отсутствует полюс PEN");
    return false;
  }
  ads_name_set(elem, conductor);
  return true;
}

void RedactConnectionList(const std::vector<NcDbObjectId>& elems, const std::vector<NcDbObjectId>& selected) {
  NcDbObjectIdArray e, s;
  e.assign(elems.begin(), elems.end());
  s.assign(selected.begin(), selected.end());
  RedactConnection(e, s);
}
