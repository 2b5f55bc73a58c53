#pragma once
// The label lines of a receiver: the common and scheme lines, the power factor as the receiver stores it,
// and the texts of the receiver's nine own properties (the axis angles, the demand and utilisation
// coefficients, the efficiency and the calculation group and subgroup) by their show codes.

#include "elements/insertion/ElemMakeRecList.h"

class CInsertReceiverDialog;

// The text of one of the nine properties (35 to 43) for its show code, from the receiver's data; empty when
// the code hides it.
CString MakeReceiverPropText(const CInsertReceiverDialog& data, int number, int showCode);

RecTextNode* MakeReceiverRecList(NcDbObjectId elem, NcDbObjectId source);
