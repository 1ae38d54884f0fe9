#pragma once
// A planning table as people read it and take it along: German headings, one
// text per cell, and the lines around it that say what it was computed from.
// The planning window shows it, copies it, and saves it as CSV and PDF; the
// comparison's table for the terminal is written from the same cells.

#include <string>
#include <vector>

namespace ringwerk::planning {

struct TSheetTable {
  std::vector<std::string> Headings;
  std::vector<bool> RightAligned;  // one per heading
  // Each row has as many cells as there are headings. A row that could not
  // be computed has its message in the first cell whose figure is missing
  // and the other missing cells empty.
  std::vector<std::vector<std::string>> Rows;
};

// What a saved or printed sheet says, from top to bottom.
struct TSheet {
  std::string Title;                // the window's title
  std::string Date;                 // when it was made, as German dates are written
  std::vector<std::string> Inputs;  // lines naming the inputs the figures are for
  std::string TableTitle;           // "Muster", or the material table's title
  TSheetTable Table;
  std::vector<std::string> Notes;   // the fit's limits, the spare share, the prices
};

}  // namespace ringwerk::planning
