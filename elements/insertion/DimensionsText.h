#pragma once
// The label text of the dimensions of a catalogue element ("KVE_CONSTRUCTION", millimetres): the shown
// dimensions joined by "x", with "мм" when units are on and, when captions are on, their short marking
// texts joined the same way and "=" in front. Flag string (45 characters): seven marking texts of four
// characters at 0 to 27 ('0' is the filler), the seven show flags at 36 to 42, the caption/unit code last.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// The separator is not used: the text is one value.
CString GetDimensionsText(NcDbObjectId elem, CString flags, bool caption, bool units, const CString& separator);
