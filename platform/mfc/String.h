#pragma once
// The window framework offers here: CString, its wide-character string with printf-style Format.
// Our stand-in: a std::wstring of UTF-32 code points; case rules and collation do not depend on any locale.

#include <cstdarg>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/win/WinDef.h"

class CString;

// Resource strings: CString::LoadString asks this loader, which the resource
// tables install. Without a loader every id is missing.
using KvStringLoader = bool (*)(UINT nID, CString& out);
void KvSetStringLoader(KvStringLoader loader);

namespace kv_detail {
const wchar_t* FormatArg(const CString& s);
// What a Format argument becomes on its way to the C-variadic formatter:
// strings as pointers to their text, everything else as it is.
inline const wchar_t* FormatArg(const std::wstring& s) { return s.c_str(); }
inline const char* FormatArg(const std::string& s) { return s.c_str(); }
template <typename T>
inline T FormatArg(T v) {
  static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_enum_v<T> ||
                    std::is_null_pointer_v<T>,
                "CString::Format takes numbers, pointers and strings only");
  return v;
}
}  // namespace kv_detail

// Format directives (the framework's meaning in a wide build):
//   %s %ls %ws   wide string (a CString or const wchar_t*); a null pointer prints "(null)"
//   %S %hs       narrow string, read as UTF-8
//   %c %lc %wc   wide character; %C %hc narrow character
//   %d %i %u %o %x %X with h, hh, l, ll, I64, I32, I, z, j, t; %f %F %e %E %g %G %a %A (L for long double)
//   %p, %%; flags "-+ 0#", width and precision as digits or '*'.
// %n writes nothing (its pointer is consumed). Numbers are printed under the
// "C" locale whatever the process locale is, so '.' is always the decimal point.
class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(const wchar_t* psz);                 // NOLINT: implicit as in the framework
  CString(const wchar_t* pch, int nLength);    // first nLength characters (no NUL needed)
  CString(const char* pszUtf8);                // NOLINT: narrow text is UTF-8
  CString(const char* pchUtf8, int nLength);   // nLength bytes of UTF-8
  explicit CString(wchar_t ch, int nRepeat = 1);
  explicit CString(std::wstring_view sv);
  explicit CString(std::wstring s) : m_str(std::move(s)) {}

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const wchar_t* psz);
  CString& operator=(const char* pszUtf8);
  CString& operator=(wchar_t ch);

  // Access
  operator const wchar_t*() const noexcept { return m_str.c_str(); }  // NOLINT: implicit as in the framework
  const wchar_t* GetString() const noexcept { return m_str.c_str(); }
  const std::wstring& str() const noexcept { return m_str; }  // the stand-in's own accessor
  std::wstring_view view() const noexcept { return m_str; }
  int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
  bool IsEmpty() const noexcept { return m_str.empty(); }
  void Empty() noexcept { m_str.clear(); }
  // Index checks: GetAt allows the terminating position (returns 0); SetAt
  // needs an existing character; both throw std::out_of_range otherwise.
  wchar_t GetAt(int iChar) const;
  void SetAt(int iChar, wchar_t ch);
  wchar_t operator[](int iChar) const { return GetAt(iChar); }

  // Raw buffer. GetBuffer(n) makes room for n characters and a NUL; until
  // ReleaseBuffer the length is the buffer's. ReleaseBuffer(-1) ends the text
  // at the first NUL, ReleaseBuffer(n) at n characters.
  wchar_t* GetBuffer();
  wchar_t* GetBuffer(int nMinBufferLength);
  wchar_t* GetBufferSetLength(int nLength);
  void ReleaseBuffer(int nNewLength = -1);
  void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
  void Preallocate(int nLength);
  void FreeExtra() { m_str.shrink_to_fit(); }

  // Formatting (see the directives above). Format replaces, AppendFormat appends.
  template <typename... Args>
  void Format(const wchar_t* pszFormat, const Args&... args) {
    FormatC(pszFormat, kv_detail::FormatArg(args)...);
  }
  template <typename... Args>
  void Format(UINT nFormatID, const Args&... args) {
    CString fmt;
    fmt.LoadString(nFormatID);
    Format(fmt.GetString(), args...);
  }
  template <typename... Args>
  void AppendFormat(const wchar_t* pszFormat, const Args&... args) {
    AppendFormatC(pszFormat, kv_detail::FormatArg(args)...);
  }
  void FormatV(const wchar_t* pszFormat, va_list args);
  void AppendFormatV(const wchar_t* pszFormat, va_list args);

  BOOL LoadString(UINT nID);

  // Comparison. Compare is ordinal by code point; the NoCase forms fold case
  // for Latin, Latin-1, Greek and Cyrillic (Ё/ё included). Collate orders
  // alphabetically (Ё right after Е, case as a tie-break).
  int Compare(const wchar_t* psz) const;
  int CompareNoCase(const wchar_t* psz) const;
  int Collate(const wchar_t* psz) const;
  int CollateNoCase(const wchar_t* psz) const;

  // Search: -1 when not found; a start past the end finds nothing.
  int Find(wchar_t ch, int iStart = 0) const;
  int Find(const wchar_t* pszSub, int iStart = 0) const;
  int ReverseFind(wchar_t ch) const;
  int FindOneOf(const wchar_t* pszCharSet) const;

  // Extraction; out-of-range arguments are clamped to the string.
  CString Mid(int iFirst) const;
  CString Mid(int iFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(const wchar_t* pszCharSet) const;
  CString SpanExcluding(const wchar_t* pszCharSet) const;
  // Skips leading delimiters and returns the next token, moving iStart past
  // it; at the end returns an empty string and sets iStart to -1.
  CString Tokenize(const wchar_t* pszTokens, int& iStart) const;

  // Modification
  CString& Trim();
  CString& Trim(wchar_t chTarget);
  CString& Trim(const wchar_t* pszTargets);
  CString& TrimLeft();
  CString& TrimLeft(wchar_t chTarget);
  CString& TrimLeft(const wchar_t* pszTargets);
  CString& TrimRight();
  CString& TrimRight(wchar_t chTarget);
  CString& TrimRight(const wchar_t* pszTargets);
  int Replace(wchar_t chOld, wchar_t chNew);
  int Replace(const wchar_t* pszOld, const wchar_t* pszNew);
  int Remove(wchar_t chRemove);
  int Insert(int iIndex, wchar_t ch);
  int Insert(int iIndex, const wchar_t* psz);
  int Delete(int iIndex, int nCount = 1);
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  void Append(const wchar_t* psz) { *this += psz; }
  void Append(const wchar_t* pch, int nLength);
  void AppendChar(wchar_t ch) { m_str.push_back(ch); }
  void Truncate(int nNewLength);
  void SetString(const wchar_t* psz) { *this = psz; }
  void SetString(const wchar_t* pch, int nLength) { *this = CString(pch, nLength); }

  CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
  CString& operator+=(const wchar_t* psz);
  CString& operator+=(const char* pszUtf8);
  CString& operator+=(wchar_t ch) { m_str.push_back(ch); return *this; }

 private:
  void FormatC(const wchar_t* pszFormat, ...);
  void AppendFormatC(const wchar_t* pszFormat, ...);

  std::wstring m_str;
};

// Operators with every mix of CString, const wchar_t* and wchar_t.
CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const wchar_t* b);
CString operator+(const wchar_t* a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);

bool operator==(const CString& a, const CString& b) noexcept;
bool operator==(const CString& a, const wchar_t* b) noexcept;
inline bool operator==(const wchar_t* a, const CString& b) noexcept { return b == a; }
bool operator<(const CString& a, const CString& b) noexcept;
bool operator<(const CString& a, const wchar_t* b) noexcept;
bool operator<(const wchar_t* a, const CString& b) noexcept;
inline bool operator!=(const CString& a, const CString& b) noexcept { return !(a == b); }
inline bool operator!=(const CString& a, const wchar_t* b) noexcept { return !(a == b); }
inline bool operator!=(const wchar_t* a, const CString& b) noexcept { return !(b == a); }
inline bool operator>(const CString& a, const CString& b) noexcept { return b < a; }
inline bool operator>(const CString& a, const wchar_t* b) noexcept { return b < a; }
inline bool operator>(const wchar_t* a, const CString& b) noexcept { return b < a; }
inline bool operator<=(const CString& a, const CString& b) noexcept { return !(b < a); }
inline bool operator<=(const CString& a, const wchar_t* b) noexcept { return !(b < a); }
inline bool operator<=(const wchar_t* a, const CString& b) noexcept { return !(b < a); }
inline bool operator>=(const CString& a, const CString& b) noexcept { return !(a < b); }
inline bool operator>=(const CString& a, const wchar_t* b) noexcept { return !(a < b); }
inline bool operator>=(const wchar_t* a, const CString& b) noexcept { return !(a < b); }

namespace kv_detail {
inline const wchar_t* FormatArg(const CString& s) { return s.GetString(); }
}  // namespace kv_detail

// UTF-8 at the boundaries (files, console, ODBC, DXF), over the system's
// one conversion (platform/user/UserText.h). Invalid input (bad bytes, overlong forms, surrogates,
// values past U+10FFFF) becomes U+FFFD; nothing throws.
std::string KvToUtf8(std::wstring_view text);
inline std::string KvToUtf8(const CString& text) { return KvToUtf8(text.view()); }
inline std::string KvToUtf8(const wchar_t* text) { return KvToUtf8(std::wstring_view(text ? text : L"")); }
std::wstring KvWideFromUtf8(std::string_view utf8);
inline CString KvFromUtf8(std::string_view utf8) { return CString(KvWideFromUtf8(utf8)); }

// The framework's conversion helpers, over the same UTF-8 rules: the
// system's 8-bit text is UTF-8 everywhere (files, ODBC, console).
class CW2A {
 public:
  explicit CW2A(const wchar_t* psz) : m_text(KvToUtf8(psz)) {}
  operator const char*() const noexcept { return m_text.c_str(); }  // NOLINT: implicit as in the framework
 private:
  std::string m_text;
};
class CA2W {
 public:
  explicit CA2W(const char* psz) : m_text(KvWideFromUtf8(psz ? psz : "")) {}
  operator const wchar_t*() const noexcept { return m_text.c_str(); }  // NOLINT: implicit as in the framework
 private:
  std::wstring m_text;
};
typedef CW2A CT2A;
typedef CA2W CA2T;
typedef CString CStringW;

// Writes the text as UTF-8 (logs, test messages).
std::ostream& operator<<(std::ostream& os, const CString& s);

// Case rules shared by CString and the controls' no-case searches
// (the system's one case mapping, platform/user/UserText.h).
wchar_t KvToUpper(wchar_t ch) noexcept;
wchar_t KvToLower(wchar_t ch) noexcept;
bool KvIsSpace(wchar_t ch) noexcept;

template <>
struct std::hash<CString> {
  std::size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.str()); }
};
