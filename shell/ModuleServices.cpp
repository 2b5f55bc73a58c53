#include "shell/ModuleServices.h"

#include "shell/DocData.h"

namespace {
// The least the drawing set-up does before its subsystem exists: the document's own database entry.
void AddOwnDrawBase() {
  NcDbDatabase* working = ncdbHostApplicationServices()->workingDatabase();
  auto& list = GetCurDocData().m_OpenedDrawBases;
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i].m_pOwnerDb == working && list[i].m_pDb == working) return;
  list.Add(OpenedDrawBaseStruct{working, working, g_szOpenedForWrite});
}
}  // namespace

void (*g_pfnInitDrawingSchema)() = AddOwnDrawBase;
void (*g_pfnUpdateDrawingFirstPass)() = nullptr;
void (*g_pfnUpdateDrawing)() = nullptr;
ModuleClassHooks g_ModuleClasses[9];
NcEditorReactor* (*g_pfnNewMLeaderEdReactor)() = nullptr;
NcEditorReactor* (*g_pfnNewCommandRecordsReactor)() = nullptr;
MainCatalogueHooks g_MainCatalogue;
