#pragma once
// Small operations shared by the drawing set-up and the version steps of the upgrade: renaming a settings
// record, keeping a pole record's values across its re-creation, and completing an element's marking records.

#include "platform/mfc/String.h"
#include <functional>
#include <limits>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

// Gives the named-objects entry oldName the name newName; nothing when there is no such entry, and a
// rename the host refuses (the new name is taken) is ignored.
void RenameRootDicEntry(CString oldName, CString newName);

// The values of a pole record: 13 reals (codes 39 to 51) for the short group (names containing
// "KVE_POLUSP", "KVE_POLUSG" or "KVE_POLUSN"), 31 (codes 39 to 59, then 140 to 149) for the long group,
// and the three integers of codes 60 to 62. reals has room for 31, ints for 3; a value the record lacks
// is left as the caller set it.
void GetPolusRecValues(const ads_name elem, const wchar_t* recName, double* reals, int* ints);
// Writes them back in the same order, then the record's own name into its code 1.
void SetPolusRecValues(const ads_name elem, const wchar_t* recName, const double* reals, const int* ints);
// The same two on a chain of such a record.
void GetPolusChainValues(resbuf* chain, const wchar_t* recName, double* reals, int* ints);
void SetPolusChainValues(resbuf* chain, const wchar_t* recName, const double* reals, const int* ints);
// SetPolusChainValues without the name, for values chained in place that hold it already (no text is set).
void SetPolusChainNumbers(resbuf* values, const wchar_t* recName, const double* reals, const int* ints);
// SetPolusChainNumbers for the values a record gave: a real left NaN, or an integer left at kPolusUnread,
// keeps the chain's own value.
inline constexpr int kPolusUnread = std::numeric_limits<int>::min();
void SetPolusChainNumbersRead(resbuf* values, const wchar_t* recName, const double* reals, const int* ints);

// Gives the element "KVE_MARKING_ORDER" and "KVE_DRAW2" when missing, and codes 280 to 289 (0) behind a
// non-empty "KVE_DRAW1" that has no code 280.
void CompleteMarkingRecs(const ads_name elem);

// The model-space entities of the drawing in order; with elementsOnly those that hold an element's main
// record (KVE_WHAT, or WHAT of early versions).
std::vector<NcDbObjectId> ModelSpaceEntities(NcDbDatabase* db, bool elementsOnly);
// Calls fn for each of those elements in turn, with its extension dictionary open for read in recs (fn
// closes it before the dictionary is to change).
class CExtDicRecs;
void ForEachModelSpaceElement(NcDbDatabase* db, const std::function<void(NcDbObjectId, CExtDicRecs&)>& fn);
// The data version of the working drawing (KV_UPDATE code 60); the current one, 152, when it cannot be read.
int GetDrawingDataVersion();
