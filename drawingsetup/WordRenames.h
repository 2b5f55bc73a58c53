#pragma once
// The identity words of early versions brought to the current vocabulary: the rules run in their order on
// an element's KVE_WHAT words, each seeing what the rules before it wrote.

#include <array>

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// The KVE_WHAT words the rules test and write: codes 1 to 9 and the catalogue database name 308.
struct ElemWords {
  std::array<CString, 10> c;  // c[1] .. c[9]
  CString c308;
  // Which codes a rule wrote (bit = code, 308 as bit 10).
  unsigned written = 0;

  const CString& Get(int code) const { return code == 308 ? c308 : c[code]; }
  void Set(int code, const wchar_t* value);
};

// Applies the rules to words; elem is the element they belong to, for the rules that also touch its other
// records (pole flags, line characteristics).
void ApplyWordRenames(const ads_name elem, ElemWords& words);
