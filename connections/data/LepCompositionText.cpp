#include "connections/data/LepCompositionText.h"

#include <iterator>

#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "scheme/SchemeNavigation.h"
#include "shell/NumberTexts.h"

namespace {

CString SectionText(double section) { return IsUnset(section) ? CString(L"??") : FormatDouble(section, 2); }

// The text of its parts one after another: texts as they are, whole numbers as "%d" writes them.
class CComposed {
 public:
  CComposed& operator<<(const wchar_t* text) {
    m_text += text;
    return *this;
  }
  CComposed& operator<<(const CString& text) {
    m_text += text;
    return *this;
  }
  CComposed& operator<<(int n) {
    m_text += FormatInt(n);
    return *this;
  }
  const CString& Text() const { return m_text; }

 private:
  CString m_text;
};

// "+coresxsection" of a further conductor group, or nothing without cores.
CString GroupText(int cores, double section) {
  CComposed text;
  if (cores > 0) text << L"+" << cores << L"x" << SectionText(section);
  return text.Text();
}

}  // namespace

CString FormatLepComposition(int kind, const CString& type, double section1, double section2, double section3,
                             int poles, int parallel, int cores1, int cores2, int cores3) {
  const CString s1 = SectionText(section1), p2 = GroupText(cores2, section2), p3 = GroupText(cores3, section3);
  const wchar_t* t = type.GetString();
  const int n = parallel, p = poles;
  CComposed text;
  if (kind == 2) return (text << t << L" " << cores1 / 2 << L"x2x" << s1).Text();
  if (kind != 0 && kind != 1) return text.Text();
  if (cores1 != 1) {
    if (n < 2)
      text << t << L" " << cores1 << L"x" << s1 << p2 << p3;
    else if (kind == 0)
      text << n << L"x(" << t << L" " << cores1 << L"x" << s1 << p2 << p3 << L")";
    else
      text << t << L" " << n << L"x(" << cores1 << L"x" << s1 << p2 << p3 << L")";
    return text.Text();
  }
  if (p >= 2 && n >= 2) {
    if (kind == 0)
      text << n << L"x(" << t << L" " << p << L"x(1x" << s1 << L"))";
    else
      text << t << L" " << n << L"x(" << p << L"x(1x" << s1 << L"))";
  } else if (p == 1 && n >= 2) {
    if (kind == 0)
      text << n << L"x(" << t << L" 1x" << s1 << L")";
    else
      text << t << L" " << n << L"x(1x" << s1 << L")";
  } else if (p >= 2 && n == 1) {
    text << t << L" " << p << L"x(1x" << s1 << L")";
  } else if ((p == 1 && n == 1) || p == 0) {
    text << t << L" 1x" << s1;
  }
  return text.Text();
}

void GetLepCompositionText(const ads_name lep, bool withType, CString& text) {
  CElemRecordSet recs(IdFromEName(lep));
  GetLepCompositionText(recs, lep, withType, text);
}

void GetLepCompositionText(CElemRecordSet& recs, const ads_name /*lep: the poles are read from recs*/, bool withType,
                           CString& text) {
  int kind = 0, parallel = 0, cores[3] = {0, 0, 0};
  double sections[3] = {0.0, 0.0, 0.0};
  CString type;
  recs.GetInt(L"KVE_DRAW", 69, kind);
  // The parallel count, then each group's section and cores, in one walk of the record.
  const CElemRecordSet::Ask construction[] = {{66, &parallel},  {55, &sections[0]}, {67, &cores[0]}, {56, &sections[1]},
                                              {68, &cores[1]}, {57, &sections[2]}, {69, &cores[2]}};
  recs.GetValues(L"KVE_CONSTRUCTION", construction, std::size(construction));
  if (withType) recs.GetString(L"KVE_WHAT", 302, type);
  text = FormatLepComposition(kind, type, sections[0], sections[1], sections[2], GetPolusCount(recs.Dict()), parallel,
                              cores[0], cores[1], cores[2]);
}
