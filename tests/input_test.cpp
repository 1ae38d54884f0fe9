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

// Each weave once: every word, caption and button names one weave, and
// each finds its own row again.
TEST(Weaves, EachRowNamesOneWeave) {
  for (const TWeaveRow& row : kWeaves) {
    SCOPED_TRACE(std::string(row.Word));
    EXPECT_EQ(&WeaveRow(row.Value), &row);
    EXPECT_EQ(ParseWeave(row.Word), row.Value);
    for (const TWeaveRow& other : kWeaves) {
      if (&other == &row) continue;
      EXPECT_NE(other.Value, row.Value);
      EXPECT_NE(other.Word, row.Word);
      EXPECT_NE(other.Caption, row.Caption);
      EXPECT_NE(other.Button, row.Button);
    }
  }
}

// The list's punctuation: commas, and "or" before the last word.
TEST(Weaves, WordList) { EXPECT_EQ(WeaveWordList(), "4in1, 6in1, 8in1, saracen or italian"); }

// Each field once: its two members are the same field of the two kinds of
// record (a text set in one is the text the other views), no two rows name
// the same member, column or option, and a record starts with each row's
// starting text.
TEST(Fields, EachRowNamesOneField) {
  TEstimateInput marked;
  for (std::size_t i = 0; i < std::size(kFields); ++i) marked.*kFields[i].Text = "mark " + std::to_string(i);
  const TEstimateInputView view = ViewOf(marked);
  const TEstimateInput text_start;
  const TEstimateInputView view_start;
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    const TFieldRow& row = kFields[i];
    SCOPED_TRACE(std::string(row.Name));
    EXPECT_EQ(view.*row.View, "mark " + std::to_string(i));
    EXPECT_EQ(text_start.*FieldMember<std::string>(row), row.Start);
    EXPECT_EQ(view_start.*FieldMember<std::string_view>(row), row.Start);
    for (std::size_t j = i + 1; j < std::size(kFields); ++j) {
      EXPECT_NE(kFields[j].Column, row.Column);
      EXPECT_NE(kFields[j].Option, row.Option);
      EXPECT_NE(kFields[j].Name, row.Name);
    }
  }
  EXPECT_EQ(text_start.Weave, TWeave::opt4in1);
  EXPECT_FALSE(text_start.Kings);
  EXPECT_FALSE(text_start.Dragonscale);
  EXPECT_EQ(text_start.Gamma2, kStartingGamma2);
}

}  // namespace
}  // namespace ringwerk
