#pragma once
// The links the connection check writes and deletes between two points of elements (an input or output and
// its number from 1): the poles a pole line names linked, one pole's links removed, the line of those linked now.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// Links the poles the line names, from a's point to b's; a PEN conductor carries N and PE, so with PEN in the
// line those two are not linked on their own.
void WritePolusLineLinks(const ads_name a, bool aOutput, int aNumber, const ads_name b, bool bOutput, int bNumber,
                         const CString& line);
// Removes the links of one pole (its link letter) between the two points, from both elements.
void DeletePolusLinks(const ads_name a, const ads_name b, wchar_t pole, bool aOutput, int aNumber, bool bOutput,
                      int bNumber);
// The pole line of the poles linked now between the two points.
CString LinkedPolusLine(const ads_name a, bool aOutput, int aNumber, const ads_name b, bool bOutput, int bNumber);
