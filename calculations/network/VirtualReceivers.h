#pragma once
// The virtual receivers of a knot element: embedded elements "KVE_VIRT_EP<n>" of its extension dictionary,
// one per receiver subgroup, linked to it pole by pole. The command VEPD removes those of a picked element
// with all their pole links on both sides.

#include "platform/nrx/NcDbObjectId.h"

// The virtual receivers of the element removed with their links; the number removed.
int DeleteVirtualReceivers(const ads_name elem);

// Command.
void VEPD();
