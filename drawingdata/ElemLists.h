#pragma once
// The lists of several element filters over the same drawings (or the same picked entities) found in one walk,
// for a report that asks for many kinds of element in turn and changes nothing meanwhile.

#include <cstddef>
#include <functional>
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

// What a reader of each listed element gets instead of the lists: the filter's index, the entity and its name.
using ElemListVisit = std::function<void(std::size_t list, NcDbObjectId id, const ads_name name)>;
// The same walk handing each entity to visit as it joins a filter's list, in the order of the list, while the
// walk is at the entity (its records just read): a reader of every listed element reads them at hand instead
// of meeting each element again after the walk. False when a drawing's space cannot be read or a pick holds no
// valid entity: what was visited then stands for no list.
bool VisitElemLists(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, int mode,
                    const std::vector<ElemListFilter>& filters, bool visibleOnly, const std::vector<CString>& docNames,
                    const ElemListVisit& visit);
