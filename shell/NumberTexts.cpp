#include "shell/NumberTexts.h"
#include "shell/NumberTextsInPlace.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <string>

#include "platform/mfc/Controls.h"
#include "platform/mfc/Gdi.h"

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr std::uint64_t kWholePowersOfTen[] = {1,         10,         100,         1000,        10000,
                                               100000,    1000000,    10000000,    100000000,   1000000000};

// The two digits of each number below 100, tens first.
struct DigitPairs {
  wchar_t chars[200];
  constexpr DigitPairs() : chars() {
    for (int i = 0; i < 100; ++i) {
      chars[2 * i] = static_cast<wchar_t>(L'0' + i / 10);
      chars[2 * i + 1] = static_cast<wchar_t>(L'0' + i % 10);
    }
  }
};
constexpr DigitPairs kDigitPairs;

// Writes the last `count` digits of n (leading zeros included) backwards ending before end, two at a time.
wchar_t* PaddedDigitsBefore(wchar_t* end, std::uint64_t n, int count) {
  for (; count >= 2; count -= 2, n /= 100) {
    const wchar_t* pair = kDigitPairs.chars + 2 * (n % 100);
    *--end = pair[1];
    *--end = pair[0];
  }
  if (count) *--end = static_cast<wchar_t>(L'0' + n % 10);
  return end;
}

// Writes the digits of n backwards ending before end; the first digit's place.
wchar_t* DigitsBefore(wchar_t* end, std::uint64_t n) {
  for (; n >= 100; n /= 100) {
    const wchar_t* pair = kDigitPairs.chars + 2 * (n % 100);
    *--end = pair[1];
    *--end = pair[0];
  }
  if (n >= 10) {
    *--end = kDigitPairs.chars[2 * n + 1];
    *--end = kDigitPairs.chars[2 * n];
  } else {
    *--end = static_cast<wchar_t>(L'0' + n);
  }
  return end;
}

// The text of n / 10^decimals with the zeros after the point dropped, written backwards ending before end;
// its first character's place. The common counts divide by constants.
template <int kDecimals>
wchar_t* FixedBefore(wchar_t* end, std::uint64_t n) {
  constexpr std::uint64_t kUnit = kWholePowersOfTen[kDecimals];
  std::uint64_t part = n % kUnit;
  if (part != 0) {
    int kept = kDecimals;
    while (part % 10 == 0) part /= 10, --kept;
    end = PaddedDigitsBefore(end, part, kept);
    *--end = L'.';
  }
  return DigitsBefore(end, n / kUnit);
}

}  // namespace

wchar_t* FormatDoubleBefore(wchar_t* end, double value, int decimals) {
  // Positive values below 10^15 with up to 9 decimals are worked out on whole numbers: the value scaled by
  // 10^decimals is off the exact product by one rounding at most, so unless its fraction lies that close to
  // one half, rounding it gives what rounding the exact value gives. A product that is exact (no rounding
  // left, as fma shows) with a fraction of one half is a true tie, which C rounding sends to the even one.
  if (decimals < 0) decimals = 0;
  if (decimals > 9 || !(value >= 0) || std::signbit(value) || value * kPowersOfTen[decimals] >= 1e15) return nullptr;
  const double scaled = value * kPowersOfTen[decimals];
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  std::uint64_t n = static_cast<std::uint64_t>(whole);
  if (std::fabs(fraction - 0.5) > scaled * 1e-15) n += fraction > 0.5 ? 1 : 0;
  else if (fraction == 0.5 && std::fma(value, kPowersOfTen[decimals], -scaled) == 0.0) n += n & 1;
  else return nullptr;
  switch (decimals) {
    case 0: return FixedBefore<0>(end, n);
    case 1: return FixedBefore<1>(end, n);
    case 2: return FixedBefore<2>(end, n);
    case 3: return FixedBefore<3>(end, n);
    case 4: return FixedBefore<4>(end, n);
    case 5: return FixedBefore<5>(end, n);
    case 6: return FixedBefore<6>(end, n);
    case 7: return FixedBefore<7>(end, n);
    case 8: return FixedBefore<8>(end, n);
    default: return FixedBefore<9>(end, n);
  }
}

void FormatDoubleInto(CString& text, double value, int decimals) {
  if (decimals < 0) decimals = 0;
  wchar_t buf[kQuickNumberChars];
  wchar_t* const end = buf + kQuickNumberChars;
  if (const wchar_t* first = FormatDoubleBefore(end, value, decimals)) {
    text.Empty();
    text.Append(first, static_cast<int>(end - first));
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
  wchar_t* first = DigitsBefore(end, magnitude);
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
