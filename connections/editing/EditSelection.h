#pragma once
// The selection the geometry commands on connections start with: "УКАЖИТЕ ПРИМИТИВЫ-->", a selection set
// without filter, and the elements (or elements and labels) it holds.

#include "platform/nrx/Resbuf.h"

// The element entities of the user's selection in its order (mode 0 elements only, 3 elements and labels),
// of the class (KVE_WHAT 2) when one is given; null after the message box "Не указаны графические
// примитивы" (nothing selected) or the one given (no element among it). The chain is the caller's.
resbuf* PickEditedElems(int mode, const wchar_t* cls = nullptr, const wchar_t* none = L"Не выбраны ЛЭП");
