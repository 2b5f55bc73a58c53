#include "connections/data/LepCompositionText.h"

#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "scheme/SchemeNavigation.h"
#include "shell/NumberTexts.h"

namespace {

CString SectionText(double section) { return IsUnset(section) ? CString(L"??") : FormatDouble(section, 2); }

// "+coresxsection" of a further conductor group, or nothing without cores.
CString GroupText(int cores, double section) {
  CString text;
  if (cores > 0) text.Format(L"+%dx%s", cores, SectionText(section).GetString());
  return text;
}

}  // namespace

CString FormatLepComposition(int kind, const CString& type, double section1, double section2, double section3,
                             int poles, int parallel, int cores1, int cores2, int cores3) {
  const CString s1 = SectionText(section1), p2 = GroupText(cores2, section2), p3 = GroupText(cores3, section3);
  const wchar_t* t = type.GetString();
  const int n = parallel, p = poles;
  CString text;
  if (kind == 2) {
    text.Format(L"%s %dx2x%s", t, cores1 / 2, s1.GetString());
    return text;
  }
  if (kind != 0 && kind != 1) return text;
  if (cores1 != 1) {
    if (n < 2)
      text.Format(L"%s %dx%s%s%s", t, cores1, s1.GetString(), p2.GetString(), p3.GetString());
    else if (kind == 0)
      text.Format(L"%dx(%s %dx%s%s%s)", n, t, cores1, s1.GetString(), p2.GetString(), p3.GetString());
    else
      text.Format(L"%s %dx(%dx%s%s%s)", t, n, cores1, s1.GetString(), p2.GetString(), p3.GetString());
    return text;
  }
  if (p >= 2 && n >= 2) {
    if (kind == 0)
      text.Format(L"%dx(%s %dx(1x%s))", n, t, p, s1.GetString());
    else
      text.Format(L"%s %dx(%dx(1x%s))", t, n, p, s1.GetString());
  } else if (p == 1 && n >= 2) {
    if (kind == 0)
      text.Format(L"%dx(%s 1x%s)", n, t, s1.GetString());
    else
      text.Format(L"%s %dx(1x%s)", t, n, s1.GetString());
  } else if (p >= 2 && n == 1) {
    text.Format(L"%s %dx(1x%s)", t, p, s1.GetString());
  } else if ((p == 1 && n == 1) || p == 0) {
    text.Format(L"%s 1x%s", t, s1.GetString());
  }
  return text;
}

void GetLepCompositionText(const ads_name lep, bool withType, CString& text) {
  int kind = 0, parallel = 0, cores[3] = {0, 0, 0};
  double sections[3] = {0.0, 0.0, 0.0};
  CString type;
  GetElemInt(lep, L"KVE_DRAW", 69, kind);
  GetElemInt(lep, L"KVE_CONSTRUCTION", 66, parallel);
  if (withType) GetElemString(lep, L"KVE_WHAT", 302, type);
  for (int i = 0; i < 3; ++i) {
    GetElemReal(lep, L"KVE_CONSTRUCTION", 55 + i, sections[i]);
    GetElemInt(lep, L"KVE_CONSTRUCTION", 67 + i, cores[i]);
  }
  text = FormatLepComposition(kind, type, sections[0], sections[1], sections[2], GetPolusCount(lep), parallel,
                              cores[0], cores[1], cores[2]);
}
