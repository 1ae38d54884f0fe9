#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "estimate/estimate.h"

namespace ringwerk {
namespace {

constexpr char32_t kComma = U',';

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

TEST(Constants, AreTheNearestExtendedValues) {
  EXPECT_TRUE(SameBits(kPi, std::ldexp(static_cast<Extended>(0xC90FDAA22168C235ull), -62)));
  EXPECT_TRUE(SameBits(kTwoPi, std::ldexp(static_cast<Extended>(0xC90FDAA22168C235ull), -61)));
  EXPECT_TRUE(SameBits(kPiSixth, std::ldexp(static_cast<Extended>(0x860A91C16B9B2C23ull), -64)));
  EXPECT_TRUE(SameBits(kItalianFactor, std::ldexp(static_cast<Extended>(0x999999999999999Aull), -63)));
  EXPECT_TRUE(SameBits(kItalianKingsFactor, 2 * kItalianFactor));
  EXPECT_NE(kItalianFactor, static_cast<Extended>(1.2)) << "must not be the double 1.2";
  EXPECT_TRUE(SameBits(std::sqrt(2.0L), std::ldexp(static_cast<Extended>(0xB504F333F9DE6484ull), -63)));
  EXPECT_EQ(std::sin(kPiSixth), 0.5L);
}

TEST(ConvertInputs, DefaultsInMetres) {
  // The nearest extended value of each text, then one rounded division: the
  // compiler folds these constants in the extended type, rounding each step.
  const TMeasures m = ConvertInputs(TEstimateInput{}, kComma);
  const std::pair<Extended, Extended> expected[] = {
      {m.Di, 10.0L / 1000}, {m.Dd, 1.8L / 1000}, {m.Di2, 6.0L / 1000}, {m.Dd2, 1.2L / 1000},
      {m.Gamma, 7.92L},     {m.AL, 20.0L / 100}, {m.TL, 80.0L / 100},  {m.TLp, 0},
      {m.BU, 80.0L / 100},  {m.AU, 20.0L / 100}, {m.BUp, 10.0L / 100}, {m.AUp, 2.0L / 100}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(SameBits(expected[i].first, expected[i].second));
  }
}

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
    } catch (const ConversionError& e) {
      EXPECT_EQ(std::string(e.what()), "'bad" + std::to_string(i) + "' is not a valid floating point value");
    }
    in.*order[i] = "1";
  }
  EXPECT_NO_THROW(ConvertInputs(in, kComma));
}

TEST(ConvertInputs, UnusedSecondSetIsStillRead) {
  TEstimateInput in;
  in.txtDd2 = "";
  EXPECT_THROW(ConvertInputs(in, kComma), ConversionError);
  in = TEstimateInput{};
  in.txtBU = "";
  in.txtDd = "x";
  EXPECT_THROW(
      {
        try {
          ConvertInputs(in, kComma);
        } catch (const ConversionError& e) {
          EXPECT_STREQ(e.what(), "'x' is not a valid floating point value");
          throw;
        }
      },
      ConversionError);
}

Extended AreaOf(const TEstimateInput& in) { return CoveredArea(ConvertInputs(in, kComma)); }

// The areas are those of the independent computation in exact rationals
// (tests/reference/estimate_reference.py).
TEST(CoveredArea, TorsoAndTwoSleeves) {
  EXPECT_TRUE(SameBits(AreaOf(TEstimateInput{}), 0xA2EF0D788ED500C8p-63L));  // 1.272920307031804

  TEstimateInput plain;
  plain.txtBU = "100";
  plain.txtTL = "50";
  plain.txtAU = "30";
  plain.txtAL = "60";
  plain.txtBUp = plain.txtAUp = plain.txtTLp = "0";
  EXPECT_TRUE(SameBits(AreaOf(plain), 0xDC28F5C28F5C28F6p-64L));  // 0.86

  TEstimateInput shorter;
  shorter.txtTLp = "-10";
  EXPECT_TRUE(SameBits(AreaOf(shorter), 0x90A6BD0BAC373673p-63L));  // 1.130088453960008

  TEstimateInput negative;
  negative.txtTL = "-80";
  negative.txtAL = "-20";
  EXPECT_TRUE(SameBits(AreaOf(negative), -AreaOf(TEstimateInput{})));

  TEstimateInput zero;
  zero.txtBU = zero.txtAU = zero.txtBUp = zero.txtAUp = zero.txtTL = zero.txtTLp = zero.txtAL = "0";
  EXPECT_EQ(AreaOf(zero), 0);
}

TEST(CoveredArea, OverflowIsAFault) {
  TEstimateInput in;
  in.txtBU = "1E4932";
  in.txtTL = "1E4932";
  try {
    AreaOf(in);
    FAIL() << "no fault";
  } catch (const MathError& e) {
    EXPECT_EQ(e.fault(), TMathFault::Overflow);
    EXPECT_STREQ(e.what(), "Floating point overflow");
  }
}

struct CountCase {
  TWeave weave;
  std::int64_t plain1, plain2, kings1, kings2;  // first and second ring set
  std::int64_t merged_plain, merged_kings;
};

const CountCase kDefaultCounts[] = {
    {TWeave::opt4in1, 22353, 61327, 46690, 129363, 41840, 88027},
    {TWeave::opt6in1, 46624, 129097, 112413, 326101, 87861, 219257},
    {TWeave::opt8in1, 75207, 211735, 244773, 799659, 143471, 522216},
    {TWeave::optSarPat, 12729, 35359, 25458, 70718, 24044, 48088},
    {TWeave::optItaPat, 30550, 84861, 61100, 169723, 57706, 115412},
};

TEST(CountRings, DefaultsForEveryWeave) {
  const TMeasures m = ConvertInputs(TEstimateInput{}, kComma);
  const Extended area = CoveredArea(m);
  for (const CountCase& c : kDefaultCounts) {
    SCOPED_TRACE(static_cast<int>(c.weave));
    EXPECT_EQ(CountRings(c.weave, false, m.Di, m.Dd, area), c.plain1);
    EXPECT_EQ(CountRings(c.weave, false, m.Di2, m.Dd2, area), c.plain2);
    EXPECT_EQ(CountRings(c.weave, true, m.Di, m.Dd, area), c.kings1);
    EXPECT_EQ(CountRings(c.weave, true, m.Di2, m.Dd2, area), c.kings2);
  }
}

TEST(RunEstimate, DragonscaleMergesForEveryWeave) {
  for (const CountCase& c : kDefaultCounts) {
    for (bool kings : {false, true}) {
      SCOPED_TRACE(static_cast<int>(c.weave) * 2 + kings);
      TEstimateInput in;
      in.Weave = c.weave;
      in.Kings = kings;
      in.Dragonscale = true;
      TEstimateResult r;
      RunEstimate(in, r, kComma);
      const std::string n = std::to_string(kings ? c.merged_kings : c.merged_plain);
      EXPECT_EQ(r.RingCountText, n + " + " + n);
    }
  }
}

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

TEST(CountRings, WireThicknessZeroAndRatiosPastTheZeroOfD) {
  TEstimateInput in;
  in.txtDd = "0";
  TMeasures m = ConvertInputs(in, kComma);
  Extended area = CoveredArea(m);
  EXPECT_EQ(CountRings(TWeave::opt4in1, false, m.Di, m.Dd, area), 25458);
  EXPECT_EQ(CountRings(TWeave::opt4in1, true, m.Di, m.Dd, area), 50917);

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
  in.txtDi = "0,02";
  TEstimateResult r;
  RunEstimate(in, r, kComma);
  const TMeasures m = ConvertInputs(in, kComma);
  EXPECT_EQ(CountRings(TWeave::optSarPat, false, m.Di, m.Dd, CoveredArea(m)), 3182300768);
  EXPECT_EQ(r.RingCountText, "3182300768");

  in.Weave = TWeave::opt8in1;
  in.txtDi = "10";
  in.txtDd = "8,4";
  in.Dragonscale = true;
  RunEstimate(in, r, kComma);
  const TMeasures m2 = ConvertInputs(in, kComma);
  const Extended area = CoveredArea(m2);
  const std::int64_t c1 = CountRings(TWeave::opt8in1, false, m2.Di, m2.Dd, area);
  const std::int64_t c2 = CountRings(TWeave::opt8in1, false, m2.Di2, m2.Dd2, area);
  EXPECT_EQ(c1, 25474915277);
  EXPECT_EQ(c2, 211735);
  EXPECT_EQ(MergeRingCounts(c1, c2), 12737563506);
  EXPECT_EQ(r.RingCountText, "12737563506 + 12737563506");
}

struct FaultCase {
  const char* name;
  TWeave weave;
  bool kings;
  const char* di;
  const char* dd;
  TMathFault fault;
};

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

// By TMathFault's values.
const char* const kFaultMessages[] = {"Invalid floating point operation", "Floating point division by zero",
                                      "Floating point overflow"};

TEST(RunEstimate, ArithmeticFaultsEndTheEstimateWithTheirMessage) {
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.name);
    TEstimateInput in;
    in.Weave = c.weave;
    in.Kings = c.kings;
    in.txtDi = c.di;
    in.txtDd = c.dd;
    TEstimateResult r{"old count", "old length", "old weight"};
    try {
      RunEstimate(in, r, kComma);
      FAIL() << "no fault, count " << r.RingCountText;
    } catch (const MathError& e) {
      EXPECT_EQ(e.fault(), c.fault);
      EXPECT_STREQ(e.what(), kFaultMessages[static_cast<int>(c.fault)]);
    }
    EXPECT_EQ(r.RingCountText, "old count");
    EXPECT_EQ(r.LengthText, "old length");
    EXPECT_EQ(r.WeightText, "old weight");
  }
  EXPECT_STREQ(MathFaultMessage(TMathFault::InvalidOperation), "Invalid floating point operation");
  EXPECT_STREQ(MathFaultMessage(TMathFault::DivisionByZero), "Floating point division by zero");
}

TEST(RunEstimate, FaultInTheFirstSetEndsBeforeTheSecond) {
  // The first set is an invalid operation; the second would divide by zero.
  TEstimateInput in;
  in.Dragonscale = true;
  in.txtDi = "0";
  in.txtDi2 = "-1";
  in.txtDd2 = "1";
  TEstimateResult r;
  try {
    RunEstimate(in, r, kComma);
    FAIL();
  } catch (const MathError& e) {
    EXPECT_EQ(e.fault(), TMathFault::InvalidOperation);
  }
}

struct TextCase {
  const char* name;
  TWeave weave;
  bool kings;
  bool dragonscale;
  Extended gamma2;
  const char* count;
  const char* length;
  const char* weight;
};

const TextCase kTexts[] = {
    {"defaults", TWeave::opt4in1, false, false, 7.92L, "22353", "1657,00", "13,360"},
    {"dragonscale", TWeave::opt4in1, false, true, 7.92L, "41840 + 41840", "3102,00 1893,00", "31,790"},
    {"dragonscale gamma2 0", TWeave::opt4in1, false, true, 0, "41840 + 41840", "3102,00 1893,00", "25,010"},
    {"saracen", TWeave::optSarPat, false, false, 7.92L, "12729", "943,70", "7,608"},
    {"8in1 kings", TWeave::opt8in1, true, false, 7.92L, "244773", "1,815E4", "146,300"},
};

TEST(RunEstimate, ResultTexts) {
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.name);
    TEstimateInput in;
    in.Weave = c.weave;
    in.Kings = c.kings;
    in.Dragonscale = c.dragonscale;
    in.Gamma2 = c.gamma2;
    TEstimateResult r{"x", "y", "z"};
    RunEstimate(in, r, kComma);
    EXPECT_EQ(r.RingCountText, c.count);
    EXPECT_EQ(r.LengthText, c.length);
    EXPECT_EQ(r.WeightText, c.weight);
  }
}

TEST(RunEstimate, ZeroAndNegativeAreas) {
  TEstimateInput zero;
  zero.txtBU = zero.txtAU = zero.txtBUp = zero.txtAUp = zero.txtTL = zero.txtTLp = zero.txtAL = "0";
  TEstimateResult r;
  RunEstimate(zero, r, kComma);
  EXPECT_EQ(r.RingCountText + "|" + r.LengthText + "|" + r.WeightText, "0|0,00|0,000");
  zero.Dragonscale = true;
  RunEstimate(zero, r, kComma);
  EXPECT_EQ(r.RingCountText, "0 + 0");

  TEstimateInput negative;
  negative.txtTL = "-80";
  negative.txtAL = "-20";
  RunEstimate(negative, r, kComma);
  EXPECT_EQ(r.RingCountText + "|" + r.LengthText + "|" + r.WeightText, "-22353|-1657,00|-13,360");
  negative.Dragonscale = true;
  RunEstimate(negative, r, kComma);
  EXPECT_EQ(r.RingCountText, "-41839 + -41839");
}

TEST(RunEstimate, ReadsAndWritesWithTheGivenSeparator) {
  TEstimateInput in;
  TEstimateResult r{"a", "b", "c"};
  try {
    RunEstimate(in, r, U'.');
    FAIL();
  } catch (const ConversionError& e) {
    EXPECT_STREQ(e.what(), "'1,8' is not a valid floating point value");  // txtDd, read before txtGamma
  }
  EXPECT_EQ(r.RingCountText, "a");
  in.txtDd = "1.8";
  in.txtDd2 = "1.2";
  in.txtGamma = "7.92";
  RunEstimate(in, r, U'.');
  EXPECT_EQ(r.LengthText, "1657.00");
  EXPECT_EQ(r.WeightText, "13.360");
}

TEST(RunEstimate, LateWeightSumOverflowKeepsTheOldWeight) {
  // Each weight fits the extended range; their sum does not.
  TEstimateInput in;
  in.Dragonscale = true;
  in.txtGamma = "2,2E4931";
  in.Gamma2 = 8e4931L;
  TEstimateResult r{"old count", "old length", "old weight"};
  try {
    RunEstimate(in, r, kComma);
    FAIL() << "no fault";
  } catch (const MathError& e) {
    EXPECT_EQ(e.fault(), TMathFault::Overflow);
  }
  EXPECT_EQ(r.RingCountText, "41840 + 41840");
  EXPECT_EQ(r.LengthText, "3102,00 1893,00");
  EXPECT_EQ(r.WeightText, "old weight");
}

TEST(RunEstimate, OverflowInAWeightChangesNothing) {
  TEstimateInput in;
  in.txtGamma = "1E4932";
  TEstimateResult r{"old count", "old length", "old weight"};
  EXPECT_THROW(RunEstimate(in, r, kComma), MathError);
  EXPECT_EQ(r.RingCountText, "old count");
}

// What one estimate ends with: the result boxes and, on failure, how.
struct Outcome {
  bool ok = true;
  bool conversion = false;
  TMathFault fault = TMathFault::InvalidOperation;
  std::string message;
  TEstimateResult result;
};

Outcome Thrown(const TEstimateInput& in, const TEstimateResult& before, char32_t sep) {
  Outcome o;
  o.result = before;
  try {
    RunEstimate(in, o.result, sep);
  } catch (const ConversionError& e) {
    o.ok = false;
    o.conversion = true;
    o.message = e.what();
  } catch (const MathError& e) {
    o.ok = false;
    o.fault = e.fault();
    o.message = e.what();
  }
  return o;
}

TEstimateInputView ViewOf(const TEstimateInput& in) {
  TEstimateInputView v;
  for (const TFieldRow& field : kFields) v.*field.View = in.*field.Text;
  v.Weave = in.Weave;
  v.Kings = in.Kings;
  v.Dragonscale = in.Dragonscale;
  v.Gamma2 = in.Gamma2;
  return v;
}

// `failure` comes in used, as in a batch that reuses it.
Outcome ByValue(const TEstimateInput& in, const TEstimateResult& before, char32_t sep, TEstimateFailure& failure) {
  Outcome o;
  o.result = before;
  o.ok = TryRunEstimate(in, o.result, sep, failure);
  if (!o.ok) {
    o.conversion = failure.Kind == TEstimateFailure::TKind::Conversion;
    o.fault = o.conversion ? TMathFault::InvalidOperation : failure.Fault;
    o.message = failure.Message;
  }
  return o;
}

TEST(TryRunEstimate, ReportsWhatRunEstimateThrowsAndLeavesTheSameResult) {
  std::vector<std::pair<std::string, TEstimateInput>> cases;
  auto add = [&](std::string name, auto change) {
    TEstimateInput in;
    change(in);
    cases.emplace_back(std::move(name), in);
  };
  add("defaults", [](TEstimateInput&) {});
  add("dragonscale", [](TEstimateInput& in) { in.Dragonscale = true; });
  add("first field", [](TEstimateInput& in) { in.txtDi = "1.8"; });
  add("last field, blanks kept", [](TEstimateInput& in) { in.txtAUp = " x "; });
  add("empty", [](TEstimateInput& in) { in.txtTL = ""; });
  add("two bad fields", [](TEstimateInput& in) { in.txtBU = "a"; in.txtGamma = "b"; });
  add("beyond the range", [](TEstimateInput& in) { in.txtDd2 = "1E4999"; });
  add("area overflow", [](TEstimateInput& in) { in.txtBU = in.txtTL = "1E4932"; });
  add("weight overflow", [](TEstimateInput& in) { in.txtGamma = "1E4932"; });
  add("late weight sum overflow", [](TEstimateInput& in) {
    in.Dragonscale = true;
    in.txtGamma = "2,2E4931";
    in.Gamma2 = 8e4931L;
  });
  add("second set after a fault in the first", [](TEstimateInput& in) {
    in.Dragonscale = true;
    in.txtDi = "0";
    in.txtDi2 = "-1";
    in.txtDd2 = "1";
  });
  for (const FaultCase& c : kFaults) {
    add(c.name, [&c](TEstimateInput& in) {
      in.Weave = c.weave;
      in.Kings = c.kings;
      in.txtDi = c.di;
      in.txtDd = c.dd;
    });
  }

  TEstimateFailure failure{TEstimateFailure::TKind::Math, TMathFault::Overflow, "left from before"};
  int failures = 0;
  for (const char32_t sep : {U',', U'.'}) {
    for (const auto& [name, in] : cases) {
      SCOPED_TRACE(name + (sep == U',' ? " ," : " ."));
      const TEstimateResult before{"old count", "old length", "old weight"};
      const Outcome thrown = Thrown(in, before, sep);
      const Outcome by_value = ByValue(in, before, sep, failure);
      ASSERT_EQ(by_value.ok, thrown.ok);
      EXPECT_EQ(by_value.conversion, thrown.conversion);
      EXPECT_EQ(by_value.fault, thrown.fault);
      EXPECT_EQ(by_value.message, thrown.message);
      EXPECT_EQ(by_value.result.RingCountText, thrown.result.RingCountText);
      EXPECT_EQ(by_value.result.LengthText, thrown.result.LengthText);
      EXPECT_EQ(by_value.result.WeightText, thrown.result.WeightText);
      // Into fixed storage: the same texts where the strings were written.
      TEstimateTexts texts;
      for (TResultText* t : {&texts.RingCountText, &texts.LengthText, &texts.WeightText}) {
        t->Size = 3;
        std::memcpy(t->Text, "old", 3);
      }
      ASSERT_EQ(TryRunEstimate(ViewOf(in), texts, sep, failure), thrown.ok);
      if (!thrown.ok) {
        EXPECT_EQ(failure.Message, thrown.message);
      }
      const auto shown = [](std::string_view written, const std::string& old) {
        return written == "old" ? old : std::string(written);
      };
      EXPECT_EQ(shown(texts.RingCountText.view(), before.RingCountText), thrown.result.RingCountText);
      EXPECT_EQ(shown(texts.LengthText.view(), before.LengthText), thrown.result.LengthText);
      EXPECT_EQ(shown(texts.WeightText.view(), before.WeightText), thrown.result.WeightText);
      failures += !thrown.ok;
    }
  }
  // Every kind met at least once, under "," and under "." (where the
  // defaults' "1,8" is unreadable).
  EXPECT_GT(failures, static_cast<int>(cases.size()));
}

// The starting texts of both kinds of record give the window's first answer.
TEST(TryRunEstimate, StartingInputsGiveTheFirstAnswer) {
  TEstimateFailure failure;
  TEstimateResult from_text;
  ASSERT_TRUE(TryRunEstimate(TEstimateInput(), from_text, kComma, failure));
  TEstimateTexts from_view;
  ASSERT_TRUE(TryRunEstimate(TEstimateInputView(), from_view, kComma, failure));
  for (const std::string_view text : {std::string_view(from_text.RingCountText), from_view.RingCountText.view()})
    EXPECT_EQ(text, "22353");
  for (const std::string_view text : {std::string_view(from_text.LengthText), from_view.LengthText.view()})
    EXPECT_EQ(text, "1657,00");
  for (const std::string_view text : {std::string_view(from_text.WeightText), from_view.WeightText.view()})
    EXPECT_EQ(text, "13,360");
}

TEST(TryRunEstimate, KindFaultAndMessage) {
  TEstimateFailure failure;
  TEstimateResult r;
  TEstimateInput in;
  in.txtDd = "1,8 mm";
  ASSERT_FALSE(TryRunEstimate(in, r, kComma, failure));
  EXPECT_EQ(failure.Kind, TEstimateFailure::TKind::Conversion);
  EXPECT_EQ(failure.Message, "'1,8 mm' is not a valid floating point value");

  in = TEstimateInput{};
  in.Weave = TWeave::optSarPat;
  in.txtDi = "0";
  ASSERT_FALSE(TryRunEstimate(in, r, kComma, failure));
  EXPECT_EQ(failure.Kind, TEstimateFailure::TKind::Math);
  EXPECT_EQ(failure.Fault, TMathFault::DivisionByZero);
  EXPECT_EQ(failure.Message, "Floating point division by zero");

  // A success after failures writes every member and leaves `failure` alone.
  in = TEstimateInput{};
  r = TEstimateResult{"", "", ""};
  ASSERT_TRUE(TryRunEstimate(in, r, kComma, failure));
  EXPECT_EQ(r.RingCountText + "|" + r.LengthText + "|" + r.WeightText, "22353|1657,00|13,360");
  EXPECT_EQ(failure.Message, "Floating point division by zero");
}

}  // namespace
}  // namespace ringwerk
