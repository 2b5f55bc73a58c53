// The three further marking items of a connection, read from and written to its data source.
#include "connections/data/ConnectionElemData.h"

#include <algorithm>

#include "connections/data/ConnectionElemRecords.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/TextBlockPlace.h"

CConnectDopMarkingData::CConnectDopMarkingData() {
  for (int i = 0; i < 3; ++i) Items[i].Property = 35 + i;
}

void CConnectDopMarkingData::ReadFromElem(NcDbObjectId source) {
  for (int i = 0; i < 3; ++i) GetRecBlockAndNum(source, kDraw2, 175 + i, Items[i].Block, Items[i].DisplayCode);
}

void CConnectDopMarkingData::WriteToElem(NcDbObjectId source) const {
  CElemRecordWrite draw2(source, kDraw2);
  for (int i = 0; i < 3; ++i) draw2.SetInt(175 + i, EncodeTextBlockPlace(Items[i].Block, Items[i].DisplayCode));
}
