#pragma once
// The last stage of the network calculation: the knots below the root, level by level away from the source,
// each solved once as the star of its three phase branches and its neutral branch against its parent's
// voltages (Millman); the knot's currents and voltages go into the knot, the drawing and the log.

#include "calculations/network/NetWalk.h"

// After the root knot. False when the user refused a neutral warning: the sweep stops at once, what it wrote
// stays in the drawing and no closing line is written.
bool SweepKnots(NetWalkContext& ctx);
