#pragma once
// The main curves of a luminaire record (rows 1 to 4 of MainCurves: C0, C90, C180, C270) taken from its
// plane table, by copy or by linear interpolation between the stored planes around an angle; the check that
// all four were formed; and the luminous flux the intensities describe.

#include "catalogue/LumDataStruct.h"

namespace kv::photometry {

// Main curve row `main` takes plane table row `plane` over the gamma positions.
void CopyPlaneToMainCurve(LumDataStruct& d, int main, int plane);
// Main curve row `main` takes the plane at angle a between the first row above a (with its has-data flag set
// when needsFlag) and the row before it; the sum of the values stored, 0 when nothing was stored. Two rows of
// one angle give nothing rather than a division by zero.
double InterpolateMainCurve(LumDataStruct& d, int main, double a, bool needsFlag = true);
// The same into two main curve rows at once; the sum over the first.
double InterpolateMainCurvePair(LumDataStruct& d, int main, int second, double a, bool needsFlag = true);
// The first main curve (1 to 4) whose 361 values sum below 0.0001; 0 when all four were formed.
int FirstUnformedMainCurve(const LumDataStruct& d);
// "Ошибка при возврате кривых из файла …" for main curve row (1 to 4), with the path and the question.
CString UnformedCurveText(const CString& path, int main);

// The luminous flux (in the intensities' own unit × sr) of a type C distribution: planes of the plane table
// at their C angles, gamma angles in row 0, completed to the whole sphere by the range the planes cover (one
// plane: turned about the axis; of a EULUMDAT record, the rows it flagged; up to 90, 180 or below 360: mirrored). Trapezoids in gamma over the bands of
// the solid angle, planes weighted by the azimuth each stands for.
double PlaneTableFlux(const LumDataStruct& d);

}  // namespace kv::photometry

namespace kv::photometry {

// The flux of the four main curves taken as the planes C0, C90, C180 and C270, each standing for a quarter
// of the azimuth, over the gamma angles of row 0 while they rise.
double MainCurvesFlux(const LumDataStruct& d);

}  // namespace kv::photometry
