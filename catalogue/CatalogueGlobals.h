#pragma once
// Module-wide state that the catalogue needs from the plug-in shell and the
// drawing data layer. Declared here until those land; the shell takes the
// definitions over (the names are the module's, the hooks are temporary).

#include "platform/mfc/String.h"

// The installation's Base folder ("<install>\\Base"), set by the start-up.
extern CString g_strBasePath;

// The working drawing's own catalogue folder (the text at group code 1 of
// its "KV_SCHEME_PREF" record); empty when there is none. Null: no drawing.
extern CString (*g_pfnGetDrawingCatalogFolder)();

// Shows a message box with an OK button. Null: the text goes to stderr.
extern void (*g_pfnCatalogueMessageBox)(const CString& text);

// What the catalogue layer uses of the two hooks.
CString GetDrawingCatalogFolder();
void ShowCatalogueMessage(const CString& text);
