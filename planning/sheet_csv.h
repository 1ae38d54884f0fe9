#pragma once
// A sheet as CSV for a spreadsheet: UTF-8 with a byte order mark, so that
// LibreOffice Calc and Excel take the Umlauts as UTF-8 and not as the
// system's code page; ";" between fields where numbers are written with a
// decimal comma (a German spreadsheet splits on ";" there, and "," would cut
// "1,8" in two), "," elsewhere; CR LF line ends; a field holding the field
// separator, a quote, CR or LF in quotes, its quotes doubled (RFC 4180).
//
// The table comes first, its headings in the first line, so that a
// spreadsheet finds it as one block to sort and filter without cutting lines
// off first; after an empty line, the lines that say what the figures are
// for (title, date, inputs, table title, notes), one field each, so that the
// file never shows figures without their inputs. Cells keep the texts the
// table shows ("1,927E4", "2 x + y"): what a spreadsheet makes of them is its
// own reading. A text the user typed that a spreadsheet would run as a
// formula keeps a leading "'" and stays text.

#include <string>

#include "estimate/separator.h"
#include "planning/sheet.h"

namespace ringwerk::planning {

// The field separator for numbers written with `decimal`: ";" for ",".
char CsvFieldSeparator(const TSeparator& decimal);

std::string SheetCsv(const TSheet& sheet, const TSeparator& separator);

}  // namespace ringwerk::planning
