#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/mfc/Controls.h"
#include "shell/NumberTexts.h"
#include "shell/NumberTextsInPlace.h"

namespace {

struct DoubleCase {
  double value;
  int decimals;
  const wchar_t* text;
};

TEST(NumberTexts, FormatDoubleRoundsThenDropsTrailingZeros) {
  const DoubleCase cases[] = {
      {1234.5678, 2, L"1234.57"},
      {1234.5678, 0, L"1235"},
      {100.0, 2, L"100"},
      {0.1, 3, L"0.1"},
      {12.5, 3, L"12.5"},
      {3.0, 3, L"3"},
      {2.5, 0, L"2"},              // C rounding: halfway goes to even
      {0.125, 2, L"0.12"},         // exactly halfway in binary, to even
      {0.135, 2, L"0.14"},         // slightly above halfway in binary
      {-12.345, 1, L"-12.3"},
      {-1.5, 0, L"-2"},
      {-0.0004, 3, L"-0"},         // the sign stays on a value that rounds to zero
      {-0.0, 2, L"-0"},
      {0.0, 3, L"0"},
      {7777777778.0, 3, L"7777777778"},   // the unset value prints as a number
      {-7777777777.0, 2, L"-7777777777"},
      {1e20, 2, L"100000000000000000000"},  // never an exponent
      {1e-10, 3, L"0"},            // a missing impedance at screen precision
      {1e-10, 12, L"0.0000000001"},
      {123456789.987654, 4, L"123456789.9877"},
      {5.0, -1, L"5"},             // a negative count is taken as none
  };
  for (const auto& c : cases)
    EXPECT_STREQ(FormatDouble(c.value, c.decimals).GetString(), c.text) << c.value << " with " << c.decimals;
}

TEST(NumberTexts, FormatDoubleFitsTheLargestValues) {
  CString text = FormatDouble(std::numeric_limits<double>::max(), 3);
  EXPECT_EQ(text.GetLength(), 309);
  EXPECT_EQ(text.Find(L'.'), -1);
  EXPECT_STREQ(FormatDouble(-std::numeric_limits<double>::max(), 0).Left(4).GetString(), L"-179");
  EXPECT_STREQ(FormatDouble(std::numeric_limits<double>::denorm_min(), 400).Left(6).GetString(), L"0.0000");
}

// The decimal expansion of the value rounded by to_chars, then trimmed: what FormatDouble must give, whether
// it works the text out on whole numbers or not.
std::wstring ExactText(double value, int decimals) {
  std::string buf(static_cast<std::size_t>(decimals) + 330, '\0');
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
  std::string text(buf.data(), res.ptr);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return std::wstring(text.begin(), text.end());
}

TEST(NumberTexts, FormatDoubleAgreesWithTheExactExpansion) {
  std::vector<double> values = {0.0, 1.0, 0.5, 1.5, 2.5, 0.125, 0.375, 2.675, 1.005, 1.0005, 0.0005, 9.9995, 99.995,
                                999.5, 4503599627370495.5, 999999999999999.0, 1e15, 1e14 + 0.5, 0.1 + 0.2, 1e-300};
  // Values about halfway between two texts at each count of decimals, a step either side.
  for (int d = 0; d <= 9; ++d)
    for (int k = 0; k < 40; ++k) {
      const double half = (k * 7919 % 100000 + 0.5) / std::pow(10.0, d);
      values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)});
    }
  // About the inline path's bounds: 10^8 without decimals, 10^4 scaled with them, and the exact products one half
  // off a whole number that it rounds itself.
  for (double bound : {99999999.5, 1e8, 1e3, 1e2, 1e1, 999.95, 99.995, 9.9995, 12345678.5, 0.0125, 2.5e-4, 8191.5})
    values.insert(values.end(), {bound, std::nextafter(bound, 0.0), std::nextafter(bound, 1e300)});
  // Spread over the magnitudes, negative ones too.
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<double> exponent(-8.0, 16.0), mantissa(1.0, 10.0);
  for (int i = 0; i < 20000; ++i) {
    const double v = mantissa(random) * std::pow(10.0, exponent(random));
    values.push_back(i % 5 == 0 ? -v : v);
  }
  for (double v : values)
    for (int d : {0, 1, 2, 3, 4, 6, 9, 10}) {
      ASSERT_EQ(std::wstring(FormatDouble(v, d).GetString()), ExactText(v, d)) << v << " with " << d;
      CString reused(L"an earlier, longer text");
      FormatDoubleInto(reused, v, d);
      ASSERT_EQ(std::wstring(reused.GetString()), ExactText(v, d)) << v << " with " << d;
      // The inline path answers the common values alone, each as FormatDouble does, from the room's start.
      wchar_t room[kQuickNumberChars];
      if (const NumberTextPlace quick = QuickFormatDoubleIn(room, v, d); quick.first) {
        ASSERT_EQ(std::wstring(quick.first, quick.last), ExactText(v, d)) << v << " with " << d;
        ASSERT_EQ(quick.first, room) << v << " with " << d;
        ASSERT_LE(quick.last - room, static_cast<std::ptrdiff_t>(d == 0 ? kQuickWholeChars : kQuickFixedChars));
      }
    }
}

TEST(NumberTexts, InlinePathLeavesSignedAndNonFiniteValues) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {-0.0, -1e-300, -2.5, inf, -inf, nan})
    for (int d = 0; d <= 3; ++d) {
      wchar_t room[kQuickNumberChars];
      EXPECT_EQ(QuickFormatDoubleIn(room, v, d).first, nullptr) << v << " with " << d;
    }
}

TEST(NumberTexts, FormatDoubleKeepsThePointUnderACommaLocale) {
  // Any installed locale with a decimal comma; without one the C locale still has to give the point.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "C.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) break;
  CString text = FormatDouble(12.25, 2);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_STREQ(text.GetString(), L"12.25");
}

TEST(NumberTexts, TrimZerosOnlyAfterAPointThatIsNotFirst) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"100", L"100"}, {L".50", L".50"}, {L"", L""},     {L"2.000", L"2"},
      {L"0.250", L"0.25"}, {L"-0.000", L"-0"}, {L"10.", L"10"}, {L"1.05", L"1.05"},
  };
  for (const auto& [in, out] : cases) {
    CString text(in);
    TrimZeros(text);
    EXPECT_STREQ(text.GetString(), out) << "from " << CString(in).GetLength();
  }
}

TEST(NumberTexts, FormatInt) {
  EXPECT_STREQ(FormatInt(0).GetString(), L"0");
  EXPECT_STREQ(FormatInt(-42).GetString(), L"-42");
  EXPECT_STREQ(FormatInt(std::numeric_limits<int>::min()).GetString(), L"-2147483648");
  EXPECT_STREQ(FormatInt(2147483647).GetString(), L"2147483647");
}

TEST(NumberTexts, DecimalClassifiersPutBoundsInTheNextRow) {
  struct Case {
    double value;
    int coarse, fine;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {-5.0, 3, 3}, {0.0, 3, 3}, {0.05, 3, 3}, {0.1, 3, 2}, {0.999, 3, 2}, {1.0, 2, 1},
      {9.9, 2, 1},  {10.0, 1, 0}, {99.99, 1, 0}, {100.0, 0, 0}, {1e9, 0, 0}, {nan, 3, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetDecimalCount(c.value), c.coarse) << c.value;
    EXPECT_EQ(GetDecimalCount2(c.value), c.coarse) << c.value;
    EXPECT_EQ(GetDecimalCountFine(c.value), c.fine) << c.value;
  }
}

TEST(NumberTexts, ListBoxWidthIsTheWidestEntryPlusOneAverageCharacter) {
  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD, CRect(0, 0, 100, 100), nullptr, 567));
  EXPECT_EQ(GetListBoxTextWidth(list), 0);
  list.AddString(L"ab");
  list.AddString(L"Длинная строка");
  list.AddString(L"abc");
  // The stand-in's fixed font is 7 pixels a character.
  EXPECT_EQ(GetListBoxTextWidth(list), 14 * 7 + 7);
}

}  // namespace
