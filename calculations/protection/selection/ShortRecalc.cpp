#include "calculations/protection/selection/ShortRecalc.h"

#include "calculations/shortcircuit/ShortRecords.h"
#include "calculations/shortcircuit/ShortSchemeCalc.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "platform/nrx/NcDbDatabase.h"

void RecalcSchemeShortCircuits() {
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  resbuf* elems = GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, filter, false);
  ShortElemRec* chains = nullptr;
  CalcKZForElems(elems, chains);
  FreeShortChainList(chains);
  FreeRb(elems);
}
