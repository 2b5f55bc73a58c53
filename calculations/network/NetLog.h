#pragma once
// The calculation log: a text stream that the calling command opens (or none); every line is one write of
// UTF-8 text, numbers with at most three decimals and no trailing zeros.

#include <cstdio>

#include "calculations/loads/Complex.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// Nothing happens without a stream.
void NetLogWrite(std::FILE* log, const CString& text);
// "<name>=(<re>,<im>)\n".
void NetLogValue(std::FILE* log, const wchar_t* name, Complex value);

// The element's designation (KVE_DRAW 2), empty when it has none.
CString NetDesignation(const ads_name elem);
