#include "shell/NumberTexts.h"

#include <charconv>
#include <cmath>
#include <cwchar>
#include <string>

#include "platform/mfc/Controls.h"
#include "platform/mfc/Gdi.h"

CString FormatDouble(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  // Fixed notation with C rounding, written by to_chars so that no locale can change the point. The buffer
  // fits the largest double (309 digits) with its sign and every decimal asked for.
  std::string buf(static_cast<std::size_t>(decimals) + 330, '\0');
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
  buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
  CString text(std::wstring(buf.begin(), buf.end()).c_str());
  TrimZeros(text);
  return text;
}

void TrimZeros(CString& text) {
  if (text.IsEmpty()) return;
  int point = text.Find(L'.');
  if (point <= 0) return;
  int len = text.GetLength();
  while (len > 0 && text[len - 1] == L'0') --len;
  if (len > 0 && text[len - 1] == L'.') --len;
  text = text.Left(len);
}

CString FormatInt(int value) {
  CString text;
  text.Format(L"%d", value);
  return text;
}

namespace {

// The first bound the value lies below gives its row; a value at a bound belongs to the next row.
int DecimalsBelow(double value, double b1, double b2, double b3, int d1, int d2, int d3) {
  if (!(value >= b1)) return d1;  // NaN lands here, with the smallest values
  if (value < b2) return d2;
  if (value < b3) return d3;
  return 0;
}

}  // namespace

int GetDecimalCount(double value) { return DecimalsBelow(value, 1.0, 10.0, 100.0, 3, 2, 1); }

int GetDecimalCount2(double value) { return GetDecimalCount(value); }

int GetDecimalCountFine(double value) { return DecimalsBelow(value, 0.1, 1.0, 10.0, 3, 2, 1); }

int GetListBoxTextWidth(CListBox& listBox) {
  CClientDC dc(&listBox);
  CFont* font = static_cast<CFont*>(listBox.GetFont());
  CFont* oldFont = dc.SelectObject(font);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  int widest = 0;
  for (int i = 0; i < listBox.GetCount(); ++i) {
    CString entry;
    listBox.GetText(i, entry);
    int width = static_cast<int>(dc.GetTextExtent(entry).cx + tm.tmAveCharWidth);
    if (width > widest) widest = width;
  }
  dc.SelectObject(oldFont);
  return widest;
}

bool ReadWholeNumber(const CString& text, double& value) {
  const wchar_t* s = text.GetString();
  wchar_t* end = nullptr;
  value = std::wcstod(s, &end);
  if (end == s) return false;
  while (*end == L' ') ++end;
  return *end == 0 && std::isfinite(value);
}
