/*
 * Checks the decimal digit helpers at their edges: the count on both sides of each power of ten
 * that 64 bits can hold, and the writer with widths below, equal to and above the number's own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "estimate/digits.h"

namespace ringwerk {
namespace {

TEST(Digits, CountChangesExactlyAtThePowersOfTen) {
  EXPECT_EQ(detail::DigitCount(0), 1);
  std::uint64_t p = 1;  // 10^k
  for (int k = 0; k <= 19; ++k) {
    SCOPED_TRACE(k);
    // At k = 0, p - 1 is 0, which has one digit rather than k; it is checked above.
    if (k > 0) {
      EXPECT_EQ(detail::DigitCount(p - 1), k);
    }
    EXPECT_EQ(detail::DigitCount(p), k + 1);
    EXPECT_EQ(detail::DigitCount(p + 1), k + 1);
    // Stops at 10^19, as 10^20 would overflow 64 bits.
    if (k < 19) p *= 10;
  }
  EXPECT_EQ(detail::DigitCount(18446744073709551615ull), 20);
  // Powers of two, where the count from the bit length is one short.
  EXPECT_EQ(detail::DigitCount(1024), 4);
  EXPECT_EQ(detail::DigitCount(1023), 4);
  EXPECT_EQ(detail::DigitCount(9223372036854775808ull), 19);
}

TEST(Digits, PutWritesTheLastDigitsWithLeadingZeros) {
  const struct {
    std::uint64_t value;
    int length;
    const char* text;
  } cases[] = {
      {0, 1, "0"},
      {7, 1, "7"},
      {7, 3, "007"},
      {42, 2, "42"},
      {42, 5, "00042"},
      {12345, 2, "45"},
      {12345, 3, "345"},
      {907, 4, "0907"},
      {18446744073709551615ull, 20, "18446744073709551615"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    char buf[24] = {};
    char* const end = detail::PutDigits(buf, c.value, c.length);
    // The text ends at the returned pointer, so 12345 with length 2 must give just "45".
    EXPECT_EQ(std::string(buf, end), c.text);
  }
  char buf[24] = {};
  EXPECT_EQ(std::string(buf, detail::PutUnsigned(buf, 1000000)), "1000000");
}

}  // namespace
}  // namespace ringwerk
