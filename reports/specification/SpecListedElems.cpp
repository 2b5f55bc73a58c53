#include "reports/specification/SpecListedElems.h"

ElemFilterTexts SpecFilter(const wchar_t* purpose, const wchar_t* group, const wchar_t* kind) {
  ElemFilterTexts f;
  f.purpose = purpose;
  f.group = group;
  f.kind = kind;
  return f;
}

void AppendListed(ListedElems& list, NcDbObjectId id, const ads_name name) {
  SpecListedElem& l = list.emplace_back();
  l.id = id;
  ads_name_set(name, l.name);
}

ListedElems SpecListOf(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, const ElemFilterTexts& filter) {
  ListedElems listed;
  if (!VisitElemLists(dbs, ss, 1, {{true, filter}}, false, {},
                      [&listed](std::size_t, NcDbObjectId id, const ads_name name) { AppendListed(listed, id, name); }))
    listed.clear();
  return listed;
}
