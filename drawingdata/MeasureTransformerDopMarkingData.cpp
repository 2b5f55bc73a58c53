#include "drawingdata/MeasureTransformerDopMarkingData.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextBlockPlace.h"

void CMeasureTransformerDopMarkingData::WriteToElem(const ads_name elem) const {
  NcDbObjectId dict;
  if (!GetExtDicId(elem, dict) || !HasDicEntry(dict, L"KVE_DRAW2")) return;
  ModIntInDic(dict, L"KVE_DRAW2", 175, EncodeTextBlockPlace(Block36, Number36));
  ModIntInDic(dict, L"KVE_DRAW2", 176, EncodeTextBlockPlace(Block35, Number35));
}
