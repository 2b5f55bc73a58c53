#pragma once
// Single values of an element's records with the value taken when the record or the code is missing.

#include <algorithm>

#include "drawingdata/RecordValues.h"

inline double ElemRealOr(const ads_name elem, const wchar_t* rec, int code, double missing) {
  double v = missing;
  GetElemReal(elem, rec, code, v);
  return v;
}

inline int ElemIntOr(const ads_name elem, const wchar_t* rec, int code, int missing) {
  int v = missing;
  GetElemInt(elem, rec, code, v);
  return v;
}

inline bool ElemFlag(const ads_name elem, const wchar_t* rec, int code) {
  bool v = false;
  GetElemBool(elem, rec, code, v);
  return v;
}

// Conductors per pole of the count KVE_CONSTRUCTION 66 holds (1 when missing); an impossible count is one
// conductor.
inline int ConductorsPerPoleOf(int stored) { return std::max(1, stored); }
inline int ConductorsPerPole(const ads_name elem) {
  return ConductorsPerPoleOf(ElemIntOr(elem, L"KVE_CONSTRUCTION", 66, 1));
}
