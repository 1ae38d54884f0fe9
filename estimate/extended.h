#pragma once
// The estimate's number type and its checked arithmetic.
//
// Every quantity is an x87 80-bit extended value. Results must agree to the
// last bit with an estimate done one rounded extended operation at a time, so
// each operation below is exactly one IEEE operation followed by a test of its
// result: the first step that goes wrong ends the estimate with its fault.

#include <cmath>
#include <cstdint>
#include <limits>

#include "estimate/errors.h"

namespace ringwerk {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the estimate needs the x87 80-bit extended type as long double "
              "(x86-64 with GCC or Clang)");

using Extended = long double;

// The nearest extended values (the compiler rounds decimal literals to
// nearest). 2*pi is an exact doubling of the rounded pi, as it should be.
inline constexpr Extended kPi = 3.14159265358979323846264338327950288L;
inline constexpr Extended kTwoPi = 2 * kPi;
inline constexpr Extended kPiSixth = 0.523598775598298873077107230546583814L;
// Italian weave: rings per square of the inner diameter before the 1/sin(pi/6).
// The extended 1.2 and its exact double, not the double-precision 1.2.
inline constexpr Extended kItalianFactor = 1.2L;
inline constexpr Extended kItalianKingsFactor = 2.4L;

namespace step {

// A NaN can only come from an invalid operation (0/0, the root of a negative
// number) because no operand is ever NaN: every earlier step was tested.
// Likewise an infinity is new in this step: from a division by zero or an
// overflow.
[[noreturn]] void Fail(MathFault fault);

inline Extended Checked(Extended r) {
  if (std::isnan(r)) Fail(MathFault::InvalidOperation);
  if (std::isinf(r)) Fail(MathFault::Overflow);
  return r;
}

inline Extended Add(Extended a, Extended b) { return Checked(a + b); }
inline Extended Sub(Extended a, Extended b) { return Checked(a - b); }
inline Extended Mul(Extended a, Extended b) { return Checked(a * b); }

inline Extended Div(Extended a, Extended b) {
  const Extended r = a / b;
  if (std::isnan(r)) Fail(MathFault::InvalidOperation);
  if (std::isinf(r)) Fail(b == 0 ? MathFault::DivisionByZero : MathFault::Overflow);
  return r;
}

inline Extended Sqrt(Extended a) { return Checked(std::sqrt(a)); }
inline Extended Cos(Extended a) { return Checked(std::cos(a)); }
inline Extended Sin(Extended a) { return Checked(std::sin(a)); }
// The arc tangent of y/x with y on the sine side, in [-pi, pi].
inline Extended Atan2(Extended y, Extended x) { return Checked(std::atan2(y, x)); }

// Round to the nearest integer, ties to even (the default rounding mode,
// which nothing in this program changes). A value whose nearest integer does
// not fit a signed 64-bit integer is an invalid operation.
inline std::int64_t RoundToInt64(Extended v) {
  const Extended r = std::rint(v);  // the inexact flag is of no interest
  // 2^63 is exact in the extended type; the valid range is [-2^63, 2^63).
  constexpr Extended kLimit = 9223372036854775808.0L;
  if (!(r >= -kLimit && r < kLimit)) Fail(MathFault::InvalidOperation);
  return static_cast<std::int64_t>(r);
}

}  // namespace step
}  // namespace ringwerk
