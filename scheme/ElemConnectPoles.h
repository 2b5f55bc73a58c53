#pragma once
// The pole lines of the connection check: where each pole stands in a line of 18 places, which poles of two
// supplies can be connected, and the name a pole has on the supply's kind of current.

#include "catalogue/ElemSupply.h"
#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

// The poles of a pole line in link-letter order, with their places and names.
struct PolusPlace {
  wchar_t letter;
  int position;
  const wchar_t* name;
  const wchar_t* dcName;  // the name on direct current, or null
};
inline constexpr PolusPlace kPolusPlaces[] = {{L'A', 0, L"L1", L"L+"}, {L'B', 3, L"L2", L"L-"},
                                              {L'C', 6, L"L3", nullptr}, {L'P', 9, L"PEN", nullptr},
                                              {L'N', 13, L"N", nullptr}, {L'G', 15, L"PE", nullptr}};
inline constexpr const wchar_t* kBlankPolusLine = L"                  ";  // 18 places

// The supply of an input or output (index from 0) of the element.
ElemSupply PointSupply(const ads_name elem, bool output, int index);
inline bool IsAlternatingSupply(const ElemSupply& s) { return s.NetMode < 20; }
inline bool IsDirectSupply(const ElemSupply& s) { return s.NetMode > 20; }
// The same kind of current and the same voltage.
bool SuppliesMatch(const ElemSupply& a, const ElemSupply& b);
// Whether a pole (index into kPolusPlaces) of two matching supplies can be connected; the group-1 supply first.
bool PolusConnectable(const ElemSupply& one, const ElemSupply& two, int pole);
// The name a pole is written with on the supply's kind of current.
const wchar_t* PolusPlaceName(const PolusPlace& place, const ElemSupply& s);
// A pole stands at its place in a pole line (under either of its names).
bool PolusLineHolds(const CString& line, const PolusPlace& place);
void PutPolusAt(CString& line, const wchar_t* text, int position);
void BlankPolusAt(CString& line, const PolusPlace& place);
