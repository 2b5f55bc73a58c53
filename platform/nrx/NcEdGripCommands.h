#pragma once
// The host offers here: grip editing, a selected object's grip dragged to a new place. Our stand-in: the drag
// is the command GRIPEDIT (an object, the grip's number in the object's getGripPoints list, the new point),
// so that a drag made in the window is one undo step and a script line like any other.

class NcEdCommandStack;

namespace nced {

// Adds GRIPEDIT to the host's command group.
void registerGripCommands(NcEdCommandStack* stack);

}  // namespace nced
