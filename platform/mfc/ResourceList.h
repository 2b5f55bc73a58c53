#pragma once
// The resources a process has registered, for whoever looks at all of them (the window's layout checks).

#include "platform/mfc/Resources.h"

#include <vector>

// The dialog templates of a module, by id; and every module made so far, in order.
std::vector<const KvDialogTemplate*> KvDialogTemplates(HINSTANCE module);
std::vector<HINSTANCE> KvResourceModules();
