#pragma once
// Module-wide state that the catalogue needs from the plug-in shell and the drawing data layer.

#include "platform/mfc/String.h"
#include "shell/Globals.h"  // g_strBasePath, the installation's Base folder

// The working drawing's own catalogue folder (the text at group code 1 of
// its "KV_SCHEME_PREF" record); empty when there is none. Null: no drawing.
// The module installs ReadDrawingCatalogFolder; tests may stand in a folder.
extern CString (*g_pfnGetDrawingCatalogFolder)();

// The drawing's catalogue folder through the hook.
CString GetDrawingCatalogFolder();

// Code 1 of the working drawing's "KV_SCHEME_PREF"; empty without a working drawing, the record or the code.
CString ReadDrawingCatalogFolder();
