#include "drawingdata/MarkingOrder.h"

#include <algorithm>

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

namespace {

constexpr const wchar_t* kOrderRec = L"KVE_MARKING_ORDER";

// The property id whose position a code of the record holds, or -1.
int MarkingOrderId(int code) {
  if (code >= 60 && code <= 79) return code - 60;
  if (code >= 170 && code <= 179) return code - 150;
  if (code >= 270 && code <= 289) return code - 240;
  return -1;
}

// The first value of each position's code in a chain (null where the chain has none), found in one walk.
void FirstPositions(resbuf* chain, resbuf* first[50]) {
  std::fill(first, first + kMarkingPropertyCount, nullptr);
  for (resbuf* rb = chain; rb; rb = rb->rbnext)
    if (const int id = MarkingOrderId(rb->restype); id >= 0 && !first[id]) first[id] = rb;
}

}  // namespace

// The record is opened once and walked once for all the positions.
void GetMarkingOrder(NcDbObjectId elem, int order[50]) {
  NcDbObjectId recId;
  if (!GetExtDicRecId(elem, kOrderRec, recId)) return;
  NcDbObjectPointer<NcDbXrecord> rec(recId, NcDb::kForRead);
  if (rec.openStatus() != Nc::eOk) return;
  int codes[kMarkingPropertyCount];
  for (int id = 0; id < kMarkingPropertyCount; ++id) codes[id] = MarkingOrderCode(id);
  resbuf values[kMarkingPropertyCount];
  bool found[kMarkingPropertyCount];
  rec->valuesOf(codes, kMarkingPropertyCount, values, found);
  for (int id = 0; id < kMarkingPropertyCount; ++id)
    if (found[id]) order[id] = values[id].resval.rint;
}

// A record that holds every position is written with one open and one walk of its values; otherwise each
// position is set by itself, with the setters' lines for a record or code that is missing.
void SetMarkingOrder(NcDbObjectId elem, const int order[50]) {
  NcDbObjectId dict, recId;
  if (!GetExtDicId(elem, dict)) return;
  if (GetExtDicRecId(elem, kOrderRec, recId)) {
    NcDbObjectPointer<NcDbXrecord> rec(recId, NcDb::kForWrite);
    resbuf* chain = nullptr;
    if (rec.openStatus() == Nc::eOk) rec->rbChain(&chain);
    resbuf* first[kMarkingPropertyCount];
    FirstPositions(chain, first);
    const bool whole = chain && std::all_of(first, first + kMarkingPropertyCount, [](resbuf* rb) { return rb; });
    if (whole) {
      for (int id = 0; id < kMarkingPropertyCount; ++id)
        first[id]->resval.rint = static_cast<short>(static_cast<unsigned>(order[id]) & 0xFFFFu);
      // A chain the record refuses whole is set value by value, as the record takes them.
      if (rec->setFromRbChain(*chain) != Nc::eOk)
        for (int id = 0; id < kMarkingPropertyCount; ++id) rec->setValueOf(*first[id]);
    }
    FreeRb(chain);
    if (whole) return;
  }
  for (int id = 0; id < kMarkingPropertyCount; ++id) SetElemInt(elem, kOrderRec, MarkingOrderCode(id), order[id]);
}
