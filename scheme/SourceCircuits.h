#pragma once
// What the calculations ask of the scheme: the circuits one source feeds, formed over the drawings of the
// scheme network, and the opening of those drawings.

#include "platform/nrx/NcDbObjectId.h"

class CCircuitFormings;

// Forms the circuits the source feeds along the pole ("A", "B", "C", "F", "N" or "G"; "P" does nothing and
// succeeds), over the drawings of the current document's scheme; mode as the circuit former takes it.
bool FormSourceCircuits(const ads_name source, const wchar_t* pole, bool stopAtSwitchedOff, int mode);
// The same as one of the formings of a command, sharing what the formings before it read of the elements.
bool FormSourceCircuits(const ads_name source, const wchar_t* pole, bool stopAtSwitchedOff, int mode,
                        CCircuitFormings& formings);
// Opens the drawings of the scheme network beside the current document (for writing where their owners
// permit it), unless they are open already; the number of the scheme's drawings then open, or -1 when the
// user stopped.
int OpenCircuitFiles(bool forWrite);
