#include "estimate/number_write.h"

#include <algorithm>
#include <cassert>
#include <string_view>

#include "estimate/decimal18.h"
#include "estimate/digits.h"

namespace ringwerk {

namespace {

using detail::Pow10U64;
using detail::PutDigits;
using detail::PutUnsigned;

// v / 10^k for 0 <= k <= 19. A division by a constant is a multiplication;
// one by a run-time divisor costs tens of cycles, several per number.
[[gnu::always_inline]] inline std::uint64_t DivPow10(std::uint64_t v, int k) {
  switch (k) {  // a jump table
    case 0: return v / Pow10U64(0);
    case 1: return v / Pow10U64(1);
    case 2: return v / Pow10U64(2);
    case 3: return v / Pow10U64(3);
    case 4: return v / Pow10U64(4);
    case 5: return v / Pow10U64(5);
    case 6: return v / Pow10U64(6);
    case 7: return v / Pow10U64(7);
    case 8: return v / Pow10U64(8);
    case 9: return v / Pow10U64(9);
    case 10: return v / Pow10U64(10);
    case 11: return v / Pow10U64(11);
    case 12: return v / Pow10U64(12);
    case 13: return v / Pow10U64(13);
    case 14: return v / Pow10U64(14);
    case 15: return v / Pow10U64(15);
    case 16: return v / Pow10U64(16);
    case 17: return v / Pow10U64(17);
    case 18: return v / Pow10U64(18);
    case 19: return v / Pow10U64(19);
  }
  assert(false && "0 <= k <= 19");
  return 0;
}

// The separator, one to four bytes: a loop, where std::copy would call
// memmove for a length known only at run time.
char* PutSeparator(char* p, std::string_view sep) {
  if (sep.size() == 1) {  // the usual ',' or '.'
    *p++ = sep[0];
    return p;
  }
  for (const char c : sep) *p++ = c;
  return p;
}

// `scaled` / 10^decimals in fixed form.
[[gnu::always_inline]] inline char* PutFixed(char* p, std::uint64_t scaled, int decimals, std::string_view sep) {
  const std::uint64_t whole = DivPow10(scaled, decimals);
  p = PutUnsigned(p, whole);
  if (decimals == 0) return p;
  p = PutSeparator(p, sep);
  return PutDigits(p, scaled - whole * Pow10U64(decimals), decimals);
}

constexpr int kPrecision = 4;

}  // namespace

std::size_t WriteCount(char* out, std::int64_t count) {
  char* p = out;
  auto u = static_cast<std::uint64_t>(count);
  if (count < 0) {
    *p++ = '-';
    u = 0 - u;  // exact for the most negative count too
  }
  return static_cast<std::size_t>(PutUnsigned(p, u) - out);
}

std::string FormatCount(std::int64_t count) {
  char buf[kMaxNumberText];
  return std::string(buf, WriteCount(buf, count));
}

std::size_t WriteFixed(char* out, Extended value, int decimals, const Utf8Char& separator) {
  assert(std::isfinite(value) && decimals >= 0 && decimals <= 15);
  const detail::Scaled18 d = detail::ToScaled18(value);

  // Keep the digits up to 10^-decimals, but never more than four; the value
  // is then r * 10^q. The digit after the kept ones decides the rounding.
  const int keep = std::min(kPrecision, d.exponent + 1 + decimals);
  std::uint64_t r = 0;
  if (keep >= 0) {
    // Mostly all four digits are kept: a division by a constant then.
    const std::uint64_t head =
        keep == kPrecision ? d.significand / Pow10U64(17 - kPrecision) : DivPow10(d.significand, 17 - keep);
    r = head / 10;
    if (head % 10 >= 5) ++r;
  }
  const int q = d.exponent + 1 - keep;

  char* p = out;
  if (d.negative && r != 0) *p++ = '-';  // a value that rounds to zero has no sign
  const std::string_view sep = separator.view();

  const int leading_exponent = detail::DigitCount(r) - 1 + q;
  if (leading_exponent < kPrecision) {
    // Fixed form: q >= -decimals because keep <= exponent + 1 + decimals.
    const std::uint64_t scaled = r * Pow10U64(q + decimals);
    // Lengths have two decimals and weights three: for these the divisions
    // are by constants and the digit loop unrolled.
    p = decimals == 2   ? PutFixed(p, scaled, 2, sep)
        : decimals == 3 ? PutFixed(p, scaled, 3, sep)
                        : PutFixed(p, scaled, decimals, sep);
    return static_cast<std::size_t>(p - out);
  }

  // Scientific form: r without its trailing zeros is the mantissa's digits.
  while (r % 10 == 0) r /= 10;  // r >= 1: it has a leading digit here
  char mantissa[20];
  char* const mantissa_end = PutUnsigned(mantissa, r);
  *p++ = mantissa[0];
  if (mantissa_end - mantissa > 1) {
    p = PutSeparator(p, sep);
    p = std::copy(mantissa + 1, mantissa_end, p);
  }
  *p++ = 'E';
  p = PutUnsigned(p, static_cast<std::uint64_t>(leading_exponent));  // at least 4
  return static_cast<std::size_t>(p - out);
}

std::string FormatFixed(Extended value, int decimals, char32_t separator) {
  char buf[kMaxNumberText];
  return std::string(buf, WriteFixed(buf, value, decimals, Utf8Char(separator)));
}

}  // namespace ringwerk
