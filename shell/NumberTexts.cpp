#include "shell/NumberTexts.h"
#include "shell/NumberTextsInPlace.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <string>

#include "platform/mfc/Controls.h"
#include "platform/mfc/Gdi.h"

NumberTextPlace FormatDoubleIn(wchar_t* room, double value, int decimals) {
  using namespace number_texts;
  // Positive values below 10^15 with up to 9 decimals are worked out on whole numbers. A scaled value whose
  // fraction lies within one rounding of one half is rounded here only when the product is exact (no rounding
  // left, as fma shows) with a fraction of one half: a true tie, which C rounding sends to the even one.
  if (decimals < 0) decimals = 0;
  if (decimals > 9) return {};
  std::int64_t n = RoundedScaled(value, decimals);
  if (n == -1) return {};
  if (n == -2) {
    const double scaled = value * kPowersOfTen[decimals];
    const double whole = std::floor(scaled);
    if (scaled - whole != 0.5 || std::fma(value, kPowersOfTen[decimals], -scaled) != 0.0) return {};
    n = static_cast<std::int64_t>(whole);
    n += n & 1;
  }
  wchar_t* const end = room + kQuickNumberChars;
  const std::uint64_t whole = static_cast<std::uint64_t>(n);
  switch (decimals) {
    case 0: return {DigitsBefore(end, whole), end};
    case 1: return FixedBefore<1>(end, whole);
    case 2: return FixedBefore<2>(end, whole);
    case 3: return FixedBefore<3>(end, whole);
    case 4: return FixedBefore<4>(end, whole);
    case 5: return FixedBefore<5>(end, whole);
    case 6: return FixedBefore<6>(end, whole);
    case 7: return FixedBefore<7>(end, whole);
    case 8: return FixedBefore<8>(end, whole);
    default: return FixedBefore<9>(end, whole);
  }
}

void FormatDoubleInto(CString& text, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  wchar_t room[kQuickNumberChars];
  if (const NumberTextPlace place = FormatDoubleIn(room, value, decimals); place.first) {
    text.Empty();
    text.Append(place.first, static_cast<int>(place.last - place.first));
    return;
  }
  // Fixed notation with C rounding, written by to_chars so that no locale can change the point. The buffer
  // fits the largest double (309 digits) with its sign and every decimal asked for.
  std::string exact(static_cast<std::size_t>(decimals) + 330, '\0');
  auto res = std::to_chars(exact.data(), exact.data() + exact.size(), value, std::chars_format::fixed, decimals);
  exact.resize(static_cast<std::size_t>(res.ptr - exact.data()));
  text = CString(std::wstring(exact.begin(), exact.end()).c_str());
  TrimZeros(text);
}

CString FormatDouble(double value, int decimals) {
  CString text;
  FormatDoubleInto(text, value, decimals);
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
  wchar_t buf[16];
  wchar_t* const end = buf + 16;
  const std::uint64_t magnitude =
      value < 0 ? static_cast<std::uint64_t>(-(static_cast<std::int64_t>(value))) : static_cast<std::uint64_t>(value);
  wchar_t* first = number_texts::DigitsBefore(end, magnitude);
  if (value < 0) *--first = L'-';
  return CString(first, static_cast<int>(end - first));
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
