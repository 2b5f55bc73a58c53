#pragma once
// The readers of photometric files: EULUMDAT (.LDT) and IES LM-63 (.IES). Each reads the header (luminaire
// name into Mark, maker into Factory, description into Description) and the lamp sets always, and with
// curves the intensity of the C0 plane; intensities are kept per 1000 lm of lamp flux (TotalFlux 1000).
// A file that cannot be opened or is cut short gives false and leaves the data as it found it.

#include "catalogue/LumDataStruct.h"

bool GetCurvesFromLdtFile(const CString& path, LumDataStruct& data, bool curves);
bool GetCurvesFromIesFile(const CString& path, LumDataStruct& data, bool curves);
