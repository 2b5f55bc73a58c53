#include "elements/commut/SettingTexts.h"

#include <cmath>

#include "catalogue/ElemSet.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/TextSplitting.h"
#include "drawingdata/UnsetValue.h"
#include "platform/win/Crt.h"

namespace {

// Only ASCII digits and points: their decimal reading; anything else unset.
double PlainNumber(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if ((c < L'0' || c > L'9') && c != L'.') return kCatalogUnset;
  }
  return _wtof(text.GetString());
}

// The leading number of a field (0 when it has none); fields are read whole, whatever their length.
double FieldNumber(const CString& field) { return _wtof(field.GetString()); }

// Splits "low-high:value" after its key: the field ends at the next separator; a missing separator
// leaves the following fields empty.
struct Range {
  double low = 0.0, high = 0.0, value = 0.0;
};

Range ReadRange(const CString& rest) {
  Range range;
  const int dash = rest.Find(L'-');
  if (dash < 0) {
    range.low = FieldNumber(rest);
    return range;
  }
  range.low = FieldNumber(rest.Left(dash));
  const CString afterDash = rest.Mid(dash + 1);
  const int colon = afterDash.Find(L':');
  if (colon < 0) {
    range.high = FieldNumber(afterDash);
    return range;
  }
  range.high = FieldNumber(afterDash.Left(colon));
  range.value = FieldNumber(afterDash.Mid(colon + 1));
  return range;
}

bool Contains(const Range& range, double value) { return range.low < value && value <= range.high; }

// The first part (of those that fit) whose range holds the voltage; parts are cut at separator.
template <class Take>
double FirstInRange(const CString& text, wchar_t separator, double dUnom, Take take) {
  resbuf* parts = SplitString(text, separator);
  double result = kCatalogUnset;
  for (resbuf* rb = parts; rb; rb = rb->rbnext) {
    CString rest;
    if (!take(CString(rb->resval.rstring), rest)) continue;
    const Range range = ReadRange(rest);
    if (Contains(range, dUnom)) {
      result = range.value;
      break;
    }
  }
  FreeRb(parts);
  return result;
}

}  // namespace

bool HasAmpereLetter(const CString& strText, int iStart) {
  for (int i = iStart; i < strText.GetLength(); ++i) {
    const wchar_t c = strText[i];
    if (c == L'A' || c == L'a' || c == L'А' || c == L'а') return true;
  }
  return false;
}

double ParseSettingValue(CString strCategory, double dUnom, CString strText) {
  if (strText.Find(L'U') < 0) return PlainNumber(strText);
  return FirstInRange(strText, L'/', dUnom, [&](const CString& piece, CString& rest) {
    const int u = piece.Find(L'U');
    const CString category = u < 0 ? piece : piece.Left(u);
    if (category.Find(strCategory.GetString()) < 0) return false;
    rest = u < 0 ? CString() : piece.Mid(u + 1);
    return true;
  });
}

double ParseSettingValueByPolus(int nSeriesPolusCount, CString strText) {
  if (strText.Find(L'/') < 0) return PlainNumber(strText);
  CString key;
  key.Format(L"%dp", nSeriesPolusCount);
  const int at = strText.Find(key.GetString());
  if (at < 0) return kCatalogUnset;
  // A key with no ":" after it is outside the format: unset.
  const int colon = strText.Find(L':', at + key.GetLength());
  if (colon < 0) return kCatalogUnset;
  CString value = strText.Mid(colon + 1);
  const int slash = value.Find(L'/');
  if (slash >= 0) value = value.Left(slash);
  return FieldNumber(value);
}

double ParseSettingValueByUnom(double dUnom, CString strText) {
  if (strText.IsEmpty()) return kCatalogUnset;
  if (strText.Find(L'U') < 0) return PlainNumber(strText);
  return FirstInRange(strText, L',', dUnom, [](const CString& part, CString& rest) {
    if (part.Find(L'U') < 0) return false;
    rest = part.Mid(1);
    return true;
  });
}

double ParseSettingValueByKey(CString strKey, double dUnom, CString strText) {
  if (strText.IsEmpty()) return kCatalogUnset;
  if (strText.Find(L'U') < 0) return PlainNumber(strText);
  return FirstInRange(strText, L',', dUnom, [&](const CString& part, CString& rest) {
    if (strKey.IsEmpty() || part.Find(strKey.GetString()) < 0) return false;
    rest = part.Mid(strKey.GetLength());
    return true;
  });
}

double ReadToleranceText(const CString& strText, bool bNull) {
  if (bNull) return kCatalogUnset;
  const double value = _wtof(strText.GetString());
  for (int i = 0; i < strText.GetLength(); ++i) {
    const wchar_t c = strText[i];
    if (c == L'C' || c == L'c' || c == L'С' || c == L'с') return value + 100.0;
  }
  return value;
}

double SettingBase(const CommutBaseCurrents& bases, const CString& strFrom) {
  if (strFrom == L"I0") return bases.I0;
  if (strFrom == L"I1") return bases.I1;
  if (strFrom == L"I1r") return bases.I1r;
  if (strFrom == L"I2") return bases.I2;
  if (strFrom == L"I3") return bases.I3;
  if (HasAmpereLetter(strFrom)) return _wtof(strFrom.GetString());
  return bases.Ibn;
}

void FillSettingArray(const CommutBaseCurrents& bases, const CString& strList, const CString& strFrom,
                      CArray<double, double>& values) {
  const double factor = HasAmpereLetter(strList) ? 1.0 : SettingBase(bases, strFrom);
  // An unset base would give multiples of the unset marker as currents.
  if (IsUnset(factor)) {
    values.RemoveAll();
    values.Add(kCatalogUnset);
    return;
  }
  CElemSet::ParseDoubleList(strList, factor, 0.01, values, L',');
}

double CatalogCurrentTolerance(double dPercent) {
  return IsUnset(dPercent) ? dPercent : std::fabs(dPercent) / 100.0;
}

double CatalogCapacityKA(double dAmperes) { return IsUnset(dAmperes) ? dAmperes : dAmperes / 1000.0; }
