#pragma once
// Number texts written in place, for tables that write many values: the text FormatDouble gives, into a
// text whose room is reused or into room that a table keeps for its values. The common values are worked out
// here, inline, so that a table writing a value pays for its digits alone.

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/mfc/String.h"

void FormatDoubleInto(CString& text, double value, int decimals);

constexpr int kQuickNumberChars = 32;
// Where a text lies: from first to last.
struct NumberTextPlace {
  wchar_t* first = nullptr;
  wchar_t* last = nullptr;
};
// The text written into room of kQuickNumberChars characters; first is null when the value (negative, large,
// or one whose rounding needs the exact decimal expansion) is left to FormatDouble.
NumberTextPlace FormatDoubleIn(wchar_t* room, double value, int decimals);
// The same for the common values alone, worked out inline: up to 3 decimals, a scaled value whose fraction
// lies clear of one half, and with decimals one below 1000 once scaled. first is null for the others, which
// FormatDoubleIn takes.
inline NumberTextPlace QuickFormatDoubleIn(wchar_t* room, double value, int decimals);

namespace number_texts {

inline constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
inline constexpr std::uint64_t kWholePowersOfTen[] = {1,         10,         100,         1000,        10000,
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
inline constexpr DigitPairs kDigitPairs;

// Writes the last `count` digits of n (leading zeros included) backwards ending before end, two at a time.
inline wchar_t* PaddedDigitsBefore(wchar_t* end, std::uint64_t n, int count) {
  for (; count >= 2; count -= 2, n /= 100) {
    const wchar_t* pair = kDigitPairs.chars + 2 * (n % 100);
    *--end = pair[1];
    *--end = pair[0];
  }
  if (count) *--end = static_cast<wchar_t>(L'0' + n % 10);
  return end;
}

// Writes the digits of n backwards ending before end; the first digit's place.
inline wchar_t* DigitsBefore(wchar_t* end, std::uint64_t n) {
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

// The text of n / 10^decimals written backwards from before end, its zeros after the point dropped (and the
// point when they all are). The count is a constant, so that the divisions are by constants.
template <int kDecimals>
inline NumberTextPlace FixedBefore(wchar_t* end, std::uint64_t n) {
  constexpr std::uint64_t kUnit = kWholePowersOfTen[kDecimals];
  const std::uint64_t whole = n / kUnit;
  const std::uint64_t part = n - whole * kUnit;
  if (part == 0) return {DigitsBefore(end, whole), end};
  wchar_t* first = PaddedDigitsBefore(end, part, kDecimals);
  *--first = L'.';
  // A decimal that is not zero stops the walk before the point.
  wchar_t* last = end;
  while (last[-1] == L'0') --last;
  return {DigitsBefore(first, whole), last};
}

// The count of zeros that end each number below 1000, 3 for zero.
struct TrailingZeros {
  unsigned char count[1000];
  constexpr TrailingZeros() : count() {
    for (int i = 0; i < 1000; ++i) count[i] = i == 0 ? 3 : i % 100 == 0 ? 2 : i % 10 == 0 ? 1 : 0;
  }
};
inline constexpr TrailingZeros kTrailingZeros;

// The text of n / 10^decimals (1 to 3) for n below 1000, written forward from room: its three last digits with
// the point among them, the zeros after the point dropped (and the point when they all are).
template <int kDecimals>
[[gnu::always_inline]] inline NumberTextPlace ShortFixedIn(wchar_t* room, std::uint32_t n) {
  const std::uint32_t hundreds = n / 100;
  const wchar_t* pair = kDigitPairs.chars + 2 * (n - hundreds * 100);
  const wchar_t first = static_cast<wchar_t>(L'0' + hundreds);
  wchar_t* at = room;
  if constexpr (kDecimals == 3) {
    at[0] = L'0', at[1] = L'.', at[2] = first, at[3] = pair[0], at[4] = pair[1];
    at += 5;
  } else if constexpr (kDecimals == 2) {
    at[0] = first, at[1] = L'.', at[2] = pair[0], at[3] = pair[1];
    at += 4;
  } else {
    if (hundreds) *at++ = first;
    at[0] = pair[0], at[1] = L'.', at[2] = pair[1];
    at += 3;
  }
  // The zeros after the point dropped, and the point with them when they all are: counted, not walked, so
  // that no branch hangs on the digits.
  const int zeros = kTrailingZeros.count[n];
  return {room, at - (zeros >= kDecimals ? kDecimals + 1 : zeros)};
}

// The value scaled by 10^decimals (0 to 9) and rounded to a whole number when that rounding is sure: the
// scaled value is off the exact product by one rounding at most, so unless its fraction lies that close to one
// half, rounding it gives what rounding the exact value gives. -1 for a value left to FormatDouble (negative or
// -0, not finite, or scaled to 10^15 or more), -2 for a fraction that close to one half.
[[gnu::always_inline]] inline std::int64_t RoundedScaled(double value, int decimals) {
  // Below the bits of infinity lie the positive values and zero; negative ones (and -0) have the sign bit set,
  // and NaN lies above too.
  if (std::bit_cast<std::uint64_t>(value) >= 0x7ff0000000000000ull) return -1;
  const double scaled = value * kPowersOfTen[decimals];
  if (!(scaled < 1e15)) return -1;
  // Truncation is the floor of a value that is not negative, and below 10^15 the whole part is exact.
  const std::int64_t whole = static_cast<std::int64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) > scaled * 1e-15) return whole + (fraction > 0.5 ? 1 : 0);
  return -2;
}

}  // namespace number_texts

// QuickFormatDoubleIn with the count of decimals (0 to 3) known where it is called.
template <int kDecimals>
[[gnu::always_inline]] inline NumberTextPlace QuickFixedIn(wchar_t* room, double value) {
  static_assert(kDecimals >= 0 && kDecimals <= 3);
  using namespace number_texts;
  const std::int64_t n = RoundedScaled(value, kDecimals);
  if (n < 0) return {};
  wchar_t* const end = room + kQuickNumberChars;
  if constexpr (kDecimals == 0) {
    return {DigitsBefore(end, static_cast<std::uint64_t>(n)), end};
  } else {
    if (n >= 1000) return {};
    return ShortFixedIn<kDecimals>(room, static_cast<std::uint32_t>(n));
  }
}

[[gnu::always_inline]] inline NumberTextPlace QuickFormatDoubleIn(wchar_t* room, double value, int decimals) {
  switch (decimals) {
    case 0: return QuickFixedIn<0>(room, value);
    case 1: return QuickFixedIn<1>(room, value);
    case 2: return QuickFixedIn<2>(room, value);
    case 3: return QuickFixedIn<3>(room, value);
    default: return {};
  }
}
