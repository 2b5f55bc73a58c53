#pragma once
// The first star of the network: the source's phase EMFs drive the trunk and everything below the root knot
// on each phase, the neutral returns through the trunk and the neutral network, and the star point moves
// with the unbalance of the phases. Gives the root knot its currents and voltages and writes them into
// every element of the trunk.

#include "calculations/network/NetWalk.h"

struct SourceEmfs {
  Complex EA, EB, EC;
};

// The phase EMFs of a source of the network mode (group 60 of its net record) at the voltage U; nderPhases is
// the number of the source's phases A, B, C that carry node links (modes 13 and 23 depend on it). False for
// a mode, or a mode and phase count, that defines none.
bool GetSourceEmfs(int netMode, double U, int nderPhases, SourceEmfs& emf);

// After the four walks. False, after a message, when the walks left no knot of level 1 or the source's
// network mode defines no EMFs; nothing is written then.
bool CalcRootKnot(NetWalkContext& ctx);
