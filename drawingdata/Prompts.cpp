#include "drawingdata/Prompts.h"

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"

void SetBlockBasePointCommand() {
  ads_name picked;
  ads_point at;
  if (ncedEntSel(L"\nУКАЖИТЕ БЛОК-->", picked, at) != RTNORM) {
    ncedAlert(L"Не указан примитив");
    return;
  }
  NcDbObjectId id;
  if (ENameToId(picked, id) && !id.isNull() && id.isValid()) ChangeBlockBasePoint(id);
}
