#pragma once
// The estimate's number type and its checked arithmetic.
//
// Every quantity is an x87 80-bit extended value. Results must agree to the
// last bit with an estimate done one rounded extended operation at a time, so
// each operation below is exactly one IEEE operation followed by a test of its
// result: the first step that goes wrong ends the estimate with its fault.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "estimate/errors.h"

namespace ringwerk {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the estimate needs the x87 80-bit extended type as long double "
              "(x86-64 with GCC or Clang)");

using Extended = long double;

// The x87 layout of an extended value: a 64-bit mantissa with an explicit
// leading bit, then 15 bits of exponent biased by 16383, then the sign. A
// normal value is mantissa * 2^(biased - 16383 - 63). The six bytes after
// the ten are padding and never read.
struct TX87Bits {
  std::uint64_t Mantissa;
  std::uint16_t SignExponent;  // the sign in bit 15, the biased exponent below it

  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kExponentMask = 0x7FFF;
  static constexpr std::uint16_t kSignBit = 0x8000;
  int biased_exponent() const { return SignExponent & kExponentMask; }
  bool negative() const { return (SignExponent & kSignBit) != 0; }
};

inline TX87Bits DecodeX87(Extended v) {
  TX87Bits b;
  std::memcpy(&b.Mantissa, &v, sizeof b.Mantissa);
  std::memcpy(&b.SignExponent, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof b.SignExponent);
  return b;
}

inline Extended EncodeX87(TX87Bits b) {
  Extended v = 0;
  std::memcpy(&v, &b.Mantissa, sizeof b.Mantissa);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &b.SignExponent, sizeof b.SignExponent);
  return v;
}

// The nearest extended values (the compiler rounds decimal literals to
// nearest). 2*pi is an exact doubling of the rounded pi, as it should be.
inline constexpr Extended kPi = 3.14159265358979323846264338327950288L;
inline constexpr Extended kTwoPi = 2 * kPi;
inline constexpr Extended kPiSixth = 0.523598775598298873077107230546583814L;
// Italian weave: rings per square of the inner diameter before the 1/sin(pi/6).
// The extended 1.2 and its exact double, not the double-precision 1.2.
inline constexpr Extended kItalianFactor = 1.2L;
inline constexpr Extended kItalianKingsFactor = 2.4L;

// The checked arithmetic of one estimate. Each operation is exactly one IEEE
// operation followed by a test of its result. The first fault is recorded
// and ends the estimate: from then on every operation returns 0 at once
// without computing anything, and the estimate looks at failed() before it
// shows a result. A fault is a value here, not an exception, so that a batch
// in which most rows fail runs as fast as one in which all succeed; the
// public functions turn a recorded fault into ConversionError or MathError.
class TSteps {
 public:
  bool failed() const { return state_ != TState::Ok; }
  bool conversion_failed() const { return state_ == TState::Conversion; }
  TMathFault fault() const { return fault_; }
  // The unreadable text after a conversion failure (a view of the caller's
  // field text).
  std::string_view failed_text() const { return failed_text_; }

  void FailConversion(std::string_view text) {
    state_ = TState::Conversion;
    failed_text_ = text;
  }
  void FailMath(TMathFault fault) {
    state_ = TState::Math;
    fault_ = fault;
  }

  Extended Add(Extended a, Extended b) { return failed() ? 0 : Checked(a + b); }
  Extended Sub(Extended a, Extended b) { return failed() ? 0 : Checked(a - b); }
  Extended Mul(Extended a, Extended b) { return failed() ? 0 : Checked(a * b); }

  Extended Div(Extended a, Extended b) {
    if (failed()) return 0;
    const Extended r = a / b;
    if (!IsFinite(r)) [[unlikely]] {
      // A NaN can only come from an invalid operation (0/0, the root of a
      // negative number) because no operand is ever NaN: every earlier step
      // was tested. Likewise an infinity is new in this step.
      FailMath(std::isnan(r) ? TMathFault::InvalidOperation
                             : b == 0 ? TMathFault::DivisionByZero : TMathFault::Overflow);
    }
    return r;
  }

  Extended Sqrt(Extended a) { return failed() ? 0 : Checked(std::sqrt(a)); }
  Extended Cos(Extended a) { return failed() ? 0 : Checked(std::cos(a)); }
  Extended Sin(Extended a) { return failed() ? 0 : Checked(std::sin(a)); }
  // The arc tangent of y/x with y on the sine side, in [-pi, pi].
  Extended Atan2(Extended y, Extended x) { return failed() ? 0 : Checked(std::atan2(y, x)); }

  // Round to the nearest integer, ties to even (the default rounding mode,
  // which nothing in this program changes). A value whose nearest integer
  // does not fit a signed 64-bit integer is an invalid operation.
  std::int64_t RoundToInt64(Extended v) {
    if (failed()) return 0;
    const Extended r = std::rint(v);  // the inexact flag is of no interest
    // 2^63 is exact in the extended type; the valid range is [-2^63, 2^63).
    constexpr Extended kLimit = 9223372036854775808.0L;
    if (!(r >= -kLimit && r < kLimit)) {
      FailMath(TMathFault::InvalidOperation);
      return 0;
    }
    return static_cast<std::int64_t>(r);
  }

  // Throws the recorded failure as ConversionError or MathError.
  // Precondition: failed().
  [[noreturn]] void Throw() const;

 private:
  enum class TState { Ok, Conversion, Math };

  // One comparison for both NaN (which compares false) and infinity.
  static bool IsFinite(Extended r) {
    return std::fabs(r) <= std::numeric_limits<Extended>::max();
  }

  // An infinity from an operation other than a division is an overflow.
  Extended Checked(Extended r) {
    if (!IsFinite(r)) [[unlikely]] {
      FailMath(std::isnan(r) ? TMathFault::InvalidOperation : TMathFault::Overflow);
    }
    return r;
  }

  TState state_ = TState::Ok;
  TMathFault fault_ = TMathFault::InvalidOperation;
  std::string_view failed_text_;
};

// Single checked operations for work beside an estimate (planning figures
// from its results): the fault is thrown as MathError at once.
namespace step {

template <class Op>
Extended ThrowOnFault(Op op) {
  TSteps s;
  const Extended r = op(s);
  if (s.failed()) s.Throw();
  return r;
}

inline Extended Add(Extended a, Extended b) { return ThrowOnFault([&](TSteps& s) { return s.Add(a, b); }); }
inline Extended Mul(Extended a, Extended b) { return ThrowOnFault([&](TSteps& s) { return s.Mul(a, b); }); }
inline Extended Div(Extended a, Extended b) { return ThrowOnFault([&](TSteps& s) { return s.Div(a, b); }); }

}  // namespace step

}  // namespace ringwerk
