#pragma once
// The point calculation commands: the illuminance at control points of calculation zones (picked, or the
// zone's grid) written as coloured texts of a named calculation variant, or a variant's texts deleted.

// CalcByPtMethodInPoint and CalcByPtMethodInPoints: the photometric warnings armed again, then the command.
void CalcByPtMethodInPoint();
void CalcByPtMethodInPoints();
void CalcByPtMethod();

// The colour of an illuminance among the seven grades of the zone's maximum, counted from 0: 7 up to one
// seventh of what lies above the threshold (that seventh included), down to 1 above six sevenths.
int GradeColor(double e, double emax, double threshold);
