#pragma once
// Number texts written in place, for tables that write many values: the text FormatDouble gives, into a
// text whose room is reused or into room that a table keeps for its values. The common values are worked out
// here, inline, so that a table writing a value pays for its digits alone.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/mfc/String.h"

void FormatDoubleInto(CString& text, double value, int decimals);

constexpr int kQuickNumberChars = 32;
// What QuickFixedIn writes lies in the first characters of the room: kQuickWholeChars without decimals,
// kQuickFixedChars with them.
constexpr std::size_t kQuickWholeChars = 8;
constexpr std::size_t kQuickFixedChars = 5;
// Where a text lies: from first to last.
struct NumberTextPlace {
  wchar_t* first = nullptr;
  wchar_t* last = nullptr;
};
// The text written into room of kQuickNumberChars characters; first is null when the value (negative, large,
// or one whose rounding needs the exact decimal expansion) is left to FormatDouble.
NumberTextPlace FormatDoubleIn(wchar_t* room, double value, int decimals);
// The same for the common values alone, worked out inline: up to 3 decimals, a scaled value whose fraction
// lies clear of one half or is exact, below 10^8 without decimals and below 10^4 once scaled with them. first is
// null for the others, which FormatDoubleIn takes.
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

static_assert(sizeof(wchar_t) == 4 && std::endian::native == std::endian::little);

// Two characters as the 8 bytes they take, the first in the lower half.
constexpr std::uint64_t Chars(std::uint32_t first, std::uint32_t second) {
  return first | (static_cast<std::uint64_t>(second) << 32);
}
// The two digits of n below 100 as Chars gives them.
[[gnu::always_inline]] inline std::uint64_t Pair(std::uint32_t n) {
  std::uint64_t two;
  std::memcpy(&two, kDigitPairs.chars + 2 * n, sizeof two);
  return two;
}
// Two characters written at at by one store.
[[gnu::always_inline]] inline void Put(wchar_t* at, std::uint64_t two) { std::memcpy(at, &two, sizeof two); }

// The end of a text of kDecimals decimals whose point is at point, the zeros ending the decimals dropped (and
// the point when they all are); zeros counts them as kTrailingZeros does (3 for none but zeros).
template <int kDecimals>
[[gnu::always_inline]] inline wchar_t* DecimalsEnd(wchar_t* point, int zeros) {
  // Looked up rather than chosen, so that no branch hangs on the digits.
  static constexpr unsigned char kShown[4] = {kDecimals + 1, kDecimals > 1 ? kDecimals : 0,
                                              kDecimals > 2 ? kDecimals - 1 : 0, 0};
  return point + kShown[zeros];
}

// The text of n / 10^decimals (1 to 3) for n below 10^4, written from the start of room by two characters a
// store, the zeros after the point dropped (and the point when they all are). Counted, not walked, so that no
// branch hangs on the digits.
template <int kDecimals>
[[gnu::always_inline]] inline NumberTextPlace ShortFixedIn(wchar_t* room, std::uint32_t n) {
  if constexpr (kDecimals == 3) {
    // One whole digit, then three decimals.
    const std::uint32_t whole = n / 1000, part = n - whole * 1000;
    const std::uint32_t hundreds = part / 100;
    Put(room, Chars(L'0' + whole, L'.'));
    room[2] = static_cast<wchar_t>(L'0' + hundreds);
    Put(room + 3, Pair(part - hundreds * 100));
    return {room, DecimalsEnd<3>(room + 1, kTrailingZeros.count[part])};
  } else {
    if (n >= 1000) [[unlikely]] {
      // Two or three whole digits.
      constexpr std::uint32_t kUnit = kDecimals == 2 ? 100 : 10;
      const std::uint32_t whole = n / kUnit, part = n - whole * kUnit;
      if constexpr (kDecimals == 2) {
        Put(room, Pair(whole)), room[2] = L'.', Put(room + 3, Pair(part));
        return {room, DecimalsEnd<2>(room + 2, kTrailingZeros.count[part])};
      } else {
        const std::uint32_t hundreds = whole / 100;
        room[0] = static_cast<wchar_t>(L'0' + hundreds), Put(room + 1, Pair(whole - hundreds * 100));
        Put(room + 3, Chars(L'.', L'0' + part));
        return {room, DecimalsEnd<1>(room + 3, kTrailingZeros.count[part])};
      }
    }
    // Below 1000: its three digits with the point among them.
    const std::uint32_t hundreds = n / 100;
    const std::uint64_t pair = Pair(n - hundreds * 100);
    const std::uint32_t first = L'0' + hundreds;
    if constexpr (kDecimals == 2) {
      Put(room, Chars(first, L'.')), Put(room + 2, pair);
      return {room, DecimalsEnd<2>(room + 1, kTrailingZeros.count[n])};
    } else {
      // The hundreds digit shown only when it is not zero: chosen, not branched on.
      constexpr std::uint64_t kLow = 0xffffffffull;
      const bool shown = hundreds != 0;
      Put(room, shown ? first | (pair << 32) : (pair & kLow) | Chars(0, L'.'));
      Put(room + 2, shown ? (pair & ~kLow) | L'.' : pair >> 32);
      return {room, DecimalsEnd<1>(room + 1 + shown, kTrailingZeros.count[n])};
    }
  }
}

// The digits of n below 10^8 written from the start of room by two characters a store below 1000.
[[gnu::always_inline]] inline NumberTextPlace WholeIn(wchar_t* room, std::uint32_t n) {
  if (n >= 1000) {
    wchar_t* const end = room + 4 + (n >= 10000) + (n >= 100000) + (n >= 1000000) + (n >= 10000000);
    DigitsBefore(end, n);
    return {room, end};
  }
  const std::uint32_t hundreds = n / 100;
  const std::uint64_t pair = Pair(n - hundreds * 100);
  // Three, two or one digits: chosen, not branched on.
  Put(room, n >= 100 ? (L'0' + hundreds) | (pair << 32) : n >= 10 ? pair : pair >> 32);
  Put(room + 2, pair >> 32);
  return {room, room + 1 + (n >= 10) + (n >= 100)};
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

// The values below each bound the inline path takes, by the count of decimals: rounded, they have at most
// kQuickWholeChars digits without decimals; scaled, they lie below 10^4 with some.
inline constexpr double kQuickBounds[] = {99999999.5, 1e3, 1e2, 1e1};
static_assert(kQuickWholeChars == 8);

// Whether value times 10^kDecimals (0 to 3) is a double, for a normal positive value whose product lies below
// 2^53: the product is the value's odd significand times 5^kDecimals (and a power of two), so it is exact when
// that fits in 53 bits.
template <int kDecimals>
[[gnu::always_inline]] inline bool ExactTimesPowerOfTen(double value) {
  if constexpr (kDecimals == 0) {
    return true;
  } else {
    constexpr std::uint64_t kFive = kDecimals == 1 ? 5 : kDecimals == 2 ? 25 : 125;
    std::uint64_t m = (std::bit_cast<std::uint64_t>(value) & ((1ull << 52) - 1)) | (1ull << 52);
    m >>= __builtin_ctzll(m);
    return m * kFive < (1ull << 53);
  }
}

// The value scaled by 10^kDecimals (0 to 3) and rounded to a whole number as C rounding does, or -1 for a value
// left to FormatDoubleIn. The value is below its bound, zero included: negative ones (and -0) have the sign bit
// set, and NaN and the infinity lie above, so that one compare of the bits takes them all. The product is
// rounded once, and rounding keeps order: as a whole number and one half is a double here, the scaled value lies
// on the same side of it as the exact product, or on it. Adding one half and truncating rounds it then, unless
// it lies one half off a whole number, or the sum itself was rounded (it then lies within a rounding of one
// half): there only an exact product is rounded, as it stands (a true tie to the even one); any other goes to
// FormatDoubleIn.
template <int kDecimals>
[[gnu::always_inline]] inline std::int64_t QuickRounded(double value) {
  if (std::bit_cast<std::uint64_t>(value) >= std::bit_cast<std::uint64_t>(kQuickBounds[kDecimals])) return -1;
  const double scaled = value * kPowersOfTen[kDecimals];
  const std::int64_t n = static_cast<std::int64_t>(scaled + 0.5);
  if (std::fabs(scaled - static_cast<double>(n)) < 0.5) [[likely]] return n;
  if (!ExactTimesPowerOfTen<kDecimals>(value)) return -1;
  const std::int64_t whole = static_cast<std::int64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  return whole + (fraction > 0.5 || (fraction == 0.5 && (whole & 1)));
}

}  // namespace number_texts

// QuickFormatDoubleIn with the count of decimals (0 to 3) known where it is called. The text starts at the
// room's start and takes at most kQuickWholeChars characters without decimals, kQuickFixedChars with them.
template <int kDecimals>
[[gnu::always_inline]] inline NumberTextPlace QuickFixedIn(wchar_t* room, double value) {
  static_assert(kDecimals >= 0 && kDecimals <= 3);
  using namespace number_texts;
  const std::int64_t n = QuickRounded<kDecimals>(value);
  if (n < 0) return {};
  if constexpr (kDecimals == 0) {
    // At most 8 digits, the value lying below its bound.
    return WholeIn(room, static_cast<std::uint32_t>(n));
  } else {
    // A value just below its bound may round to 10^4.
    if (n >= 10000) return {};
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
