// The text of a connection's cores, stored or rebuilt from their counts and sections.
#include "connections/data/LepConstructionText.h"

#include <algorithm>

#include "catalogue/ElemSet.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "shell/NumberTexts.h"

namespace {

// Writes a connection's construction from its records, joined with that of a separate conductor
// where one is linked. The core text, stored or rebuilt, is wrapped according to the parallel
// count n, the poles and the linked conductor's own count m. The single flag chooses between two
// sets of formats, and only the single-core set uses the poles.
constexpr const wchar_t* kWhat = L"KVE_WHAT";
constexpr const wchar_t* kConstruction = L"KVE_CONSTRUCTION";
constexpr const wchar_t* kCondition = L"KVE_CONDITION";

}  // namespace

// withSeries has effect only together with rebuild; a stored core text is used as it stands.
void GetLepConstructionText(CString& text, const ads_name lep, bool, bool withSeries, bool rebuild) {
  CString core, series;
  GetElemString(lep, kWhat, 303, core);
  GetElemString(lep, kWhat, 302, series);
  if (rebuild) {
    double q[3] = {kCatalogUnset, kCatalogUnset, kCatalogUnset};
    int count[3] = {0, 0, 0};
    // Group i pairs section code 55 + i with core code 67 + i.
    for (int i = 0; i < 3; ++i) {
      GetElemReal(lep, kConstruction, 55 + i, q[i]);
      GetElemInt(lep, kConstruction, 67 + i, count[i]);
    }
    auto section = [](double v) { return IsUnset(v) ? CString(L"??") : FormatDouble(v, 2); };
    CString add[2];
    for (int i = 1; i < 3; ++i)
      if (count[i] > 0) add[i - 1].Format(L"+%dx%s", count[i], section(q[i]).GetString());
    // The first group is written even with no cores, the others only above zero: counts 3, 1, 0
    // with 2.5 and 1.5 give 3 of 2.5 plus 1 of 1.5.
    core.Format(L"%dх%s%s%s", count[0], section(q[0]).GetString(), add[0].GetString(), add[1].GetString());
    // Formatting from a copy, as Format would otherwise overwrite the buffer it is reading.
    if (withSeries) core.Format(L"%s %s", series.GetString(), CString(core).GetString());
  }
  int n = 1, single = 0;
  GetElemInt(lep, kConstruction, 66, n);
  GetElemInt(lep, kConstruction, 60, single);
  int poles = 0;
  for (int letter : {kPolusA, kPolusB, kPolusC, kPolusP, kPolusN, kPolusG}) {
    CString name;
    poles += IsPolusRecExist(lep, wchar_t(letter), 0, 1, name);
  }
  CString sep;
  int m = 0, pePlacement = 0;
  ads_name pe = {0, 0};
  GetElemInt(lep, kCondition, 171, pePlacement);
  // Otherwise sep stays empty and m zero, which selects the formats without a second part.
  if (pePlacement == 40 && GetElemEName(lep, kCondition, 334, pe) && IsValidEName(pe)) {
    GetElemInt(pe, kConstruction, 66, m);
    GetElemString(pe, kWhat, 303, sep);
  }
  const wchar_t* c = core.GetString();
  const wchar_t* s = sep.GetString();
  // A combination no branch below covers, such as single cores with n 1 and m 0 beside a separate
  // conductor, leaves the text empty and not with its former contents.
  text.Empty();
  if (single < 1) {
    if (sep.IsEmpty()) {
      if (n < 2) text = core;
      else text.Format(L"%dх(%s)", n, c);
    } else if (n == m) {
      // Equal counts share one bracket: n and m 2 give "2х(c + s)", while n 2 and m 1 give "2хc +
      // 1хs".
      text.Format(L"%dх(%s + %s)", n, c, s);
    } else {
      text.Format(L"%dх%s + %dх%s", n, c, m, s);
    }
    return;
  }
  if (sep.IsEmpty()) {
    // Three poles give "3х(c)", and with two parallel cables "2х(3х(c))".
    if (n < 2) text.Format(L"%dх(%s)", poles, c);
    else text.Format(L"%dх(%dх(%s))", n, poles, c);
  } else if (n == m && n < 2) {
    text.Format(L"%dх(%s) + %s", poles, c, s);
  } else if (n == m) {
    text.Format(L"%dх(%dх(%s) + %s)", n, poles, c, s);
  } else if (n >= 2 && m >= 2) {
    text.Format(L"%dх(%dх%s) + %dх%s", n, poles, c, m, s);
  } else if (n >= 2 && m == 1) {
    text.Format(L"%dх(%dх%s) + %s", n, poles, c, s);
  } else if (n == 1 && m >= 2) {
    text.Format(L"%dх%s + %dх%s", poles, c, m, s);
  }
}
