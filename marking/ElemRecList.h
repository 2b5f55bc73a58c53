#pragma once
// The label lines of any element: the dispatch on the data element's class word (KVE_WHAT 2, 4 and 6) to
// the label builder of its kind. The builders live in the subsystems of their kinds and are installed in
// the table at load; a kind whose builder is not installed gets the common lines (the scheme lines for
// scheme elements, the catalogue lines for the others).

#include <vector>

#include "elements/insertion/ElemMakeRecList.h"
#include "platform/nrx/NcGe.h"

using RecListBuilder = RecTextNode* (*)(NcDbObjectId data, NcDbObjectId format);
// A connection's lines given the points where a leader's capture meets it (a laying text shown at the point).
using ConnectionRecListBuilder = RecTextNode* (*)(NcDbObjectId data, NcDbObjectId format,
                                                  const std::vector<NcGePoint3d>& points);

struct RecListBuilders {
  RecListBuilder connection = nullptr;
  RecListBuilder receiver = nullptr;
  RecListBuilder commut = nullptr;
  RecListBuilder distribDev = nullptr;
  RecListBuilder source = nullptr;
  RecListBuilder transforme = nullptr;
  RecListBuilder varSchemeElem = nullptr;
  RecListBuilder measureTransf = nullptr;
  RecListBuilder wiringAccessore = nullptr;
  RecListBuilder room = nullptr;
  RecListBuilder cabelSupport = nullptr;
  RecListBuilder page = nullptr;
  RecListBuilder nomogramLine = nullptr;
  RecListBuilder connectPoint = nullptr;
  ConnectionRecListBuilder connectionAt = nullptr;
};
extern RecListBuilders g_RecListBuilders;

// The lines of data's label in format's marking, or null (an element of no listed kind prints an empty
// line). The caller frees the list.
RecTextNode* MakeElemRecList(NcDbObjectId data, NcDbObjectId format);
RecTextNode* MakeElemRecList(const ads_name data, const ads_name format);
