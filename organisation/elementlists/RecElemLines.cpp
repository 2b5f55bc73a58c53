#include "organisation/elementlists/RecElemLines.h"

#include <vector>

#include "connections/editing/LepEndPoints.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "scheme/ConnectLines.h"
#include "shell/commands/UtilityCommands.h"

namespace {

NcGePoint3d Centre(const ads_name ent) {
  NcGePoint3d lo, hi;
  if (!GetEntExtents(ent, lo, hi)) return NcGePoint3d(0, 0, 0);
  return NcGePoint3d((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0);
}

// A connection's two ends when its first point is set, else the centre of its extents.
std::vector<NcGePoint3d> Anchors(const ads_name ent) {
  CString kind;
  if (GetElemString(ent, L"KVE_WHAT", 4, kind) && kind == L"Соединение") {
    NcGePoint3d first, last;
    GetEntStartPoint(first, ent);
    if (std::fabs(first.x - kUnsetCoord) > 0.01) {
      GetEntEndPoint(last, ent);
      return {first, last};
    }
  }
  return {Centre(ent)};
}

NcGePoint3d Nearest(const std::vector<NcGePoint3d>& anchors, const NcGePoint3d& to) {
  NcGePoint3d best = anchors.front();
  for (const NcGePoint3d& a : anchors)
    if (a.distanceTo(to) < best.distanceTo(to)) best = a;
  return best;
}

}  // namespace

void InsertRecElemLine() {
  ncutPrintf(L"\nУКАЖИТЕ ГРУППУ СПРАВОЧНЫХ ЗАПИСЕЙ-->");
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не указаны графические примитивы");
    return;
  }
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  resbuf* elems = GetElemList(db, ss, false, 3, ElemFilterTexts{}, false, {});
  ElemFilterTexts display;
  display.purpose = L"Персональный элемент отображения свойств";
  display.group = L"Текст свойств";
  resbuf* displays = GetElemList(db, ss, false, 0, display, false, {});
  ncedSSFree(ss);
  if (!elems && !displays) {
    AfxMessageBox(L"Не указана группа элементов и справочных записей");
    return;
  }
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    const std::vector<NcGePoint3d> anchors = Anchors(rb->resval.rlname);
    for (const wchar_t* rec : {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"})
      for (int code = 330; code <= 339; ++code) {
        ads_name label;
        if (!GetElemMarkingEntity(rb->resval.rlname, rec, code, label)) continue;
        const NcGePoint3d c = Centre(label);
        DrawConnectLine(Nearest(anchors, c), c);
      }
  }
  for (const resbuf* rb = displays; rb; rb = rb->rbnext) {
    ads_name elem = {0, 0};
    if (!GetENameFromExtDic(rb->resval.rlname, L"KVE_WHAT", 330, elem) || !IsValidEName(elem) ||
        IsEqualEName(elem, rb->resval.rlname))
      continue;
    const NcGePoint3d c = Centre(rb->resval.rlname);
    DrawConnectLine(c, Nearest(Anchors(elem), c));
  }
  FreeRb(elems);
  FreeRb(displays);
}
