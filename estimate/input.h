#pragma once
// What an estimate reads: the five weaves and the twelve field texts, each
// described once in a table that the window, the command line, the batch and
// the tests loop over. A sixth weave or a thirteenth field is one more row.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "estimate/extended.h"

namespace ringwerk {

enum class TWeave { opt4in1, opt6in1, opt8in1, optSarPat, optItaPat };

struct TWeaveRow {
  TWeave Value;
  std::string_view Word;     // the command line's and the batch's: "4in1"
  std::string_view Caption;  // the window's and the planning output's: "4 in 1"
  std::string_view Button;   // the name of the window's radio button
};

// In the order of the window's buttons, the comparison's rows and --help.
inline constexpr TWeaveRow kWeaves[] = {
    {TWeave::opt4in1, "4in1", "4 in 1", "opt4in1"},
    {TWeave::opt6in1, "6in1", "6 in 1", "opt6in1"},
    {TWeave::opt8in1, "8in1", "8 in 1", "opt8in1"},
    {TWeave::optSarPat, "saracen", "Sarazenisches M.", "optSarPat"},
    {TWeave::optItaPat, "italian", "Italienisches M.", "optItaPat"},
};

// The row of `weave`, one of TWeave's values.
const TWeaveRow& WeaveRow(TWeave weave);

// The weave a word of kWeaves names, or nothing.
std::optional<TWeave> ParseWeave(std::string_view word);

// "4in1, 6in1, 8in1, saracen or italian": for error texts and --help.
std::string WeaveWordList();

// The height of the window's length box in pixels: as the window's layout
// draws it, one line high; 29 gives the two lengths of Dragonscale a line
// each. The batch answers it as its last column.
inline constexpr int kLengthBoxOneLineHeight = 21;
constexpr int LengthBoxHeight(bool dragonscale) { return dragonscale ? 29 : kLengthBoxOneLineHeight; }

// The density of ring set 2 until a material is chosen (iron), g/cm3.
inline constexpr TExtended kStartingGamma2 = 7.92L;

// Everything one estimate reads, the texts exactly as the fields hold them.
// `Text` owns them (std::string) or views text the caller keeps
// (std::string_view): a batch reads them straight from its input, without
// copying twelve strings per row. The texts start as kFields says.
template <class Text>
struct TBasicEstimateInput {
  TBasicEstimateInput();

  Text txtBU;     // chest circumference, cm
  Text txtAU;     // sleeve circumference, cm
  Text txtBUp;    // extra distance from the body at the chest, cm
  Text txtAUp;    // extra distance from the body at the sleeve, cm
  Text txtTL;     // torso length, cm
  Text txtTLp;    // extra torso length, cm
  Text txtAL;     // sleeve length, cm
  Text txtGamma;  // density of ring set 1, g/cm3
  Text txtDi;     // inner diameter of ring set 1, mm
  Text txtDd;     // wire thickness of ring set 1, mm
  Text txtDi2;    // inner diameter of ring set 2, mm
  Text txtDd2;    // wire thickness of ring set 2, mm
  TWeave Weave = TWeave::opt4in1;  // one of its values: a precondition, asserted
  bool Kings = false;
  bool Dragonscale = false;
  TExtended Gamma2 = kStartingGamma2;  // density of ring set 2, g/cm3
};

using TEstimateInput = TBasicEstimateInput<std::string>;
using TEstimateInputView = TBasicEstimateInput<std::string_view>;

// One of the twelve field texts. The member is also the name of the window's
// field that holds it.
struct TFieldRow {
  std::string TEstimateInput::*Text;
  std::string_view TEstimateInputView::*View;
  std::string_view Name;         // "txtBU"
  std::string_view Column;       // the batch header's: "BU"
  std::string_view Option;       // "--bu"
  std::string_view Description;  // for --help: "chest circumference"
  std::string_view Unit;         // "cm"
  std::string_view Start;        // the window's starting text: "80"
};

#define RINGWERK_FIELD(member) &TEstimateInput::member, &TEstimateInputView::member, #member

// In the order of the batch's columns and of --help.
inline constexpr TFieldRow kFields[] = {
    {RINGWERK_FIELD(txtBU), "BU", "--bu", "chest circumference", "cm", "80"},
    {RINGWERK_FIELD(txtAU), "AU", "--au", "sleeve circumference", "cm", "20"},
    {RINGWERK_FIELD(txtBUp), "BUp", "--bup", "extra distance at the chest", "cm", "10"},
    {RINGWERK_FIELD(txtAUp), "AUp", "--aup", "extra distance at the sleeve", "cm", "2"},
    {RINGWERK_FIELD(txtTL), "TL", "--tl", "torso length", "cm", "80"},
    {RINGWERK_FIELD(txtTLp), "TLp", "--tlp", "extra torso length", "cm", "0"},
    {RINGWERK_FIELD(txtAL), "AL", "--al", "sleeve length", "cm", "20"},
    {RINGWERK_FIELD(txtGamma), "Gamma", "--gamma", "density of ring set 1", "g/cm3", "7,92"},
    {RINGWERK_FIELD(txtDi), "Di", "--di", "inner diameter of ring set 1", "mm", "10"},
    {RINGWERK_FIELD(txtDd), "Dd", "--dd", "wire thickness of ring set 1", "mm", "1,8"},
    {RINGWERK_FIELD(txtDi2), "Di2", "--di2", "inner diameter of ring set 2", "mm", "6"},
    {RINGWERK_FIELD(txtDd2), "Dd2", "--dd2", "wire thickness of ring set 2", "mm", "1,2"},
};

#undef RINGWERK_FIELD

// The member of `row` in a record of either kind.
template <class Text>
constexpr Text TBasicEstimateInput<Text>::*FieldMember(const TFieldRow& row) {
  if constexpr (std::is_same_v<Text, std::string>) {
    return row.Text;
  } else {
    return row.View;
  }
}

// The texts of `input` viewed where it keeps them, with its choices: what
// the estimate reads. Valid as long as those texts are.
TEstimateInputView ViewOf(const TEstimateInput& input);

template <class Text>
TBasicEstimateInput<Text>::TBasicEstimateInput() {
  for (const TFieldRow& row : kFields) this->*FieldMember<Text>(row) = row.Start;
}

}  // namespace ringwerk
