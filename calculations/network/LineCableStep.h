#pragma once
// One catalogue step of a cable connection: the next larger or smaller section of its class, series and
// conductor counts (past either end of the series one cable per pole more or fewer), or one cable per pole
// more or fewer; the connection rewritten with the row's values and its resistances recomputed.

#include "platform/nrx/NcDbObjectId.h"

// Exactly one of the four steps is meant to be asked. A connection not chosen by calculation, a catalogue
// that does not open or a series with no further step is reported and left unchanged.
void StepLineCable(const ads_name lep, bool increaseSection, bool decreaseSection, bool increaseCount,
                   bool decreaseCount);
