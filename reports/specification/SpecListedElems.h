#pragma once
// The element lists a specification run walks: the filter texts of each kind's list, and the entities of a
// list as the walk gave them.

#include <vector>

#include "drawingdata/ElemLists.h"
#include "drawingdata/ElemSelection.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbObjectId.h"

inline constexpr const wchar_t* kSpecScheme = L"Схемный элемент";

ElemFilterTexts SpecFilter(const wchar_t* purpose, const wchar_t* group, const wchar_t* kind = nullptr);

struct SpecListedElem {
  NcDbObjectId id;
  ads_name name;
};
using ListedElems = std::vector<SpecListedElem>;

void AppendListed(ListedElems& list, NcDbObjectId id, const ads_name name);
// The list of one filter (none when the walk failed).
ListedElems SpecListOf(const std::vector<NcDbDatabase*>& dbs, const ads_name ss, const ElemFilterTexts& filter);
