#pragma once
// Tracing a time-current curve on the frame of a chart built of elements, and the editor of the traced curve
// element, whose "Сохранить" stores the curve in a catalogue database.

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

void AddCommutCurve();
void RedactCommutCurve(const ads_name curve);
