#pragma once
// Exact conversion of an extended value to 18 significant decimal digits,
// the first step of writing a measured value. Internal to the number texts;
// the header exists so tests can hold the fast path against the reference.

#include "estimate/extended.h"

#include <array>
#include <cstdint>
#include <cstring>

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

// ToScaled18 for the common magnitudes of lengths and weights, 0.01 to 2^63;
// false for any other value. Inline, so that a writer needs no call for them.
// There the scale 10^k is an integer (0 <= k <= 19) and the divisor 2^-e a
// shift, so the quotient, the remainder and half the divisor are masks and
// shifts of one 128-bit product (m * 10^k < 2^128).
inline bool TryToScaled18Common(Extended v, Scaled18& d) {
  using u128 = unsigned __int128;
  // The x87 layout: a 64-bit mantissa with explicit leading bit, then 15
  // bits of biased exponent and the sign.
  std::uint64_t m;
  std::uint16_t sign_exponent;
  std::memcpy(&m, &v, sizeof m);
  std::memcpy(&sign_exponent, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof sign_exponent);
  // |v| = m * 2^(n - 63) lies in [2^n, 2^(n+1)), so floor(log10|v|) is
  // floor(n * log10(2)) or one more; the loop corrects the guess. 78913 / 2^18
  // is log10(2) to within 2^-24, exact enough here.
  const int n = (sign_exponent & 0x7FFF) - 16383;
  if (n >= 63 || n < -8 || (m >> 63) == 0) return false;  // also zero, denormals, unnormals
  int e10 = (n * 78913) >> 18;
  if (e10 < -2 || e10 > 17) return false;
  const int shift = 63 - n;  // 1..71
  constexpr std::uint64_t kLow = Pow10U64(17);   // smallest 18-digit number
  constexpr std::uint64_t kHigh = Pow10U64(18);  // smallest 19-digit number
  for (int attempt = 0; attempt < 2; ++attempt) {
    const u128 num = static_cast<u128>(m) * Pow10U64(17 - e10);
    u128 q = num >> shift;
    if (q >= kHigh) {
      if (e10 == 17) return false;
      ++e10;
      continue;
    }
    if (q < kLow) {
      if (e10 == -2) return false;
      --e10;
      continue;
    }
    // Ties to even. Values from 2^0 up have their remainder in the low word.
    std::uint64_t q64 = static_cast<std::uint64_t>(q);
    bool up;
    if (shift < 64) {
      const std::uint64_t r = static_cast<std::uint64_t>(num) & ((std::uint64_t{1} << shift) - 1);
      const std::uint64_t half = std::uint64_t{1} << (shift - 1);
      up = r > half || (r == half && (q64 & 1) != 0);
    } else {
      const u128 r = num & ((static_cast<u128>(1) << shift) - 1);
      const u128 half = static_cast<u128>(1) << (shift - 1);
      up = r > half || (r == half && (q64 & 1) != 0);
    }
    if (up) ++q64;
    if (q64 == kHigh) {
      q64 = kLow;
      ++e10;
    }
    d.negative = (sign_exponent & 0x8000) != 0;
    d.significand = q64;
    d.exponent = e10;
    return true;
  }
  return false;
}

// The same through the C library's exact printf: slower, any finite value.
Decimal18 ToDecimal18Reference(Extended v);

}  // namespace ringwerk::detail
