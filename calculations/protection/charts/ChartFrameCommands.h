#pragma once
// The commands that place the frame of a chart built of elements and draw its grid, and the property
// editors of the frame parts that the element edit calls.

#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

void InsertCommutCurveStartPoint();
void InsertCommutCurveXPoint();
void InsertCommutCurveYPoint();
void InsertCommutCurveNet();
void DelCommutCurveNet();

void RedactCommutCurveStartPoint(const ads_name ent);
void RedactCommutCurveXAxis(const ads_name ent);
void RedactCommutCurveYAxis(const ads_name ent);
