#include "planning/exact_decimal.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "estimate/decimal18.h"
#include "estimate/number_read.h"

namespace ringwerk::planning {

namespace {

using TU128 = unsigned __int128;

// A non-negative integer in base 10^9, least significant limb first, with
// no zero limb on top (zero has none): decimal limbs, so that its digits
// come out without division by a wide number.
using TLimbs = std::vector<std::uint32_t>;
constexpr std::uint32_t kBase = 1000000000;
constexpr std::size_t kLimbDigits = 9;

void Trim(TLimbs& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

TLimbs FromInteger(TU128 v) {
  TLimbs a;
  for (; v != 0; v /= kBase) a.push_back(static_cast<std::uint32_t>(v % kBase));
  return a;
}

// a x f for f < 2^32: a limb times f plus the carry stays below
// 10^9 x 2^32 + 2^33 < 2^64.
void MultiplySmall(TLimbs& a, std::uint32_t f) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : a) {
    const std::uint64_t v = std::uint64_t{limb} * f + carry;
    limb = static_cast<std::uint32_t>(v % kBase);
    carry = v / kBase;
  }
  for (; carry != 0; carry /= kBase) a.push_back(static_cast<std::uint32_t>(carry % kBase));
  Trim(a);
}

// a x base^n, in factors below 2^32 (base^k <= 2^31).
void MultiplyPower(TLimbs& a, std::uint32_t base, int k, long n) {
  std::uint32_t step = 1;
  for (int i = 0; i < k; ++i) step *= base;
  for (; n >= k; n -= k) MultiplySmall(a, step);
  std::uint32_t rest = 1;
  for (; n > 0; --n) rest *= base;
  MultiplySmall(a, rest);
}

// a x 10^n: whole limbs moved, the rest multiplied.
void MultiplyPow10(TLimbs& a, long n) {
  if (a.empty()) return;
  a.insert(a.begin(), static_cast<std::size_t>(n) / kLimbDigits, 0);
  std::uint32_t rest = 1;
  for (long i = 0; i < n % static_cast<long>(kLimbDigits); ++i) rest *= 10;
  MultiplySmall(a, rest);
}

TLimbs Product(const TLimbs& a, const TLimbs& b) {
  if (a.empty() || b.empty()) return {};
  TLimbs r(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      // Below 10^9 + (10^9 - 1)^2 + 2^34 < 2^64.
      const std::uint64_t v = r[i + j] + std::uint64_t{a[i]} * b[j] + carry;
      r[i + j] = static_cast<std::uint32_t>(v % kBase);
      carry = v / kBase;
    }
    for (std::size_t k = i + b.size(); carry != 0; ++k) {
      const std::uint64_t v = r[k] + carry;
      r[k] = static_cast<std::uint32_t>(v % kBase);
      carry = v / kBase;
    }
  }
  Trim(r);
  return r;
}

int Compare(const TLimbs& a, const TLimbs& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

TLimbs Sum(const TLimbs& a, const TLimbs& b) {
  TLimbs r(std::max(a.size(), b.size()) + 1, 0);
  std::uint32_t carry = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    std::uint32_t v = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
    carry = v >= kBase ? 1 : 0;
    r[i] = v - carry * kBase;
  }
  Trim(r);
  return r;
}

// a - b for a >= b.
TLimbs Difference(const TLimbs& a, const TLimbs& b) {
  TLimbs r = a;
  std::uint32_t borrow = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    const std::uint32_t sub = borrow + (i < b.size() ? b[i] : 0);
    borrow = r[i] < sub ? 1 : 0;
    r[i] = r[i] + borrow * kBase - sub;
  }
  assert(borrow == 0);
  Trim(r);
  return r;
}

TLimbs FromDigits(const std::string& digits) {
  TLimbs a;
  for (std::size_t end = digits.size(); end > 0;) {
    const std::size_t start = end > kLimbDigits ? end - kLimbDigits : 0;
    a.push_back(static_cast<std::uint32_t>(std::strtoul(digits.substr(start, end - start).c_str(), nullptr, 10)));
    end = start;
  }
  Trim(a);
  return a;
}

// value = (-1 if negative) x a x 10^exponent, in its one form.
TExactDecimal Normal(bool negative, const TLimbs& a, long exponent) {
  if (a.empty()) return {};
  std::string digits = std::to_string(a.back());
  for (std::size_t i = a.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(a[i]);
    digits.append(kLimbDigits - limb.size(), '0');
    digits += limb;
  }
  const std::size_t last = digits.find_last_not_of('0');
  exponent += static_cast<long>(digits.size() - 1 - last);
  digits.resize(last + 1);
  return {negative, std::move(digits), static_cast<int>(exponent)};
}

// The power of ten of the first digit; zero has none and is never asked.
long Lead(const TExactDecimal& d) { return d.Exponent + static_cast<long>(d.Digits.size()) - 1; }

// The decimal printf gives with `digits` significant digits (the one nearest
// to `value`, exact by glibc's conversion), and its last place. The decimal
// point follows the C library's locale, so only digits and the exponent are
// taken from it.
TExactDecimal Printed(TExtended value, int digits, TExactDecimal& unit) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%.*Le", digits - 1, value);
  assert(n > 0 && n < static_cast<int>(sizeof text));
  std::string significand;
  int i = 0;
  for (; i < n && text[i] != 'e'; ++i) {
    if (text[i] >= '0' && text[i] <= '9') significand += text[i];
  }
  assert(i < n);
  const long exponent = std::atol(text + i + 1) - (digits - 1);
  unit = {false, "1", static_cast<int>(exponent)};
  return Normal(text[0] == '-', FromDigits(significand), exponent);
}

bool ReadsBack(const TExactDecimal& d, TExtended value) {
  TExtended back = 0;
  return TryReadNumber(NumberText(d), U'.', back) && back == value;
}

}  // namespace

TExactDecimal ExactDecimal(TExtended value) {
  assert(std::isfinite(value));
  if (value == 0) return {};
  // |value| = m x 2^e with a 64-bit integer m: frexp gives the mantissa in
  // [0.5, 1), denormals included, and 2^64 times it is that integer exactly.
  int exponent = 0;
  const TExtended fraction = std::frexp(std::fabs(value), &exponent);
  auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  long e = exponent - 64;
  for (; e < 0 && (m & 1) == 0; ++e) m >>= 1;  // fewer fives to multiply by
  TLimbs a = FromInteger(m);
  if (e >= 0) {
    MultiplyPower(a, 2, 31, e);
    return Normal(value < 0, a, 0);
  }
  // m x 2^e = m x 5^-e x 10^e; 5^13 < 2^31.
  MultiplyPower(a, 5, 13, -e);
  return Normal(value < 0, a, e);
}

TExactDecimal Decimal18(TExtended value) {
  const TScaled18 d = ToScaled18(value);
  return Normal(d.Negative, FromInteger(d.Significand), static_cast<long>(d.Exponent) - 17);
}

TExactDecimal ShortestDecimal(TExtended value) {
  assert(std::isfinite(value));
  if (value == 0) return {};
  // 21 significant digits tell every two extended values apart: 10^20 >
  // 2^64, so each step of the mantissa spans more than one unit of the 21st
  // digit.
  for (int digits = 1; digits <= 21; ++digits) {
    TExactDecimal unit;
    const TExactDecimal nearest = Printed(value, digits, unit);
    if (ReadsBack(nearest, value)) return nearest;
    // Just above a power of two the values below lie half as far apart as
    // those above, so a decimal on the far side of `value` may read back
    // where the nearest, on the near side, does not.
    TExtended back = 0;
    const bool below = TryReadNumber(NumberText(nearest), U'.', back) && std::fabs(back) < std::fabs(value);
    unit.Negative = below ? value < 0 : value > 0;
    const TExactDecimal other = Plus(nearest, unit);
    if (ReadsBack(other, value)) return other;
  }
  assert(false && "21 digits read back as the value");
  return ExactDecimal(value);
}

TExactDecimal IntegerDecimal(std::int64_t value) {
  const std::uint64_t magnitude =
      value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  return Normal(value < 0, FromInteger(magnitude), 0);
}

TExactDecimal Plus(const TExactDecimal& a, const TExactDecimal& b) {
  if (a.Digits.empty()) return b;
  if (b.Digits.empty()) return a;
  const long exponent = std::min(a.Exponent, b.Exponent);
  TLimbs x = FromDigits(a.Digits);
  TLimbs y = FromDigits(b.Digits);
  MultiplyPow10(x, a.Exponent - exponent);
  MultiplyPow10(y, b.Exponent - exponent);
  if (a.Negative == b.Negative) return Normal(a.Negative, Sum(x, y), exponent);
  const int order = Compare(x, y);
  if (order == 0) return {};
  return order > 0 ? Normal(a.Negative, Difference(x, y), exponent) : Normal(b.Negative, Difference(y, x), exponent);
}

TExactDecimal Times(const TExactDecimal& a, const TExactDecimal& b) {
  if (a.Digits.empty() || b.Digits.empty()) return {};
  return Normal(a.Negative != b.Negative, Product(FromDigits(a.Digits), FromDigits(b.Digits)),
                static_cast<long>(a.Exponent) + b.Exponent);
}

bool MagnitudeAbove(const TExactDecimal& a, const TExactDecimal& b) {
  if (a.Digits.empty()) return false;
  if (b.Digits.empty()) return true;
  if (Lead(a) != Lead(b)) return Lead(a) > Lead(b);
  // The same first place: digit by digit; a longer tail is the larger,
  // since neither ends in a zero.
  return a.Digits > b.Digits;
}

std::string NumberText(const TExactDecimal& d) {
  if (d.Digits.empty()) return "0";
  std::string out = d.Negative ? "-" : "";
  const long lead = Lead(d);
  const long size = static_cast<long>(d.Digits.size());
  if (lead < -7 || lead >= 21) {
    out += d.Digits[0];
    if (size > 1) out += "." + d.Digits.substr(1);
    return out + "e" + std::to_string(lead);
  }
  if (d.Exponent >= 0) return out + d.Digits + std::string(static_cast<std::size_t>(d.Exponent), '0');
  if (lead >= 0) {
    const auto whole = static_cast<std::size_t>(lead + 1);
    return out + d.Digits.substr(0, whole) + "." + d.Digits.substr(whole);
  }
  return out + "0." + std::string(static_cast<std::size_t>(-lead - 1), '0') + d.Digits;
}

}  // namespace ringwerk::planning
