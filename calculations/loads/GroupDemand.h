#pragma once
// The calculated powers of a node's receiver groups: groups accounted by demand coefficient take it from the
// drawing's receiver-group pairs, from their receivers' own coefficients of the node's board level or from
// the catalogue; groups accounted by utilisation coefficient follow the effective-number method with the
// calculated-load coefficient tables of the load-calculation guideline (networks up to 1 kV).

#include "calculations/loads/LoadRecords.h"
#include "platform/mfc/String.h"

// The calculated-load coefficient at the effective number of receivers x and the utilisation coefficient k,
// linear between the table's cells and held at its edges: selector 2 the table for a heating time constant
// of 10 min, 3 or 4 the one for 2.5 h; 1.0 for any other selector.
double GetDesignLoadFactor(double x, double k, int selector);

// 1, 2 or 3 for the largest absolute value (a strictly greater one wins, the first first); 0 when the three
// agree within 1e-6.
int GetLargestOfThree(double a, double b, double c);

// The node's calculated powers (total, A, B, C) from its groups, which receive their own results; 1 after a
// calculation, 0 (outputs 0) for an empty list. The building texts are the node's; each group with its
// own-building flag uses its own.
int CalcGroupDemand(const ads_name node, LoadGroupRec* groups, int n, int boardCode, const CString& buildGroup,
                    const CString& buildSubgroup, const CString& profil, const CString& construct, int n2,
                    const CString& boardType, double installedP, double P[4], double Q[4]);

// The index of the board level's coefficient in LoadGroupRec::dKGiven (group, distribution, input, source
// level) for a board type; -1 for an empty type or a type of none of them.
int BoardLevelIndex(const CString& boardType);
