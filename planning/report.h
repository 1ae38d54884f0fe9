#pragma once
// Writing planned estimates: extra lines for the single estimate, an aligned
// table for people, tab-separated values and JSON for scripts.
//
// Every number is written with the separator in force: counts as plain
// integers, lengths with two decimals and weights with three at four
// significant digits as the window writes them, the cost to the cent
// (planning/money_text.h), and the ratio cut off so that it never
// contradicts its verdict (planning/fit.h). JSON gives each such number
// twice: the text, and the exact value ("value") as a JSON number with every
// digit it takes, never through a double: a cost is the exact product the
// text is rounded from, a length, weight or ratio the shortest decimal that
// reads back as its 80-bit value. A failing row carries its failure's
// message in place of the numbers, a spare or cost figure that could not be
// formed its own. Field texts quoted in messages are escaped: for a terminal
// in the table, as the batch's answers in tab-separated values.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/separator.h"
#include "planning/plan.h"
#include "planning/sheet.h"
#include "planning/sheet_order.h"

namespace ringwerk::planning {

struct TReport {
  TSeparator Separator{U','};
  TPlanOptions Options;  // spare and cost columns appear when asked for
  bool Check = false;    // single estimate: the fit lines
};

// The single estimate's lines (each with its newline), rows of the
// comparison's columns: the three results, then with Check the aspect ratio
// and the fit, with a spare share the spare rings and the amounts with them,
// with a price the cost. Of a failed estimate, only the fit's lines, which
// need the ring sizes alone.
std::string SingleLines(const TPlanRow& row, const TReport& report);

// The single estimate as one JSON document.
std::string SingleJson(const TPlanRow& row, const TReport& report);

// The comparison of the weaves and, when `materials` is not empty, the
// weights of the chosen weave in every material: as an aligned table with
// German headings, as tab-separated values (each table with its header
// line, the two separated by an empty line), or as one JSON document.
std::string CompareTable(std::span<const TPlanRow> weaves, std::span<const TPlanRow> materials,
                         const TReport& report);
std::string CompareTsv(std::span<const TPlanRow> weaves, std::span<const TPlanRow> materials,
                       const TReport& report);
std::string CompareJson(std::span<const TPlanRow> weaves, std::span<const TPlanRow> materials,
                        const TReport& report);

// The two tables of a comparison.
enum class TPlanTable { Weaves, Materials };

// A table as CompareTable shows it to people, cell by cell (the terminal's
// text is written from these cells): the weave comparison's rows or the
// material rows, the columns of a spare share and of a price only with them.
TSheetTable SheetTable(std::span<const TPlanRow> rows, TPlanTable table, const TReport& report);
// How each of those cells sorts.
std::vector<std::vector<TSortKey>> SortKeys(std::span<const TPlanRow> rows, TPlanTable table, const TReport& report);

// The material table's title: "Gewicht je Material: 4 in 1, Königsmuster".
std::string MaterialTableTitle(const TEstimateInput& input);

// The material table's tab-separated values alone, as CompareTsv ends.
std::string MaterialTsv(std::span<const TPlanRow> materials, const TReport& report);

// The names of the tab-separated columns, in order: of the weave comparison
// and of the material table.
std::vector<std::string_view> CompareTsvColumns();
std::vector<std::string_view> MaterialTsvColumns();

}  // namespace ringwerk::planning
