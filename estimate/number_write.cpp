#include "estimate/number_write.h"

#include <algorithm>
#include <cassert>
#include <string_view>

#include "estimate/decimal18_common.h"
#include "estimate/digits.h"

namespace ringwerk {

namespace {

using detail::Pow10U64;
using detail::PutDigits;
using detail::PutUnsigned;

// The separator, one to four bytes: a loop, where std::copy would call
// memmove for a length known only at run time. The usual ',' or '.' is
// taken apart: 14 instructions less a row of bench/batch_bench.sh's valid
// table (callgrind).
char* PutSeparator(char* p, std::string_view sep) {
  if (sep.size() == 1) {
    *p++ = sep[0];
    return p;
  }
  for (const char c : sep) *p++ = c;
  return p;
}

// `scaled` / 10^decimals in fixed form.
[[gnu::always_inline]] inline char* PutFixed(char* p, std::uint64_t scaled, int decimals, std::string_view sep) {
  const std::uint64_t whole = scaled / Pow10U64(decimals);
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

std::size_t WriteFixed(char* out, TExtended value, int decimals, const TUtf8Char& separator) {
  assert(std::isfinite(value) && decimals >= 0 && decimals <= 15);
  const TScaled18 d = ToScaled18Inline(value);

  // Keep the digits up to 10^-decimals, but never more than four; the value
  // is then r * 10^q. The digit after the kept ones decides the rounding.
  const int keep = std::min(kPrecision, d.Exponent + 1 + decimals);
  std::uint64_t r = 0;
  if (keep >= 0) {
    // Mostly all four digits are kept: a division by a constant then, which
    // takes a length from 22 to 20 ns (BM_FormatFixed/length).
    const std::uint64_t head =
        keep == kPrecision ? d.Significand / Pow10U64(17 - kPrecision) : d.Significand / Pow10U64(17 - keep);
    r = head / 10;
    if (head % 10 >= 5) ++r;
  }
  const int q = d.Exponent + 1 - keep;

  char* p = out;
  if (d.Negative && r != 0) *p++ = '-';  // a value that rounds to zero has no sign
  const std::string_view sep = separator.View();

  const int leading_exponent = detail::DigitCount(r) - 1 + q;
  if (leading_exponent < kPrecision) {
    // Fixed form: q >= -decimals because keep <= exponent + 1 + decimals.
    const std::uint64_t scaled = r * Pow10U64(q + decimals);
    // Lengths have two decimals and weights three: for these the divisions
    // are by constants and the digit loop unrolled, which takes a length from
    // 21 to 19 ns (BM_FormatFixed/length, the fastest of six runs each).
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

std::string FormatFixed(TExtended value, int decimals, char32_t separator) {
  char buf[kMaxNumberText];
  return std::string(buf, WriteFixed(buf, value, decimals, TUtf8Char(separator)));
}

}  // namespace ringwerk
