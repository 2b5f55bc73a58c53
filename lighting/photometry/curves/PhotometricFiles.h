#pragma once
// The readers of photometric files into a freshly constructed luminaire record: EULUMDAT (.ldt) and IES LM-63
// (.ies). Each reads the catalogue fields, the counts, the power and the lamp sets; with readCurves also every
// stored plane into the plane table and the four main curves, completed by the file's symmetry or by
// interpolation, with what was completed reported to its log in the installation folder and on the command
// line. Result: 1 read, 0 read but the main curves were not formed (or the file is not one the reader knows),
// -1 the file did not open. Errors are shown in boxes the user may silence (CurveFlags.h).

#include "catalogue/LumDataStruct.h"
#include "platform/mfc/String.h"

int GetCurvesFromLdtFile(CString path, LumDataStruct& data, bool readCurves);
int GetCurvesFromIesFile(CString path, LumDataStruct& data, bool readCurves);
