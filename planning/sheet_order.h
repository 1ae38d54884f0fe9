#pragma once
// Ordering a planning table by one column as people expect it: numbers by
// their value, not their text ("900" before "1 000", "9" before "12"), a
// Dragonscale pair "a + b" by a first and then by b, fit verdicts from the
// tightest, and every row that could not give a value after all that did,
// whichever way the column is sorted. A sorted table is taken along in the
// order shown: as a sheet, and as the same tab-separated lines.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "estimate/extended.h"
#include "planning/sheet.h"

namespace ringwerk::planning {

struct TSortKey {
  // Cells with a value first, then those without one (an empty cell, "–"),
  // then a failure's message.
  enum class TRank { Value, NoValue, Message };
  TRank Rank = TRank::Value;
  // Compared one after the other; empty: the cell compares by Text.
  std::vector<TExtended> Numbers = {};
  std::string Text = {};
};

// The row indices of `keys` (a row of keys per table row) sorted by
// `column`, stable; a column outside the table gives the rows as they came.
std::vector<std::size_t> SortedOrder(std::span<const std::vector<TSortKey>> keys, int column, bool descending);

// The table's rows in `order`.
TSheetTable InOrder(const TSheetTable& table, std::span<const std::size_t> order);

// Tab-separated values of one table (a header line, a line a row, as
// CompareTsv writes them) with the rows in `order`.
std::string TsvInOrder(const std::string& tsv, std::span<const std::size_t> order);

}  // namespace ringwerk::planning
