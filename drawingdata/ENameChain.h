#pragma once
// Entity-name chains as the selection and list functions hand them out: one RTENAME buffer a name.

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// Appends a name to a chain kept by its head and tail (both null for an empty chain).
void AppendEName(resbuf*& head, resbuf*& tail, const ads_name name);
// Appends a name to the end of a chain kept by its head alone.
void AppendEName(resbuf*& chain, const ads_name name);
