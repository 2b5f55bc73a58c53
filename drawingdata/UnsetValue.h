#pragma once
// The unset value of a real: what the records and the catalogue data hold for a number nobody has given,
// and the one boundary every reader tests it by. A value of 7777777777 or above is unset; any other is set
// (7777777777 itself is what an open element's resistance and an unset point's coordinates hold).

inline constexpr double kUnsetValue = 7777777778.0;
inline constexpr double kUnsetBoundary = 7777777777.0;

constexpr bool IsUnset(double value) { return value >= kUnsetBoundary; }
constexpr bool IsSet(double value) { return !IsUnset(value); }
