#pragma once
// The short-circuit commands (CalcIKZ, CalcKZ) and the templates of their results and report dialogs.

void WireShortCircuitCommands();
