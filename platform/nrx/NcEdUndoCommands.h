#pragma once
// The host offers here: U, UNDO (a number of steps) and REDO over the steps of whole commands (NcDbUndo.h).
// Our stand-in: UNDO takes only the number of steps; its marks and groups are not offered.

class NcEdCommandStack;
class NcDbDatabase;

namespace nced {

// Adds U, UNDO and REDO to the host's command group.
void registerUndoCommands(NcEdCommandStack* stack);

// Undoes (redoes, undoing false) up to count steps of the database, printing the commands taken back as the
// commands do. Returns how many steps were.
int takeSteps(NcDbDatabase* db, int count, bool undoing);

}  // namespace nced
