#pragma once
// Reading the numbers a user types.
//
// The decimal separator is always a parameter: the window passes the one of
// the user's locale, tests and scripts pass their own. It is one Unicode
// character; texts are UTF-8.
//
// Blanks (the space character only) around the text are ignored; then an
// optional "+"/"-", digits, optionally the separator and more digits, and
// optionally "E"/"e" with an optional sign and digits. At least one digit or
// the separator must stand before the exponent; the exponent's digits may be
// missing. The exponent is read only until its value reaches 500, so more
// digits after that make the text invalid. The result is the extended value
// nearest to the decimal number; a number beyond the extended range is
// rejected, one below it becomes a denormal or zero.
//   ReadNumber(" 1,8 ", ',') -> 1.8     ReadNumber(",", ',')      -> 0
//   ReadNumber("2,5E-2", ',') -> 0.025  ReadNumber("1E", ',')     -> 1
//   ReadNumber("1.5", ',')    -> error  ReadNumber("1E5000", ',') -> error

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "estimate/extended.h"
#include "estimate/utf8.h"

namespace ringwerk {

namespace detail {

// 10^k for k <= 27 is exact in the extended type: 10^27 = 5^27 * 2^27 and
// 5^27 < 2^63 fits the 64-bit mantissa.
inline constexpr int kMaxExactPow10 = 27;
inline constexpr std::array<Extended, kMaxExactPow10 + 1> kPow10 = [] {
  std::array<Extended, kMaxExactPow10 + 1> p{};
  Extended v = 1;
  for (auto& x : p) {
    x = v;
    v *= 10;
  }
  return p;
}();

// The texts a table holds nearly always: digits, perhaps the separator and
// more digits, at most 19 digits in all and nothing else ("92,5", "10").
// Such a text takes a loop of a few instructions per character instead of
// the general reader; its value is formed exactly as the general reader
// forms it from the same parts: M < 10^19 converted exactly, then one
// rounded division by the exact 10^(fraction digits). False for any other
// text, which may still be a number.
[[gnu::always_inline]] inline bool TryReadPlain(std::string_view t, std::string_view sep, Extended& value) {
  const char* p = t.data();
  const char* const end = p + t.size();
  std::uint64_t m = 0;  // wraps past 19 digits, but is then not used
  const char* const int_start = p;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) m = m * 10 + static_cast<unsigned>(*p - '0');
  if (p == int_start) return false;  // a sign, a blank, a lone separator...
  std::ptrdiff_t digits = p - int_start;
  std::ptrdiff_t frac = 0;
  if (p < end) {
    if (static_cast<std::size_t>(end - p) < sep.size()) return false;
    for (const char c : sep) {
      if (*p++ != c) return false;
    }
    const char* const frac_start = p;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) m = m * 10 + static_cast<unsigned>(*p - '0');
    if (p != end) return false;  // an exponent, a trailing blank...
    frac = p - frac_start;
    digits += frac;
  }
  if (digits > 19) return false;
  // Leading zeros add nothing to M, as the general path skips them.
  Extended v = static_cast<Extended>(m);
  if (frac > 0) v /= kPow10[static_cast<std::size_t>(frac)];
  value = v;
  return true;
}

// Every other text: split into its parts, then rounded once. Out of line.
bool TryReadGeneral(std::string_view text, std::string_view separator, Extended& value);

}  // namespace detail

// False when the text is not a number by the rules above; `value` is then
// left alone. Inline, so that a caller reading many fields (the estimate, a
// batch) takes the common plain texts without a call and without passing
// each value through memory: a row of bench/batch_bench.sh's valid table
// takes about 3100 instructions with the plain path and 4400 without it
// (callgrind).
[[gnu::always_inline]] inline bool TryReadNumber(std::string_view text, const Utf8Char& separator, Extended& value) {
  return detail::TryReadPlain(text, separator.view(), value) ||
         detail::TryReadGeneral(text, separator.view(), value);
}
bool TryReadNumber(std::string_view text, char32_t separator, Extended& value);

// As TryReadNumber, but an unreadable text throws ConversionError quoting it.
Extended ReadNumber(std::string_view text, char32_t separator);

}  // namespace ringwerk
