#pragma once
// The lists of several element filters over the same drawings (or the same picked entities) found in one walk,
// for a report that asks for many kinds of element in turn and changes nothing meanwhile.

#include <vector>

#include "drawingdata/ElemSelection.h"

struct ElemListFilter {
  bool embedded;
  ElemFilterTexts texts;
};

// The list of each filter, as GetElemList(dbs, ss, filter.embedded, mode, filter.texts, visibleOnly, docNames)
// gives it (the caller releases each); every list null when a drawing's space cannot be read or a pick holds
// no valid entity.
std::vector<resbuf*> GetElemLists(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, int mode,
                                  const std::vector<ElemListFilter>& filters, bool visibleOnly,
                                  const std::vector<CString>& docNames);
