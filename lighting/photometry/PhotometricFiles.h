#pragma once
// The readers of photometric files: EULUMDAT (.LDT) and IES LM-63 (.IES). Each reads the header (luminaire
// name into Mark, maker into Factory, description into Description, dimensions, the luminaire's power into
// Values[2]) and the lamp sets always; with curves also every stored plane into Table (row 0 the gamma angles,
// rows 1 to CPlaneCount a plane each: its angle, then its intensities) and the main planes C0, C90, C180 and
// C270 (gamma angles in Gamma) completed by the file's symmetry or by interpolation. Intensities are in cd
// per 1000 lm of lamp flux (TotalFlux 1000); an IES file of absolute photometry keeps its candelas.
// IES fields: FileText the first line, Mode the photometric type, Factors the candela multiplier and the
// ballast factor, Count the ballast-lamp factor; EULUMDAT: Symmetry the symmetry indicator.
// A file that cannot be opened, is cut short or leaves a main plane empty (IES: C0, C90 or C180) gives
// false and leaves the data as it found it.

#include "catalogue/LumDataStruct.h"

bool GetCurvesFromLdtFile(const CString& path, LumDataStruct& data, bool curves);
bool GetCurvesFromIesFile(const CString& path, LumDataStruct& data, bool curves);
