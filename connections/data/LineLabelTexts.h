#pragma once
// The texts a connection's label shows of its own: the laying conditions of the line (GetLepLayingText),
// and the properties laying method, laying height, permissible continuous current, conductor
// construction and load moment, each by its display code (variant + 10 caption + 20 unit).

#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

class CElemRecordSet;

// The laying condition texts of a line of a kind (4 individual, 6 group constructions, 7 route
// placement, 467 all three): a connection object's distinct texts of its fragments, otherwise the one
// text of its KVE_CONDITION 4, 6, 7. Embedded elements are not resolved here.
void GetLepLayingText(NcDbObjectId elem, std::vector<CString>& texts, bool bExpand, int kind);
// The same with the connection's records read through a set of them opened already.
void GetLepLayingText(NcDbObjectId elem, CElemRecordSet& recs, std::vector<CString>& texts, bool bExpand, int kind);

// The distinct heights of a line as texts with two decimals: its vertices' for a connection object, else
// KVE_CONDITION 39.
std::vector<CString> GetLepHeights(NcDbObjectId elem);

// The items joined with the separator between them.
CString JoinLepTexts(const std::vector<CString>& items, const wchar_t* separator);

// Laying method: variant 1 every fragment's text joined with ";"; any other variant the text of the fragment
// (or rise) the first point lies on, nothing without a point; "Способ прокладки:" in front when the caption
// is shown and the text is not empty.
CString MakeLepLayingPropText(NcDbObjectId data, int displayCode, const std::vector<NcGePoint3d>& points = {});
// Laying height: variant 1 or an unset dHeight every fragment's height joined with ";", else dHeight
// with two decimals; "H=" in front when the caption is shown, "м" after when the unit is.
CString MakeLepHeightPropText(NcDbObjectId data, int displayCode, double dHeight);
// Permissible continuous current (KVE_ELECTRICAL_CHAR 140, corrected by 141): variant 1 "Iдоп=" K×I,
// variant 2 "Iдоп.xКп=(IxK)=K×I"; a negative or unset current shows "??". Only for elements with a phase
// pole (the caller knows).
CString MakeLepIDopPropText(NcDbObjectId data, int displayCode);
// Conductor composition (36): the core counts and sections rebuilt, without the series; mark (5): the
// stored construction text with its parallel count and separate conductor.
CString MakeLepCompositionPropText(NcDbObjectId data, int displayCode);
CString MakeLepMarkPropText(NcDbObjectId data, int displayCode);
// Conductor construction: KVE_CONSTRUCTION2 301.
CString MakeLepConstructionPropText(NcDbObjectId data, int displayCode);
// Load moment: the calculated active (variant 1, KVE_CALC_ELECTRICAL_CHAR 47) or full (variant 2, 49)
// power times the line's length, "М=" in front when the caption is shown.
CString MakeLepLoadMomentText(NcDbObjectId data, int displayCode, double dLength);
