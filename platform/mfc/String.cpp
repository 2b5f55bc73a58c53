#include "platform/mfc/String.h"
#include "platform/user/UserText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <locale.h>
#include <ostream>
#include <stdexcept>

namespace {

KvStringLoader g_stringLoader = nullptr;

constexpr wchar_t kReplacement = 0xFFFD;

std::wstring_view ViewOf(const wchar_t* psz) { return psz ? std::wstring_view(psz) : std::wstring_view(); }

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int Clamp(long long v, int lo, int hi) { return static_cast<int>(std::clamp<long long>(v, lo, hi)); }

// ---- Locale ---------------------------------------------------------------

// Numbers are always printed the "C" way (decimal point '.'), whatever
// locale the process has set.
class CNumericLocale {
 public:
  CNumericLocale() : m_previous(CLocale() ? uselocale(CLocale()) : static_cast<locale_t>(nullptr)) {}
  ~CNumericLocale() {
    if (m_previous) uselocale(m_previous);
  }
  CNumericLocale(const CNumericLocale&) = delete;
  CNumericLocale& operator=(const CNumericLocale&) = delete;

 private:
  static locale_t CLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
  }
  locale_t m_previous;
};

// Primary collation weight: case folded, Ё right after Е.
long long CollationWeight(wchar_t ch) {
  const wchar_t lower = KvToLower(ch);
  if (lower == 0x451) return 0x435LL * 2 + 1;
  return static_cast<long long>(lower) * 2;
}

int CollatePrimary(std::wstring_view a, std::wstring_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const long long wa = CollationWeight(a[i]);
    const long long wb = CollationWeight(b[i]);
    if (wa != wb) return wa < wb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// ---- Format ---------------------------------------------------------------

enum class Length { None, Char, Short, Long, LongLong, LongDouble, Size, IntMax, PtrDiff, Ptr, Int32, Wide };

Length ParseLength(const wchar_t*& p) {
  // Most directives have no length: they are told by their first character.
  if (!*p || !std::wcschr(L"hlqLIzjtw", *p)) return Length::None;
  auto take = [&p](const wchar_t* s) {
    const std::size_t n = std::wcslen(s);
    if (std::wcsncmp(p, s, n) != 0) return false;
    p += n;
    return true;
  };
  if (take(L"hh")) return Length::Char;
  if (take(L"h")) return Length::Short;
  if (take(L"ll") || take(L"I64") || take(L"q")) return Length::LongLong;
  if (take(L"l")) return Length::Long;
  if (take(L"L")) return Length::LongDouble;
  if (take(L"I32")) return Length::Int32;
  if (take(L"I")) return Length::Ptr;
  if (take(L"z")) return Length::Size;
  if (take(L"j")) return Length::IntMax;
  if (take(L"t")) return Length::PtrDiff;
  if (take(L"w")) return Length::Wide;
  return Length::None;
}

int ParseNumber(const wchar_t*& p) {
  long long v = 0;
  while (*p >= L'0' && *p <= L'9') {
    v = std::min<long long>(v * 10 + (*p - L'0'), INT_MAX);
    ++p;
  }
  return static_cast<int>(v);
}

struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  Length length = Length::None;
  bool leftAlign() const { return flags.find('-') != std::string::npos; }
};

// The common plain directives, "%d" and "%.3f" with no flags or width, printed
// without the C library: the same digits, correctly rounded (halves to even)
// as printf rounds them. False for any other directive, or a value that is no
// finite number.
template <typename T>
bool AppendPlainNumber(std::wstring& out, const Spec& spec, const char* lengthAndConversion, T value) {
  if (!spec.flags.empty() || spec.width >= 0) return false;
  char digits[64];
  std::to_chars_result r{};
  const std::string_view conversion(lengthAndConversion);
  if constexpr (std::is_same_v<T, long long>) {
    if (conversion != "lld" && conversion != "lli") return false;
    if (spec.precision >= 0) return false;
    r = std::to_chars(digits, digits + sizeof digits, value);
  } else if constexpr (std::is_same_v<T, double>) {
    const int precision = spec.precision < 0 ? 6 : spec.precision;
    if ((conversion != "f" && conversion != "F") || !std::isfinite(value) || precision > 17 || std::fabs(value) >= 1e20)
      return false;
    r = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
  } else {
    return false;
  }
  if (r.ec != std::errc()) return false;
  out.append(digits, r.ptr);
  return true;
}

// Prints one number through the C library with the directive rebuilt in
// narrow form ("%-08.3" + lengthAndConversion).
template <typename T>
void AppendNumber(std::wstring& out, const Spec& spec, const char* lengthAndConversion, T value) {
  if (AppendPlainNumber(out, spec, lengthAndConversion, value)) return;
  std::string directive = "%" + spec.flags;
  if (spec.width >= 0) directive += std::to_string(spec.width);
  if (spec.precision >= 0) {
    directive += '.';
    directive += std::to_string(spec.precision);
  }
  directive += lengthAndConversion;
  const CNumericLocale cLocale;
  char small[64];
  const int n = std::snprintf(small, sizeof small, directive.c_str(), value);
  if (n < 0) return;
  if (static_cast<std::size_t>(n) < sizeof small) {
    out += KvWideFromUtf8(std::string_view(small, static_cast<std::size_t>(n)));
    return;
  }
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), directive.c_str(), value);
  big.resize(static_cast<std::size_t>(n));
  out += KvWideFromUtf8(big);
}

void AppendPadded(std::wstring& out, const Spec& spec, std::wstring_view text) {
  if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision))
    text = text.substr(0, static_cast<std::size_t>(spec.precision));
  const std::size_t pad =
      spec.width > 0 && static_cast<std::size_t>(spec.width) > text.size() ? spec.width - text.size() : 0;
  if (!spec.leftAlign()) out.append(pad, L' ');
  out += text;
  if (spec.leftAlign()) out.append(pad, L' ');
}

void AppendSigned(std::wstring& out, const Spec& spec, wchar_t conv, va_list& ap) {
  long long v = 0;
  switch (spec.length) {
    case Length::Char: v = static_cast<signed char>(va_arg(ap, int)); break;
    case Length::Short: v = static_cast<short>(va_arg(ap, int)); break;
    case Length::Long: v = va_arg(ap, long); break;
    case Length::LongLong: v = va_arg(ap, long long); break;
    case Length::Size:
    case Length::PtrDiff:
    case Length::Ptr: v = va_arg(ap, std::ptrdiff_t); break;
    case Length::IntMax: v = va_arg(ap, intmax_t); break;
    default: v = va_arg(ap, int); break;
  }
  const char conversion[] = {'l', 'l', static_cast<char>(conv), '\0'};
  AppendNumber(out, spec, conversion, v);
}

void AppendUnsigned(std::wstring& out, const Spec& spec, wchar_t conv, va_list& ap) {
  unsigned long long v = 0;
  switch (spec.length) {
    case Length::Char: v = static_cast<unsigned char>(va_arg(ap, unsigned)); break;
    case Length::Short: v = static_cast<unsigned short>(va_arg(ap, unsigned)); break;
    case Length::Long: v = va_arg(ap, unsigned long); break;
    case Length::LongLong: v = va_arg(ap, unsigned long long); break;
    case Length::Size:
    case Length::PtrDiff:
    case Length::Ptr: v = va_arg(ap, std::size_t); break;
    case Length::IntMax: v = va_arg(ap, uintmax_t); break;
    default: v = va_arg(ap, unsigned); break;
  }
  const char conversion[] = {'l', 'l', static_cast<char>(conv), '\0'};
  AppendNumber(out, spec, conversion, v);
}

void AppendFloat(std::wstring& out, const Spec& spec, wchar_t conv, va_list& ap) {
  if (spec.length == Length::LongDouble) {
    const char conversion[] = {'L', static_cast<char>(conv), '\0'};
    AppendNumber(out, spec, conversion, va_arg(ap, long double));
    return;
  }
  const char conversion[] = {static_cast<char>(conv), '\0'};
  AppendNumber(out, spec, conversion, va_arg(ap, double));
}

// In a wide build %s/%c are wide and %S/%C narrow; h forces narrow, l/w wide.
bool IsNarrowText(const Spec& spec, wchar_t conv) {
  if (spec.length == Length::Short) return true;
  if (spec.length == Length::Long || spec.length == Length::Wide) return false;
  return conv == L'S' || conv == L'C';
}

void AppendText(std::wstring& out, const Spec& spec, wchar_t conv, va_list& ap) {
  if (conv == L'c' || conv == L'C') {
    const int ch = va_arg(ap, int);
    wchar_t wide = static_cast<wchar_t>(ch);
    if (IsNarrowText(spec, conv)) {
      const char narrow = static_cast<char>(ch);
      const std::wstring decoded = KvWideFromUtf8(std::string_view(&narrow, 1));
      wide = decoded.empty() ? kReplacement : decoded[0];
    }
    Spec noPrecision = spec;
    noPrecision.precision = -1;
    AppendPadded(out, noPrecision, std::wstring_view(&wide, 1));
    return;
  }
  if (IsNarrowText(spec, conv)) {
    const char* s = va_arg(ap, const char*);
    AppendPadded(out, spec, s ? KvWideFromUtf8(s) : std::wstring(L"(null)"));
    return;
  }
  const wchar_t* s = va_arg(ap, const wchar_t*);
  AppendPadded(out, spec, s ? std::wstring_view(s) : std::wstring_view(L"(null)"));
}

void FormatInto(std::wstring& out, const wchar_t* format, va_list& ap) {
  if (!format) return;
  const wchar_t* p = format;
  while (*p) {
    if (*p != L'%') {
      out.push_back(*p++);
      continue;
    }
    const wchar_t* directive = p++;
    if (*p == L'%') {
      out.push_back(L'%');
      ++p;
      continue;
    }
    Spec spec;
    while (*p && std::wcschr(L"-+ 0#", *p)) spec.flags.push_back(static_cast<char>(*p++));
    if (*p == L'*') {
      ++p;
      spec.width = va_arg(ap, int);
      if (spec.width < 0) {
        spec.flags.push_back('-');
        spec.width = spec.width == INT_MIN ? INT_MAX : -spec.width;
      }
    } else if (*p >= L'0' && *p <= L'9') {
      spec.width = ParseNumber(p);
    }
    if (*p == L'.') {
      ++p;
      if (*p == L'*') {
        ++p;
        spec.precision = std::max(va_arg(ap, int), -1);
      } else {
        spec.precision = ParseNumber(p);
      }
    }
    spec.length = ParseLength(p);
    const wchar_t conv = *p;
    if (!conv) {
      out.append(directive, p);
      break;
    }
    ++p;
    switch (conv) {
      case L'd':
      case L'i': AppendSigned(out, spec, conv, ap); break;
      case L'u':
      case L'o':
      case L'x':
      case L'X': AppendUnsigned(out, spec, conv, ap); break;
      case L'f':
      case L'F':
      case L'e':
      case L'E':
      case L'g':
      case L'G':
      case L'a':
      case L'A': AppendFloat(out, spec, conv, ap); break;
      case L'c':
      case L'C':
      case L's':
      case L'S': AppendText(out, spec, conv, ap); break;
      case L'p': AppendNumber(out, spec, "p", va_arg(ap, void*)); break;
      case L'n': (void)va_arg(ap, void*); break;
      default: out.append(directive, p); break;
    }
  }
}

}  // namespace

// ---- Free functions ---------------------------------------------------------

void KvSetStringLoader(KvStringLoader loader) { g_stringLoader = loader; }

wchar_t KvToUpper(wchar_t ch) noexcept { return UserUpperChar(ch); }

wchar_t KvToLower(wchar_t ch) noexcept { return UserLowerChar(ch); }

std::ostream& operator<<(std::ostream& os, const CString& s) { return os << KvToUtf8(s); }

bool KvIsSpace(wchar_t ch) noexcept {
  switch (ch) {
    case L' ': case L'\t': case L'\n': case L'\v': case L'\f': case L'\r':
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return ch >= 0x2000 && ch <= 0x200A;
  }
}

std::string KvToUtf8(std::wstring_view text) { return UserToUtf8(text); }

std::wstring KvWideFromUtf8(std::string_view utf8) { return UserFromUtf8(utf8); }

// ---- CString ----------------------------------------------------------------

CString::CString(const wchar_t* psz) : m_str(ViewOf(psz)) {}

CString::CString(const wchar_t* pch, int nLength) {
  if (pch && nLength > 0) m_str.assign(pch, static_cast<std::size_t>(nLength));
}

CString::CString(const char* pszUtf8) : m_str(pszUtf8 ? KvWideFromUtf8(pszUtf8) : std::wstring()) {}

CString::CString(const char* pchUtf8, int nLength) {
  if (pchUtf8 && nLength > 0) m_str = KvWideFromUtf8(std::string_view(pchUtf8, static_cast<std::size_t>(nLength)));
}

CString::CString(wchar_t ch, int nRepeat) : m_str(static_cast<std::size_t>(std::max(nRepeat, 0)), ch) {}

CString::CString(std::wstring_view sv) : m_str(sv) {}

CString& CString::operator=(const wchar_t* psz) {
  m_str.assign(ViewOf(psz));
  return *this;
}

CString& CString::operator=(const char* pszUtf8) {
  m_str = pszUtf8 ? KvWideFromUtf8(pszUtf8) : std::wstring();
  return *this;
}

CString& CString::operator=(wchar_t ch) {
  m_str.assign(1, ch);
  return *this;
}

CString& CString::operator+=(const wchar_t* psz) {
  m_str += ViewOf(psz);
  return *this;
}

CString& CString::operator+=(const char* pszUtf8) {
  if (pszUtf8) m_str += KvWideFromUtf8(pszUtf8);
  return *this;
}

wchar_t CString::GetAt(int iChar) const {
  if (iChar < 0 || iChar > GetLength()) throw std::out_of_range("CString::GetAt: index out of range");
  return m_str.c_str()[iChar];
}

void CString::SetAt(int iChar, wchar_t ch) {
  if (iChar < 0 || iChar >= GetLength()) throw std::out_of_range("CString::SetAt: index out of range");
  m_str[static_cast<std::size_t>(iChar)] = ch;
}

wchar_t* CString::GetBuffer() { return m_str.data(); }

wchar_t* CString::GetBuffer(int nMinBufferLength) {
  if (nMinBufferLength > GetLength()) m_str.resize(static_cast<std::size_t>(nMinBufferLength));
  return m_str.data();
}

wchar_t* CString::GetBufferSetLength(int nLength) {
  m_str.resize(static_cast<std::size_t>(std::max(nLength, 0)));
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  if (nNewLength < 0) {
    const std::size_t nul = m_str.find(L'\0');
    nNewLength = nul == std::wstring::npos ? GetLength() : static_cast<int>(nul);
  }
  m_str.resize(static_cast<std::size_t>(std::min(nNewLength, GetLength())));
}

void CString::Preallocate(int nLength) {
  if (nLength > 0) m_str.reserve(static_cast<std::size_t>(nLength));
}

void CString::FormatV(const wchar_t* pszFormat, va_list args) {
  std::wstring out;
  va_list ap;
  va_copy(ap, args);
  FormatInto(out, pszFormat, ap);
  va_end(ap);
  m_str = std::move(out);
}

void CString::AppendFormatV(const wchar_t* pszFormat, va_list args) {
  // Formatted apart first: an argument may point into this string.
  std::wstring out;
  va_list ap;
  va_copy(ap, args);
  FormatInto(out, pszFormat, ap);
  va_end(ap);
  m_str += out;
}

void CString::FormatC(const wchar_t* pszFormat, ...) {
  va_list ap;
  va_start(ap, pszFormat);
  FormatV(pszFormat, ap);
  va_end(ap);
}

void CString::AppendFormatC(const wchar_t* pszFormat, ...) {
  va_list ap;
  va_start(ap, pszFormat);
  AppendFormatV(pszFormat, ap);
  va_end(ap);
}

BOOL CString::LoadString(UINT nID) {
  CString text;
  if (!g_stringLoader || !g_stringLoader(nID, text)) return FALSE;
  *this = std::move(text);
  return TRUE;
}

int CString::Compare(const wchar_t* psz) const { return Sign(view().compare(ViewOf(psz))); }

int CString::CompareNoCase(const wchar_t* psz) const {
  const std::wstring_view other = ViewOf(psz);
  const std::size_t n = std::min(m_str.size(), other.size());
  for (std::size_t i = 0; i < n; ++i) {
    const wchar_t a = KvToLower(m_str[i]);
    const wchar_t b = KvToLower(other[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (m_str.size() == other.size()) return 0;
  return m_str.size() < other.size() ? -1 : 1;
}

int CString::Collate(const wchar_t* psz) const {
  if (const int primary = CollatePrimary(m_str, ViewOf(psz))) return primary;
  return Compare(psz);
}

int CString::CollateNoCase(const wchar_t* psz) const { return CollatePrimary(m_str, ViewOf(psz)); }

int CString::Find(wchar_t ch, int iStart) const {
  iStart = std::max(iStart, 0);
  if (iStart >= GetLength()) return -1;
  const std::size_t pos = m_str.find(ch, static_cast<std::size_t>(iStart));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const wchar_t* pszSub, int iStart) const {
  iStart = std::max(iStart, 0);
  if (!pszSub || iStart > GetLength()) return -1;
  const std::size_t pos = m_str.find(pszSub, static_cast<std::size_t>(iStart));
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const {
  const std::size_t pos = m_str.rfind(ch);
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const wchar_t* pszCharSet) const {
  const std::wstring_view set = ViewOf(pszCharSet);
  if (set.empty()) return -1;
  const std::size_t pos = view().find_first_of(set);
  return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

CString CString::Mid(int iFirst) const { return Mid(iFirst, GetLength()); }

CString CString::Mid(int iFirst, int nCount) const {
  const int length = GetLength();
  iFirst = Clamp(iFirst, 0, length);
  nCount = Clamp(nCount, 0, length - iFirst);
  return CString(view().substr(static_cast<std::size_t>(iFirst), static_cast<std::size_t>(nCount)));
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
  nCount = Clamp(nCount, 0, GetLength());
  return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(const wchar_t* pszCharSet) const {
  if (ViewOf(pszCharSet).empty()) return CString();
  const std::size_t n = view().find_first_not_of(ViewOf(pszCharSet));
  return Left(n == std::wstring::npos ? GetLength() : static_cast<int>(n));
}

CString CString::SpanExcluding(const wchar_t* pszCharSet) const {
  const std::size_t n = view().find_first_of(ViewOf(pszCharSet));
  return Left(n == std::wstring::npos ? GetLength() : static_cast<int>(n));
}

CString CString::Tokenize(const wchar_t* pszTokens, int& iStart) const {
  const int length = GetLength();
  if (iStart < 0 || iStart >= length) {
    iStart = -1;
    return CString();
  }
  const std::wstring_view tokens = ViewOf(pszTokens);
  if (tokens.empty()) {
    // No delimiters: the rest is one token, and the next call ends.
    CString rest = Mid(iStart);
    iStart = length + 1;
    return rest;
  }
  const std::size_t from = m_str.find_first_not_of(tokens, static_cast<std::size_t>(iStart));
  if (from == std::wstring::npos) {
    iStart = -1;
    return CString();
  }
  std::size_t until = m_str.find_first_of(tokens, from);
  if (until == std::wstring::npos) until = m_str.size();
  iStart = static_cast<int>(until) + 1;
  return CString(view().substr(from, until - from));
}

namespace {
template <typename Pred>
void TrimRightWhere(std::wstring& s, Pred in) {
  std::size_t end = s.size();
  while (end > 0 && in(s[end - 1])) --end;
  s.resize(end);
}
template <typename Pred>
void TrimLeftWhere(std::wstring& s, Pred in) {
  std::size_t begin = 0;
  while (begin < s.size() && in(s[begin])) ++begin;
  s.erase(0, begin);
}
auto InSet(const wchar_t* pszTargets) {
  return [set = ViewOf(pszTargets)](wchar_t c) { return set.find(c) != std::wstring_view::npos; };
}
auto IsChar(wchar_t target) {
  return [target](wchar_t c) { return c == target; };
}
auto IsSpace() {
  return [](wchar_t c) { return KvIsSpace(c); };
}
}  // namespace

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const wchar_t* pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }
CString& CString::TrimLeft() { TrimLeftWhere(m_str, IsSpace()); return *this; }
CString& CString::TrimLeft(wchar_t chTarget) { TrimLeftWhere(m_str, IsChar(chTarget)); return *this; }
CString& CString::TrimLeft(const wchar_t* pszTargets) { TrimLeftWhere(m_str, InSet(pszTargets)); return *this; }
CString& CString::TrimRight() { TrimRightWhere(m_str, IsSpace()); return *this; }
CString& CString::TrimRight(wchar_t chTarget) { TrimRightWhere(m_str, IsChar(chTarget)); return *this; }
CString& CString::TrimRight(const wchar_t* pszTargets) { TrimRightWhere(m_str, InSet(pszTargets)); return *this; }

int CString::Replace(wchar_t chOld, wchar_t chNew) {
  int count = 0;
  for (wchar_t& c : m_str) {
    if (c == chOld) {
      c = chNew;
      ++count;
    }
  }
  return count;
}

int CString::Replace(const wchar_t* pszOld, const wchar_t* pszNew) {
  const std::wstring_view from = ViewOf(pszOld);
  if (from.empty()) return 0;
  const std::wstring_view to = ViewOf(pszNew);
  std::wstring out;
  int count = 0;
  std::size_t pos = 0;
  for (std::size_t hit; (hit = m_str.find(from, pos)) != std::wstring::npos; pos = hit + from.size()) {
    out.append(m_str, pos, hit - pos);
    out += to;
    ++count;
  }
  if (count == 0) return 0;
  out.append(m_str, pos, std::wstring::npos);
  m_str = std::move(out);
  return count;
}

int CString::Remove(wchar_t chRemove) {
  const std::size_t before = m_str.size();
  m_str.erase(std::remove(m_str.begin(), m_str.end(), chRemove), m_str.end());
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int iIndex, wchar_t ch) { return Insert(iIndex, std::wstring(1, ch).c_str()); }

int CString::Insert(int iIndex, const wchar_t* psz) {
  iIndex = Clamp(iIndex, 0, GetLength());
  m_str.insert(static_cast<std::size_t>(iIndex), ViewOf(psz));
  return GetLength();
}

int CString::Delete(int iIndex, int nCount) {
  const int length = GetLength();
  iIndex = std::max(iIndex, 0);
  if (iIndex < length && nCount > 0) {
    nCount = Clamp(nCount, 0, length - iIndex);
    m_str.erase(static_cast<std::size_t>(iIndex), static_cast<std::size_t>(nCount));
  }
  return GetLength();
}

CString& CString::MakeUpper() {
  for (wchar_t& c : m_str) c = KvToUpper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (wchar_t& c : m_str) c = KvToLower(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

void CString::Append(const wchar_t* pch, int nLength) {
  if (pch && nLength > 0) m_str.append(pch, static_cast<std::size_t>(nLength));
}

void CString::Truncate(int nNewLength) {
  if (nNewLength >= 0 && nNewLength < GetLength()) m_str.resize(static_cast<std::size_t>(nNewLength));
}

// ---- Operators ----------------------------------------------------------------

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
CString operator+(const CString& a, const wchar_t* b) {
  std::wstring s = a.str();
  s += ViewOf(b);
  return CString(std::move(s));
}
CString operator+(const wchar_t* a, const CString& b) {
  std::wstring s(ViewOf(a));
  return CString(s + b.str());
}
CString operator+(const CString& a, wchar_t b) { return CString(a.str() + b); }
CString operator+(wchar_t a, const CString& b) { return CString(a + b.str()); }

bool operator==(const CString& a, const CString& b) noexcept { return a.str() == b.str(); }
bool operator==(const CString& a, const wchar_t* b) noexcept { return a.view() == ViewOf(b); }
bool operator<(const CString& a, const CString& b) noexcept { return a.str() < b.str(); }
bool operator<(const CString& a, const wchar_t* b) noexcept { return a.view() < ViewOf(b); }
bool operator<(const wchar_t* a, const CString& b) noexcept { return ViewOf(a) < b.view(); }
