/*
 * Gives catalogue code the working drawing's folder through a replaceable hook; with no hook
 * installed the answer is an empty string.
 */
#include "catalogue/CatalogueGlobals.h"

#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"

CString (*g_pfnGetDrawingCatalogFolder)() = nullptr;

CString GetDrawingCatalogFolder() { return g_pfnGetDrawingCatalogFolder ? g_pfnGetDrawingCatalogFolder() : CString(); }

CString ReadDrawingCatalogFolder() {
  CString folder;
  // Reading is skipped without a working drawing, so folder stays empty.
  if (ncdbHostApplicationServices()->workingDatabase()) GetStringFromRootDic(L"KV_SCHEME_PREF", 1, folder);
  return folder;
}
