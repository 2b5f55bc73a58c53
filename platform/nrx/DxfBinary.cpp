/*
 * Turns the groups of a binary DXF file into ASCII text, a line for the code and a line for the
 * value. The width of the group codes is settled once from the version in the header; then each
 * code decides how its value is stored, and so how many bytes to take. Nothing in the file marks
 * where a group starts, so one misjudged width would garble all that follows. Callers test for the
 * sentinel first, since the conversion steps over it unchecked.
 */
#include "platform/nrx/DxfBinary.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/nrx/NcDbFiler.h"

namespace nrx {
namespace {

// The length is given because the sentinel ends in a NUL byte, which a plain C string would lose.
constexpr std::string_view kSentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

enum class Kind { Text, Int16, Int32, Int64, Real, Byte, Chunk };

// The ranges do not overlap, so the order of the tests is free. A code outside them all, such as 5
// or 330, is read as text up to a NUL.
Kind kindOf(int code) {
  auto in = [code](int lo, int hi) { return code >= lo && code <= hi; };
  if (in(310, 319) || code == 1004) return Kind::Chunk;
  if (in(290, 299)) return Kind::Byte;
  if (in(60, 79) || in(170, 179) || in(270, 289) || in(370, 389) || in(400, 409) || in(1060, 1070)) return Kind::Int16;
  if (in(90, 99) || in(420, 459) || code == 1071) return Kind::Int32;
  if (in(160, 169)) return Kind::Int64;
  if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059)) return Kind::Real;
  return Kind::Text;
}

// Whether the file gives its group codes in one byte: R12 and older, by the version its header names.
bool oneByteCodes(std::string_view data) {
  const std::size_t at = data.substr(0, 1024).find("$ACADVER");
  // A header that names no version is taken for the old form.
  if (at == std::string_view::npos) return true;
  std::size_t v = at + 9;
  // The version's code: one byte (1) in the old form, two (1, 0) in the new.
  if (v < data.size() && data[v] == 1) ++v;
  else if (v + 1 < data.size() && data[v] == 1 && data[v + 1] == 0) v += 2;
  // In the new form the code 1 is the bytes 1, 0: this steps over the 0, so v stands at the
  // version's text either way.
  if (v < data.size() && data[v] == 0) ++v;
  std::string_view version = data.substr(v, 6);
  return version < "AC1012";
}

// Copied rather than read through a cast pointer, as values stand at any offset, aligned or not.
template <typename T>
T little(const unsigned char* p) {
  T v{};
  std::memcpy(&v, p, sizeof v);  // the machines this runs on are little-endian, as the file is
  return v;
}

}  // namespace

bool isBinaryDxf(std::string_view data) { return data.substr(0, kSentinel.size()) == kSentinel; }

bool binaryDxfToText(std::string_view data, std::string& text, std::wstring& error) {
  const bool shortCodes = oneByteCodes(data);
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const std::size_t n = data.size();
  std::size_t at = kSentinel.size();
  text.reserve(n + n / 2);
  // Names the byte where the unfinished group starts, not the one where the data ran out.
  auto truncated = [&](std::size_t where) {
    error = L"Байт " + std::to_wstring(where) + L": файл кончается внутри группы, он обрезан";
    return false;
  };
  char number[32], codeText[16];
  auto put = [&](int code, std::string_view value) {
    auto r = std::to_chars(codeText, codeText + sizeof codeText, code);
    text.append(codeText, r.ptr);
    text += '\n';
    text.append(value);
    text += '\n';
  };
  while (at < n) {
    const std::size_t start = at;
    int code;
    if (shortCodes) {
      code = p[at++];
      // The bytes FF E8 03, for example, give the code 1000.
      if (code == 255) {
        if (n - at < 2) return truncated(start);
        code = little<std::int16_t>(p + at);
        at += 2;
      }
    } else {
      if (n - at < 2) return truncated(start);
      code = little<std::int16_t>(p + at);
      at += 2;
    }
    // Since at never passes n, the subtraction cannot wrap.
    auto need = [&](std::size_t bytes) { return n - at >= bytes; };
    auto integer = [&](long long v) {
      auto r = std::to_chars(number, number + sizeof number, v);
      put(code, std::string_view(number, static_cast<std::size_t>(r.ptr - number)));
    };
    switch (kindOf(code)) {
      case Kind::Chunk: {
        if (!need(1)) return truncated(start);
        // One length byte, so a chunk holds at most 255 bytes and its text at most 510 digits.
        const std::size_t length = p[at++];
        if (!need(length)) return truncated(start);
        static const char kDigits[] = "0123456789ABCDEF";
        std::string hex;
        hex.reserve(2 * length);
        for (std::size_t k = 0; k < length; ++k) {
          hex += kDigits[p[at + k] >> 4];
          hex += kDigits[p[at + k] & 15];
        }
        at += length;
        put(code, hex);
        break;
      }
      case Kind::Byte:
        if (!need(1)) return truncated(start);
        // Taken as unsigned, 0 to 255, unlike the wider integers below.
        integer(p[at++]);
        break;
      case Kind::Int16:
        if (!need(2)) return truncated(start);
        integer(little<std::int16_t>(p + at));
        at += 2;
        break;
      case Kind::Int32:
        if (!need(4)) return truncated(start);
        integer(little<std::int32_t>(p + at));
        at += 4;
        break;
      case Kind::Int64:
        if (!need(8)) return truncated(start);
        integer(little<std::int64_t>(p + at));
        at += 8;
        break;
      case Kind::Real:
        if (!need(8)) return truncated(start);
        put(code, NcDbDxfFiler::formatDouble(little<double>(p + at)));
        at += 8;
        break;
      case Kind::Text: {
        const void* z = std::memchr(p + at, 0, n - at);
        if (!z) return truncated(start);
        const std::size_t end = static_cast<std::size_t>(static_cast<const unsigned char*>(z) - p);
        std::string value(data.substr(at, end - at));
        // A line end left in the value would shift every later pair of code and value lines.
        for (char& c : value)
          if (c == '\n' || c == '\r') c = ' ';
        at = end + 1;
        put(code, value);
        break;
      }
    }
  }
  // Data that stops between two groups is accepted here; no EOF group is asked for.
  return true;
}

}  // namespace nrx
