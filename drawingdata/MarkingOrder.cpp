#include "drawingdata/MarkingOrder.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemMarkingData.h"
#include "drawingdata/RecordValues.h"

int MarkingOrderCode(int id) {
  if (id < 10) return 60 + id;
  if (id < 20) return 70 + id - 10;
  if (id < 30) return 170 + id - 20;
  if (id < 40) return 270 + id - 30;
  return 280 + id - 40;
}

void GetMarkingOrder(NcDbObjectId elem, int order[50]) {
  NcDbObjectId dict;
  if (!GetExtDicId(elem, dict)) return;
  for (int id = 0; id < kMarkingPropertyCount; ++id)
    GetElemInt(elem, L"KVE_MARKING_ORDER", MarkingOrderCode(id), order[id]);
}

void SetMarkingOrder(NcDbObjectId elem, const int order[50]) {
  NcDbObjectId dict;
  if (!GetExtDicId(elem, dict)) return;
  for (int id = 0; id < kMarkingPropertyCount; ++id)
    SetElemInt(elem, L"KVE_MARKING_ORDER", MarkingOrderCode(id), order[id]);
}
