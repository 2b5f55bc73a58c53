#include "organisation/layers/PageLists.h"

#include "drawingdata/RecordValues.h"
#include "drawingdata/SheetBlocks.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdHostCommands.h"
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

CString GetEntLayoutName(NcDbObjectId ent) {
  NcDbObjectPointer<NcDbEntity> e(ent, NcDb::kForRead);
  if (e.openStatus() != Nc::eOk) return CString();
  NcDbObjectPointer<NcDbBlockTableRecord> block(e->ownerId(), NcDb::kForRead);
  if (block.openStatus() != Nc::eOk) return CString();
  NcDbObjectPointer<NcDbLayout> layout(block->getLayoutId(), NcDb::kForRead);
  return layout.openStatus() == Nc::eOk ? CString(layout->getLayoutName()) : CString();
}

void MakeEntLayoutCurrent(NcDbObjectId ent) {
  const CString layout = GetEntLayoutName(ent);
  if (!layout.IsEmpty()) ncedCommandS(RTSTR, L"-LAYOUT", RTSTR, L"_Set", RTSTR, layout.GetString(), 0);
}
