#pragma once
// The short-circuit currents of the whole scheme recalculated after a cable change of the protective-device
// calculation.

// Every scheme element of the working drawing, from all its feeds, results written into the elements.
void RecalcSchemeShortCircuits();
