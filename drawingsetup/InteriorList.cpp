#include "drawingsetup/InteriorList.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"

resbuf* InteriorElemList = nullptr;

void RebuildInteriorElemList(CElemListBatch* lists) {
  FreeRb(InteriorElemList);
  ElemFilterTexts interior;
  interior.group = L"Интерьер";
  InteriorElemList = GetElemList(lists, ncdbHostApplicationServices()->workingDatabase(), false, interior);
}
