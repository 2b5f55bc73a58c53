#include "elements/commut/CommutRecList.h"

#include "elements/commut/CommutDataParts.h"
#include "elements/commut/CommutLabelTexts.h"

RecTextNode* MakeCommutRecList(NcDbObjectId data, NcDbObjectId format) {
  CSchemeElemMakeRecList list;
  list.MakeSchemeElemRecs(data, format);
  CCommutDopMarkingData marking;
  marking.ReadFromElem(format);
  CString texts[CCommutDopMarkingData::kCount];
  MakeCommutPropTexts(marking, ReadCommutLabelValues(data), texts);
  // Every slot's text goes in, empty ones included.
  for (int slot = 0; slot < CCommutDopMarkingData::kCount; ++slot)
    list.PutText(marking.CommutMarking[slot][CCommutDopMarkingData::kBlock],
                 marking.CommutMarking[slot][CCommutDopMarkingData::kNumber], texts[slot]);
  return list.BuildRecTextList(format);
}
