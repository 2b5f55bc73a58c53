#pragma once
// The label lines of a connection: the common and scheme lines with the connection's own texts of the
// mark, laying method, laying height and permissible current, and the load moment, conductor composition
// and conductor construction (KVE_DRAW2 175-177 of the format element).

#include <vector>

#include "elements/insertion/ElemMakeRecList.h"
#include "platform/nrx/NcGe.h"

// points: the first one names the fragment of laying-method variant 2; kind and text are not read;
// height is the laying height of height variant 2 (unset: none).
RecTextNode* MakeConnectionRecList(NcDbObjectId data, NcDbObjectId format, const std::vector<NcGePoint3d>& points,
                                   int kind, const CString& text, double height);
