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

namespace {

constexpr const wchar_t* kOrderRec = L"KVE_MARKING_ORDER";

// The order record opened for write when it holds every position, else null (closed again).
NcDbXrecord* OpenWholeOrder(NcDbObjectId elem) {
  NcDbObjectId recId;
  NcDbXrecord* rec = nullptr;
  if (!GetExtDicRecId(elem, kOrderRec, recId) || ncdbOpenObject(rec, recId, NcDb::kForWrite) != Nc::eOk)
    return nullptr;
  resbuf slot{};
  for (int id = 0; id < kMarkingPropertyCount; ++id)
    if (!rec->valueOf(MarkingOrderCode(id), slot)) {
      rec->close();
      return nullptr;
    }
  return rec;
}

}  // namespace

// The record is opened once for all the positions.
void GetMarkingOrder(NcDbObjectId elem, int order[50]) {
  NcDbObjectId recId;
  if (!GetExtDicRecId(elem, kOrderRec, recId)) return;
  const CRecordRead read(recId);
  for (int id = 0; id < kMarkingPropertyCount; ++id) read.GetInt(MarkingOrderCode(id), order[id]);
}

// A record that holds every position is written with one open; otherwise each position is set by itself,
// with the setters' lines for a record or code that is missing.
void SetMarkingOrder(NcDbObjectId elem, const int order[50]) {
  NcDbObjectId dict;
  if (!GetExtDicId(elem, dict)) return;
  if (NcDbXrecord* rec = OpenWholeOrder(elem)) {
    for (int id = 0; id < kMarkingPropertyCount; ++id) {
      resbuf slot{};
      rec->valueOf(MarkingOrderCode(id), slot);
      slot.resval.rint = static_cast<short>(static_cast<unsigned>(order[id]) & 0xFFFFu);
      rec->setValueOf(slot);
    }
    rec->close();
    return;
  }
  for (int id = 0; id < kMarkingPropertyCount; ++id) SetElemInt(elem, kOrderRec, MarkingOrderCode(id), order[id]);
}
