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

// The number of decimal digits of v, 1 for 0. The numbers written are
// mostly short: comparisons from the bottom, not a logarithm.
inline int DigitCount(std::uint64_t v) {
  int length = 1;
  while (length < 20 && v >= Pow10U64(length)) ++length;
  return length;
}

// "00" to "99": two digits per division when writing.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the last `length` digits of v, with leading zeros where v has
// fewer, two per division from the right; returns the end. The only place
// that turns an integer into digits.
inline char* PutDigits(char* p, std::uint64_t v, int length) {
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
inline char* PutUnsigned(char* p, std::uint64_t v) { return PutDigits(p, v, DigitCount(v)); }

}  // namespace ringwerk::detail
