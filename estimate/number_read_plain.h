#pragma once
// Internal to estimate/, not part of its face: the number reader's common
// path, for the two files that take it inline, number_read.cpp and the
// estimate's twelve reads in estimate.cpp. Everyone else calls
// TryReadNumber (estimate/number_read.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "estimate/extended.h"

namespace ringwerk {

// 10^k for k <= 27 is exact in the extended type: 10^27 = 5^27 * 2^27 and
// 5^27 < 2^63 fits the 64-bit mantissa.
inline constexpr int kMaxExactPow10 = 27;
inline constexpr std::array<TExtended, kMaxExactPow10 + 1> kPow10 = [] {
  std::array<TExtended, kMaxExactPow10 + 1> p{};
  TExtended v = 1;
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
// text, which may still be a number. A row of bench/batch_bench.sh's valid
// table takes about 3100 instructions with this path and 4400 without it
// (callgrind).
[[gnu::always_inline]] inline bool TryReadPlain(std::string_view t, std::string_view sep, TExtended& value) {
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
  TExtended v = static_cast<TExtended>(m);
  if (frac > 0) v /= kPow10[static_cast<std::size_t>(frac)];
  value = v;
  return true;
}

// Every other text: split into its parts, then rounded once. Out of line,
// so that the plain path stays small where it is inlined.
bool TryReadGeneral(std::string_view text, std::string_view separator, TExtended& value);

// TryReadNumber inline, for the estimate's twelve reads: twelve calls of the
// out-of-line TryReadNumber, each value passed back through memory, took
// about 400 more instructions a row of bench/batch_bench.sh's valid table,
// 3490 against 3090 (callgrind).
[[gnu::always_inline]] inline bool TryReadInline(std::string_view text, std::string_view separator, TExtended& value) {
  return TryReadPlain(text, separator, value) || TryReadGeneral(text, separator, value);
}

}  // namespace ringwerk
