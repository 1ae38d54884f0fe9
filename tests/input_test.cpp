#include "estimate/input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace ringwerk {
namespace {

TEST(ParseWeave, TheFiveWordsAndNearMisses) {
  struct Case {
    std::string_view word;
    std::optional<TWeave> weave;
  };
  const Case cases[] = {
      {"4in1", TWeave::opt4in1},   {"6in1", TWeave::opt6in1},      {"8in1", TWeave::opt8in1},
      {"saracen", TWeave::optSarPat}, {"italian", TWeave::optItaPat},
      {"", std::nullopt},          {"4", std::nullopt},            {"4in", std::nullopt},
      {"4in11", std::nullopt},     {"4In1", std::nullopt},         {"5in1", std::nullopt},
      {"6in2", std::nullopt},      {"4 in 1", std::nullopt},       {"Saracen", std::nullopt},
      {"saracem", std::nullopt},   {"italia", std::nullopt},       {"italiann", std::nullopt},
      {"sitalian", std::nullopt},  {std::string_view("4in1\0", 5), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word));
    EXPECT_EQ(ParseWeave(c.word), c.weave);
  }
}

TEST(Weaves, WordsCaptionsAndListInTheWindowsOrder) {
  const std::string_view captions[] = {"4 in 1", "6 in 1", "8 in 1", "Sarazenisches M.", "Italienisches M."};
  const TWeave values[] = {TWeave::opt4in1, TWeave::opt6in1, TWeave::opt8in1, TWeave::optSarPat, TWeave::optItaPat};
  ASSERT_EQ(std::size(kWeaves), std::size(values));
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(kWeaves[i].Value, values[i]);
    EXPECT_EQ(WeaveRow(values[i]).Caption, captions[i]);
    EXPECT_EQ(ParseWeave(WeaveRow(values[i]).Word), values[i]);
  }
  EXPECT_EQ(WeaveWordList(), "4in1, 6in1, 8in1, saracen or italian");
}

// Both kinds of record start with the window's texts, in the batch's column
// order, and with iron for ring set 2.
template <class Text>
void ExpectStartingInput() {
  const TBasicEstimateInput<Text> in;
  const Text texts[] = {in.txtBU, in.txtAU, in.txtBUp, in.txtAUp, in.txtTL,  in.txtTLp,
                        in.txtAL, in.txtGamma, in.txtDi, in.txtDd, in.txtDi2, in.txtDd2};
  const std::string_view expected[] = {"80", "20", "10", "2", "80", "0", "20", "7,92", "10", "1,8", "6", "1,2"};
  const std::string_view columns[] = {"BU", "AU", "BUp", "AUp", "TL", "TLp", "AL", "Gamma", "Di", "Dd", "Di2", "Dd2"};
  ASSERT_EQ(std::size(kFields), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(std::string(columns[i]));
    EXPECT_EQ(texts[i], expected[i]);
    EXPECT_EQ(kFields[i].Column, columns[i]);
    EXPECT_EQ(in.*FieldMember<Text>(kFields[i]), expected[i]);
  }
  EXPECT_EQ(in.Weave, TWeave::opt4in1);
  EXPECT_FALSE(in.Kings);
  EXPECT_FALSE(in.Dragonscale);
  EXPECT_EQ(in.Gamma2, 7.92L);
}

TEST(EstimateInput, StartsWithTheWindowsTexts) {
  ExpectStartingInput<std::string>();
  ExpectStartingInput<std::string_view>();
}

}  // namespace
}  // namespace ringwerk
