#pragma once
// Exact conversion of an extended value to 18 significant decimal digits,
// the first step of writing a measured value. Internal to the number texts;
// the header exists so tests can hold the fast path against the reference.

#include "estimate/extended.h"

#include <cstdint>

namespace ringwerk::detail {

// 10^k for 0 <= k <= 19.
constexpr std::uint64_t Pow10U64(int k) {
  std::uint64_t p = 1;
  while (k-- > 0) p *= 10;
  return p;
}

struct Decimal18 {
  bool negative;
  char digits[18];  // most significant first; all '0' for a zero
  int exponent;     // value = d0.d1d2... * 10^exponent (0 for a zero)
};

// The value rounded to 18 significant digits, ties to even.
Decimal18 ToDecimal18(Extended v);

// The same through the C library's exact printf: slower, any finite value.
Decimal18 ToDecimal18Reference(Extended v);

}  // namespace ringwerk::detail
