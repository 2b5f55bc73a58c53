#pragma once
// The command CalcLoadsHar: the stored load and network results of the active source (reused or
// recalculated), the load result sheet over them, the load table of the nodes chosen there, then the
// refresh of the labels and of the layers.

#include <vector>

#include "calculations/loads/LoadNodes.h"

// What the command asks of the reports subsystem, built after it.
struct LoadTableServices {
  // Builds the load table over the nodes, in their order; false when cancelled. Until the reports install
  // theirs there is no load table (false).
  bool (*RunLoadTableDialog)(const std::vector<LoadNode*>& nodes) = nullptr;
};
// SetLoadTableServices installs the non-null members; ResetLoadTableServices brings back the default.
void SetLoadTableServices(const LoadTableServices& services);
void ResetLoadTableServices();
bool RunLoadTableDialog(const std::vector<LoadNode*>& nodes);

void CalcLoadsHar();
