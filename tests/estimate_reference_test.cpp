// Every intermediate of the worked examples, held bit for bit against values
// computed apart from the program (tests/reference/estimate_reference.py:
// exact rationals rounded after each step, correctly rounded arc tangent,
// cosine and sine). A rewrite that moves any result by one unit in the last
// place, such as an algebraically equal form of the area or a reordered
// weight product, fails here even where the texts stay the same.
//
// glibc's atan2l and cosl are not correctly rounded for every argument (one
// unit in the last place off for a few per cent of random arguments); for the
// arguments of these cases they give the correctly rounded values. A new
// case that fails only in a count before rounding may meet such an argument.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <variant>

#include "estimate/estimate.h"

namespace ringwerk {
namespace {

struct ReferenceCase {
  const char* name;
  // txtBU, txtAU, txtBUp, txtAUp, txtTL, txtTLp, txtAL, txtGamma, txtDi, txtDd, txtDi2, txtDd2
  const char* texts[12];
  TWeave weave;
  bool kings;
  bool dragonscale;
  TExtended gamma2;
  TExtended measures[12];  // Di, Di2, Dd, Dd2, Gamma, AL, TL, TLp, BU, AU, BUp, AUp
  TExtended area;
  TExtended value1;  // the first set's count before rounding
  std::int64_t raw1;
  TExtended value2;  // the second set's, with Dragonscale only
  std::int64_t raw2;
  std::int64_t count;  // after the Dragonscale merge
  TExtended length1, length2, weight1, weight2;
  const char* ring_count_text;
  const char* length_text;
  const char* weight_text;
  int length_height;
};

const ReferenceCase kCases[] = {
#include "reference/estimate_reference_table.inc"
};

// The ten bytes of the x87 format: sign, exponent and all 64 mantissa bits.
std::string Bits(TExtended v) {
  unsigned char b[10];
  std::memcpy(b, &v, sizeof b);
  char out[64];
  std::snprintf(out, sizeof out, "%La [%02x%02x %02x%02x%02x%02x%02x%02x%02x%02x]", v, b[9], b[8], b[7], b[6], b[5],
                b[4], b[3], b[2], b[1], b[0]);
  return out;
}

void ExpectSameBits(const char* what, TExtended actual, TExtended expected) {
  EXPECT_TRUE(std::memcmp(&actual, &expected, 10) == 0)
      << what << "\n  program:   " << Bits(actual) << "\n  reference: " << Bits(expected);
}

void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

class EstimateReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(EstimateReference, EveryIntermediateToTheLastBit) {
  const ReferenceCase& c = GetParam();
  TEstimateInput in;
  std::string* const fields[] = {&in.txtBU, &in.txtAU,    &in.txtBUp, &in.txtAUp, &in.txtTL,  &in.txtTLp,
                                 &in.txtAL, &in.txtGamma, &in.txtDi,  &in.txtDd,  &in.txtDi2, &in.txtDd2};
  for (int i = 0; i < 12; ++i) *fields[i] = c.texts[i];
  in.Weave = c.weave;
  in.Kings = c.kings;
  in.Dragonscale = c.dragonscale;
  in.Gamma2 = c.gamma2;

  const TMeasures m = ConvertInputs(in, U',');
  const TExtended measures[] = {m.Di, m.Di2, m.Dd, m.Dd2, m.Gamma, m.AL, m.TL, m.TLp, m.BU, m.AU, m.BUp, m.AUp};
  const char* const names[] = {"Di", "Di2", "Dd", "Dd2", "Gamma", "AL", "TL", "TLp", "BU", "AU", "BUp", "AUp"};
  for (int i = 0; i < 12; ++i) ExpectSameBits(names[i], measures[i], c.measures[i]);

  const TExtended area = CoveredArea(m);
  ExpectSameBits("Area", area, c.area);

  ExpectSameBits("first set before rounding", RingCountValue(c.weave, c.kings, m.Di, m.Dd, area), c.value1);
  std::int64_t count1 = CountRings(c.weave, c.kings, m.Di, m.Dd, area);
  EXPECT_EQ(count1, c.raw1);
  std::int64_t count2 = 0;
  if (c.dragonscale) {
    ExpectSameBits("second set before rounding", RingCountValue(c.weave, c.kings, m.Di2, m.Dd2, area), c.value2);
    count2 = CountRings(c.weave, c.kings, m.Di2, m.Dd2, area);
    EXPECT_EQ(count2, c.raw2);
    count1 = count2 = MergeRingCounts(count1, count2);
  }
  EXPECT_EQ(count1, c.count);

  const TExtended length1 = WireLength(m.Di, m.Dd, count1);
  ExpectSameBits("WireLength1", length1, c.length1);
  ExpectSameBits("Weight1", WireWeight(m.Dd, length1, m.Gamma), c.weight1);
  if (c.dragonscale) {
    const TExtended length2 = WireLength(m.Di2, m.Dd2, count2);
    ExpectSameBits("WireLength2", length2, c.length2);
    ExpectSameBits("Weight2", WireWeight(m.Dd2, length2, c.gamma2), c.weight2);
  }

  // The whole estimate ends with the same values, and its texts are the
  // reference's.
  const TEstimateOutcome outcome = Estimate(ViewOf(in), U',');
  ASSERT_TRUE(std::holds_alternative<TEstimateRecord>(outcome));
  const TAmounts& a = std::get<TEstimateRecord>(outcome).Amounts;
  EXPECT_EQ(a.Count1, c.count);
  ExpectSameBits("Length1", a.Length1, c.length1);
  if (c.dragonscale) ExpectSameBits("Length2", a.Length2, c.length2);
  const TAmountTexts texts = AmountTexts(a, c.dragonscale, U',');
  EXPECT_EQ(texts.RingCount.View(), c.ring_count_text);
  EXPECT_EQ(texts.Length.View(), c.length_text);
  EXPECT_EQ(texts.Weight.View(), c.weight_text);
  EXPECT_EQ(LengthBoxHeight(c.dragonscale), c.length_height);
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, EstimateReference, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ringwerk
