#include "calculations/shortcircuit/ShortEntries.h"

#include "calculations/shortcircuit/ShortRecords.h"

ShortElemRec* LastShortElems = nullptr;
std::unique_ptr<ElemShortEntries> LastShortEntries;

void ReleaseLastShortResults() {
  FreeShortChainList(LastShortElems);
  LastShortEntries.reset();
}

namespace {

// The kept results go when the module is unloaded (its static objects are destroyed then).
struct KeptShortResultsRelease {
  ~KeptShortResultsRelease() { ReleaseLastShortResults(); }
} g_keptShortResultsRelease;

}  // namespace
