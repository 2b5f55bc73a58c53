// The pole lines of the connection check: the places of the poles and which of them two supplies connect.
#include "scheme/ElemConnectPoles.h"

#include <cwchar>

#include "elements/insertion/ElemSupplies.h"
#include "scheme/LinkGeometry.h"

ElemSupply PointSupply(const ads_name elem, bool output, int index) {
  ElemSupply supply;
  GetElemSupply(elem, output ? 1 : 0, index, supply);
  return supply;
}

bool SuppliesMatch(const ElemSupply& a, const ElemSupply& b) {
  return a.NetMode == b.NetMode && a.UnomSource == b.UnomSource;
}

bool PolusConnectable(const ElemSupply& one, const ElemSupply& two, int pole) {
  const unsigned char* f1 = one.PolusFlags;
  const unsigned char* f2 = two.PolusFlags;
  switch (pole) {
    case 0:
    case 1:
      return (IsAlternatingSupply(one) || IsDirectSupply(one)) && f1[pole] && f2[pole];
    case 2:
      return IsAlternatingSupply(one) && f1[2] && f2[2];
    case 3:
      return (f1[3] && (f2[3] || f2[4] || f2[5])) || (f2[3] && (f1[4] || f1[5]));
    default:
      return f1[pole] && f2[pole];
  }
}

const wchar_t* PolusPlaceName(const PolusPlace& place, const ElemSupply& s) {
  return place.dcName && IsDirectSupply(s) ? place.dcName : place.name;
}

bool PolusLineHolds(const CString& line, const PolusPlace& place) {
  auto at = [&](const wchar_t* name) {
    return name && line.Mid(place.position, static_cast<int>(std::wcslen(name))) == name;
  };
  return at(place.name) || at(place.dcName);
}

void PutPolusAt(CString& line, const wchar_t* text, int position) { OverlayText(line, text, position); }

void BlankPolusAt(CString& line, const PolusPlace& place) {
  PutPolusAt(line, CString(L' ', static_cast<int>(std::wcslen(place.name))).GetString(), place.position);
}
