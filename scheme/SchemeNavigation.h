#pragma once
// Moving along a formed scheme (one step forward or back over an element's pole links), the scheme's power
// sources with the active one (KV_SCHEME_PREF 307 file, 308 handle), and the poles an element has.

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

class NcDbDictionary;
struct ConnectRec;
class CCircuitFormings;

// The drawings of the current document's scheme: its own first, then the side drawings; the working
// database alone when the document has none recorded.
std::vector<NcDbDatabase*> GetSchemeDrawBases();

// Whether the element has a pole record of the letter on any end.
bool HasPolusRecs(const ads_name elem, wchar_t letter);
int GetPolusFlags(const ads_name elem, bool& a, bool& b, bool& c, bool& p, bool& n, bool& g);
int GetPolusCount(const ads_name elem);
// The same count from the element's extension dictionary, open already (null: it has none).
int GetPolusCount(const NcDbDictionary* xdict);

// The forward links on the pole from the end the walk arrived at: directed links first, then the node links
// tagged "KVE_NEXT". Always 1; the caller frees the list.
int GetNextElem(const ads_name elem, const CString& pole, short arrivalSide, short arrivalNumber, ConnectRec*& links);
// 1 with the single backward link's partner and its end; 0 (reported on the command line) when there is
// none or more than one.
int GetPrevElem(const ads_name elem, const CString& pole, short arrivalSide, short arrivalNumber, ads_name previous,
                short& previousSide, short& previousNumber);

// Runs the circuit former from every power source of the scheme (the active one alone when asked). False when
// there is none, the active one is not found or is not a power source, or a former run failed. With formings, as
// formings of one command that share what they read of the elements.
bool CheckSchemeSources(const CString& pole, bool stopAtSwitchedOff, bool activeOnly, int mode,
                        CCircuitFormings* formings = nullptr);

bool GetActiveSource(ads_name source);
bool IsActiveSource(const ads_name elem);
bool IsActiveSource(NcDbObjectId elem);
void SetActiveSource(NcDbObjectId elem, bool make);
