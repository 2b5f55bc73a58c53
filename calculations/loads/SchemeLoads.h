#pragma once
// The load calculation of a supply scheme: from a power source along the pole links, every branching element
// is a node; each receiver reached becomes a load, each node sums the loads below it, and installed and
// calculated powers, power factors and currents are written back into the elements' records
// (KVE_CALC_ELECTRICAL_CHAR and the pole records of both ends).

#include "calculations/loads/LoadNodes.h"
#include "platform/nrx/NcDbObjectId.h"

class CCircuitFormings;

// The nodes of the scheme that the source feeds, deepest first; null when the calculation did not start
// (the chains could not be formed, the scheme nests more than 99 nodes) or the user stopped it. With the
// command's formings, the walk's run on what they read, and the calculations of the command after it read
// the links from them too; what the walk set is written at its end either way.
LoadNode* CalcSchemeLoads(const ads_name source, CCircuitFormings* formings = nullptr);
// The calculation for the active source, or for every power source of the working drawing when
// KV_SCHEME_PREF 65 asks; sources that gave nothing are left out, and null stands for none. The command's
// formings, when given, are those of each source's calculation.
SourceLoadResult* CalcSourceLoads(CCircuitFormings* formings = nullptr);
// The loads of the active source's scheme, then the element's largest pole current; false when the
// calculation gave nothing.
bool CalcElemDesignCurrent(NcDbObjectId elem, double& current);
