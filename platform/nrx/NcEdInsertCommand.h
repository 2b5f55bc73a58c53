#pragma once
// The host offers here: its block insertion command (INSERT, -INSERT) that places a block of the drawing, or of
// a drawing file, with its attributes. Our stand-in: the prompts are the block name (or "name=file", or a file
// path), the point, one scale factor for all axes and the rotation; attributes take their definitions' defaults.

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcGe.h"

class NcEdCommandStack;

namespace nced {
// A reference of the block in the current space, with an attribute for every non-constant attribute definition
// of the block (its default text); the reference's id, null when it could not be added.
NcDbObjectId appendBlockReference(NcDbDatabase* db, NcDbObjectId blockId, const NcGePoint3d& at, double scale,
                                  double rotation);
// Adds INSERT and -INSERT to the host's command group (called by ncedRegisterHostCommands).
void registerInsertCommand(NcEdCommandStack* stack, const wchar_t* group);
}  // namespace nced
