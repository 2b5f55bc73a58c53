/*
 * Reads a photometric text file into wide lines and takes numbers out of them. The bytes are read
 * whole, decoded as UTF-8 or else by a guess between code pages 1251 and 1252, and split with
 * empty lines kept, so that a reader can address lines by number. Numbers come either from the
 * start of a line, where failure gives 0, or from a stream that runs across lines and remembers
 * its place, where failure gives false.
 */
#include "lighting/photometry/curves/PhotometricText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "platform/win/Path.h"

namespace kv::photometry {

namespace {

// The characters of bytes 0x80 to 0xBF of code page 1251; 0xC0 to 0xFF are А to я in order.
constexpr wchar_t k1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
// Bytes 0x80 to 0x9F of code page 1252; the rest of its upper half is Latin-1.
constexpr wchar_t k1252Low[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                  0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Plain ASCII passes as UTF-8. A sequence cut off by the end of the text fails.
bool IsUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // more is the number of continuation bytes the lead byte announces, -1 for a byte that matches
    // no lead pattern.
    const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A two-byte lead below 0xC2 would encode an ASCII character, which UTF-8 forbids. The last
    // term lifts the length limit for one-byte characters, which need nothing after them.
    if (more < 0 || (more == 1 && c < 0xC2) || i + static_cast<std::size_t>(more) >= s.size() + (more == 0 ? 1 : 0))
      return false;
    for (int k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// Cyrillic words in code page 1251 are runs of bytes from 0xC0 up; Western text has its accented letters
// one at a time between Latin ones.
bool LooksCyrillic(std::string_view s) {
  std::size_t inRuns = 0, high = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) continue;
    ++high;
    const bool prev = i > 0 && static_cast<unsigned char>(s[i - 1]) >= 0xC0;
    const bool next = i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0xC0;
    // A Cyrillic word of five letters gives 5 in runs out of 5 high bytes; a lone é between Latin
    // letters gives 0 out of 1.
    if (c >= 0xC0 && (prev || next)) ++inRuns;
  }
  // Bytes from 0x80 to 0xBF, such as quotation marks, count as high but not as runs, so half is
  // asked rather than all.
  return high > 0 && inRuns * 2 >= high;
}

}  // namespace

std::wstring DecodePhotometricText(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  // Tried before the code pages, because their accented or Cyrillic text seldom happens to form
  // valid UTF-8 sequences.
  if (IsUtf8(bytes)) return KvWideFromUtf8(bytes);
  const bool cyrillic = LooksCyrillic(bytes);
  std::wstring text;
  text.reserve(bytes.size());
  for (const char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) text += static_cast<wchar_t>(c);
    else if (cyrillic) text += c >= 0xC0 ? static_cast<wchar_t>(0x0410 + (c - 0xC0)) : k1251High[c - 0x80];
    else text += c < 0xA0 ? k1252Low[c - 0x80] : static_cast<wchar_t>(c);
  }
  return text;
}

// Lines are appended to whatever the vector holds, and error is set on failure alone.
bool ReadPhotometricLines(const CString& path, std::vector<std::wstring>& lines, int& error) {
  std::string native;
  DWORD pathError = 0;
  if (!kv::win::NativePath(path, native, pathError)) {
    error = ENOENT;
    return false;
  }
  std::FILE* f = std::fopen(native.c_str(), "rb");
  if (!f) {
    error = errno;
    return false;
  }
  std::string bytes;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
  // Asked before fclose, after which the stream may not be used.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    error = EIO;
    return false;
  }
  const std::wstring text = DecodePhotometricText(bytes);
  std::size_t start = 0;
  while (start < text.size()) {
    // A text of a, an empty line and b, with a line end after b, gives three lines: the final line
    // end adds none.
    std::size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = text.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return true;
}

namespace {

// The number at the start of s (after blanks), a decimal comma followed by a digit read as a point; 0 when s
// starts with none, or with a value that is no finite number.
double ParseNumber(const wchar_t* s) {
  while (*s == L' ' || *s == L'\t') ++s;
  std::wstring token;
  bool point = false;
  for (const wchar_t* p = s; *p; ++p) {
    // Signs are taken anywhere, so 220-240 enters the token whole; wcstod then stops at the inner
    // sign and gives 220.
    if (std::iswdigit(*p) || *p == L'+' || *p == L'-' || *p == L'e' || *p == L'E') {
      token += *p;
    } else if ((*p == L'.' || (*p == L',' && std::iswdigit(p[1]))) && !point) {
      token += L'.';
      point = true;
    } else {
      break;
    }
  }
  wchar_t* stop = nullptr;
  const double value = std::wcstod(token.c_str(), &stop);
  // A text such as E27 fills the token but converts to nothing, which gives 0.
  return stop == token.c_str() || !std::isfinite(value) ? 0.0 : value;
}

}  // namespace

int LeadingInt(const std::wstring& line) {
  const double value = ParseNumber(line.c_str());
  // Converting a double outside the int range is undefined, so such values become 0. The others
  // lose their fraction: 2.9 gives 2.
  if (!(value > -2147483648.0 && value < 2147483647.0)) return 0;
  return static_cast<int>(value);
}

double LeadingReal(const std::wstring& line) { return ParseNumber(line.c_str()); }

bool IsBlankLine(const std::wstring& line) { return line.find_first_not_of(L" \t") == std::wstring::npos; }

std::wstring TrimBlanks(const std::wstring& text) {
  const auto first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::wstring();
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

// Works in place; text made up of c alone becomes empty.
void TrimCharAtEnds(std::wstring& text, wchar_t c) {
  const auto first = text.find_first_not_of(c);
  if (first == std::wstring::npos) {
    text.clear();
    return;
  }
  text = text.substr(first, text.find_last_not_of(c) - first + 1);
}

// size counts the terminator and must be at least 1, because size - 1 is unsigned and would wrap
// at 0.
void CopyTextCut(wchar_t* target, std::size_t size, std::wstring_view text) {
  const std::size_t n = std::min(text.size(), size - 1);
  std::wmemcpy(target, text.data(), n);
  target[n] = L'\0';
}

bool CNumberStream::Next(double& value) {
  // m_at returns to 0 on moving to another line; otherwise a call goes on right behind the number
  // read before. Commas are skipped as separators, so in the C locale 1,5 gives 1 and then 5,
  // where ParseNumber reads 1.5.
  for (; m_line < m_lines.size(); ++m_line, m_at = 0) {
    const std::wstring& line = m_lines[m_line];
    while (m_at < line.size() && (line[m_at] == L' ' || line[m_at] == L'\t' || line[m_at] == L',')) ++m_at;
    if (m_at >= line.size()) continue;
    wchar_t* end = nullptr;
    value = std::wcstod(line.c_str() + m_at, &end);
    // The position stays on the text that failed, so further calls fail there too, and value has
    // no meaning after false.
    if (end == line.c_str() + m_at || !std::isfinite(value)) return false;
    m_at = static_cast<std::size_t>(end - line.c_str());
    return true;
  }
  return false;
}

}  // namespace kv::photometry
