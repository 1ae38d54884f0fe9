#pragma once
// Exact conversion of an extended value to 18 significant decimal digits,
// the first step of writing a measured value, and of taking a typed price as
// the decimal it spells.

#include <cstdint>

#include "estimate/extended.h"

namespace ringwerk {

// The value rounded to 18 significant digits (ties to even) as one integer:
// value = significand * 10^(exponent - 17), with 10^17 <= significand < 10^18
// (0 and exponent 0 for a zero). Writing a number needs only its first few
// digits, which this form gives by two divisions instead of eighteen.
struct TScaled18 {
  bool Negative;
  std::uint64_t Significand;
  int Exponent;
};

// Any finite value.
TScaled18 ToScaled18(TExtended v);

// The same through the C library's exact printf: slower, any finite value.
TScaled18 ToScaled18Reference(TExtended v);

}  // namespace ringwerk
