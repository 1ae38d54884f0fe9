#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "estimate/c_strtold.h"
#include "estimate/number_read.h"

namespace ringwerk {
namespace {

struct ReadCase {
  const char* text;
  char32_t separator;
  bool ok;
  TExtended expected;  // compared bit for bit when ok
};

// Expected values are the compiler's own nearest-extended rounding of the
// literal, or exact constructions with ldexpl, never our reader.
const ReadCase kReadCases[] = {
    // Everyday entries with a decimal comma.
    {"80", U',', true, 80},
    {" 1,8 ", U',', true, 1.8L},
    {"-2", U',', true, -2},
    {",5", U',', true, 0.5L},
    {"2,5E-2", U',', true, 0.025L},
    {"7,92", U',', true, 7.92L},
    {"+10", U',', true, 10},
    {"5,", U',', true, 5},
    {"0012,50e1", U',', true, 125},
    {"   3   ", U',', true, 3},
    // The separator alone is a zero; the exponent's digits may be missing.
    {",", U',', true, 0},
    {"+,", U',', true, 0},
    {"-,", U',', true, -0.0L},
    {"1E", U',', true, 1},
    {"1e+", U',', true, 1},
    {"2,5e-", U',', true, 2.5L},
    {",E7", U',', true, 0},
    // The exponent is read until it reaches 500: 4999 is the largest.
    {"1E499", U',', true, 1e499L},
    {"1E0499", U',', true, 1e499L},
    {"1E500", U',', true, 1e500L},
    {"1E-500", U',', true, 1e-500L},
    {"1E0000000000000000000012", U',', true, 1e12L},
    {"1E4932", U',', true, 1e4932L},
    {"1,18973149535723176502E4932", U',', true, std::numeric_limits<TExtended>::max()},
    {"1E-4950", U',', true, 1e-4950L},
    {"1E-4999", U',', true, 0},
    {"-1E-4999", U',', true, -0.0L},
    // Long digit strings still give the nearest value.
    {"3,14159265358979323846264338327950288", U',', true, 3.14159265358979323846264338327950288L},
    {"0,1000000000000000000000000000000000001", U',', true, 0.1L},
    {"18446744073709551615", U',', true, 18446744073709551615.0L},
    // Halfway between 2^64 and 2^64 + 2 goes to the even mantissa; a hair
    // above goes up; 2^64 + 3 is halfway up to 2^64 + 4.
    {"18446744073709551617", U',', true, 0x1p64L},
    {"18446744073709551617,000000000000000001", U',', true, 0x1p64L + 2},
    {"18446744073709551619", U',', true, 0x1p64L + 4},
    {"9223372036854775807", U',', true, 9223372036854775807.0L},
    {"0,00000000000000000000000000001", U',', true, 1e-29L},
    {"123456789012345678901234567890", U',', true, 123456789012345678901234567890.0L},
    {"10000000000000000000000000000000000000000", U',', true, 1e40L},
    // Rejected.
    {"", U',', false, 0},
    {" ", U',', false, 0},
    {"1.5", U',', false, 0},
    {"1 000", U',', false, 0},
    {"1.000,5", U',', false, 0},
    {"1E5000", U',', false, 0},
    {"1E-5000", U',', false, 0},
    {"1E4999", U',', false, 0},
    {"2E4932", U',', false, 0},
    {"abc", U',', false, 0},
    {"-", U',', false, 0},
    {"+", U',', false, 0},
    {"E5", U',', false, 0},
    {"e", U',', false, 0},
    {"--1", U',', false, 0},
    {"+-1", U',', false, 0},
    {"1,2,3", U',', false, 0},
    {"1E+-5", U',', false, 0},
    {"1E5,0", U',', false, 0},
    {"1e5x", U',', false, 0},
    {"\t1", U',', false, 0},
    {"1\t", U',', false, 0},
    {"1\n", U',', false, 0},
    {"0x10", U',', false, 0},
    {"inf", U',', false, 0},
    {"nan", U',', false, 0},
    {"1 E5", U',', false, 0},
    {"- 1", U',', false, 0},
    // Only the current separator counts.
    {"1.5", U'.', true, 1.5L},
    {".5", U'.', true, 0.5L},
    {"1,5", U'.', false, 0},
    {"1\xD9\xAB" "5", U'\u066B', true, 1.5L},
    {"1,5", U'\u066B', false, 0},
    {"1\xD9", U'\u066B', false, 0},
};

bool SameBits(TExtended a, TExtended b) {
  // Only the 10 value bytes: the padding of an 80-bit type is unspecified.
  return std::memcmp(&a, &b, 10) == 0;
}

TEST(ReadNumber, FollowsTheEntryRule) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    TExtended value = 12345;
    const bool ok = TryReadNumber(c.text, c.separator, value);
    ASSERT_EQ(ok, c.ok);
    if (ok) {
      EXPECT_TRUE(SameBits(value, c.expected)) << "got " << static_cast<double>(value);
    } else {
      EXPECT_EQ(value, 12345) << "a rejected text must not touch the value";
    }
  }
}

TEST(ReadNumber, ErrorQuotesTheWholeTextUnchanged) {
  for (const char* text : {"", " 1.5 ", "x", "100%s", "1 000"}) {
    SCOPED_TRACE(text);
    try {
      ReadNumber(text, U',');
      FAIL() << "accepted";
    } catch (const TConversionError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' is not a valid floating point value");
    }
  }
}

TEST(ReadNumber, VeryLongTextsAreReadExactly) {
  // A million digits of a number just above 1/2 * 10^-k: the tail decides.
  std::string text = "0,";
  text.append(200000, '0');
  text += "5";
  text.append(800000, '0');
  text += "1";
  TExtended v = 0;
  ASSERT_TRUE(TryReadNumber(text, U',', v));
  EXPECT_EQ(v, 0);  // far below the smallest denormal

  std::string big(5000, '9');
  EXPECT_FALSE(TryReadNumber(big, U',', v)) << "10^5000 is beyond the extended range";
  std::string ok_big = "1" + std::string(4900, '0');
  ASSERT_TRUE(TryReadNumber(ok_big, U',', v));
  EXPECT_TRUE(SameBits(v, 1e4900L));
}

TEST(ReadNumber, LongDigitsAndLargePowersOfTenAgreeWithTheCLibrary) {
  // Plain digit texts are read on a short path of their own. Beyond 10^27,
  // and for more than 19 digits, the reader multiplies by
  // powers of ten held to 128 bits and leaves only doubtful roundings and
  // denormals to strtold. The C library's strtold
  // rounds exactly; every text below must give its value bit for bit, and be
  // rejected exactly where it overflows.
  std::mt19937_64 random(20261215);
  std::vector<std::string> mantissas = {"1", "9", "5", "18446744073709551615", "9999999999999999999",
                                        "1,18973149535723176502", "1,18973149535723176503",
                                        "3,3621031431120935063", "3,6451995318824746025"};
  for (int i = 0; i < 20000; ++i) {
    // 1 to 19 digits, or in one text of four up to 40 (the digits after the
    // 19th decide only near a halfway point); the separator somewhere or
    // nowhere.
    std::string digits = std::to_string(random() % 9 + 1);
    const int n = static_cast<int>(i % 4 == 3 ? random() % 40 : random() % 19);
    for (int k = 0; k < n; ++k) digits += static_cast<char>('0' + random() % 10);
    const std::size_t comma = random() % (digits.size() + 1);
    if (comma < digits.size()) digits.insert(comma, ",");
    mantissas.push_back(digits);
  }
  int checked = 0;
  for (std::size_t i = 0; i < mantissas.size(); ++i) {
    std::string text = mantissas[i];
    // Exponents across the whole range and a little beyond, and a few
    // near the fast path's limit of 10^27.
    const int exponent = i % 8 == 0 || i % 8 == 3 ? static_cast<int>(random() % 80) - 40
                                    : static_cast<int>(random() % 9960) - 4990;
    // One text in four without an exponent: plain digits take the reader's
    // shortest path, which must round exactly the same.
    if (i % 4 != 2) text += "E" + std::to_string(exponent);
    if (i % 2 == 1) text = "-" + text;
    std::string c_text = text;
    std::replace(c_text.begin(), c_text.end(), ',', '.');
    char* end = nullptr;
    const TExtended expected = detail::CStrtold(c_text.c_str(), &end);
    ASSERT_EQ(end, c_text.c_str() + c_text.size()) << c_text;
    TExtended value = 0;
    const bool ok = TryReadNumber(text, U',', value);
    ASSERT_EQ(ok, !std::isinf(expected)) << text;
    if (ok) {
      ASSERT_TRUE(SameBits(value, expected)) << text << ": " << static_cast<double>(value);
      ++checked;
    }
  }
  EXPECT_GT(checked, 15000);
}

}  // namespace
}  // namespace ringwerk
