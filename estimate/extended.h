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

using TExtended = long double;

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
  int BiasedExponent() const { return SignExponent & kExponentMask; }
  bool Negative() const { return (SignExponent & kSignBit) != 0; }
};

inline TX87Bits DecodeX87(TExtended v) {
  TX87Bits b;
  std::memcpy(&b.Mantissa, &v, sizeof b.Mantissa);
  std::memcpy(&b.SignExponent, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof b.SignExponent);
  return b;
}

inline TExtended EncodeX87(TX87Bits b) {
  TExtended v = 0;
  std::memcpy(&v, &b.Mantissa, sizeof b.Mantissa);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &b.SignExponent, sizeof b.SignExponent);
  return v;
}

// The nearest extended values (the compiler rounds decimal literals to
// nearest). 2*pi is an exact doubling of the rounded pi, as it should be.
inline constexpr TExtended kPi = 3.14159265358979323846264338327950288L;
inline constexpr TExtended kTwoPi = 2 * kPi;
inline constexpr TExtended kPiSixth = 0.523598775598298873077107230546583814L;
// Italian weave: rings per square of the inner diameter before the 1/sin(pi/6).
// The extended 1.2 and its exact double, not the double-precision 1.2.
inline constexpr TExtended kItalianFactor = 1.2L;
inline constexpr TExtended kItalianKingsFactor = 2.4L;

// The checked arithmetic of one estimate. Each operation is exactly one IEEE
// operation followed by a test of its result. The first fault is recorded
// and ends the estimate: from then on every operation returns 0 at once
// without computing anything, and the estimate looks at Failed() before it
// shows a result. A fault is a value here, not an exception, so that a batch
// in which most rows fail runs as fast as one in which all succeed; the
// public functions turn a recorded fault into TConversionError or TMathError.
class TSteps {
 public:
  bool Failed() const { return state_ != TState::Ok; }
  bool ConversionFailed() const { return state_ == TState::Conversion; }
  TMathFault Fault() const { return fault_; }
  // The unreadable text after a conversion failure (a view of the caller's
  // field text).
  std::string_view FailedText() const { return failed_text_; }

  void FailConversion(std::string_view text) {
    state_ = TState::Conversion;
    failed_text_ = text;
  }
  void FailMath(TMathFault fault) {
    state_ = TState::Math;
    fault_ = fault;
  }

  TExtended Add(TExtended a, TExtended b) { return Failed() ? 0 : Checked(a + b); }
  TExtended Sub(TExtended a, TExtended b) { return Failed() ? 0 : Checked(a - b); }
  TExtended Mul(TExtended a, TExtended b) { return Failed() ? 0 : Checked(a * b); }

  TExtended Div(TExtended a, TExtended b) {
    if (Failed()) return 0;
    const TExtended r = a / b;
    if (!IsFinite(r)) [[unlikely]] {
      // A NaN can only come from an invalid operation (0/0, the root of a
      // negative number) because no operand is ever NaN: every earlier step
      // was tested. Likewise an infinity is new in this step.
      FailMath(std::isnan(r) ? TMathFault::InvalidOperation
                             : b == 0 ? TMathFault::DivisionByZero : TMathFault::Overflow);
    }
    return r;
  }

  TExtended Sqrt(TExtended a) { return Failed() ? 0 : Checked(std::sqrt(a)); }
  TExtended Cos(TExtended a) { return Failed() ? 0 : Checked(std::cos(a)); }
  TExtended Sin(TExtended a) { return Failed() ? 0 : Checked(std::sin(a)); }
  // The arc tangent of y/x with y on the sine side, in [-pi, pi].
  TExtended Atan2(TExtended y, TExtended x) { return Failed() ? 0 : Checked(std::atan2(y, x)); }

  // Round to the nearest integer, ties to even (the default rounding mode,
  // which nothing in this program changes). A value whose nearest integer
  // does not fit a signed 64-bit integer is an invalid operation.
  std::int64_t RoundToInt64(TExtended v) {
    if (Failed()) return 0;
    const TExtended r = std::rint(v);  // the inexact flag is of no interest
    // 2^63 is exact in the extended type; the valid range is [-2^63, 2^63).
    constexpr TExtended kLimit = 9223372036854775808.0L;
    if (!(r >= -kLimit && r < kLimit)) {
      FailMath(TMathFault::InvalidOperation);
      return 0;
    }
    return static_cast<std::int64_t>(r);
  }

  // Throws the recorded failure as TConversionError or TMathError.
  // Precondition: Failed().
  [[noreturn]] void Throw() const;

 private:
  enum class TState { Ok, Conversion, Math };

  // One comparison for both NaN (which compares false) and infinity.
  static bool IsFinite(TExtended r) {
    return std::fabs(r) <= std::numeric_limits<TExtended>::max();
  }

  // An infinity from an operation other than a division is an overflow.
  TExtended Checked(TExtended r) {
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
// from its results): the fault is thrown as TMathError at once.
namespace step {

template <class Op>
TExtended ThrowOnFault(Op op) {
  TSteps s;
  const TExtended r = op(s);
  if (s.Failed()) s.Throw();
  return r;
}

inline TExtended Add(TExtended a, TExtended b) { return ThrowOnFault([&](TSteps& s) { return s.Add(a, b); }); }
inline TExtended Mul(TExtended a, TExtended b) { return ThrowOnFault([&](TSteps& s) { return s.Mul(a, b); }); }
inline TExtended Div(TExtended a, TExtended b) { return ThrowOnFault([&](TSteps& s) { return s.Div(a, b); }); }

}  // namespace step

}  // namespace ringwerk
