/*
 * Sorts planning tables through row indices instead of moving rows while comparing. SortedOrder
 * turns the sort keys into a list whose position k holds the old index of the row to show there.
 * InOrder and TsvInOrder apply that list to the cells and to the tab-separated text, so one order
 * keeps both in step as long as both list their rows as the keys do.
 */
#include "planning/sheet_order.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace ringwerk::planning {

namespace {

// -1, 0, 1 as `a` comes before, with or after `b` in ascending order.
int Compare(const TSortKey& a, const TSortKey& b) {
  if (a.Rank != b.Rank) return a.Rank < b.Rank ? -1 : 1;
  const std::size_t n = std::min(a.Numbers.size(), b.Numbers.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a.Numbers[i] != b.Numbers[i]) return a.Numbers[i] < b.Numbers[i] ? -1 : 1;
  }
  // With a shared beginning the shorter list comes first: {2} before {2, 1}.
  if (a.Numbers.size() != b.Numbers.size()) return a.Numbers.size() < b.Numbers.size() ? -1 : 1;
  return a.Text.compare(b.Text) < 0 ? -1 : (a.Text == b.Text ? 0 : 1);
}

}  // namespace

std::vector<std::size_t> SortedOrder(std::span<const std::vector<TSortKey>> keys, int column, bool descending) {
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (column < 0) return order;
  const auto c = static_cast<std::size_t>(column);
  // A single row too short for the column leaves the whole table in its given order.
  if (std::any_of(keys.begin(), keys.end(), [&](const auto& row) { return c >= row.size(); })) return order;
  // Ties keep their given order, descending too: values 5, 7, 5 give 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    const TSortKey& a = keys[x][c];
    const TSortKey& b = keys[y][c];
    // Descending turns the values round, not where the rows without one go.
    if (descending && a.Rank == TSortKey::TRank::Value && b.Rank == TSortKey::TRank::Value) return Compare(b, a) < 0;
    return Compare(a, b) < 0;
  });
  return order;
}

TSheetTable InOrder(const TSheetTable& table, std::span<const std::size_t> order) {
  TSheetTable sorted{.Headings = table.Headings, .RightAligned = table.RightAligned, .Rows = {}};
  for (const std::size_t i : order) sorted.Rows.push_back(table.Rows.at(i));
  return sorted;
}

std::string TsvInOrder(const std::string& tsv, std::span<const std::size_t> order) {
  // Escaped cells hold no line break: each line is a row.
  std::vector<std::string_view> lines;
  std::string_view rest = tsv;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    lines.push_back(rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1));
    rest.remove_prefix(lines.back().size());
  }
  if (lines.empty()) return tsv;
  std::string out(lines.front());
  for (const std::size_t i : order) out += lines.at(i + 1);
  return out;
}

}  // namespace ringwerk::planning
