#pragma once
// The results of one run of the load calculation: one node record per branching element the walk closed
// (LoadNode, also named LoadCalcNode where the network calculation reads it), and one entry per power source
// for the calculation over several sources (SourceLoadResult). Plain heap records in singly linked lists,
// next first; the caller releases them with FreeLoadNodeList.
//
// Five-place arrays hold, in this order: total, equivalent (the most loaded phase times the phase count),
// phase A, B, C. Four-place arrays: total, A, B, C. Powers in kW, kvar and kVA; currents in A.

#include "calculations/loads/LoadRecords.h"

// Places of the five-place arrays.
enum LoadNodePlace { kNodeTotal = 0, kNodeEq = 1, kNodeA = 2, kNodeB = 3, kNodeC = 4 };

struct LoadNode {
  LoadNode* next = nullptr;
  int nLevel = 0;                 // depth below the source, from 1
  wchar_t szWhat4[100] = {};      // KVE_WHAT 4 of the node element
  wchar_t szWhat6[100] = {};      // KVE_WHAT 6
  wchar_t* pszDesignation = nullptr;  // KVE_DRAW 2
  ads_name elem = {0, 0};
  bool bMaxA = false, bMaxB = false, bMaxC = false;  // the most loaded calculated phase
  double dPInst[5] = {};
  double dQInst[5] = {};
  double dPCalc[5] = {};
  double dQCalc[5] = {};
  double dSCalc[5] = {};
  double dICalc[5] = {};          // of the calculated power: total, of the equivalent power: total, A, B, C
  // Calculated over installed power, 1.0 where the divisor is 0.
  double dKP = 1.0, dKQ = 1.0;            // totals
  double dKPEq = 1.0, dKQEq = 1.0;        // equivalent over installed-equivalent
  double dKPPhase[3] = {1.0, 1.0, 1.0};   // A, B, C
  double dKQPhase[3] = {1.0, 1.0, 1.0};
  double dCosInst = 1.0, dCosCalc = 1.0, dCosEq = 1.0;
  double dTanCalc = 0.0, dTanEq = 0.0;
  double dPGroupInst[4] = {};     // installed powers of the loads that went through the groups
  double dQGroupInst[4] = {};
  double dPGroup[4] = {};         // the group result
  double dQGroup[4] = {};
  double dSGroup[4] = {};
  double dParticipationK = 1.0;   // the factor the node's group result took from the buildings
  double dKPRatio = 1.0;          // calculated over installed active (1.0 at 0.0001 kW or less)
  double dKQEqRatio = 1.0;        // equivalent calculated over equivalent installed reactive
  bool bLinkA = false, bLinkB = false, bLinkC = false;
  int nPhaseCount = 0;            // connected phases of the node element
  LoadItemRec* branches = nullptr;    // copies of the node's branch records
  LoadGroupRec* groups = nullptr;     // its groups with their subgroups and loads
  LoadItemRec* buildings = nullptr;
  LoadItemRec* extra1 = nullptr;      // left empty by the load calculation
  LoadItemRec* extra2 = nullptr;
  wchar_t* pszProfil = nullptr;       // the node's building profile
};
// The network calculation reads of a node its level, element, dKP and the per-phase dKPPhase, dKQPhase.
using LoadCalcNode = LoadNode;

struct SourceLoadResult {
  SourceLoadResult* next = nullptr;
  ads_name source = {0, 0};
  LoadNode* nodes = nullptr;  // never empty
};

LoadNode* NewLoadNode();
// Releases every node with its lists and texts and nulls the head.
void FreeLoadNodeList(LoadNode*& head);
// Releases the entries with their node lists and nulls the head.
void FreeSourceLoadList(SourceLoadResult*& head);
// Copies the identity, texts, counts, powers, coefficients, modes and flags of one load (not its next, its
// sub-list, its node values or its break flag).
void CopyLoadRec(LoadItemRec* target, const LoadItemRec* source);
// A new record copied from the source.
LoadItemRec* DupLoadRec(const LoadItemRec* source);
// Appends copies of every record of the list (with copies of their sub-lists) to the tail.
void CopyLoadList(LoadItemRec**& tail, const LoadItemRec* list);
// A deep copy of a group list: groups, subgroups and their loads.
LoadGroupRec* CopyLoadGroupList(const LoadGroupRec* list);
