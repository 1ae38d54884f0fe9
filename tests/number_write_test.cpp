#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "estimate/number_read.h"
#include "estimate/number_write.h"

namespace ringwerk {
namespace {

struct FormatCase {
  TExtended value;
  int decimals;
  const char* expected;  // with "," as separator
};

const FormatCase kFormatCases[] = {
    // The everyday forms.
    {0, 2, "0,00"},
    {3.14159L, 2, "3,14"},
    {123.456L, 2, "123,50"},
    {1234.5678L, 2, "1235,00"},
    {9999.4L, 2, "9999,00"},
    {0.125L, 2, "0,13"},
    {12.3456L, 3, "12,350"},
    {7.92L, 2, "7,92"},
    {943.7482561460497L, 2, "943,70"},
    {7.608100251504464L, 3, "7,608"},
    {13.36034762525566L, 3, "13,360"},
    {146.3003788876976L, 3, "146,300"},
    // From 10000 on: scientific, trailing zeros of the mantissa dropped.
    {9999.5L, 2, "1E4"},
    {9999.7L, 2, "1E4"},
    {9999.49L, 2, "9999,00"},
    {9999.999L, 3, "1E4"},
    {10000, 2, "1E4"},
    {12345.6L, 2, "1,235E4"},
    {-12345.6L, 2, "-1,235E4"},
    {18147.85858289237L, 2, "1,815E4"},
    {25000, 3, "2,5E4"},
    {123456789, 2, "1,235E8"},
    {1e20L, 2, "1E20"},
    {-1e4000L, 3, "-1E4000"},
    {std::numeric_limits<TExtended>::max(), 2, "1,19E4932"},
    // Decimal ties go away from zero, also when the carry adds a digit.
    {0.005L, 2, "0,01"},
    {-0.005L, 2, "-0,01"},
    {0.0049L, 2, "0,00"},
    {0.0005L, 3, "0,001"},
    {1.0005L, 3, "1,001"},
    {99.995L, 2, "100,00"},
    {9.9996L, 2, "10,00"},
    {999.95L, 2, "1000,00"},
    // Values that round to zero carry no sign.
    {-0.004L, 2, "0,00"},
    {-0.0L, 2, "0,00"},
    {1.5e-10L, 2, "0,00"},
    {-1e-20L, 3, "0,000"},
    {std::numeric_limits<TExtended>::denorm_min(), 2, "0,00"},
    // Four significant digits cut before the decimals do.
    {1234.5L, 3, "1235,000"},
    {0.12345L, 3, "0,123"},
    {-3.14159L, 2, "-3,14"},
    // The 18-digit step comes first: 1234499999999999999|5 is a tie to even
    // that rounds up to ...5000, which then rounds up once more; the ...85
    // tie stays even at ...98 and rounds down. Both values are exact.
    {1234499999999999995.0L, 2, "1,235E18"},
    {1234499999999999985.0L, 2, "1,234E18"},
    {12344999999999999995.0L, 2, "1,235E19"},
};

TEST(FormatFixed, PrecisionFourWithDecimals) {
  for (const FormatCase& c : kFormatCases) {
    SCOPED_TRACE(std::string("expected ") + c.expected);
    EXPECT_EQ(FormatFixed(c.value, c.decimals, U','), c.expected);
  }
}

TEST(FormatFixed, WritesTheGivenSeparator) {
  EXPECT_EQ(FormatFixed(7.92L, 2, U'.'), "7.92");
  EXPECT_EQ(FormatFixed(12345.6L, 2, U'.'), "1.235E4");
  EXPECT_EQ(FormatFixed(3.5L, 2, U'\u066B'), "3\xD9\xAB" "50");
  EXPECT_EQ(FormatFixed(0, 3, U'\u066B'), "0\xD9\xAB" "000");
}

TEST(FormatFixed, ExactIntegersAreExact) {
  // The 64-bit mantissa holds these; a double-based conversion would not.
  EXPECT_EQ(FormatFixed(9999.0L, 2, U','), "9999,00");
  EXPECT_EQ(FormatFixed(0x1p63L, 2, U','), "9,223E18");
}

TEST(FormatCount, PlainDecimals) {
  EXPECT_EQ(FormatCount(0), "0");
  EXPECT_EQ(FormatCount(22353), "22353");
  EXPECT_EQ(FormatCount(-41839), "-41839");
  EXPECT_EQ(FormatCount(3183300767), "3183300767");
  EXPECT_EQ(FormatCount(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(FormatCount(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
  // Where the digit count changes, odd and even lengths, both signs.
  std::int64_t p = 1;  // 10^0 to 10^18
  for (int k = 0; k <= 18; ++k) {
    for (std::int64_t v : {p - 1, p, p + 1, -(p - 1), -p, -(p + 1)}) EXPECT_EQ(FormatCount(v), std::to_string(v));
    if (k < 18) p *= 10;
  }
}

TEST(FormatFixed, ReadsBackAsItsOwnRounding) {
  // Whatever is written reads back within half a unit of the last kept digit.
  for (TExtended v : {0.001L, 1.0L / 3, 2.0L / 3, 5.55555L, 42.4242L, 999.99L, 1657.286885822346L}) {
    for (int d : {2, 3}) {
      const std::string text = FormatFixed(v, d, U',');
      TExtended back = 0;
      ASSERT_TRUE(TryReadNumber(text, U',', back)) << text;
      const int exponent = static_cast<int>(std::floor(std::log10(v)));
      const TExtended unit = std::pow(10.0L, std::max(-d, exponent - 3));
      EXPECT_LE(std::fabs(back - v), unit / 2 * (1 + 1e-15L)) << text;
    }
  }
}

}  // namespace
}  // namespace ringwerk

