#include "drawingdata/MarkingOrder.h"

#include <algorithm>
#include <functional>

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

// The positions a record holds, found in one walk of it; true when it holds every one.
bool FindPositions(const NcDbXrecord& rec, resbuf values[50], bool found[50]) {
  int codes[kMarkingPropertyCount];
  for (int id = 0; id < kMarkingPropertyCount; ++id) codes[id] = MarkingOrderCode(id);
  rec.valuesOf(codes, kMarkingPropertyCount, values, found);
  return std::all_of(found, found + kMarkingPropertyCount, [](bool f) { return f; });
}

// Each position of order set in a record open for write that holds them all (their values as found), those it
// holds already left as they are.
void SetFoundPositions(NcDbXrecord& rec, resbuf values[50], const int order[50]) {
  for (int id = 0; id < kMarkingPropertyCount; ++id) {
    resbuf& value = values[id];
    const auto position = static_cast<short>(static_cast<unsigned>(order[id]) & 0xFFFFu);
    if (nrx::rbKind(value.restype) == nrx::RbKind::Int16 && value.resval.rint == position) continue;
    value.rbnext = nullptr;
    value.resval.rint = position;
    rec.setValueOf(value);
  }
}

}  // namespace

// The record is opened once and walked once for all the positions.
void GetMarkingOrder(NcDbObjectId elem, int order[50]) {
  NcDbObjectId recId;
  if (!GetExtDicRecId(elem, kOrderRec, recId)) return;
  NcDbObjectPointer<NcDbXrecord> rec(recId, NcDb::kForRead);
  if (rec.openStatus() != Nc::eOk) return;
  resbuf values[kMarkingPropertyCount];
  bool found[kMarkingPropertyCount];
  FindPositions(*rec.object(), values, found);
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
    resbuf values[kMarkingPropertyCount];
    bool found[kMarkingPropertyCount];
    if (rec.openStatus() == Nc::eOk && FindPositions(*rec.object(), values, found)) {
      SetFoundPositions(*rec.object(), values, order);
      return;
    }
  }
  for (int id = 0; id < kMarkingPropertyCount; ++id) SetElemInt(elem, kOrderRec, MarkingOrderCode(id), order[id]);
}

// A record that holds every position is opened once for the read and the write.
void ChangeMarkingOrder(NcDbObjectId elem, const std::function<void(const int* order, int* result)>& change) {
  int order[kMarkingPropertyCount] = {};
  int result[kMarkingPropertyCount];
  NcDbObjectId recId;
  if (GetExtDicRecId(elem, kOrderRec, recId)) {
    NcDbObjectPointer<NcDbXrecord> rec(recId, NcDb::kForWrite);
    resbuf values[kMarkingPropertyCount];
    bool found[kMarkingPropertyCount];
    if (rec.openStatus() == Nc::eOk && FindPositions(*rec.object(), values, found)) {
      for (int id = 0; id < kMarkingPropertyCount; ++id) order[id] = values[id].resval.rint;
      change(order, result);
      SetFoundPositions(*rec.object(), values, result);
      return;
    }
  }
  GetMarkingOrder(elem, order);
  change(order, result);
  SetMarkingOrder(elem, result);
}
