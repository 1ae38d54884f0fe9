#pragma once
// Decimal digits of unsigned integers: the powers of ten that split them and
// the one writer every number text uses. Internal to the number texts.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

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

// The number of decimal digits of v, 1 for 0. From the bit length: 1233 /
// 2^12 is log10(2) to within 2^-13, so t below is floor(log10(2^bits)) or
// one less than the digits v has; one comparison settles which.
// 0 counts as 1, which has the same digits count and bit length; so does any
// even v as v + 1, since a power of ten above 1 is even.
inline int DigitCount(std::uint64_t v) {
  v |= 1;
  const int bits = 64 - __builtin_clzll(v);
  const int t = (bits * 1233) >> 12;
  return t + 1 - (v < Pow10U64(t) ? 1 : 0);
}

// "00" to "99": two digits per division when writing.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the last `length` digits of v, with leading zeros where v has
// fewer, two per division from the right; returns the end. The only place
// that turns an integer into digits.
[[gnu::always_inline]] inline char* PutDigits(char* p, std::uint64_t v, int length) {
  assert(length >= 1 && length <= 20);
  char* q = p + length;
  for (; q - p >= 2; v /= 100) {
    const auto pair = static_cast<std::size_t>(v % 100) * 2;
    q -= 2;
    q[0] = kDigitPairs[pair];
    q[1] = kDigitPairs[pair + 1];
  }
  if (q != p) *p = static_cast<char>('0' + v % 10);
  return p + length;
}

// All the digits of v.
[[gnu::always_inline]] inline char* PutUnsigned(char* p, std::uint64_t v) { return PutDigits(p, v, DigitCount(v)); }

}  // namespace ringwerk::detail
