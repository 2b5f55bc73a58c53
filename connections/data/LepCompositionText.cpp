/*
 * Turns the numbers stored for a connection into its designation and remembers the texts already
 * made. ReadComposition gathers the values from the records, and FormatComposition passes them to
 * FormatLepComposition, which alone decides the notation. CLepCompositionTexts takes the same path
 * but first looks the values up among earlier ones, so it saves the formatting and not the
 * reading. The type is held as a pointer or view into the record until a new entry needs its own
 * copy, so the record set has to stay open meanwhile.
 */
#include "connections/data/LepCompositionText.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>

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
  // There is no overload for double: a section given directly would convert to int, 2.5 becoming
  // 2, so sections go through SectionText first.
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
  // One core of 1.5 gives "+1x1.5"; zero cores give an empty text, which callers can append
  // without a check.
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
  // Cores are counted in pairs: 8 cores of 0.5 give "4x2x0.5". Poles, parallel count and further
  // groups do not enter.
  if (kind == 2) return (text << t << L" " << cores1 / 2 << L"x2x" << s1).Text();
  if (kind != 0 && kind != 1) return text.Text();
  // With several cores in one cable the poles play no part. Two cables of 4 cores of 240 give
  // "2x(T 4x240)" in kind 0 and "T 2x(4x240)" in kind 1, T being the type.
  if (cores1 != 1) {
    if (n < 2)
      text << t << L" " << cores1 << L"x" << s1 << p2 << p3;
    else if (kind == 0)
      text << n << L"x(" << t << L" " << cores1 << L"x" << s1 << p2 << p3 << L")";
    else
      text << t << L" " << n << L"x(" << cores1 << L"x" << s1 << p2 << p3 << L")";
    return text.Text();
  }
  // Single cores: the poles tell how many wires lie side by side, and the further groups are not
  // written. With p 4 and n 2, kind 0 gives "2x(T 4x(1x240))" and kind 1 gives "T 2x(4x(1x240))".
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
    // No poles is accepted with any parallel count, so p 0 and n 3 still give "T 1x240", without
    // the 3.
    text << t << L" 1x" << s1;
  }
  return text.Text();
}

void GetLepCompositionText(const ads_name lep, bool withType, CString& text) {
  CElemRecordSet recs(IdFromEName(lep));
  GetLepCompositionText(recs, lep, withType, text);
}

namespace {

// What a designation is made of: the notation, the parallel count, each group's section and cores, the poles
// and the type (empty without it).
struct CompositionValues {
  int kind = 0, parallel = 0, poles = 0, cores[3] = {0, 0, 0};
  double sections[3] = {0.0, 0.0, 0.0};
  // Not owned: it points at text kept by the record set.
  const wchar_t* type = L"";
};

CompositionValues ReadComposition(CElemRecordSet& recs, bool withType) {
  CompositionValues v;
  // Code 69 means the notation in this record, but the third group's cores in KVE_CONSTRUCTION
  // below.
  recs.GetInt(L"KVE_DRAW", 69, v.kind);
  // The parallel count, then each group's section and cores, in one walk of the record.
  const CElemRecordSet::Ask construction[] = {{66, &v.parallel},   {55, &v.sections[0]}, {67, &v.cores[0]},
                                              {56, &v.sections[1]}, {68, &v.cores[1]},    {57, &v.sections[2]},
                                              {69, &v.cores[2]}};
  recs.GetValues(L"KVE_CONSTRUCTION", construction, std::size(construction));
  if (withType) recs.GetText(L"KVE_WHAT", 302, v.type);
  v.poles = GetPolusCount(recs.Dict());
  return v;
}

CString FormatComposition(const CompositionValues& v) {
  return FormatLepComposition(v.kind, CString(v.type), v.sections[0], v.sections[1], v.sections[2], v.poles,
                              v.parallel, v.cores[0], v.cores[1], v.cores[2]);
}

// The numbers of a composition as a key, the sections by their bits: equal keys give equal texts.
struct CompositionNumbers {
  int ints[6];
  // Compared as bits, a NaN equals itself and would not add a new entry at each look-up; 0.0 and
  // -0.0 merely become two keys.
  std::uint64_t bits[3];

  explicit CompositionNumbers(const CompositionValues& v)
      : ints{v.kind, v.parallel, v.poles, v.cores[0], v.cores[1], v.cores[2]},
        bits{std::bit_cast<std::uint64_t>(v.sections[0]), std::bit_cast<std::uint64_t>(v.sections[1]),
             std::bit_cast<std::uint64_t>(v.sections[2])} {}
  bool operator==(const CompositionNumbers&) const = default;
};

}  // namespace

void GetLepCompositionText(CElemRecordSet& recs, const ads_name /*lep: the poles are read from recs*/, bool withType,
                           CString& text) {
  text = FormatComposition(ReadComposition(recs, withType));
}

struct CLepCompositionTexts::Impl {
  struct Key {
    CompositionNumbers numbers;
    std::wstring type;
    bool operator==(const Key&) const = default;
  };
  // The same key with the type where the record keeps it, for a look-up that copies nothing.
  struct Probe {
    // A reference and a view, so a probe may live no longer than the numbers and type it was made
    // from.
    const CompositionNumbers& numbers;
    std::wstring_view type;
  };
  struct Hash {
    using is_transparent = void;
    // Key and Probe must both hash through here, or a probe would search the wrong bucket.
    // Multiplying after each step makes the order count, so cores 3, 4 and 4, 3 hash differently.
    std::size_t operator()(const CompositionNumbers& n, std::wstring_view type) const {
      std::uint64_t h = std::hash<std::wstring_view>()(type);
      for (int i : n.ints) h = (h ^ static_cast<std::uint32_t>(i)) * 0x9E3779B97F4A7C15ull;
      for (std::uint64_t b : n.bits) h = (h ^ b) * 0x9E3779B97F4A7C15ull;
      // Multiplication carries differences only upwards; the shift brings the high bits back down,
      // where a bucket choice may look.
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
    std::size_t operator()(const Key& k) const { return (*this)(k.numbers, k.type); }
    std::size_t operator()(const Probe& p) const { return (*this)(p.numbers, p.type); }
  };
  struct Equal {
    using is_transparent = void;
    static bool Same(const CompositionNumbers& n, std::wstring_view t, const Key& k) {
      return n == k.numbers && t == k.type;
    }
    bool operator()(const Key& a, const Key& b) const { return a == b; }
    bool operator()(const Probe& p, const Key& k) const { return Same(p.numbers, p.type, k); }
    bool operator()(const Key& k, const Probe& p) const { return Same(p.numbers, p.type, k); }
  };
  // Entries of an unordered_map keep their address when it grows, and none is erased here, so both
  // last and the references given out stay valid. The look-up by Probe needs is_transparent in
  // Hash and Equal alike.
  std::unordered_map<Key, CString, Hash, Equal> made;
  // The entry found last: a run of connections alike finds it without the look-up.
  const std::pair<const Key, CString>* last = nullptr;
};

CLepCompositionTexts::CLepCompositionTexts() : m_impl(std::make_unique<Impl>()) {}

// Defined here because unique_ptr can destroy Impl only where that type is complete.
CLepCompositionTexts::~CLepCompositionTexts() = default;

const CString& CLepCompositionTexts::Text(CElemRecordSet& recs, bool withType) {
  const CompositionValues v = ReadComposition(recs, withType);
  const CompositionNumbers numbers(v);
  const std::wstring_view type(v.type);
  Impl& m = *m_impl;
  if (m.last && Impl::Equal::Same(numbers, type, m.last->first)) return m.last->second;
  auto at = m.made.find(Impl::Probe{numbers, type});
  // Only a miss copies the type and formats the text.
  if (at == m.made.end()) at = m.made.emplace(Impl::Key{numbers, std::wstring(type)}, FormatComposition(v)).first;
  m.last = &*at;
  return at->second;
}
