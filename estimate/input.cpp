#include "estimate/input.h"

#include <cassert>
#include <cstring>
#include <iterator>
#include <utility>

namespace ringwerk {

const TWeaveRow& WeaveRow(TWeave weave) {
  for (const TWeaveRow& row : kWeaves)
    if (row.Value == weave) return row;
  assert(false && "Weave is one of TWeave's values");
  return kWeaves[0];
}

namespace {

// Every batch row names its weave. Unrolled over the rows, each word is a
// constant: its length and first byte decide before one compare of known
// size, without a call: 18 instructions a row, where a loop over the rows
// with string compares took 65 (callgrind, bench/batch_bench.sh tables).
template <std::size_t I>
bool IsWord(std::string_view word) {
  constexpr std::string_view known = kWeaves[I].Word;
  static_assert(!known.empty());
  return word.size() == known.size() && word[0] == known[0] && std::memcmp(word.data(), known.data(), known.size()) == 0;
}

template <std::size_t... I>
std::optional<TWeave> FindWeave(std::string_view word, std::index_sequence<I...>) {
  std::optional<TWeave> weave;
  static_cast<void>(((IsWord<I>(word) && (weave = kWeaves[I].Value, true)) || ...));
  return weave;
}

}  // namespace

std::optional<TWeave> ParseWeave(std::string_view word) {
  return FindWeave(word, std::make_index_sequence<std::size(kWeaves)>());
}

TEstimateInputView ViewOf(const TEstimateInput& input) {
  TEstimateInputView view;
  for (const TFieldRow& field : kFields) view.*field.View = input.*field.Text;
  view.Weave = input.Weave;
  view.Kings = input.Kings;
  view.Dragonscale = input.Dragonscale;
  view.Gamma2 = input.Gamma2;
  return view;
}

std::string WeaveWordList() {
  std::string list;
  for (const TWeaveRow& row : kWeaves) {
    if (!list.empty()) list += &row == &kWeaves[std::size(kWeaves) - 1] ? " or " : ", ";
    list += row.Word;
  }
  return list;
}

}  // namespace ringwerk
