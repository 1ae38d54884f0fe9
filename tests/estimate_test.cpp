/*
 * Checks the estimate from its parts up to its final texts: constants, reading the inputs into
 * metres, the covered area, ring counts per weave and the merging of two counts. The early tests
 * pass the result of ConvertInputs to CoveredArea and CountRings themselves, while the later ones
 * run Estimate and flatten its success or failure into one Seen through SeenOf. kDefaultCounts
 * serves both levels, so a changed counting formula shows up in the direct counts and in the
 * merged Dragonscale texts. Areas and constants are compared bit for bit, so even a different
 * order of rounding can fail a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "estimate/estimate.h"

namespace ringwerk {
namespace {

// The default texts are spelled with a decimal comma, such as "1,8", so tests that start from them
// must read with this separator; under '.' the reading already fails at txtDd.
constexpr char32_t kComma = U',';

// Compares the 10 bytes that hold an 80-bit extended value and leaves out the padding after them,
// whose content is not defined. Unlike ==, this tells 0 from -0.
bool SameBits(TExtended a, TExtended b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(Constants, AreTheNearestExtendedValues) {
  // The integer is the full 64-bit mantissa with its top bit set, and ldexp places the binary
  // point without rounding. 0xC90F... / 2^63 is about 1.5708, so the exponent -62 gives 3.1416;
  // two pi has the same mantissa and an exponent one higher.
  EXPECT_TRUE(SameBits(kPi, std::ldexp(static_cast<TExtended>(0xC90FDAA22168C235ull), -62)));
  EXPECT_TRUE(SameBits(kTwoPi, std::ldexp(static_cast<TExtended>(0xC90FDAA22168C235ull), -61)));
  EXPECT_TRUE(SameBits(kPiSixth, std::ldexp(static_cast<TExtended>(0x860A91C16B9B2C23ull), -64)));
  EXPECT_TRUE(SameBits(kItalianFactor, std::ldexp(static_cast<TExtended>(0x999999999999999Aull), -63)));
  EXPECT_TRUE(SameBits(kItalianKingsFactor, 2 * kItalianFactor));
  // A constant written without the L suffix would be rounded to 53 bits first, and widening it
  // afterwards does not bring the lost bits back.
  EXPECT_NE(kItalianFactor, static_cast<TExtended>(1.2)) << "must not be the double 1.2";
  EXPECT_TRUE(SameBits(std::sqrt(2.0L), std::ldexp(static_cast<TExtended>(0xB504F333F9DE6484ull), -63)));
  // Exact equality is meant: the rounded constant has to give a sine of exactly one half.
  EXPECT_EQ(std::sin(kPiSixth), 0.5L);
}

TEST(ConvertInputs, DefaultsInMetres) {
  // The nearest extended value of each text, then one rounded division: the
  // compiler folds these constants in the extended type, rounding each step.
  const TMeasures m = ConvertInputs(TEstimateInput{}, kComma);
  // Ring sizes are typed in millimetres and divided by 1000, body measures in centimetres and
  // divided by 100, and the density stays as typed. The divisors are spelled out because 1.8L /
  // 1000 and the literal 0.0018L may differ in the last bit.
  const std::pair<TExtended, TExtended> expected[] = {
      {m.Di, 10.0L / 1000}, {m.Dd, 1.8L / 1000}, {m.Di2, 6.0L / 1000}, {m.Dd2, 1.2L / 1000},
      {m.Gamma, 7.92L},     {m.AL, 20.0L / 100}, {m.TL, 80.0L / 100},  {m.TLp, 0},
      {m.BU, 80.0L / 100},  {m.AU, 20.0L / 100}, {m.BUp, 10.0L / 100}, {m.AUp, 2.0L / 100}};
  // The index in the trace is the position in the table above, since the pairs carry no names.
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(SameBits(expected[i].first, expected[i].second));
  }
}

// Starts with twelve bad texts, each with its own number, and repairs one per round after its
// error was seen. The next error must then name the next entry of the order, so the whole sequence
// is checked and not just the first field.
TEST(ConvertInputs, ReportsTheFirstBadFieldInReadingOrder) {
  // Reading order: ring sizes first (sets interleaved), the density, then the
  // sleeve before the torso, then circumferences and extra distances.
  std::string TEstimateInput::*const order[] = {
      &TEstimateInput::txtDi,  &TEstimateInput::txtDi2, &TEstimateInput::txtDd,  &TEstimateInput::txtDd2,
      &TEstimateInput::txtGamma, &TEstimateInput::txtAL, &TEstimateInput::txtTL, &TEstimateInput::txtTLp,
      &TEstimateInput::txtBU,  &TEstimateInput::txtAU,  &TEstimateInput::txtBUp, &TEstimateInput::txtAUp};
  TEstimateInput in;
  for (std::size_t i = 0; i < std::size(order); ++i) in.*order[i] = "bad" + std::to_string(i);
  for (std::size_t i = 0; i < std::size(order); ++i) {
    SCOPED_TRACE(i);
    try {
      ConvertInputs(in, kComma);
      FAIL() << "accepted";
    } catch (const TConversionError& e) {
      EXPECT_EQ(std::string(e.what()), "'bad" + std::to_string(i) + "' is not a valid floating point value");
    }
    // The repair must follow the check: it moves the first bad field on by one for the next round,
    // and after the last round it leaves an input that converts.
    in.*order[i] = "1";
  }
  EXPECT_NO_THROW(ConvertInputs(in, kComma));
}

// Dragonscale is off in the default input, yet an empty txtDd2 still has to be refused. A reader
// that skipped the second ring set when it is not needed would change which inputs are accepted.
TEST(ConvertInputs, UnusedSecondSetIsStillRead) {
  TEstimateInput in;
  in.txtDd2 = "";
  EXPECT_THROW(ConvertInputs(in, kComma), TConversionError);
  in = TEstimateInput{};
  in.txtBU = "";
  in.txtDd = "x";
  // The inner handler checks which field was named and then rethrows, so that EXPECT_THROW can
  // still check the type. The 'x' of txtDd must win over the empty txtBU, because the ring sizes
  // are read before the torso.
  EXPECT_THROW(
      {
        try {
          ConvertInputs(in, kComma);
        } catch (const TConversionError& e) {
          EXPECT_STREQ(e.what(), "'x' is not a valid floating point value");
          throw;
        }
      },
      TConversionError);
}

TExtended AreaOf(const TEstimateInput& in) { return CoveredArea(ConvertInputs(in, kComma)); }

// The areas are those of the independent computation in exact rationals
// (tests/reference/estimate_reference.py).
TEST(CoveredArea, TorsoAndTwoSleeves) {
  // The torso gives (0.8 + 2 pi x 0.1) x 0.8 = 1.14265 and the two sleeves 2 x (0.2 + 2 pi x 0.02)
  // x 0.2 = 0.13027, together 1.27292. The extra distances thus act as an increase in radius,
  // which lengthens the circumference by 2 pi times their size.
  EXPECT_TRUE(SameBits(AreaOf(TEstimateInput{}), 0xA2EF0D788ED500C8p-63L));  // 1.272920307031804

  // With the extra distances at 0 no pi is left in the result: 1.0 x 0.5 + 2 x 0.3 x 0.6 = 0.86.
  TEstimateInput plain;
  plain.txtBU = "100";
  plain.txtTL = "50";
  plain.txtAU = "30";
  plain.txtAL = "60";
  plain.txtBUp = plain.txtAUp = plain.txtTLp = "0";
  EXPECT_TRUE(SameBits(AreaOf(plain), 0xDC28F5C28F5C28F6p-64L));  // 0.86

  TEstimateInput shorter;
  // txtTLp is added to the torso length as it is, without 2 pi: 0.8 - 0.1 = 0.7, so the torso
  // shrinks to 0.99982 and the sleeves stay at 0.13027.
  shorter.txtTLp = "-10";
  EXPECT_TRUE(SameBits(AreaOf(shorter), 0x90A6BD0BAC373673p-63L));  // 1.130088453960008

  TEstimateInput negative;
  // Each term has one length as a factor, so negating both lengths flips the sign of the area and
  // leaves its bits otherwise alike. Negative areas are passed on, not refused.
  negative.txtTL = "-80";
  negative.txtAL = "-20";
  EXPECT_TRUE(SameBits(AreaOf(negative), -AreaOf(TEstimateInput{})));

  TEstimateInput zero;
  zero.txtBU = zero.txtAU = zero.txtBUp = zero.txtAUp = zero.txtTL = zero.txtTLp = zero.txtAL = "0";
  EXPECT_EQ(AreaOf(zero), 0);
}

// Both texts can be read, as 1E4932 lies below the largest extended value of about 1.19E4932. The
// fault comes from their product, about 1E4930 x 1E4930 in metres.
TEST(CoveredArea, OverflowIsAFault) {
  TEstimateInput in;
  in.txtBU = "1E4932";
  in.txtTL = "1E4932";
  try {
    AreaOf(in);
    FAIL() << "no fault";
  } catch (const TMathError& e) {
    EXPECT_EQ(e.Fault(), TMathFault::Overflow);
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
}

// The merged columns are what MergeRingCounts makes of the two sets' counts, for 4 in 1 (22353 +
// 61327) / 2 = 41840. A change to a count therefore means a change to its merged column too.
struct CountCase {
  TWeave weave;
  std::int64_t plain1, plain2, kings1, kings2;  // first and second ring set
  std::int64_t merged_plain, merged_kings;
};

// The Saracen and Italian rows can be checked by hand from the area 1.27292. Saracen is area / Di
// squared: 1.27292 / 0.0001 = 12729.2, so 12729. Italian is 2.4 times that, 30550.1. King's
// doubles the value before it is rounded: the second Italian set is 84861.35, so 84861, but its
// King's count is 169722.7, so 169723 and not twice 84861.
const CountCase kDefaultCounts[] = {
    {TWeave::opt4in1, 22353, 61327, 46690, 129363, 41840, 88027},
    {TWeave::opt6in1, 46624, 129097, 112413, 326101, 87861, 219257},
    {TWeave::opt8in1, 75207, 211735, 244773, 799659, 143471, 522216},
    {TWeave::optSarPat, 12729, 35359, 25458, 70718, 24044, 48088},
    {TWeave::optItaPat, 30550, 84861, 61100, 169723, 57706, 115412},
};

TEST(CountRings, DefaultsForEveryWeave) {
  const TMeasures m = ConvertInputs(TEstimateInput{}, kComma);
  // The area does not depend on the weave or the ring set, so one value serves all rows.
  const TExtended area = CoveredArea(m);
  for (const CountCase& c : kDefaultCounts) {
    SCOPED_TRACE(static_cast<int>(c.weave));
    EXPECT_EQ(CountRings(c.weave, false, m.Di, m.Dd, area), c.plain1);
    EXPECT_EQ(CountRings(c.weave, false, m.Di2, m.Dd2, area), c.plain2);
    EXPECT_EQ(CountRings(c.weave, true, m.Di, m.Dd, area), c.kings1);
    EXPECT_EQ(CountRings(c.weave, true, m.Di2, m.Dd2, area), c.kings2);
  }
}

// What one estimate ends with, written as the caller sees it: the three
// texts, or the failure's message with, after the late fault, the count and
// length texts formed before it.
struct Seen {
  bool ok = false;
  std::string count, length, weight;  // weight: empty after a failure
  TEstimateFailure::TKind kind = TEstimateFailure::TKind::Conversion;
  TMathFault fault = TMathFault::InvalidOperation;
  std::string message;
};

// Runs one estimate and turns either alternative of the outcome into the same flat record, so that
// a table can hold successes and failures side by side.
Seen SeenOf(const TEstimateInput& in, char32_t sep) {
  const TEstimateOutcome outcome = Estimate(ViewOf(in), sep);
  Seen seen;
  // Points into outcome, which therefore has to stay alive until the texts are formed. It stays
  // null when the estimate failed before any amounts were kept, and the texts then stay empty.
  const TAmounts* amounts = nullptr;
  if (const auto* failure = std::get_if<TEstimateFailure>(&outcome)) {
    seen.kind = failure->Kind;
    // Fault is taken over for arithmetic failures alone; after a conversion failure the default of
    // Seen stays, and the expected values in the tables rely on that.
    if (failure->Kind == TEstimateFailure::TKind::Math) seen.fault = failure->Fault;
    AssignFailureMessage(seen.message, *failure);
    // Present when the counts and lengths were complete and the fault came with the weight sum.
    // They are then formatted just as for a success.
    if (failure->BeforeWeight) {
      amounts = &*failure->BeforeWeight;
      EXPECT_EQ(amounts->Weight, 0) << "the sum that overflowed is no weight";
    }
  } else {
    seen.ok = true;
    amounts = &std::get<TEstimateRecord>(outcome).Amounts;
  }
  if (amounts) {
    const TAmountTexts texts = AmountTexts(*amounts, in.Dragonscale, sep);
    seen.count = texts.RingCount.View();
    seen.length = texts.Length.View();
    // After a failure the weight text is left empty, since the 0 in the amounts would otherwise be
    // written like a real weight.
    if (seen.ok) seen.weight = texts.Weight.View();
  }
  return seen;
}

// With Dragonscale both ring sets use the same merged count, so the text repeats one number, for 4
// in 1 "41840 + 41840".
TEST(Estimate, DragonscaleMergesForEveryWeave) {
  for (const CountCase& c : kDefaultCounts) {
    for (bool kings : {false, true}) {
      // Weave times two plus the King's flag gives each combination its own number in a failure
      // report.
      SCOPED_TRACE(static_cast<int>(c.weave) * 2 + kings);
      TEstimateInput in;
      in.Weave = c.weave;
      in.Kings = kings;
      in.Dragonscale = true;
      const std::string n = std::to_string(kings ? c.merged_kings : c.merged_plain);
      EXPECT_EQ(SeenOf(in, kComma).count, n + " + " + n);
    }
  }
}

// The expected value is (a + b + 1) / 2 with the division cutting toward zero. So 10 and 21 give
// 32 / 2 = 16, but -4 and 0 give -3 / 2 = -1, and a negative pair is not the mirror of the
// positive one: -41839 against 41840. The rows with kMax and kMin have sums that do not fit 64
// bits, so adding directly in std::int64_t would overflow.
TEST(MergeRingCounts, HalfTheSumRoundedUpTruncatedTowardZero) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const struct {
    std::int64_t a, b, merged;
  } cases[] = {{10, 20, 15},   {10, 21, 16},      {-4, 0, -1},     {0, 0, 0},         {-22353, -61327, -41839},
               {-1, 0, 0},     {kMax, kMax, kMax}, {kMin, kMin, kMin + 1}, {kMax, kMin, 0},
               {3000000000, 3000000001, 3000000001}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " " + std::to_string(c.b));
    EXPECT_EQ(MergeRingCounts(c.a, c.b), c.merged);
  }
}

// With wire of thickness 0 the 4 in 1 count becomes 2 x area / Di squared, 2 x 12729.2 = 25458,
// and King's gives 4 x 12729.2 = 50916.8, so 50917.
TEST(CountRings, WireThicknessZeroAndRatiosPastTheZeroOfD) {
  TEstimateInput in;
  in.txtDd = "0";
  TMeasures m = ConvertInputs(in, kComma);
  TExtended area = CoveredArea(m);
  EXPECT_EQ(CountRings(TWeave::opt4in1, false, m.Di, m.Dd, area), 25458);
  EXPECT_EQ(CountRings(TWeave::opt4in1, true, m.Di, m.Dd, area), 50917);

  // For 8 in 1 the count shoots up near a ratio of 0.84 and falls again beyond it: 4954226 at 0.8,
  // 25474915277 at 0.84 and 1619562 at 0.9. It has to stay positive on both sides.
  const struct {
    const char* dd;
    std::int64_t count;
  } past_zero[] = {{"8", 4954226}, {"9", 1619562}};
  for (const auto& c : past_zero) {
    in.txtDd = c.dd;
    m = ConvertInputs(in, kComma);
    EXPECT_EQ(CountRings(TWeave::opt8in1, false, m.Di, m.Dd, CoveredArea(m)), c.count) << c.dd;
  }
}

TEST(CountRings, CountsBeyondThirtyTwoBitsAreExact) {
  // Past 2^31 a 32-bit count would wrap negative; these must stay exact. The
  // counts are those of tests/reference/estimate_reference.py.
  TEstimateInput in;
  in.Weave = TWeave::optSarPat;
  // 0.02 mm is 0.00002 m, and 1.27292 divided by its square is about 3.18E9. That is above 2^31
  // but below 2^32, so it catches a signed 32-bit count.
  in.txtDi = "0,02";
  const TMeasures m = ConvertInputs(in, kComma);
  EXPECT_EQ(CountRings(TWeave::optSarPat, false, m.Di, m.Dd, CoveredArea(m)), 3182300768);

  in.Weave = TWeave::opt8in1;
  in.txtDi = "10";
  // A ratio of 0.84 lies so close to the peak of the 8 in 1 count that the result passes 2^32 as
  // well, which an unsigned 32-bit count could not hold either.
  in.txtDd = "8,4";
  in.Dragonscale = true;
  const TMeasures m2 = ConvertInputs(in, kComma);
  const TExtended area = CoveredArea(m2);
  const std::int64_t c1 = CountRings(TWeave::opt8in1, false, m2.Di, m2.Dd, area);
  const std::int64_t c2 = CountRings(TWeave::opt8in1, false, m2.Di2, m2.Dd2, area);
  EXPECT_EQ(c1, 25474915277);
  EXPECT_EQ(c2, 211735);
  EXPECT_EQ(MergeRingCounts(c1, c2), 12737563506);
}

// One ring size pair that must end in an arithmetic fault. Only the first ring set is changed; the
// second keeps its defaults and Dragonscale stays off.
struct FaultCase {
  const char* name;
  TWeave weave;
  bool kings;
  const char* di;
  const char* dd;
  TMathFault fault;
};

// The kind of fault depends on which operation fails first, so 0 and 0 is a division by zero for
// Saracen but an invalid operation for 4 in 1. In "sar huge" 1E-10 mm squares to 1E-26 square
// metres and the count to about 1.3E26, beyond the 9.2E18 of 64 bits. In "sar overflow" 1E-2470 mm
// squares to 1E-4946, which is still a nonzero denormal, but its reciprocal is past the extended
// limit.
const FaultCase kFaults[] = {
    // Inner diameter 0: Saracen and Italian divide by it; N-in-1 meets x = 1
    // (x = 2 under King's) and the root of a negative number.
    {"sar di0", TWeave::optSarPat, false, "0", "1,8", TMathFault::DivisionByZero},
    {"ita di0", TWeave::optItaPat, true, "0", "1,8", TMathFault::DivisionByZero},
    {"4in1 di0", TWeave::opt4in1, false, "0", "1,8", TMathFault::InvalidOperation},
    {"6in1 di0", TWeave::opt6in1, false, "0", "1,8", TMathFault::InvalidOperation},
    {"4in1K di0", TWeave::opt4in1, true, "0", "1,8", TMathFault::InvalidOperation},
    {"6in1K di0", TWeave::opt6in1, true, "0", "1,8", TMathFault::InvalidOperation},
    {"8in1K di0", TWeave::opt8in1, true, "0", "1,8", TMathFault::InvalidOperation},
    // Both 0: 0 / 0.
    {"4in1 00", TWeave::opt4in1, false, "0", "0", TMathFault::InvalidOperation},
    {"8in1 00", TWeave::opt8in1, false, "0", "0", TMathFault::InvalidOperation},
    {"sar 00", TWeave::optSarPat, false, "0", "0", TMathFault::DivisionByZero},
    {"ita 00", TWeave::optItaPat, false, "0", "0", TMathFault::DivisionByZero},
    // d_i + d_d = 0 with d_d nonzero.
    {"4in1 sum0", TWeave::opt4in1, false, "-1", "1", TMathFault::DivisionByZero},
    // King's with wire thicker than the ring is inside; exactly equal too.
    {"4in1K dd>di", TWeave::opt4in1, true, "10", "11", TMathFault::InvalidOperation},
    {"4in1K dd=di", TWeave::opt4in1, true, "10", "10", TMathFault::InvalidOperation},
    // The cosine turns negative past the threshold ratios.
    {"8in1 10,5", TWeave::opt8in1, false, "10", "10,5", TMathFault::InvalidOperation},
    {"6in1 2,5", TWeave::opt6in1, false, "10", "25", TMathFault::InvalidOperation},
    {"8in1K 0,34", TWeave::opt8in1, true, "10", "3,4", TMathFault::InvalidOperation},
    // A count beyond the 64-bit range, and a reciprocal beyond the extended range.
    {"sar huge", TWeave::optSarPat, false, "1E-10", "1,8", TMathFault::InvalidOperation},
    {"sar overflow", TWeave::optSarPat, false, "1E-2470", "1,8", TMathFault::Overflow},
};

TEST(Estimate, ArithmeticFaultsEndTheEstimateWithTheirMessage) {
  // Indexed by the enumerator's value below, so the order of these texts must follow the order of
  // TMathFault.
  const char* const messages[] = {"Invalid floating point operation", "Floating point division by zero",
                                  "Floating point overflow"};  // by TMathFault's values
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.name);
    TEstimateInput in;
    in.Weave = c.weave;
    in.Kings = c.kings;
    in.txtDi = c.di;
    in.txtDd = c.dd;
    const Seen seen = SeenOf(in, kComma);
    // An unexpected success ends the test here, as the fields compared next would hold nothing but
    // defaults; the count it produced is printed as a hint.
    ASSERT_FALSE(seen.ok) << "count " << seen.count;
    EXPECT_EQ(seen.kind, TEstimateFailure::TKind::Math);
    EXPECT_EQ(seen.fault, c.fault);
    EXPECT_EQ(seen.message, messages[static_cast<int>(c.fault)]);
    EXPECT_EQ(seen.count, "") << "nothing formed before the fault";
  }
  // The messages are TMathError's.
  for (const TMathFault fault : {TMathFault::InvalidOperation, TMathFault::DivisionByZero, TMathFault::Overflow})
    EXPECT_STREQ(TMathError(fault).what(), messages[static_cast<int>(fault)]);
}

// Each input once: what the estimate answers, or how it fails and what it
// formed before. Texts are those of tests/reference/estimate_reference.py
// where it has the case.
TEST(Estimate, OutcomeOfEachInput) {
  using TKind = TEstimateFailure::TKind;
  // Each case starts from the default input and changes it through a plain function pointer, which
  // is why the lambdas in the table capture nothing.
  struct Case {
    const char* name;
    void (*change)(TEstimateInput&);
    char32_t sep;
    Seen seen;
  };
  // Kind and fault are fillers here, since the loop compares them for failures alone.
  const auto ok = [](const char* count, const char* length, const char* weight) {
    return Seen{true, count, length, weight, TKind::Conversion, TMathFault::InvalidOperation, ""};
  };
  const auto unreadable = [](const char* message) { return Seen{false, "", "", "", TKind::Conversion, {}, message}; };
  // The empty defaults stand for a fault before any amounts were formed. The late case passes both
  // texts: its weights are about 6.95E4931 and 6.85E4931, each below the limit of about 1.19E4932,
  // while their sum of 1.38E4932 is above it.
  const auto fault = [](TMathFault f, const char* message, const char* count = "", const char* length = "") {
    return Seen{false, count, length, "", TKind::Math, f, message};
  };
  // The lengths follow from (Di + Dd) x 2 pi x count: 0.0118 x 6.28319 x 22353 = 1657.29. Amounts
  // are rounded to four significant digits and then written with fixed decimals, two for lengths
  // and three for weights, hence "1657,00" and "13,360". From 1E4 on the form is scientific, so
  // 18147.9 becomes "1,815E4".
  const Case cases[] = {
      {"defaults", [](TEstimateInput&) {}, U',', ok("22353", "1657,00", "13,360")},
      {"dragonscale", [](TEstimateInput& in) { in.Dragonscale = true; }, U',',
       ok("41840 + 41840", "3102,00 1893,00", "31,790")},
      {"dragonscale, second set weightless", [](TEstimateInput& in) { in.Dragonscale = true, in.Gamma2 = 0; }, U',',
       ok("41840 + 41840", "3102,00 1893,00", "25,010")},
      {"saracen", [](TEstimateInput& in) { in.Weave = TWeave::optSarPat; }, U',', ok("12729", "943,70", "7,608")},
      {"8 in 1 king's, scientific", [](TEstimateInput& in) { in.Weave = TWeave::opt8in1, in.Kings = true; }, U',',
       ok("244773", "1,815E4", "146,300")},
      // By hand: 1,82 mm x 2pi x 3182300768 = 3,6391E7 m; 1,8 mm squared x
      // (that x pi) x 7,92 x 100 = 2,9337E5 kg.
      {"a count beyond 32 bits", [](TEstimateInput& in) { in.Weave = TWeave::optSarPat, in.txtDi = "0,02"; }, U',',
       ok("3182300768", "3,639E7", "2,934E5")},
      // By hand: 18,4 mm and 7,2 mm x 2pi x 12737563506 = 1,4726E9 and
      // 5,7624E8 m; the weights 2,5854E8 + 2,0646E6 = 2,6060E8 kg.
      {"counts beyond 32 bits, merged",
       [](TEstimateInput& in) {
         in.Weave = TWeave::opt8in1, in.txtDd = "8,4", in.Dragonscale = true;
       },
       U',', ok("12737563506 + 12737563506", "1,473E9 5,762E8", "2,606E8")},
      {"zero area",
       [](TEstimateInput& in) { in.txtBU = in.txtAU = in.txtBUp = in.txtAUp = in.txtTL = in.txtTLp = in.txtAL = "0"; },
       U',', ok("0", "0,00", "0,000")},
      {"zero area, dragonscale",
       [](TEstimateInput& in) {
         // Merging two zero counts must not round up to one ring: (0 + 0 + 1) / 2 is cut to 0.
         in.txtBU = in.txtAU = in.txtBUp = in.txtAUp = in.txtTL = in.txtTLp = in.txtAL = "0";
         in.Dragonscale = true;
       },
       U',', ok("0 + 0", "0,00 0,00", "0,000")},
      {"negative area", [](TEstimateInput& in) { in.txtTL = "-80", in.txtAL = "-20"; }, U',',
       ok("-22353", "-1657,00", "-13,360")},
      {"negative area, dragonscale",
       [](TEstimateInput& in) { in.txtTL = "-80", in.txtAL = "-20", in.Dragonscale = true; }, U',',
       ok("-41839 + -41839", "-3102,00 -1893,00", "-31,790")},
      {"read and written with '.'",
       [](TEstimateInput& in) { in.txtDd = "1.8", in.txtDd2 = "1.2", in.txtGamma = "7.92"; }, U'.',
       ok("22353", "1657.00", "13.360")},
      {"the window's texts under '.': txtDd read before txtGamma", [](TEstimateInput&) {}, U'.',
       unreadable("'1,8' is not a valid floating point value")},
      {"first field", [](TEstimateInput& in) { in.txtDi = "1.8"; }, U',',
       unreadable("'1.8' is not a valid floating point value")},
      {"last field, blanks kept", [](TEstimateInput& in) { in.txtAUp = " x "; }, U',',
       unreadable("' x ' is not a valid floating point value")},
      {"a unit after the number", [](TEstimateInput& in) { in.txtDd = "1,8 mm"; }, U',',
       unreadable("'1,8 mm' is not a valid floating point value")},
      {"empty", [](TEstimateInput& in) { in.txtTL = ""; }, U',', unreadable("'' is not a valid floating point value")},
      {"two bad fields: the one read first", [](TEstimateInput& in) { in.txtBU = "a", in.txtGamma = "b"; }, U',',
       unreadable("'b' is not a valid floating point value")},
      {"beyond the range", [](TEstimateInput& in) { in.txtDd2 = "1E4999"; }, U',',
       unreadable("'1E4999' is not a valid floating point value")},
      {"area overflow", [](TEstimateInput& in) { in.txtBU = in.txtTL = "1E4932"; }, U',',
       fault(TMathFault::Overflow, "Floating point overflow")},
      {"weight overflow: nothing shown", [](TEstimateInput& in) { in.txtGamma = "1E4932"; }, U',',
       fault(TMathFault::Overflow, "Floating point overflow")},
      {"second set after a fault in the first",
       [](TEstimateInput& in) {
         // The first set faults with an invalid operation and the second would give -1 + 1 = 0 and
         // a division by zero. The reported fault therefore shows that the first set is calculated
         // first.
         in.Dragonscale = true, in.txtDi = "0", in.txtDi2 = "-1", in.txtDd2 = "1";  // would divide by zero
       },
       U',', fault(TMathFault::InvalidOperation, "Invalid floating point operation")},
      // Each weight fits the extended range, their sum does not: the counts
      // and lengths were formed and are shown, the weight is not.
      {"late weight sum overflow",
       [](TEstimateInput& in) { in.Dragonscale = true, in.txtGamma = "2,2E4931", in.Gamma2 = 8e4931L; }, U',',
       fault(TMathFault::Overflow, "Floating point overflow", "41840 + 41840", "3102,00 1893,00")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEstimateInput in;
    c.change(in);
    const Seen seen = SeenOf(in, c.sep);
    // A mismatch here ends the whole test, so later cases do not run; the message printed tells
    // why an estimate failed that should have succeeded.
    ASSERT_EQ(seen.ok, c.seen.ok) << seen.message;
    EXPECT_EQ(seen.count, c.seen.count);
    EXPECT_EQ(seen.length, c.seen.length);
    EXPECT_EQ(seen.weight, c.seen.weight);
    EXPECT_EQ(seen.message, c.seen.message);
    if (!c.seen.ok) {
      EXPECT_EQ(seen.kind, c.seen.kind);
      EXPECT_EQ(seen.fault, c.seen.fault);
    }
    // The failure's message is what the exception the window shows says.
    if (!seen.ok && seen.kind == TKind::Conversion) {
      // Cuts the typed text back out of the message: it starts after the opening quote and ends at
      // the quote before " is". For "'1,8' is not..." the closing quote is at index 4, so 3
      // characters are taken; for an empty text it is at 1 and none are.
      const std::string quoted = seen.message.substr(1, seen.message.find("' is") - 1);
      EXPECT_EQ(seen.message, TConversionError(quoted).what());
    }
  }
}

// A view of the owning input's texts: each of the twelve where kFields says,
// and the choices as they are.
TEST(ViewOf, EveryFieldAndChoice) {
  TEstimateInput in;
  // Every text gets its own number, so two fields swapped in kFields or in ViewOf cannot go
  // unnoticed.
  for (std::size_t i = 0; i < std::size(kFields); ++i) in.*kFields[i].Text = "field " + std::to_string(i);
  in.Weave = TWeave::optItaPat;
  in.Kings = in.Dragonscale = true;
  in.Gamma2 = 1.5L;
  const TEstimateInputView view = ViewOf(in);
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    SCOPED_TRACE(kFields[i].Name);
    EXPECT_EQ(view.*kFields[i].View, "field " + std::to_string(i));
    // Equal addresses prove that the view refers to the characters of the input. The input must
    // therefore outlive the view, and its texts must not be changed while the view is in use.
    EXPECT_EQ((view.*kFields[i].View).data(), (in.*kFields[i].Text).data()) << "a view, not a copy";
  }
  EXPECT_EQ(view.Weave, TWeave::optItaPat);
  EXPECT_TRUE(view.Kings);
  EXPECT_TRUE(view.Dragonscale);
  EXPECT_EQ(view.Gamma2, 1.5L);
}

// The texts of given amounts, the one place their shapes are formed.
TEST(AmountTexts, ShapesOfOneAndTwoRingSets) {
  // The amounts are given in the order first count, second count, first length, second length,
  // weight. The values sit where the shape changes: -0.004 rounds to zero and loses its sign,
  // 12345.6 turns scientific, and two smallest 64-bit counts of 20 characters each plus " + " make
  // 43 characters. The separator U+066B takes two bytes in UTF-8, so a text can be longer in bytes
  // than in characters.
  const struct {
    TAmounts amounts;
    bool dragonscale;
    char32_t sep;
    const char* count;
    const char* length;
    const char* weight;
  } cases[] = {
      {{22353, 0, 1657.2869L, 0, 13.360348L}, false, U',', "22353", "1657,00", "13,360"},
      // the second set is not written without Dragonscale
      {{22353, 99, 1657.2869L, 5, 13.360348L}, false, U',', "22353", "1657,00", "13,360"},
      {{41840, 41840, 3102.084L, 1892.797L, 31.789439L}, true, U',', "41840 + 41840", "3102,00 1893,00", "31,790"},
      {{-7, -7, -0.004L, 12345.6L, 0}, true, U'.', "-7 + -7", "0.00 1.235E4", "0.000"},
      // the longest counts fit, and a tiny negative length is a zero without a sign
      {{INT64_MIN, INT64_MIN, -1.1e4000L, -1.1e-4000L, -1e4932L}, true, U'\u066B',
       "-9223372036854775808 + -9223372036854775808", "-1\u066B1E4000 0\u066B00", "-1E4932"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Kept in a named variable so that it outlives the views taken from it in the comparisons
    // below.
    const TAmountTexts t = AmountTexts(c.amounts, c.dragonscale, c.sep);
    EXPECT_EQ(t.RingCount.View(), c.count);
    EXPECT_EQ(t.Length.View(), c.length);
    EXPECT_EQ(t.Weight.View(), c.weight);
  }
}

}  // namespace
}  // namespace ringwerk
