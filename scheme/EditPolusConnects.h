#pragma once
// The command EditPolusConnects: the user picks scheme elements (a label stands for its element), each is
// cleaned of links to elements that no longer exist, and the connection check dialog opens on them.

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

void EditPolusConnects();

// The connection check dialog opened on a chain of elements (mode 1, no second group). The dialog's own
// subsystem installs it; until then the command ends after the clean-up.
using ShowElemConnectDialogFn = void (*)(const resbuf* elems);
ShowElemConnectDialogFn SetShowElemConnectDialogFn(ShowElemConnectDialogFn fn);
