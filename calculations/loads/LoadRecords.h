#pragma once
// The working records of one run of the load calculation: a load (LoadItemRec: a receiver, a building, the
// summary of a downstream device or a copy of one at a node) and a receiver group or subgroup at a node
// (LoadGroupRec), in singly linked heap lists, with the value records of one load's powers and currents.
// Texts are malloc'd copies owned by their record (set with SetMallocString); the free functions release
// every level below a record and null the head.

#include "platform/nrx/NcDbObjectId.h"
#include "shell/KVListCtrl.h"  // KV_UNSET_VALUE

struct LoadItemRec {
  LoadItemRec* next = nullptr;
  bool bFilled = false;                 // filled from an element
  wchar_t* pszKind = nullptr;           // KVE_WHAT 6; "Сооружение" marks a building
  wchar_t* pszDesignation = nullptr;    // KVE_DRAW 2
  wchar_t* pszNormDoc = nullptr;        // KVE_CONDITION 2 (normative document)
  wchar_t* pszRGroup = nullptr;         // KVE_CONDITION 4: the calculation group
  wchar_t* pszRSubgroup = nullptr;      // KVE_CONDITION 9
  wchar_t* pszPurpose = nullptr;        // KVE_CONDITION 305
  wchar_t* pszBuildGroup = nullptr;     // KVE_CONDITION 306
  wchar_t* pszBuildSubgroup = nullptr;  // KVE_CONDITION 307
  wchar_t* pszBuildProfil = nullptr;    // KVE_CONDITION 308
  wchar_t* pszConstruct = nullptr;      // KVE_CONDITION 309
  int nCalcMethod = 0;                  // KVE_CONDITION 170: 0 by demand coefficient, 1 by utilisation factor
  bool bOwnBuildData = false;           // KVE_CONDITION 172: the group lookups use this record's building texts
  bool bBreak = false;                  // KVE_WHAT 2 "ОБРЫВ": passed over when loads are gathered
  bool bExcluded = false;               // KVE_CONDITION 63: counted apart, adds no power
  int nCount = 0;                       // KVE_CONSTRUCTION 66 (a stored 0 counts as 1)
  ads_name elem = {0, 0};
  double dEfficiency = 1.0;             // KVE_ELECTRICAL_CHAR 43 / 100
  bool bDivideByEfficiency = false;     // KVE_CONDITION 64
  double dCos = 0.0;                    // KVE_ELECTRICAL_CHAR 42
  double dPInst[4] = {};                // installed active power: total, phase A, B, C
  double dPPhase = 0.0;                 // the share of one present phase
  double dQInst[4] = {};                // installed reactive power: total, A, B, C
  double dQPhase = 0.0;
  double dPCalc[4] = {};                // calculated active power: total, A, B, C
  double dQCalc[4] = {};
  double dLoadFactor = 1.0;             // KVE_CONDITION 52
  double dKi = 1.0;                     // KVE_CONDITION 50
  double dK51 = 1.0;                    // KVE_CONDITION 51: distribution-board Kc, or a building's participation
  double dKGiven[3] = {1.0, 1.0, 1.0};  // KVE_CONDITION 141, 142, 143: group-board, input-board, source level
  short nKind = 1;                      // 1 a receiver or device load, 3 a building
  double dNodeP = 0.0;                  // a device summary: an active power of the node
  double dNodeK = 0.0;                  // and the participation coefficient the node applied to it
  LoadItemRec* components = nullptr;    // the loads a copied summary stands for
};

// Indices of the six-place installed powers of a group.
enum LoadGroupPlace { kTotal = 0, kMaxPhase = 1, kMaxPhaseTimesCount = 2, kPhaseA = 3, kPhaseB = 4, kPhaseC = 5 };

struct LoadGroupRec {
  LoadGroupRec* next = nullptr;
  LoadGroupRec* subgroups = nullptr;    // of a group record
  wchar_t* pszNote = nullptr;           // "ошибка формирования Кс", "с учётом тепловой технологии"
  wchar_t* pszKind = nullptr;
  wchar_t* pszBuildGroup = nullptr;
  wchar_t* pszBuildSubgroup = nullptr;
  wchar_t* pszBuildProfil = nullptr;
  wchar_t* pszConstruct = nullptr;
  wchar_t* pszNormDoc = nullptr;
  wchar_t* pszKey = nullptr;            // the receiver group of a group record, the subgroup of a subgroup record
  wchar_t* pszPurpose = nullptr;
  bool bOwnBuildData = false;
  int nCalcMethod = 0;
  int nCount = 0;                       // excluded items not counted
  int nExcludedCount = 0;
  int nPhaseCount[3] = {};              // receivers with installed power on phase A, B, C
  int nMaxPhase = 0;                    // 0 balanced, else 1, 2 or 3
  double dPInst[6] = {};                // LoadGroupPlace order
  double dQInst[6] = {};
  double dSInst = 0.0;
  // Calculated powers: total, equivalent of the most loaded phase, A, B, C; set by the group calculation.
  double dPCalc[5] = {};
  double dQCalc[5] = {};
  double dSCalc[5] = {};
  double dCosInst = 1.0, dTanInst = 0.0;    // P/S of the installed powers and its tangent
  double dCosInst2 = 1.0, dTanInst2 = 0.0;  // P/S and Q/P of the installed powers
  double dKGiven[4] = {KV_UNSET_VALUE, KV_UNSET_VALUE, KV_UNSET_VALUE, KV_UNSET_VALUE};  // group, distribution,
                                                                                       // input, source level
  double dCosCalc = 1.0, dTanCalc = 0.0;
  double dKEffective = 0.0;             // set by the group calculation
  double dNEffective = 1.0;             // effective number of receivers
  double dKDesign = KV_UNSET_VALUE;     // design coefficient
  double dKi[5] = {1.0, 1.0, 1.0, 1.0, 1.0};             // group, most loaded phase, A, B, C
  double dSumSq[5] = {1e-6, 1e-6, 1e-6, 1e-6, 1e-6};     // squared installed powers, same places
  double dPAvg = 0.0, dQAvg = 0.0;                       // average powers, total
  double dPAvgEq = 0.0, dQAvgEq = 0.0;                   // equivalent of the most loaded phase
  double dPAvgMax = 0.0, dQAvgMax = 0.0;                 // of the most loaded phase
  double dPAvgPhase[3] = {};
  double dQAvgPhase[3] = {};
  LoadItemRec* items = nullptr;
};

// Three powers of one place: apparent, active, reactive.
struct LoadPowerTriple {
  double S = 0.0, P = 0.0, Q = 0.0;
};

// One load's powers: the three-phase total and phases A, B, C. The apparent powers are left to the current
// calculation.
struct LoadPowers {
  LoadPowers(double p, double q, double pA, double qA, double pB, double qB, double pC, double qC);
  LoadPowerTriple total, a, b, c;
};

// One load's currents (apparent, active, reactive): total, A, B, C, and three the calculation leaves at zero.
struct LoadCurrents {
  LoadCurrents() = default;
  double total[3] = {}, a[3] = {}, b[3] = {}, c[3] = {}, spare[3] = {};
};

LoadItemRec* NewLoadItemRec();
// Releases every record with its texts and its components, then nulls the head; a null head is left alone.
void FreeLoadItemList(LoadItemRec*& head);
LoadGroupRec* NewLoadGroupRec();
// Releases every record with its subgroups, its items and its texts, then nulls the head.
void FreeLoadGroupList(LoadGroupRec*& head);
