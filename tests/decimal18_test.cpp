#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "estimate/decimal18.h"

namespace ringwerk {
namespace {

std::string Show(const TScaled18& d) {
  return (d.Negative ? "-" : "+") + std::to_string(d.Significand) + "e" + std::to_string(d.Exponent);
}

void ExpectSameDecimal(TExtended v) {
  ASSERT_EQ(Show(ToScaled18(v)), Show(ToScaled18Reference(v)))
      << "value " << std::hexfloat << static_cast<double>(v);
}

TEST(ToScaled18, FastPathsMatchTheExactReference) {
  std::mt19937_64 rng(20261215);
  for (int i = 0; i < 200000; ++i) {
    // Random 64-bit mantissas over the magnitudes an estimate produces and
    // well beyond, on both sides of where the fast path gives up.
    const std::uint64_t m = rng() | (1ull << 63);
    const int e = static_cast<int>(rng() % 260) - 140;
    ExpectSameDecimal(std::ldexp(static_cast<TExtended>(m), e - 63) * (i % 2 ? 1 : -1));
  }
  // Powers of ten and their neighbours, where the digit count changes.
  TExtended p = 1e-6L;
  for (int k = -6; k <= 40; ++k, p *= 10) {
    const TExtended q = std::pow(10.0L, static_cast<TExtended>(k));
    for (TExtended v : {q, std::nextafter(q, 0.0L), std::nextafter(q, 1e4000L), p}) ExpectSameDecimal(v);
  }
  // Exact ties at the 18th digit, and integers just below 10^18 and 2^64.
  for (std::uint64_t n : {1234499999999999995ull, 1234499999999999985ull, 999999999999999999ull,
                          9999999999999999995ull, 9999999999999999994ull, 18446744073709551615ull}) {
    ExpectSameDecimal(static_cast<TExtended>(n));
  }
  // Exact ties below 2^63, where the divisor is a power of two: an even 18th
  // digit stays, an odd one rounds up.
  for (TExtended v : {123456789012345678.5L, 123456789012345677.5L, 12345678901234567.25L,
                     12345678901234567.75L, 99999999999999999.75L, 0.01L,
                     // below 1 an odd multiple of 2^-19 (2^-20 below 0.1) has 19 digits, the last a 5
                     262145.0L / (1 << 19), 262147.0L / (1 << 19), 65537.0L / (1 << 20), 65539.0L / (1 << 20)}) {
    ExpectSameDecimal(v);
  }
  ExpectSameDecimal(0);
  ExpectSameDecimal(std::numeric_limits<TExtended>::denorm_min());
  ExpectSameDecimal(std::numeric_limits<TExtended>::max());
}

}  // namespace
}  // namespace ringwerk
