#pragma once
// The supply descriptions of a scheme element's inputs (end 0) or outputs (end 1), read from and written to
// its pole records (one per present pole) and net records (one per input or output). Index i of a list is
// input or output number i + 1; a list is the unbroken run of net records from number 1.

#include "catalogue/ElemSupply.h"
#include "platform/mfc/Array.h"
#include "platform/nrx/NcDbObjectId.h"

// Empty the list and read the supplies of the end. The entity-name and element-id forms leave the list as
// it was when the element cannot be reached or has no extension dictionary.
void ReadElemSupplies(const ads_name elem, int end, CArray<ElemSupply>& list);
void ReadElemSupplies(NcDbObjectId elem, int end, CArray<ElemSupply>& list);
void ReadDicElemSupplies(NcDbObjectId extDict, int end, CArray<ElemSupply>& list);

// Writes the list into the element's records: creates the missing pole and net records, removes the pole
// records of poles a supply no longer has and every record of numbers beyond the list, each removal with
// the links that hang on that pole of that input or output. An empty list changes nothing.
void WriteElemSupplies(const ads_name elem, int end, const CArray<ElemSupply>& list);

// 1 and the supply of number index + 1 of the end, else 0. The poles, flags, integers, network kind and
// voltages of out are replaced (cleared, voltages unset, when not found); its text stays as it was.
int GetElemSupply(const ads_name elem, int end, int index, ElemSupply& out);
int GetElemSupply(NcDbObjectId elem, int end, int index, ElemSupply& out);
int GetDicElemSupply(NcDbObjectId extDict, int end, int index, ElemSupply& out);

// Takes the pole (a letter code) away from every supply of the end and writes them back: what removing a
// pole from an element does to its records and links.
void ClearPolusInSupplies(const ads_name elem, int end, int letter);

// The scheme's removal of the two-directional links of one pole of one input or output; installed by the
// module at start-up. Without one, records are removed and links are left alone.
using DropPolusLinksFn = void (*)(const ads_name elem, int pole, int end, int number);
DropPolusLinksFn SetDropPolusLinksFn(DropPolusLinksFn fn);
