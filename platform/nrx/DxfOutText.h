#pragma once
// The host offers here: nothing; this is the platform's own text of a DXF save.
// Our stand-in: one growing block of characters that groups are formatted straight into (room is asked for
// ahead, the characters are stored, then their end is committed), and the formatting of a group's parts.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace nrx {

class DxfOutText {
 public:
  DxfOutText() = default;
  DxfOutText(DxfOutText&& other) noexcept { swap(other); }
  DxfOutText& operator=(DxfOutText&& other) noexcept {
    swap(other);
    other.clear();
    return *this;
  }
  std::size_t size() const { return m_size; }
  bool empty() const { return m_size == 0; }
  const char* data() const { return m_data.get(); }
  std::string_view view() const { return {m_data.get(), m_size}; }
  void clear() { m_size = 0; }
  void reserve(std::size_t capacity) {
    if (capacity > m_capacity) regrow(capacity);
  }
  // Where at least n more characters can be stored; commit(end) takes those stored before end.
  char* room(std::size_t n) {
    if (m_capacity - m_size < n) regrow(std::max(m_size + n, 2 * m_capacity));
    return m_data.get() + m_size;
  }
  // The end of the room the text has now.
  char* limit() { return m_data.get() + m_capacity; }
  void commit(const char* end) { m_size = static_cast<std::size_t>(end - m_data.get()); }
  void append(std::string_view s) {
    char* p = room(s.size());
    if (!s.empty()) std::memcpy(p, s.data(), s.size());
    commit(p + s.size());
  }
  void swap(DxfOutText& other) noexcept {
    m_data.swap(other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
  }

 private:
  void regrow(std::size_t capacity) {
    std::unique_ptr<char[]> fresh(new char[capacity]);
    if (m_size) std::memcpy(fresh.get(), m_data.get(), m_size);
    m_data.swap(fresh);
    m_capacity = capacity;
  }

  std::unique_ptr<char[]> m_data;
  std::size_t m_size = 0, m_capacity = 0;
};

// Room each part of a group may take: a code line ("-32768\n", stored as eight characters), an integer, a
// real, a handle; a text takes at most four characters for each of its characters.
constexpr std::size_t kCodeLineRoom = 8, kIntegerRoom = 21, kRealRoom = 32, kHandleRoom = 16, kTextRoomPerChar = 4;

namespace dxfout {

// The code lines of the codes files use: the code right-aligned in three columns, then the line end.
struct CodeLines {
  static constexpr int kEnd = 1072;
  char text[kEnd][8];
  std::uint8_t size[kEnd];
};

constexpr CodeLines makeCodeLines() {
  CodeLines lines{};
  for (int code = 0; code < CodeLines::kEnd; ++code) {
    char digits[4] = {};
    int n = 0;
    for (int v = code; n == 0 || v > 0; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
    int at = 0;
    for (int pad = n; pad < 3; ++pad) lines.text[code][at++] = ' ';
    while (n > 0) lines.text[code][at++] = digits[--n];
    lines.text[code][at++] = '\n';
    lines.size[code] = static_cast<std::uint8_t>(at);
  }
  return lines;
}

inline constexpr CodeLines kCodeLines = makeCodeLines();

char* putCodeOutsideTable(char* p, int code);

}  // namespace dxfout

// Each put stores at p, which has the room above for what it stores, and gives the end of what it stored.

inline char* putCode(char* p, int code) {
  if (code >= 0 && code < dxfout::CodeLines::kEnd) {
    std::memcpy(p, dxfout::kCodeLines.text[code], 8);
    return p + dxfout::kCodeLines.size[code];
  }
  return dxfout::putCodeOutsideTable(p, code);
}

inline char* putInteger(char* p, std::int64_t v) { return std::to_chars(p, p + kIntegerRoom, v).ptr; }

// A real as DXF files carry it: the shortest text that reads back as the same double, ".0" added to a whole
// number; no negative zero, and 0 for what is not finite.
inline char* putReal(char* p, double v) {
  if (!std::isfinite(v)) v = 0;
  if (v == 0) v = 0;
  // A whole number of up to five digits is shortest as its digits (a longer one may be shorter as 1e+05).
  if (v > -100000.0 && v < 100000.0) {
    const auto whole = static_cast<std::int32_t>(v);
    if (static_cast<double>(whole) == v) {
      p = std::to_chars(p, p + kIntegerRoom, whole).ptr;
      *p++ = '.';
      *p++ = '0';
      return p;
    }
  }
  char* e = std::to_chars(p, p + kRealRoom - 2, v).ptr;
  if (std::none_of(p, e, [](char c) { return c == '.' || c == 'e'; })) {
    *e++ = '.';
    *e++ = '0';
  }
  return e;
}

// A whole real known to be a small integer (what a record keeps in its head unit).
inline char* putWholeReal(char* p, std::int32_t v) {
  p = std::to_chars(p, p + kIntegerRoom, v).ptr;
  *p++ = '.';
  *p++ = '0';
  return p;
}

// Upper-case hex digits, no leading zeros.
inline char* putHandle(char* p, std::uint64_t h) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const int n = (64 - __builtin_clzll(h | 1) + 3) >> 2;
  for (int k = n - 1; k >= 0; --k, h >>= 4) p[k] = kDigits[h & 15];
  return p + n;
}

// A text of n characters as UTF-8 with control characters as ^J, ^M, ... and a caret as "^ "; characters
// that are no Unicode scalar value become U+FFFD.
inline char* putText(char* p, const std::uint32_t* s, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) {
    std::uint32_t c = s[k];
    if (c < 0x80) {
      if (c < 32) {
        *p++ = '^';
        *p++ = static_cast<char>(c + 64);
      } else if (c == '^') {
        *p++ = '^';
        *p++ = ' ';
      } else {
        *p++ = static_cast<char>(c);
      }
      continue;
    }
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | (c >> 6));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *p++ = static_cast<char>(0xE0 | (c >> 12));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *p++ = static_cast<char>(0xF0 | (c >> 18));
      *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return p;
}

// One group as a DXF file carries it, its value text as it stands.
inline void appendGroup(DxfOutText& text, int code, std::string_view value) {
  char* p = text.room(kCodeLineRoom + value.size() + 1);
  p = putCode(p, code);
  if (!value.empty()) std::memcpy(p, value.data(), value.size());
  p += value.size();
  *p++ = '\n';
  text.commit(p);
}

}  // namespace nrx
