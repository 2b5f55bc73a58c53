#pragma once
// What the picture and the explode of a luminaire object share: the records of its labels and their texts.

#include "drawingdata/RecordValues.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

// Label width factor and the step between label lines (times the label height).
inline constexpr double kLumLabelWidthFactor = 0.8;
inline constexpr double kLumLabelLineStep = 1.2;

// The luminaire's KVE_LIGHT_CHAR of its extension dictionary, opened for read once for all its values (not
// open when there is none).
class CLumCharRecord : public CRecordRead {
 public:
  explicit CLumCharRecord(NcDbObjectId dict);
};
// The label height: KVE_LIGHT_CHAR 45, else the fixed height of its style 6, else the drawing's text height.
double LumLabelHeight(const CLumCharRecord& rec);
// Whether the flag of that code of KVE_LIGHT_CHAR can be read and is 1 or more.
bool LumLabelFlag(const CLumCharRecord& rec, int code);
// "T=45" and "A=30": the angle to one decimal, trailing zeros removed.
CString LumAngleLabel(const wchar_t* prefix, double degrees);
// The summary runs along the beam's plan direction, turned round when it would read upside down (the beam
// pointing towards -X, or straight towards -Y): it then starts five eighths of the way from the luminaire and
// runs back towards it, otherwise one eighth of the way and runs towards the beam end.
void LumSummaryPlace(const NcGePoint3d& insert, const NcGePoint3d& beamEnd, NcGePoint3d& place,
                     NcGeVector3d& direction);
