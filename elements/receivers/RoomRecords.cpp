#include "elements/receivers/RoomRecords.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"

namespace {

const wchar_t* const kDraw1 = L"KVE_DRAW1";

void SplitPacked(int value, MarkingIntItem& item) {
  item.m_nVariant = value % 100;
  item.m_nBlock = value / 100;
}

int Packed(const MarkingIntItem& item) { return item.m_nBlock * 100 + item.m_nVariant; }

}  // namespace

resbuf* GetRoomDefaultsChain() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  return db ? GetDicEntryChain(db->namedObjectsDictionaryId(), kRoomDefaults) : nullptr;
}

resbuf* GetRoomDraw1Chain(NcDbObjectId room) { return GetExtDicRecChain(room, kDraw1); }

void ReadRoomMarking(const resbuf* chain, CElemMarkingData& data, CString& marking) {
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    switch (rb->restype) {
      case 6:
        if (rb->resval.rstring) marking = rb->resval.rstring;
        break;
      case 60: SplitPacked(rb->resval.rint, data.m_DesignationItem); break;
      case 174: SplitPacked(rb->resval.rint, data.m_PurposeItem); break;
      case 273: data.m_nShowCaptions = rb->resval.rint; break;
      case 272: data.m_nShowUnits = rb->resval.rint; break;
      case 289: data.m_nJoinBlocks = rb->resval.rint; break;
      default: break;
    }
  }
}

void WriteRoomMarking(NcDbObjectId room, const CElemMarkingData& data, const CString& marking) {
  SetElemString(room, kDraw1, 6, marking);
  SetElemInt(room, kDraw1, 60, Packed(data.m_DesignationItem));
  SetElemInt(room, kDraw1, 174, Packed(data.m_PurposeItem));
  SetElemInt(room, kDraw1, 273, data.m_nShowCaptions);
  SetElemInt(room, kDraw1, 272, data.m_nShowUnits);
  SetElemInt(room, kDraw1, 289, data.m_nJoinBlocks);
}

void ReadRoomLabelPlacement(const resbuf* chain, CElemPlacementMarkingData& data, CString& formatKind) {
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == 7 && rb->resval.rstring) formatKind = rb->resval.rstring;
  ReadPlacementMarkingFields(chain, data);
}

void WriteRoomLabelPlacement(NcDbObjectId room, const CElemPlacementMarkingData& data, const CString& formatKind) {
  // The room's block positions stay as the common writer left them.
  resbuf* positions = GetExtDicRecChain(room, L"KVE_BLOCK_POSITION_NUMS");
  WritePlacementMarkingRec(room, kDraw1, data, formatKind);
  if (positions) SetExtDicRecChain(room, positions, L"KVE_BLOCK_POSITION_NUMS");
  FreeRb(positions);
}
