#pragma once
// The path of a short circuit from the faulted element back to its source along the scheme's "KVE_PREV"
// links, one link record per element passed, with the element's impedances in the places of the path and
// its resistances heated by the link currents of the previous pass; extra links stand for the bolted joints
// of a power cable and the closed contacts of a switching device. A later pass rewrites the same links.

#include "platform/nrx/NcDbObjectId.h"

struct ShortSourceChainRec;
struct ShortChainLinkRec;

// Path kinds, as pole codes.
constexpr int kPathPhase = 70, kPathNeutral = 78, kPathProtective = 71;

// Builds (an empty list) or rewrites the chain's list of the path kind; true when the walk reached a
// source (or a receiver that feeds the fault). An open element ends it with a break link; a break or two
// active inputs release the list (alerted on the phase path).
bool GetElemSourceChain(const ads_name faulted, int pathKind, ShortSourceChainRec* chain, double duration);

// The chain's list of the path kind.
ShortChainLinkRec*& ChainLinks(ShortSourceChainRec* chain, int pathKind);
// The distance of the fault point of a line from its start in metres (KVE_CONDITION 56, a share of the
// length unless 75 says metres); 0 for none.
double GetFaultDistance(const ads_name line);
