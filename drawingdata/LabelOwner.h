#pragma once
// The role of an entity as an element or label: a label (KVE_WHAT 60 = 1) stands for the element at its
// KVE_WHAT 330, and is whole only when that element lists it among its KVE_LABEL records.

#include <vector>

#include "platform/nrx/NcDbObjectId.h"

// The live labels the element's KVE_LABEL records name (code 330), in record order.
std::vector<NcDbObjectId> GetElemLabelIds(NcDbObjectId elem);

// 1 and the element for a label its element lists; -1 for a broken label (element gone or not listing it);
// otherwise the entity's KVE_WHAT 60 (0 when missing) and the entity itself.
int GetLabelElem(NcDbObjectId obj, NcDbObjectId& elem);
// The same from the entity's KVE_WHAT the caller has open already (what: a reader of that record).
class CRecordRead;
int GetLabelElem(NcDbObjectId obj, const CRecordRead& what, NcDbObjectId& elem);
// The same with the record's code 60 read already (0 when it has none).
int GetLabelElem(NcDbObjectId obj, int role, const CRecordRead& what, NcDbObjectId& elem);
// The same; elem is written only when the result is not -1.
int GetLabelElem(const ads_name obj, ads_name elem);
int GetLabelState(NcDbObjectId obj);
int GetLabelState(const ads_name obj);
