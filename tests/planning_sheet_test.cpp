// A planning table as the window shows, sorts and takes it along: sort keys
// that order numbers by value and failures last, the rows reordered alike in
// the sheet and the tab-separated lines, and the German reasons beside the
// spare and price fields, which must refuse exactly what the command line
// refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "planning/planning_fields.h"
#include "planning/report.h"
#include "planning/resolve.h"
#include "planning/sheet_order.h"

namespace ringwerk::planning {
namespace {

const TSeparator kComma(U',');
const TSeparator kPoint(U'.');

using TRank = TSortKey::TRank;

TSortKey Value(std::vector<TExtended> numbers) { return {.Numbers = std::move(numbers)}; }

// One column of keys, one row each.
std::vector<std::vector<TSortKey>> Column(std::vector<TSortKey> keys) {
  std::vector<std::vector<TSortKey>> rows;
  for (TSortKey& k : keys) rows.push_back({std::move(k)});
  return rows;
}

TEST(SheetOrder, NumbersByValueAndFailuresLastBothWays) {
  // As texts, "1000" < "12" < "9" < "900"; as numbers the other way round.
  const auto keys = Column({Value({1000}), {.Rank = TRank::Message, .Text = "Floating point overflow"},
                            Value({9}), {.Rank = TRank::NoValue}, Value({900}), Value({12})});
  EXPECT_EQ(SortedOrder(keys, 0, false), (std::vector<std::size_t>{2, 5, 4, 0, 3, 1}));
  EXPECT_EQ(SortedOrder(keys, 0, true), (std::vector<std::size_t>{0, 4, 5, 2, 3, 1}));
  // No column: as computed.
  EXPECT_EQ(SortedOrder(keys, -1, true), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
}

TEST(SheetOrder, DragonscalePairsByFirstThenSecond) {
  const auto keys = Column({Value({5, 3}), Value({4, 9}), Value({5, 2})});
  EXPECT_EQ(SortedOrder(keys, 0, false), (std::vector<std::size_t>{1, 2, 0}));
}

// Small rings that are too tight for some weaves: 6 mm of 1,8 mm wire
// (ratio 3,33) is tight for 4 in 1 (below 3,5) and too tight for 6 in 1
// (below 4,3).
TEstimateInput TightRings() {
  TEstimateInput in;
  in.txtDi = "6";
  return in;
}

// The index of the heading `name` in `table`.
std::size_t ColumnOf(const TSheetTable& table, const std::string& name) {
  for (std::size_t c = 0; c < table.Headings.size(); ++c)
    if (table.Headings[c] == name) return c;
  ADD_FAILURE() << "no column " << name;
  return 0;
}

TEST(SheetOrder, VerdictsFromTheTightest) {
  const TReport report;
  const std::vector<TPlanRow> rows = CompareWeaves(TightRings(), {}, kComma);
  const TSheetTable table = SheetTable(rows, TPlanTable::Weaves, report);
  const auto keys = SortKeys(rows, TPlanTable::Weaves, report);
  const std::size_t fit = ColumnOf(table, "Passform");
  const std::vector<std::size_t> order = SortedOrder(keys, static_cast<int>(fit), false);
  std::vector<TVerdict> verdicts;
  for (const std::size_t i : order) verdicts.push_back(rows[i].Fit.Verdict);
  EXPECT_TRUE(std::is_sorted(verdicts.begin(), verdicts.end()));
  EXPECT_EQ(verdicts.front(), TVerdict::TooTight);
  EXPECT_EQ(table.Rows[order.front()][fit].rfind("zu eng", 0), 0u) << table.Rows[order.front()][fit];
}

TEST(SheetOrder, FailedRowsCarryTheirMessageOnceAndSortLast) {
  TEstimateInput in;
  in.txtDi = "6";
  const TReport report;
  std::vector<TPlanRow> rows = CompareWeaves(in, {}, kComma);
  // One failing row among good ones: the text of its chest circumference.
  TEstimateInput bad = in;
  bad.txtBU = "abc";
  rows.insert(rows.begin() + 3, CompareWeaves(bad, {}, kComma).front());
  const TSheetTable table = SheetTable(rows, TPlanTable::Weaves, report);
  const std::size_t count = ColumnOf(table, "Ringanzahl");
  const std::size_t weight = ColumnOf(table, "Gewicht (kg)");
  EXPECT_EQ(table.Rows[3][count], "'abc' is not a valid floating point value");
  EXPECT_EQ(table.Rows[3][weight], "");
  EXPECT_NE(table.Rows[3][ColumnOf(table, "Passform")], "");  // the fit needs the ring sizes alone
  const auto keys = SortKeys(rows, TPlanTable::Weaves, report);
  for (const std::size_t column : {count, weight})
    for (const bool descending : {false, true})
      EXPECT_EQ(SortedOrder(keys, static_cast<int>(column), descending).back(), 3u);
}

TEST(SheetOrder, SheetAndTsvReorderedAlike) {
  TReport report;
  report.Options.Spare = ParseSparePercent("5", kComma);
  const std::vector<TPlanRow> rows = CompareWeaves(TEstimateInput{}, report.Options, kComma);
  const TSheetTable table = SheetTable(rows, TPlanTable::Weaves, report);
  const std::vector<std::size_t> order =
      SortedOrder(SortKeys(rows, TPlanTable::Weaves, report), static_cast<int>(ColumnOf(table, "Gewicht (kg)")), true);
  const TSheetTable sorted = InOrder(table, order);
  const std::string tsv = TsvInOrder(CompareTsv(rows, {}, report), order);
  // Each sorted TSV line is the line of the row the sheet shows there.
  const std::size_t weight = ColumnOf(table, "Gewicht (kg)");
  std::size_t line_start = tsv.find('\n') + 1;
  for (const auto& row : sorted.Rows) {
    const std::size_t end = tsv.find('\n', line_start);
    const std::string line = tsv.substr(line_start, end - line_start);
    EXPECT_NE(line.find("\t" + row[weight] + "\t"), std::string::npos) << line;
    line_start = end + 1;
  }
  EXPECT_EQ(line_start, tsv.size());
  EXPECT_EQ(tsv.substr(0, tsv.find('\n')), CompareTsv(rows, {}, report).substr(0, tsv.find('\n')));
}

// What the window says of a field, against what the command line does
// with the same text: a reason exactly when the command refuses it.
TEST(PlanningFields, RefuseWhatTheCommandLineRefuses) {
  const char* const texts[] = {"5", "2,5", "2.5", "5%", " 5", "-1", ",", "1001", "1E-5", "abc", "0", "+5", "1e2"};
  for (const TSeparator* sep : {&kComma, &kPoint}) {
    for (const char* text : texts) {
      TChoices spare;
      spare.SpareText = text;
      const bool spare_refused = std::holds_alternative<std::string>(Resolve(spare, *sep));
      EXPECT_EQ(!SpareProblem(text, *sep).empty(), spare_refused) << text << " " << sep->Text();
      TChoices price;
      price.PricePerRingText = text;
      const bool price_refused = std::holds_alternative<std::string>(Resolve(price, *sep));
      EXPECT_EQ(!PriceProblem(text, *sep).empty(), price_refused) << text << " " << sep->Text();
    }
  }
  EXPECT_NE(SpareProblem("5%", kComma).find("ohne %-Zeichen"), std::string::npos);
  EXPECT_NE(PriceProblem("1.5", kComma).find("„,“"), std::string::npos);
  EXPECT_EQ(SpareProblem("", kComma), "");
  EXPECT_EQ(PriceProblem("", kComma), "");
}

TEST(PlanningFields, InputLinesNameWhatTheFiguresUsed) {
  TEstimateInput in;
  in.Dragonscale = true;
  in.Kings = true;
  in.Gamma2 = 19.3L;
  const std::vector<std::string> notes = {"Drahtstärke von Ringsatz 1: 16 SWG = 1.626 mm"};
  const auto lines = InputLines(in, "Anderes...", "Gold", notes, kPoint);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Ringsatz 1: Innen-Ø 10 mm, Draht 1,8 mm, eigenes Material (7,92 g/cm³)");
  EXPECT_EQ(lines[1], "Ringsatz 2: Innen-Ø 6 mm, Draht 1,2 mm, Gold (19.30 g/cm³)");
  EXPECT_EQ(lines[2], notes[0]);
  EXPECT_EQ(lines[3], "Im Hauptfenster: 4 in 1, Königsmuster, Dragonscale");
  EXPECT_EQ(lines[4], "Dezimaltrennzeichen: „.“");
}

}  // namespace
}  // namespace ringwerk::planning
