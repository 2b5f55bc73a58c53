#include "catalogue/CatalogueGlobals.h"

#include <cstdio>

CString g_strBasePath;
CString (*g_pfnGetDrawingCatalogFolder)() = nullptr;
void (*g_pfnCatalogueMessageBox)(const CString& text) = nullptr;

CString GetDrawingCatalogFolder() { return g_pfnGetDrawingCatalogFolder ? g_pfnGetDrawingCatalogFolder() : CString(); }

void ShowCatalogueMessage(const CString& text) {
  if (g_pfnCatalogueMessageBox) {
    g_pfnCatalogueMessageBox(text);
    return;
  }
  std::fprintf(stderr, "%s\n", KvToUtf8(text).c_str());
}
