#pragma once
// Values that carry a meaning of their own in the network calculation, and the rule that turns a current of
// less than a milliampere into no current.

#include <cmath>

#include "calculations/loads/Complex.h"

// The negligible impedance every sum starts from.
constexpr Complex kNetTinyZ{1e-10, 1e-10};
// An open branch: a phase on which an element does not hang, or a neutral that is missing.
constexpr Complex kNetOpenZ{7777777777.0, 0};

inline bool IsZeroCurrent(Complex i) { return i.re == 0 && i.im == 0; }
// Both parts below a milliampere in magnitude: exactly 0.
inline Complex ClampNetCurrent(Complex i) {
  return std::fabs(i.re) < 0.001 && std::fabs(i.im) < 0.001 ? Complex{0, 0} : i;
}
