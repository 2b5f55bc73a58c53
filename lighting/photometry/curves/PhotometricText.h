#pragma once
// The text of a photometric file as lighting programs write it: CR LF or LF line ends, UTF-8 (with or without
// its byte-order mark) or a Windows code page (1251 when the text reads as Cyrillic words, 1252 otherwise);
// lines are whole, however long. Numbers are read at the start of a line (EULUMDAT) or one after another
// across the line breaks (IES and the value lists of EULUMDAT).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mfc/String.h"

namespace kv::photometry {

// The file's lines without their line ends; false and the system's error number when it does not open.
bool ReadPhotometricLines(const CString& path, std::vector<std::wstring>& lines, int& error);
std::wstring DecodePhotometricText(std::string_view bytes);

// The integer or the real number at the start of a line, leading blanks skipped; 0 when it starts with
// neither. A decimal comma is read as a point.
int LeadingInt(const std::wstring& line);
double LeadingReal(const std::wstring& line);
// Whether the line holds nothing but blanks.
bool IsBlankLine(const std::wstring& line);
std::wstring TrimBlanks(const std::wstring& text);
// Removes every c at both ends of text.
void TrimCharAtEnds(std::wstring& text, wchar_t c);
// Copies text into a buffer of size characters, cut to size - 1 and terminated.
void CopyTextCut(wchar_t* target, std::size_t size, std::wstring_view text);

// The numbers of the lines from a given one on, one after another whatever the line breaks; blanks, tabs and
// commas between them. Next is false at the end of the text or at a word that is no number.
class CNumberStream {
 public:
  CNumberStream(const std::vector<std::wstring>& lines, std::size_t firstLine) : m_lines(lines), m_line(firstLine) {}
  bool Next(double& value);

 private:
  const std::vector<std::wstring>& m_lines;
  std::size_t m_line;
  std::size_t m_at = 0;
};

}  // namespace kv::photometry
