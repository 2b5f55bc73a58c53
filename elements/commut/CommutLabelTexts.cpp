#include "elements/commut/CommutLabelTexts.h"

#include "catalogue/ElemSet.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/ShowCode.h"
#include "drawingdata/UnsetValue.h"
#include "shell/NumberTexts.h"

namespace {

CString Join(const wchar_t* caption, const CString& value, const wchar_t* unit) {
  CString text;
  text.Format(L"%s%s%s", caption, value.GetString(), unit);
  return text;
}

// "%s%s%s" with the value, or "%s??%s" when it is unset.
CString ValueText(const wchar_t* caption, double value, int decimals, const wchar_t* unit) {
  if (IsUnset(value)) return Join(caption, L"??", unit);
  return Join(caption, FormatDouble(value, decimals), unit);
}

// A breaking capacity: "-" when unset.
CString CapacityText(double value) { return IsUnset(value) ? CString(L"-") : FormatDouble(value, 1); }

// value / divisor in "%s%sx<base>", or "%s??" when it cannot be formed.
CString MultipleText(const wchar_t* caption, double value, double divisor, const wchar_t* base, bool bUnformed) {
  CString text;
  if (bUnformed) {
    text.Format(L"%s??", caption);
    return text;
  }
  text.Format(L"%s%sx%s", caption, FormatDouble(value / divisor, 2).GetString(), base);
  return text;
}

// A current slot: variant 1 the value, 2 a multiple of the rated current, 3 and on the multiples of the
// divisors listed for the slot (from I0 on).
struct Divisor {
  const wchar_t* base;
  double value;
};

CString CurrentText(int variant, const wchar_t* caption, const wchar_t* unit, double value, double ibn,
                    bool bRatedAsIn, bool bOnlyValueUnset, std::initializer_list<Divisor> divisors) {
  if (variant == 1) return ValueText(caption, value, 2, unit);
  if (variant == 2) {
    const bool unformed = IsUnset(value) || (!bOnlyValueUnset && IsUnset(ibn));
    return MultipleText(caption, value, ibn, bRatedAsIn ? L"Iн" : L"Iрн", unformed);
  }
  const int index = variant - 3;
  if (index < 0 || index >= static_cast<int>(divisors.size())) return CString();
  const Divisor& d = divisors.begin()[index];
  const bool unformed = IsUnset(value) || (!bOnlyValueUnset && IsUnset(d.value));
  return MultipleText(caption, value, d.value, d.base, unformed);
}

}  // namespace

CommutLabelValues::CommutLabelValues()
    : Icn(kCatalogUnset), Icu(kCatalogUnset), Ics(kCatalogUnset), Ibn(kCatalogUnset), I0(kCatalogUnset),
      I1(kCatalogUnset), I1r(kCatalogUnset), T1f(kCatalogUnset), I2(kCatalogUnset), T2fOff(kCatalogUnset),
      I3(kCatalogUnset), IDn(kCatalogUnset) {}

CommutLabelValues ReadCommutLabelValues(NcDbObjectId elem) {
  CommutLabelValues v;
  GetElemString(elem, L"KVE_COMMUTREC", 3, v.TripMark);
  const struct {
    const wchar_t* rec;
    int code;
    double* value;
  } reals[] = {{L"KVE_COMMUTREC", 44, &v.Icn},     {L"KVE_COMMUTREC", 45, &v.Icu},
               {L"KVE_COMMUTREC", 46, &v.Ics},     {L"KVE_COMMUTREC", 40, &v.Ibn},
               {L"KVE_COMMUTREC", 39, &v.I0},      {L"KVE_COMMUTREC_LTD", 40, &v.I1},
               {L"KVE_COMMUTREC_LTD", 45, &v.I1r}, {L"KVE_COMMUTREC_LTD", 47, &v.T1f},
               {L"KVE_COMMUTREC_STD", 40, &v.I2},  {L"KVE_COMMUTREC_STD", 47, &v.T2fOff},
               {L"KVE_COMMUTREC_INST", 40, &v.I3}, {L"KVE_COMMUTREC_DIF", 40, &v.IDn}};
  for (const auto& r : reals) GetElemReal(elem, r.rec, r.code, *r.value);
  return v;
}

CString MakeCommutPropText(int slot, int displayCode, int nRatedVariant, const CommutLabelValues& v) {
  int variant = displayCode;
  bool caption = false, unit = false;
  SplitShowCode(variant, caption, unit);
  if (variant <= 0) return CString();
  auto C = [&](const wchar_t* text) { return caption ? text : L""; };
  auto U = [&](const wchar_t* text) { return unit ? text : L""; };
  const bool asIn = nRatedVariant == 2;
  switch (slot) {
    case 0:
      return v.TripMark;
    case 1:
      if (variant == 1) return Join(C(L"Icu="), CapacityText(v.Icu), U(L"кА"));
      if (variant == 2) return Join(C(L"Ics="), CapacityText(v.Ics), U(L"кА"));
      if (variant == 3) {
        CString text;
        text.Format(L"%s%s/%s%s", C(L"Icu/cs="), CapacityText(v.Icu).GetString(), CapacityText(v.Ics).GetString(),
                    U(L"кА"));
        return text;
      }
      return CString();
    case 2:
      return Join(C(L"Icn="), CapacityText(v.Icn), U(L"кА"));
    case 3:
      return ValueText(C(variant == 2 ? L"Iн=" : L"Iрн="), v.Ibn, 1, U(L"А"));
    case 4:
      return CurrentText(variant, C(L"I0="), U(L"А"), v.I0, v.Ibn, asIn, false, {});
    case 5:
      return CurrentText(variant, C(L"I1="), U(L"А"), v.I1, v.Ibn, asIn, true, {{L"I0", v.I0}});
    case 6:
      return CurrentText(variant, C(L"I1r="), U(L"А"), v.I1r, v.Ibn, asIn, false, {{L"I0", v.I0}, {L"I1", v.I1}});
    case 7:
      return ValueText(C(L"T1="), v.T1f, 2, U(L"c"));
    case 8:
      return CurrentText(variant, C(L"Isd="), U(L"А"), v.I2, v.Ibn, asIn, false,
                         {{L"I0", v.I0}, {L"I1", v.I1}, {L"I1r", v.I1r}});
    case 9:
      return ValueText(C(L"T2="), v.T2fOff, 2, U(L"c"));
    case 10:
      return CurrentText(variant, C(L"Ii="), U(L"А"), v.I3, v.Ibn, asIn, false,
                         {{L"I0", v.I0}, {L"I1", v.I1}, {L"I1r", v.I1r}, {L"I2", v.I2}});
    case 11:
      return ValueText(C(L"Iд="), IsUnset(v.IDn) ? v.IDn : v.IDn * 1000.0, 0, U(L"mА"));
    default:
      return CString();
  }
}

void MakeCommutPropTexts(const CCommutDopMarkingData& marking, const CommutLabelValues& values, CString texts[12]) {
  int ratedVariant = marking.CommutMarking[3][CCommutDopMarkingData::kCode];
  bool caption = false, unit = false;
  SplitShowCode(ratedVariant, caption, unit);
  for (int slot = 0; slot < CCommutDopMarkingData::kCount; ++slot)
    texts[slot] = MakeCommutPropText(slot, marking.CommutMarking[slot][CCommutDopMarkingData::kCode], ratedVariant,
                                     values);
}
