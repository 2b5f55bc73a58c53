#pragma once
// The supplies of a scheme element's inputs (end 0) or outputs (end 1) read from its pole records
// ("KVE_POLUS" + letter + (end + 1) + number, codes 60 use flag and 61 state) and net records ("KVE_NET" +
// (end + 1) + number, codes 2, 40, 41, 42, 60). Entry i of a list is input or output number i + 1.

#include "catalogue/ElemSupply.h"
#include "platform/mfc/Array.h"
#include "platform/nrx/NcDbObjectId.h"

// The unbroken run of net records from number 1; the list is left as it was when elem has no extension
// dictionary.
void ReadElemSupplies(NcDbObjectId elem, int end, CArray<ElemSupply>& list);
void ReadElemSupplies(const ads_name elem, int end, CArray<ElemSupply>& list);
// 1 and the supply of number index + 1; 0 when there is none, with the pole flags, states and mode
// cleared and the voltages unset.
int GetElemSupply(NcDbObjectId elem, int end, int index, ElemSupply& supply);
int GetElemSupply(const ads_name elem, int end, int index, ElemSupply& supply);
