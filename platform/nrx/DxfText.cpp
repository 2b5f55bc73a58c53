#include "platform/nrx/DxfText.h"

#include "platform/nrx/NrxInternal.h"

#include <iconv.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace nrx {
namespace {

// The value of the header variable `name` (the line after its group code), found without splitting the file.
std::string headerValue(std::string_view text, const char* name) {
  std::size_t end = text.find("ENDSEC");
  std::size_t at = text.find(name);
  if (at == std::string::npos || (end != std::string::npos && at > end)) return {};
  std::size_t line = text.find('\n', at);
  if (line == std::string::npos) return {};
  line = text.find('\n', line + 1);  // past the group code line
  if (line == std::string::npos) return {};
  std::size_t e = text.find('\n', line + 1);
  std::string v(text.substr(line + 1, e == std::string::npos ? std::string::npos : e - line - 1));
  while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back()))) v.pop_back();
  std::size_t b = v.find_first_not_of(" \t");
  return b == std::string::npos ? std::string() : v.substr(b);
}

// The iconv name of a DXF code page ("ANSI_1251" -> "CP1251", "DOS866" -> "CP866", "ISO8859-5" -> "ISO-8859-5").
std::string iconvName(std::string cp) {
  for (char& c : cp) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto digits = [&](std::size_t from) { return cp.substr(from); };
  if (cp.rfind("ANSI_", 0) == 0) {
    std::string n = digits(5);
    if (n == "936") return "GBK";
    return "CP" + n;
  }
  if (cp.rfind("DOS", 0) == 0) {
    std::string n = digits(3);
    if (n == "932") return "CP932";
    return "CP" + n;
  }
  if (cp.rfind("ISO8859-", 0) == 0 || cp.rfind("ISO8859_", 0) == 0) return "ISO-8859-" + digits(8);
  if (cp == "BIG5") return "BIG5";
  if (cp == "GB2312") return "GB2312";
  if (cp == "KSC5601") return "CP949";
  if (cp == "JOHAB") return "JOHAB";
  if (cp == "MAC-ROMAN") return "MACINTOSH";
  return {};
}

// Converts with iconv; bytes the code page cannot map are passed over. False when the code page is unknown.
bool convert(const std::string& from, const std::string& in, std::string& out) {
  iconv_t cd = iconv_open("UTF-8", from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.clear();
  out.resize(in.size() * 3 + 16);
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char* dst = out.data();
  std::size_t dstLeft = out.size();
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      std::size_t used = static_cast<std::size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    } else {
      ++src, --srcLeft;  // an unmappable or cut byte
    }
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
  iconv_close(cd);
  return true;
}

bool hex4(std::string_view s, std::size_t at, unsigned& v) {
  if (at + 4 > s.size()) return false;
  for (std::size_t k = at; k < at + 4; ++k)
    if (!std::isxdigit(static_cast<unsigned char>(s[k]))) return false;
  auto r = std::from_chars(s.data() + at, s.data() + at + 4, v, 16);
  return r.ec == std::errc();
}

// The double-byte code pages of \M+n escapes.
const char* multiByteCodePage(char n) {
  switch (n) {
    case '1': return "CP932";
    case '2': return "BIG5";
    case '3': return "CP949";
    case '4': return "JOHAB";
    case '5': return "GB2312";
    default: return nullptr;
  }
}

}  // namespace

bool dxfFileIsUtf8(std::string_view text, std::string& codePage) {
  codePage = headerValue(text, "$DWGCODEPAGE");
  std::string version = headerValue(text, "$ACADVER");
  // AC1021 (R2007) and later are UTF-8 whatever their code page says.
  return version.size() == 6 && version.rfind("AC", 0) == 0 && version >= "AC1021";
}

std::string dxfFileToUtf8(std::string text, std::string& codePage) {
  if (dxfFileIsUtf8(text, codePage)) return text;
  std::string from = codePage.empty() ? std::string() : iconvName(codePage);
  if (from.empty()) from = "CP1252";
  std::string out;
  if (!convert(from, text, out) && !convert("CP1252", text, out)) return text;
  return out;
}

std::string decodeDxfEscapes(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && s[i + 2] == '+') {
      char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i + 1])));
      unsigned v = 0;
      if (kind == 'U' && hex4(s, i + 3, v)) {
        out += toUtf8(std::wstring(1, static_cast<wchar_t>(v)));
        i += 6;
        continue;
      }
      const char* cp = kind == 'M' && i + 4 < s.size() ? multiByteCodePage(s[i + 3]) : nullptr;
      if (cp && hex4(s, i + 4, v)) {
        std::string bytes{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)}, utf8;
        if (convert(cp, bytes, utf8) && !utf8.empty()) {
          out += utf8;
          i += 7;
          continue;
        }
      }
    }
    out += s[i];
  }
  return out;
}

}  // namespace nrx
