#pragma once
// The load calculation's services to the subsystems built before it: the connection dialog measures a
// connection's length with the calculation's length reader; the receiver dialog opens the calculation-group
// choice and the receiver-group pairs editor; the device dialog's design current comes from the load calculation.

void WireLoadCalculations();
