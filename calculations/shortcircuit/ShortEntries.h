#pragma once
// What CalcIKZ keeps of its last calculation between runs: the chain records the results dialog and the
// report show, and one entry per element calculated. Both live until the user asks for new data (or the
// module unloads, when they are released).

#include <memory>
#include <vector>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

struct ShortElemRec;

// One link of a kept result: five texts.
struct ElemShortLinkItem {
  CString Texts[5];
};

// A kept result of an element: four texts and the items of its phase, N and PE paths.
struct ElemShortResultItem {
  CString Texts[4];
  std::vector<ElemShortLinkItem> PhaseLinks, NeutralLinks, ProtectiveLinks;
};

struct ElemShortListStructNew {
  virtual ~ElemShortListStructNew() = default;
  ads_name Elem = {0, 0};
  CString Designation, Kind, SubKind, Type;
  std::vector<ElemShortResultItem> Results;
};

using ElemShortEntries = std::vector<std::unique_ptr<ElemShortListStructNew>>;

// Null when the module is loaded; set by the calculation.
extern ShortElemRec* LastShortElems;
// Absent (null) until a calculation creates it; the calculation appends to it only while it exists.
extern std::unique_ptr<ElemShortEntries> LastShortEntries;

// Frees both kept lists (the entries list is absent afterwards).
void ReleaseLastShortResults();
