#include "catalogue/CatalogueGlobals.h"

CString (*g_pfnGetDrawingCatalogFolder)() = nullptr;

CString GetDrawingCatalogFolder() { return g_pfnGetDrawingCatalogFolder ? g_pfnGetDrawingCatalogFolder() : CString(); }
