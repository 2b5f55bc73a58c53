#pragma once
// The label lines of any element: the dispatch on the data element's class word (KVE_WHAT 2, 4 and 6) to
// the label builder of its kind. The builders live in the subsystems of their kinds and are installed in
// the table at load; a kind whose builder is not installed gets the common lines (the scheme lines for
// scheme elements, the catalogue lines for the others).

#include "elements/insertion/ElemMakeRecList.h"

using RecListBuilder = RecTextNode* (*)(NcDbObjectId data, NcDbObjectId format);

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
};
extern RecListBuilders g_RecListBuilders;

// The lines of data's label in format's marking, or null (an element of no listed kind prints an empty
// line). The caller frees the list.
RecTextNode* MakeElemRecList(NcDbObjectId data, NcDbObjectId format);
RecTextNode* MakeElemRecList(const ads_name data, const ads_name format);
