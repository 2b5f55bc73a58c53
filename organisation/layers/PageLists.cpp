#include "organisation/layers/PageLists.h"

#include "drawingdata/RecordValues.h"
#include "drawingdata/SheetBlocks.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

bool IsPage(NcDbObjectId id) {
  CString kind;
  return GetElemString(id, L"KVE_WHAT", 4, kind) && kind == L"Лист";
}

}  // namespace

resbuf* GetPageList(ads_name ss) { return GetLayoutEntityList(ss, IsPage); }

resbuf* SelectPageList() {
  ncutPrintf(L"ЗАДАЙТЕ НАБОР ЛИСТОВ --->");
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return nullptr;
  return GetPageList(ss);
}
