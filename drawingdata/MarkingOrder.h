#pragma once
// The element's "KVE_MARKING_ORDER": the label position of each marking property id 0 to 49 (codes 60-69, 70-79,
// 170-179, 270-279, 280-289); codes the record lacks leave their entries.

#include <functional>

#include "platform/nrx/NcDbObjectId.h"

int MarkingOrderCode(int id);
void GetMarkingOrder(NcDbObjectId elem, int order[50]);
void SetMarkingOrder(NcDbObjectId elem, const int order[50]);
// The order read as GetMarkingOrder reads it, given to change, and its result set as SetMarkingOrder sets it; a
// record that holds every position is opened once for both.
void ChangeMarkingOrder(NcDbObjectId elem, const std::function<void(const int* order, int* result)>& change);
