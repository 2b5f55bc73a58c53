#pragma once
// The host offers here: nothing; this is the platform's own handling of the text encodings DXF files use.
// Our stand-in: files before R2007 are turned into UTF-8 from their $DWGCODEPAGE, and the \U+ and \M+
// escapes of every version become the characters they stand for.

#include <string>
#include <string_view>

namespace nrx {

// The file's text as UTF-8: R2007 and later files are UTF-8 already; older ones are converted from the
// code page their header names (ANSI_1252 when it names none or one unknown here). codePage receives the
// header's value ("" when there is none).
std::string dxfFileToUtf8(std::string text, std::string& codePage);
// Whether the file's text is UTF-8 as it stands (R2007 and later); codePage as above.
bool dxfFileIsUtf8(std::string_view text, std::string& codePage);

// "\U+XXXX" and "\M+nXXXX" escapes replaced by the UTF-8 of their characters; the rest left as it is.
std::string decodeDxfEscapes(std::string_view s);
inline bool hasDxfEscapes(std::string_view s) {
  if (s.find('\\') == std::string_view::npos) return false;
  return s.find("\\U+") != std::string_view::npos || s.find("\\M+") != std::string_view::npos ||
         s.find("\\u+") != std::string_view::npos || s.find("\\m+") != std::string_view::npos;
}

}  // namespace nrx
