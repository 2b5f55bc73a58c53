#pragma once
// Cell texts shared by the lists of the protective-device calculation dialog.

#include "catalogue/CircuitBreakerSet.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/String.h"

// Renames a column of a report list.
void SetListHeader(CListCtrl& list, int col, const CString& text);
// Two decimals without trailing zeros; empty when unset.
CString CommutNumberText(double value);
// One row of the candidate list: mark, the rated voltage given, ratings, capacities and every setting.
void FillCandidateRow(CListCtrl& list, int row, const CCircuitBreakerSet& rec, double unom);
