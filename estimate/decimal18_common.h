#pragma once
// Internal to estimate/, not part of its face: the 18-digit conversion's
// common magnitudes, for the two files that take them inline, decimal18.cpp
// and the writer in number_write.cpp. Everyone else calls ToScaled18
// (estimate/decimal18.h).

#include <cstdint>

#include "estimate/decimal18.h"
#include "estimate/digits.h"
#include "estimate/extended.h"

namespace ringwerk {

inline constexpr std::uint64_t kScaled18Low = detail::Pow10U64(17);   // smallest 18-digit number
inline constexpr std::uint64_t kScaled18High = detail::Pow10U64(18);  // smallest 19-digit number

// floor(n * log10(2)) for |n| < 1650: 78913 / 2^18 is log10(2) to within
// 2^-24. A value in [2^n, 2^(n+1)) has floor(log10|v|) equal to this or one
// more; the scaling below corrects the guess.
constexpr int Log10Pow2Guess(int n) { return (n * 78913) >> 18; }

// |v| = m * 2^e scaled by 10^(17 - e10) and rounded once, ties to even, for
// a guess e10 of floor(log10|v|) that is right or one too small (or, after a
// correction, one too large). `divide(k, q, r, den)` sets q and r to the
// quotient and remainder of the scaled value by the divisor `den` for the
// scale 10^k, or returns false where its integers would not fit; `Int` is
// the type of r and den. False when the value needs a wider path.
template <class Int, class Divide>
[[gnu::always_inline]] inline bool RoundScaled18(int e10, bool negative, TScaled18& d, Divide divide) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    unsigned __int128 q;
    Int r;
    Int den;
    if (!divide(17 - e10, q, r, den)) return false;
    if (q >= kScaled18High) {  // e10 was one too small
      ++e10;
      continue;
    }
    if (q < kScaled18Low) {
      --e10;
      continue;
    }
    // Ties to even: the remainder against half the divisor, without forming
    // 2r, which could overflow.
    auto q64 = static_cast<std::uint64_t>(q);
    if (r > den - r || (r == den - r && (q64 & 1) != 0)) ++q64;
    if (q64 == kScaled18High) {
      q64 = kScaled18Low;
      ++e10;
    }
    d = {negative, q64, e10};
    return true;
  }
  return false;
}

// The common magnitudes of lengths and weights, 0.01 to 2^63: there the
// scale 10^k is an integer (0 <= k <= 19) and the divisor 2^-e a power of
// two, so the quotient and remainder are a shift and a mask of one 128-bit
// product (m * 10^k < 2^128). False for any other value. It saves about 240
// of the 3300 instructions a row of bench/batch_bench.sh's valid table takes
// on the wide path (callgrind).
[[gnu::always_inline]] inline bool TryToScaled18Common(const TX87Bits& b, TScaled18& d) {
  const int n = b.BiasedExponent() - TX87Bits::kBias;  // |v| lies in [2^n, 2^(n+1))
  if (n >= 63 || n < -8 || (b.Mantissa >> 63) == 0) return false;  // also zero, denormals, unnormals
  const int e10 = Log10Pow2Guess(n);
  if (e10 < -2 || e10 > 17) return false;
  const int shift = 63 - n;  // 1..71
  const auto product = [&](int k, unsigned __int128& q) {
    const unsigned __int128 num = static_cast<unsigned __int128>(b.Mantissa) * detail::Pow10U64(k);
    q = num >> shift;
    return num;
  };
  // From 2^0 up the remainder lies in the low word: 64-bit comparisons.
  if (shift < 64) {
    const auto divide = [&](int k, unsigned __int128& q, std::uint64_t& r, std::uint64_t& den) {
      if (k < 0 || k > 19) return false;
      den = std::uint64_t{1} << shift;
      r = static_cast<std::uint64_t>(product(k, q)) & (den - 1);
      return true;
    };
    return RoundScaled18<std::uint64_t>(e10, b.Negative(), d, divide);
  }
  const auto divide = [&](int k, unsigned __int128& q, unsigned __int128& r, unsigned __int128& den) {
    if (k < 0 || k > 19) return false;
    den = static_cast<unsigned __int128>(1) << shift;
    r = product(k, q) & (den - 1);
    return true;
  };
  return RoundScaled18<unsigned __int128>(e10, b.Negative(), d, divide);
}

// Values off the common magnitudes; out of line.
TScaled18 ToScaled18Rare(const TX87Bits& b, TExtended v);

// ToScaled18 inline, for the writer: called out of line it took about 50
// more instructions a row of bench/batch_bench.sh's valid table, 3140
// against 3090 (callgrind).
[[gnu::always_inline]] inline TScaled18 ToScaled18Inline(TExtended v) {
  const TX87Bits b = DecodeX87(v);
  TScaled18 d;
  if (TryToScaled18Common(b, d)) return d;
  return ToScaled18Rare(b, v);
}

}  // namespace ringwerk
