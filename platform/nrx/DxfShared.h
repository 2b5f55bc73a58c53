#pragma once
// The host offers here: nothing; these are what the platform's DXF reader and writer share.
// Our stand-in: handles as the file writes them, values as a message shows them, file names as paths, and
// the subclass marker under which objects of applications' classes carry their binary fields.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NrxInternal.h"

namespace nrx::dxf {

// Subclass marker under which objects of applications' classes carry their binary fields.
inline const char* const kDwgFieldsMarker = "KvDwgFields";

inline bool live(const NcDbObjectId& id) { return id.isValid() && !id.isErased(); }

inline std::string hexHandle(std::uint64_t h) { return NcDbDxfFiler::formatHandle(h); }

inline int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

inline std::uint64_t parseHex(std::string_view s) {
  std::uint64_t h = 0;
  // The common handle: nothing but its digits.
  if (!s.empty() && s.size() <= 16) {
    std::size_t k = 0;
    for (int d; k < s.size() && (d = hexDigit(s[k])) >= 0; ++k) h = h * 16 + static_cast<unsigned>(d);
    if (k == s.size()) return h;
    h = 0;
  }
  std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  if (b == std::string_view::npos) return 0;
  auto r = std::from_chars(s.data() + b, s.data() + e + 1, h, 16);
  return r.ec == std::errc() ? h : 0;
}

// A handle as DXF writes it: hexadecimal digits, nothing else but the spaces around them.
inline bool isHex(std::string_view s) {
  if (!s.empty() && s.size() <= 16 && std::all_of(s.begin(), s.end(), [](char c) { return hexDigit(c) >= 0; })) return true;
  std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  if (b == std::string_view::npos || e - b >= 16) return false;
  return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(b), s.begin() + static_cast<std::ptrdiff_t>(e + 1),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// A value as a message shows it: quoted, control characters as \xNN, a long one cut short.
inline std::string shownValue(std::string_view v) {
  std::string out = "\"";
  for (std::size_t i = 0; i < v.size() && i < 40; ++i) {
    unsigned char c = static_cast<unsigned char>(v[i]);
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += c < 0x20 || c == 0x7F ? std::string(hex) : std::string(1, v[i]);
  }
  return out + (v.size() > 40 ? "…\"" : "\"");
}

inline std::filesystem::path toPath(const std::wstring& name) {
  std::string u = nrx::toUtf8(name);
  for (char& c : u)
    if (c == '\\') c = '/';
  return std::filesystem::path(u);
}

// Groups whose values are handles of other objects (soft and hard pointers and owners, extended data's).
inline bool isHandleReference(int code) {
  return (code >= 320 && code <= 369) || (code >= 390 && code <= 399) || code == 480 || code == 481 || code == 1005;
}

}  // namespace nrx::dxf
