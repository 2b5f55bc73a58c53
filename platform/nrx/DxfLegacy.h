#pragma once
// The host offers here: nothing; this is the platform's own reading of R12 drawings.
// Our stand-in: an R12 file's groups are given the subclass markers of the later form before they are
// read, so every object reads (and is saved) as it would from an R2000 or later file.

#include <vector>

#include "platform/nrx/NcDbFiler.h"

namespace nrx {

// Whether the groups are of the R12 form: a header older than AC1015, or none.
bool isLegacyDxf(const NcDxfGroupList& groups);

// Inserts the subclass markers into the tables, blocks and entities of an R12 file; the blocks of model and
// paper space ("$MODEL_SPACE", "$PAPER_SPACE") get their later names.
void addSubclassMarkers(NcDxfGroupList& groups);

}  // namespace nrx
