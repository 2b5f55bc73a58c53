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

// A record that holds every position is written with one open and one walk for all the positions, each
// position it holds already left as it is; otherwise each position is set by itself, with the setters' lines
// for a record or code that is missing.
void SetMarkingOrder(NcDbObjectId elem, const int order[50]) {
  NcDbObjectId dict, recId;
  if (!GetExtDicId(elem, dict)) return;
  if (GetExtDicRecId(elem, kOrderRec, recId)) {
    NcDbObjectPointer<NcDbXrecord> rec(recId, NcDb::kForWrite);
    if (rec.openStatus() == Nc::eOk) {
      int codes[kMarkingPropertyCount];
      for (int id = 0; id < kMarkingPropertyCount; ++id) codes[id] = MarkingOrderCode(id);
      resbuf values[kMarkingPropertyCount];
      bool found[kMarkingPropertyCount];
      rec->valuesOf(codes, kMarkingPropertyCount, values, found);
      if (std::all_of(found, found + kMarkingPropertyCount, [](bool f) { return f; })) {
        for (int id = 0; id < kMarkingPropertyCount; ++id) {
          resbuf& value = values[id];
          const auto position = static_cast<short>(static_cast<unsigned>(order[id]) & 0xFFFFu);
          if (nrx::rbKind(value.restype) == nrx::RbKind::Int16 && value.resval.rint == position) continue;
          value.rbnext = nullptr;
          value.resval.rint = position;
          rec->setValueOf(value);
        }
        return;
      }
    }
  }
  for (int id = 0; id < kMarkingPropertyCount; ++id) SetElemInt(elem, kOrderRec, MarkingOrderCode(id), order[id]);
}
