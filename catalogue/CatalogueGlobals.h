#pragma once
// Module-wide state that the catalogue needs from the plug-in shell and the
// drawing data layer. Declared here until those land; the shell takes the
// definitions over (the names are the module's, the hooks are temporary).

#include "platform/mfc/String.h"
#include "shell/Globals.h"  // g_strBasePath, the installation's Base folder

// The working drawing's own catalogue folder (the text at group code 1 of
// its "KV_SCHEME_PREF" record); empty when there is none. Null: no drawing.
extern CString (*g_pfnGetDrawingCatalogFolder)();

// The drawing's catalogue folder through the hook.
CString GetDrawingCatalogFolder();
