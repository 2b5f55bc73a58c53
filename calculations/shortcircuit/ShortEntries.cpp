#include "calculations/shortcircuit/ShortEntries.h"

#include "calculations/shortcircuit/ShortRecords.h"

ShortElemRec* LastShortElems = nullptr;
std::unique_ptr<ElemShortEntries> LastShortEntries;

void ReleaseLastShortResults() {
  FreeShortChainList(LastShortElems);
  LastShortEntries.reset();
}
