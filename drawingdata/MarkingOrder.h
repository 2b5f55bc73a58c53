#pragma once
// The element's "KVE_MARKING_ORDER": the label position of each marking property id 0 to 49 (codes 60-69, 70-79,
// 170-179, 270-279, 280-289); codes the record lacks leave their entries.

#include "platform/nrx/NcDbObjectId.h"

int MarkingOrderCode(int id);
void GetMarkingOrder(NcDbObjectId elem, int order[50]);
void SetMarkingOrder(NcDbObjectId elem, const int order[50]);
