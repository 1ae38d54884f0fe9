#include "estimate/decimal18.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ringwerk::detail {

namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t kLow = Pow10U64(17);   // smallest 18-digit number
constexpr std::uint64_t kHigh = Pow10U64(18);  // smallest 19-digit number

int BitLength(u128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  const auto low = static_cast<std::uint64_t>(v);
  if (high != 0) return 128 - __builtin_clzll(high);
  return low != 0 ? 64 - __builtin_clzll(low) : 0;
}

void SetDigits(Decimal18& d, std::uint64_t n) {
  for (int i = 17; i >= 0; --i) {
    d.digits[i] = static_cast<char>('0' + n % 10);
    n /= 10;
  }
}

Scaled18 FromDigits(const Decimal18& d) {
  Scaled18 s{d.negative, 0, d.exponent};
  for (char c : d.digits) s.significand = s.significand * 10 + static_cast<unsigned>(c - '0');
  return s;
}

// |v| = m * 2^e exactly. Scales by 10^(17 - e10) in 128-bit integers and
// rounds once. Returns false where the integers would not fit; the caller
// then takes the reference path (values below 0.01 or above about 10^37).
bool TryFast(std::uint64_t m, int e, int e10, Scaled18& d) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int k = 17 - e10;  // digits wanted after scaling by 10^k
    if (k > 19 || k < -19) return false;
    u128 num = m;
    u128 den = 1;
    if (k >= 0) num *= Pow10U64(k);
    else den = Pow10U64(-k);
    if (e >= 0) {
      if (BitLength(num) + e > 127) return false;
      num <<= e;
    } else {
      if (BitLength(den) - e > 127) return false;
      den <<= -e;
    }
    // Below 10^17 the divisor is a power of two: a shift, not a division.
    u128 q;
    u128 r;
    if (k >= 0 && e < 0) {
      q = num >> -e;
      r = num & ((static_cast<u128>(1) << -e) - 1);
    } else {
      q = num / den;
      r = num % den;
    }
    if (q >= kHigh) {  // e10 was one too small
      ++e10;
      continue;
    }
    if (q < kLow) {
      --e10;
      continue;
    }
    // Ties to even: compare the remainder with half the divisor without
    // forming 2r, which could overflow.
    if (r > den - r || (r == den - r && (q & 1) != 0)) ++q;
    if (q == kHigh) {
      q = kLow;
      ++e10;
    }
    d.significand = static_cast<std::uint64_t>(q);
    d.exponent = e10;
    return true;
  }
  return false;
}

}  // namespace

Decimal18 ToDecimal18(Extended v) {
  const Scaled18 s = ToScaled18(v);
  Decimal18 d{};
  d.negative = s.negative;
  SetDigits(d, s.significand);
  d.exponent = s.exponent;
  return d;
}

Scaled18 ToScaled18(Extended v) {
  Scaled18 d{std::signbit(v), 0, 0};
  if (TryToScaled18Common(v, d)) return d;
  if (v == 0) return d;
  // The x87 layout: a 64-bit mantissa with explicit leading bit, then 15
  // bits of biased exponent and the sign.
  std::uint64_t m;
  std::uint16_t sign_exponent;
  std::memcpy(&m, &v, sizeof m);
  std::memcpy(&sign_exponent, reinterpret_cast<const unsigned char*>(&v) + 8, sizeof sign_exponent);
  const int biased = sign_exponent & 0x7FFF;
  if (biased == 0) return FromDigits(ToDecimal18Reference(v));  // denormal: far below 0.01
  // |v| = m * 2^(b - 16446) and lies in [2^n, 2^(n+1)) with n = b - 16383,
  // so floor(log10|v|) is floor(n * log10(2)) or one more; TryFast corrects
  // the guess. 78913 / 2^18 is log10(2) to within 2^-24, exact enough for
  // |n| < 1650.
  const int n = biased - 16383;
  if (n < -1000 || n > 1000) return FromDigits(ToDecimal18Reference(v));
  const int guess = (n * 78913) >> 18;
  if (TryFast(m, n - 63, guess, d)) return d;
  return FromDigits(ToDecimal18Reference(v));
}

Decimal18 ToDecimal18Reference(Extended v) {
  // glibc's printf converts exactly under the current rounding mode (to
  // nearest, ties to even). Its decimal point follows the C library's locale,
  // so only the digits and the exponent are taken from its output.
  Decimal18 d{};
  char buf[64];
  const int n = std::snprintf(buf, sizeof buf, "%.17Le", v);
  assert(n > 0 && n < static_cast<int>(sizeof buf));
  d.negative = buf[0] == '-';
  int count = 0;
  int i = 0;
  for (; i < n && buf[i] != 'e'; ++i) {
    if (buf[i] >= '0' && buf[i] <= '9' && count < 18) d.digits[count++] = buf[i];
  }
  assert(count == 18 && i < n);
  d.exponent = v == 0 ? 0 : std::atoi(buf + i + 1);
  return d;
}

}  // namespace ringwerk::detail
