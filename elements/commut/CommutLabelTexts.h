#pragma once
// The label texts of a switching device's own twelve properties: trip-unit mark, breaking capacities,
// rated current and the settings of its trip-unit zones, each by its display code (variant + 10
// caption + 20 unit) as the marking composition chose it.

#include "elements/commut/CommutDataParts.h"
#include "platform/mfc/String.h"

// The values the device texts show; a value above 7777777777.0 is unset.
struct CommutLabelValues {
  CString TripMark;
  double Icn, Icu, Ics, Ibn, I0, I1, I1r, T1f, I2, T2fOff, I3, IDn;
  CommutLabelValues();
};

// The values of the element's device records; a value the records do not hold is unset.
CommutLabelValues ReadCommutLabelValues(NcDbObjectId elem);

// The text of one property slot (0 to 11, in the slot order of CCommutDopMarkingData) for its display
// code; nRatedVariant is the variant of the rated-current slot, whose variant 2 names multiples "xIн".
CString MakeCommutPropText(int slot, int displayCode, int nRatedVariant, const CommutLabelValues& values);
// The twelve texts of the device's marking data, in slot order.
void MakeCommutPropTexts(const CCommutDopMarkingData& marking, const CommutLabelValues& values, CString texts[12]);
