#include "scheme/SchemeEditServices.h"

#include <cmath>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/win/WinUser.h"

SchemeEditServices g_SchemeEditServices;

namespace {
constexpr double kUnset = 7777777777.0;
}

void UpdateElemMarking(const ads_name elem, const CString& mode) {
  if (g_SchemeEditServices.updateElemMarking) g_SchemeEditServices.updateElemMarking(elem, mode);
}

bool CopyMarkingOrder(const ads_name from, const ads_name to) {
  if (g_SchemeEditServices.getMarkingOrder && g_SchemeEditServices.setMarkingOrder) {
    std::vector<int> order;
    return g_SchemeEditServices.getMarkingOrder(from, order) && g_SchemeEditServices.setMarkingOrder(to, order);
  }
  resbuf* chain = GetExtDicRecChain(from, L"KVE_MARKING_ORDER");
  if (!chain) return false;
  // The writer changes only a record the element has.
  bool ok = HasExtDicRec(to, L"KVE_MARKING_ORDER") && SetExtDicRecChain(to, chain, L"KVE_MARKING_ORDER");
  FreeRb(chain);
  return ok;
}

NcGePoint3d GetEntStartPoint(const ads_name ent) {
  NcGePoint3d p(kUnset, kUnset, 0);
  if (g_SchemeEditServices.getEntStartPoint) {
    if (!g_SchemeEditServices.getEntStartPoint(ent, p)) p = NcGePoint3d(kUnset, kUnset, 0);
    return p;
  }
  NcDbObjectId id;
  if (!ENameToId(ent, id)) return p;
  NcDbObjectPointer<NcDbCurve> curve(id, NcDb::kForRead);
  if (curve.openStatus() == Nc::eOk && curve->getStartPoint(p) != Nc::eOk) p = NcGePoint3d(kUnset, kUnset, 0);
  return p;
}

bool IsUnsetStartPoint(const NcGePoint3d& p) { return std::fabs(p.x - kUnset) <= 0.01; }

resbuf* SelectSchemeElems(int mode, const wchar_t* groups, const wchar_t* noSelection, const wchar_t* noElems) {
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(noSelection, MB_OK);
    return nullptr;
  }
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = groups;
  resbuf* elems = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, mode, filter, false, {});
  ncedSSFree(ss);
  if (!elems) AfxMessageBox(noElems, MB_OK);
  return elems;
}
