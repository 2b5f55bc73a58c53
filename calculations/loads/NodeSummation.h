#pragma once
// The loads of one node once every branch below it is walked: the loads fed through the node are gathered,
// sorted into receiver groups and subgroups (their calculated powers are GroupDemand's), buildings are added
// with their participation in the maximum and loads counted as they are, the node's own demand coefficients
// and the raise of phases below a single load apply, and the node's installed, calculated and equivalent
// powers, power factors, currents and ratios follow.

#include "calculations/loads/LoadNodes.h"
#include "platform/mfc/String.h"

// The drawing settings of a run (KV_SCHEME_PREF 66, 67, 68 and 46).
struct LoadSettings {
  bool bInstalledOnly = false;  // node loads are the installed sums
  bool bRaiseP = false;         // raise a phase's calculated active power to the largest single load below
  bool bRaiseQ = false;         // the same for reactive power
  double dMinCos = 0.0;         // smallest admissible cos φ of a load with an active part
};
LoadSettings ReadLoadSettings();

struct NodeSumInput {
  ads_name elem = {0, 0};
  CString designation, boardType;
  int boardCode = 0;
  CString buildGroup, buildSubgroup, profil, construct;
  double k148 = -1.0, k149 = -1.0;  // the node's demand coefficients, used when above 0
  bool input = false;
  int n = 0;                        // connected phases of the node element
};

struct NodeSumResult {
  double currents[12] = {};    // of the calculated powers, in the order of CalcPhaseCurrents
  double eqCurrents[12] = {};  // of the equivalent powers
  double maxInst[3] = {};      // the largest installed phase P, Q and S, each taken by itself
  double ownP = 0.0;           // the group result's active power before the buildings' participation
  bool raisedP = false, raisedQ = false;
  LoadItemRec* collected = nullptr;  // every load fed through the node; the caller's
};

// Fills the node's values and gives it its groups and buildings. The branch list stays the caller's, but the
// loads a summary branch stands for (its components) move into the collected list.
void SumNodeLoads(const NodeSumInput& in, LoadItemRec* branches, const LoadSettings& settings, LoadNode& node,
                  NodeSumResult& out);

// Turns the branch record of a building input node into one equivalent load by the building profile's row
// of the participation table: a building (kind 3) or one receiver of the row's class and groups.
void MakeBuildingInputLoad(LoadItemRec* branch, const CString& profil);
