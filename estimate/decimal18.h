#pragma once
// Exact conversion of an extended value to 18 significant decimal digits,
// the first step of writing a measured value. Internal to the number texts;
// the header exists so tests can hold the fast path against the reference.

#include "estimate/extended.h"

#include <array>
#include <cstdint>

namespace ringwerk::detail {

// 10^k for 0 <= k <= 19: a table, since k is mostly known only at run time.
inline constexpr std::array<std::uint64_t, 20> kPow10U64 = [] {
  std::array<std::uint64_t, 20> p{};
  std::uint64_t v = 1;
  for (auto& x : p) {
    x = v;
    v *= 10;
  }
  return p;
}();
constexpr std::uint64_t Pow10U64(int k) { return kPow10U64[static_cast<std::size_t>(k)]; }

struct Decimal18 {
  bool negative;
  char digits[18];  // most significant first; all '0' for a zero
  int exponent;     // value = d0.d1d2... * 10^exponent (0 for a zero)
};

// The value rounded to 18 significant digits, ties to even.
Decimal18 ToDecimal18(Extended v);

// The same digits as one integer: value = significand * 10^(exponent - 17),
// with 10^17 <= significand < 10^18 (0 and exponent 0 for a zero). Writing a
// number needs only its first few digits, which this form gives by two
// divisions instead of eighteen.
struct Scaled18 {
  bool negative;
  std::uint64_t significand;
  int exponent;
};
Scaled18 ToScaled18(Extended v);

// The same through the C library's exact printf: slower, any finite value.
Decimal18 ToDecimal18Reference(Extended v);

}  // namespace ringwerk::detail
