// Exact decimals: the exact value of an extended number against glibc's
// exact printf, the shortest decimal that reads back at 80 bits, and the
// sums, products and texts the money is formed with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "estimate/number_read.h"
#include "planning/exact_decimal.h"

namespace ringwerk::planning {
namespace {

TExactDecimal Dec(const char* text) {
  // Texts of at most 18 significant digits: Decimal18 gives them back as
  // spelled (checked below).
  return Decimal18(ReadNumber(text, U'.'));
}

// Values over the whole range: random mantissas at exponents from the
// denormals to the largest, and the edges.
std::vector<TExtended> SampleValues() {
  std::vector<TExtended> values = {std::numeric_limits<TExtended>::max(), std::numeric_limits<TExtended>::min(),
                                  std::numeric_limits<TExtended>::denorm_min(), 1, 0.1L, 1.0L / 3, 13.36L, -2.5L};
  std::mt19937_64 random(20261215);
  for (int i = 0; i < 600; ++i) {
    const int exponent = static_cast<int>(random() % 32800) - 16445 - 63;
    const TExtended v = std::ldexp(static_cast<TExtended>(random() | (std::uint64_t{1} << 63)), exponent);
    if (std::isfinite(v) && v != 0) values.push_back(i % 3 == 0 ? -v : v);
  }
  // The magnitudes of lengths, weights and ratios.
  for (int i = 0; i < 600; ++i) {
    const int exponent = static_cast<int>(random() % 100) - 80;
    values.push_back(std::ldexp(static_cast<TExtended>(random() | (std::uint64_t{1} << 63)), exponent));
  }
  return values;
}

// The digits of an exact decimal against printf's at full length: glibc
// converts exactly, and a value m x 2^e has at most 16500 digits.
TEST(ExactDecimal, EveryDigitOfTheBinaryValue) {
  for (const TExtended v : SampleValues()) {
    static char reference[20000];
    const int n = std::snprintf(reference, sizeof reference, "%.16500Le", v);
    ASSERT_GT(n, 0);
    std::string digits;
    int i = 0;
    for (; reference[i] != 'e'; ++i) {
      if (reference[i] >= '0' && reference[i] <= '9') digits += reference[i];
    }
    const long lead = std::atol(reference + i + 1);
    digits.erase(digits.find_last_not_of('0') + 1);
    const TExactDecimal d = ExactDecimal(v);
    SCOPED_TRACE(reference + std::max(0, i - 30));
    EXPECT_EQ(d.Negative, v < 0);
    EXPECT_EQ(d.Digits, digits);
    EXPECT_EQ(d.Exponent + static_cast<long>(d.Digits.size()) - 1, lead);
  }
  EXPECT_EQ(ExactDecimal(0.375L), (TExactDecimal{false, "375", -3}));
  EXPECT_EQ(ExactDecimal(-0x1p70L), (TExactDecimal{true, "1180591620717411303424", 0}));
  EXPECT_EQ(ExactDecimal(0), TExactDecimal{});
  EXPECT_EQ(ExactDecimal(-0.0L), TExactDecimal{});
}

// Read back by the program's own reader, exact to the last bit, and no
// decimal of fewer digits would do: neither of the two closest to the
// value (cut off from its exact digits, and one unit above that).
TEST(ExactDecimal, ShortestReadsBackAt80Bits) {
  const auto reads_back = [](const TExactDecimal& d, TExtended v) {
    TExtended back = 0;
    return TryReadNumber(NumberText(d), U'.', back) && back == v;
  };
  for (const TExtended v : SampleValues()) {
    const TExactDecimal d = ShortestDecimal(v);
    SCOPED_TRACE(NumberText(d));
    EXPECT_TRUE(reads_back(d, v));
    ASSERT_LE(d.Digits.size(), 21u);
    if (d.Digits.size() < 2) continue;
    const TExactDecimal exact = ExactDecimal(v);
    const std::size_t shorter = d.Digits.size() - 1;
    TExactDecimal below = exact;
    if (below.Digits.size() > shorter) {
      below.Exponent += static_cast<int>(below.Digits.size() - shorter);
      below.Digits.resize(shorter);
      below = Times(below, TExactDecimal{false, "1", 0});  // back to its one form
    }
    const TExactDecimal unit{v < 0, "1", exact.Exponent + static_cast<int>(exact.Digits.size() - shorter)};
    EXPECT_FALSE(reads_back(below, v)) << NumberText(below);
    EXPECT_FALSE(reads_back(Plus(below, unit), v)) << NumberText(Plus(below, unit));
  }
  struct Case {
    const char* typed;
    const char* shortest;
  };
  const Case cases[] = {
      {"13.36", "13.36"},  {"0.005", "0.005"}, {"1657.2869", "1657.2869"}, {"5", "5"}, {"-0.1", "-0.1"},
      {"1e300", "1e300"},  {"2.5e-8", "2.5e-8"},
      // the largest extended value, and the smallest denormal, which one digit tells
      {"1.18973149535723176502e4932", "1.189731495357231765e4932"}, {"3.6e-4951", "4e-4951"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(NumberText(ShortestDecimal(ReadNumber(c.typed, U'.'))), c.shortest);
  }
}

TEST(ExactDecimal, TypedDecimalsAt18Digits) {
  struct Case {
    const char* typed;
    TExactDecimal decimal;
  };
  const Case cases[] = {
      // binary values just below or above the decimals they stand for
      {"0.005", {false, "5", -3}},
      {"0.015", {false, "15", -3}},
      {"0.1", {false, "1", -1}},
      {"1e15", {false, "1", 15}},
      {"-7.92", {true, "792", -2}},
      {"0", {}},
      // 18 significant digits, each kept
      {"2.99999999999999999", {false, "299999999999999999", -17}},
      {"123456789012345678", {false, "123456789012345678", 0}},
      // beyond 18 digits: rounded to 18
      {"1.2345678901234567891", {false, "123456789012345679", -17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Dec(c.typed), c.decimal);
  }
}

TEST(ExactDecimal, SumsProductsAndTexts) {
  struct Case {
    TExactDecimal got;
    const char* text;
  };
  const Case cases[] = {
      {Times(IntegerDecimal(22353), Dec("0.005")), "111.765"},
      {Times(IntegerDecimal(22353), Dec("0.015")), "335.295"},
      {Plus(Dec("0.1"), Dec("0.2")), "0.3"},
      {Plus(Dec("-5"), Dec("5")), "0"},
      {Plus(Dec("-5"), Dec("0.25")), "-4.75"},
      {Plus(Dec("1e20"), Dec("1e-20")), "100000000000000000000.00000000000000000001"},
      {Times(Dec("-0.5"), Dec("-0.5")), "0.25"},
      {Times(Dec("123456789"), Dec("987654321")), "121932631112635269"},
      {Times(IntegerDecimal(std::numeric_limits<std::int64_t>::min()), IntegerDecimal(-1)), "9223372036854775808"},
      {Plus(IntegerDecimal(std::numeric_limits<std::int64_t>::max()), IntegerDecimal(1)), "9223372036854775808"},
      // fixed from 1e-7 up to below 1e21, as JSON readers of every kind read it
      {Dec("1e21"), "1e21"},
      {Dec("1e20"), "100000000000000000000"},
      {Dec("5e30"), "5e30"},
      {Dec("1e-7"), "0.0000001"},
      {Dec("1.5e-8"), "1.5e-8"},
      {Dec("-2.25e-300"), "-2.25e-300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberText(c.got), c.text);
  }
  EXPECT_TRUE(MagnitudeAbove(Dec("0.15"), Dec("0.149")));
  EXPECT_FALSE(MagnitudeAbove(Dec("0.15"), Dec("0.151")));
  EXPECT_FALSE(MagnitudeAbove(Dec("0.15"), Dec("-0.15")));
  EXPECT_TRUE(MagnitudeAbove(Dec("-10"), Dec("9.99")));
  EXPECT_FALSE(MagnitudeAbove(TExactDecimal{}, Dec("1e-300")));
}

}  // namespace
}  // namespace ringwerk::planning
