#pragma once
// What the picture and the explode of a luminaire object share: the records of its labels and their texts.

#include <cstddef>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"
#include "platform/nrx/Resbuf.h"

// Label width factor and the step between label lines (times the label height).
inline constexpr double kLumLabelWidthFactor = 0.8;
inline constexpr double kLumLabelLineStep = 1.2;

// The values of the luminaire's KVE_LIGHT_CHAR (in its extension dictionary) that its picture and labels use,
// read in one walk of the record: colours 62 and 63, label height 45 and style 6, the flags 64 to 69, arrow
// length 46 and angle 47, lamps 60, intensity 43, reference flux 44 and maintenance factor 41. Each getter
// answers as the record getters of that code would (false when the record or the code is missing).
class CLumCharRecord {
 public:
  explicit CLumCharRecord(NcDbObjectId dict);
  bool GetShort(int code, short& value) const;
  bool GetBool(int code, bool& value) const;
  bool GetReal(int code, double& value) const;
  // value is emptied first.
  bool GetString(int code, CString& value) const;

 private:
  static constexpr int kCodes[] = {62, 63, 45, 6, 64, 65, 66, 67, 68, 69, 46, 47, 60, 43, 44, 41};
  static constexpr std::size_t kCount = sizeof kCodes / sizeof kCodes[0];
  const resbuf* Value(int code) const;
  resbuf m_values[kCount] = {};
  bool m_found[kCount] = {};
  CString m_style;  // code 6, kept apart from the record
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
