#pragma once
// The host offers here: INSERT and -INSERT (a block by name, "name=file" defining or redefining it from a
// drawing, with point, scales, rotation and attribute prompts) and the explode of block references.
// Our stand-in: both INSERT forms take the command-line prompts; a name is split from its file at the first
// "="; drawings are DXF; the block's insert units are kept but references are not scaled by them.

#include "platform/nrx/NcDbObjectId.h"

class NcEdCommandStack;

namespace nced {

// Adds INSERT and -INSERT to the host's command group.
void registerInsertCommands(NcEdCommandStack* stack);

// Replaces a block reference by copies of its block's entities, placed as the reference shows them; the
// copies keep what they own (extension dictionaries with their records). False when id is no block
// reference or the copy fails (nothing changes then).
bool explodeBlockReference(NcDbObjectId id);

}  // namespace nced
