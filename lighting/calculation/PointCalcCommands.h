#pragma once
// The point calculation commands: the illuminance at control points of calculation zones (picked, or the
// zone's grid) written as coloured texts of a named calculation variant, or a variant's texts deleted.

#include "lighting/calculation/PointResultTexts.h"  // the grades of the texts (GradeColor)

// CalcByPtMethodInPoint and CalcByPtMethodInPoints: the photometric warnings armed again, then the command.
void CalcByPtMethodInPoint();
void CalcByPtMethodInPoints();
void CalcByPtMethod();
