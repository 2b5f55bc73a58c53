#pragma once
// The short-circuit commands. CalcIKZ calculates the chosen scheme elements from all their feeds (or shows the
// results it keeps from its last run), its results dialog and, on request, the report table of one current.
// CalcKZ places a metallic fault at one picked element and runs the static network calculation with it.

#include "platform/nrx/NcDbObjectId.h"

struct ShortFaultTask;

void CalcIKZ();
void CalcKZ();

// The fault of CalcKZ at the element: its own phase poles A, B, C; N when it has a PEN or N pole, G when a
// PEN or PE pole; calculate 1, a metallic fault. Returns the number of phases.
int FillElemFaultTask(const ads_name elem, ShortFaultTask& task);
