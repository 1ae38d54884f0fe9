#include "estimate/decimal18.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "estimate/decimal18_common.h"
#include "estimate/digits.h"

namespace ringwerk {

namespace {

using detail::Pow10U64;
using TU128 = unsigned __int128;

int BitLength(TU128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  const auto low = static_cast<std::uint64_t>(v);
  if (high != 0) return 128 - __builtin_clzll(high);
  return low != 0 ? 64 - __builtin_clzll(low) : 0;
}

// |v| = m * 2^e exactly, scaled in 128-bit integers. False where they would
// not fit; the caller then takes the reference path (values below 0.01 or
// above about 10^37).
bool TryScaleWide(std::uint64_t m, int e, int e10, bool negative, TScaled18& d) {
  return RoundScaled18<TU128>(e10, negative, d, [&](int k, TU128& q, TU128& r, TU128& den) {
    if (k > 19 || k < -19) return false;
    TU128 num = m;
    den = 1;
    if (k >= 0) num *= Pow10U64(k);
    else den = Pow10U64(-k);
    if (e >= 0) {
      if (BitLength(num) + e > 127) return false;
      num <<= e;
    } else {
      if (BitLength(den) - e > 127) return false;
      den <<= -e;
    }
    q = num / den;
    r = num % den;
    return true;
  });
}

}  // namespace

TScaled18 ToScaled18(TExtended v) { return ToScaled18Inline(v); }

TScaled18 ToScaled18Rare(const TX87Bits& b, TExtended v) {
  if (v == 0) return {b.Negative(), 0, 0};
  const int biased = b.BiasedExponent();
  if (biased == 0) return ToScaled18Reference(v);  // denormal: far below 0.01
  // |v| = m * 2^(biased - 16383 - 63) lies in [2^n, 2^(n+1)).
  const int n = biased - TX87Bits::kBias;
  if (n < -1000 || n > 1000) return ToScaled18Reference(v);
  TScaled18 d;
  if (TryScaleWide(b.Mantissa, n - 63, Log10Pow2Guess(n), b.Negative(), d)) return d;
  return ToScaled18Reference(v);
}


TScaled18 ToScaled18Reference(TExtended v) {
  // glibc's printf converts exactly under the current rounding mode (to
  // nearest, ties to even). Its decimal point follows the C library's locale,
  // so only the digits and the exponent are taken from its output.
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%.17Le", v);
  assert(n > 0 && n < static_cast<int>(sizeof buf));
  TScaled18 d{buf[0] == '-', 0, 0};
  int count = 0;
  int i = 0;
  for (; i < n && buf[i] != 'e'; ++i) {
    if (buf[i] >= '0' && buf[i] <= '9' && count < 18) {
      d.Significand = d.Significand * 10 + static_cast<unsigned>(buf[i] - '0');
      ++count;
    }
  }
  assert(count == 18 && i < n);
  if (v != 0) d.Exponent = std::atoi(buf + i + 1);
  return d;
}

}  // namespace ringwerk
