#pragma once
// The short-circuit commands CalcIKZ and CalcKZ.

void WireShortCircuitCommands();
