#pragma once
// What a planning window or sheet says around its table: the lines naming
// the inputs its figures are for, the notes on the fit, the spare share and
// the prices, and, for a field of spare share or price that cannot be read,
// why, in German beside the field. The fields are read by the command line's
// rules (ParseSparePercent, ParsePrice), so the same texts are refused.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/input.h"
#include "estimate/separator.h"
#include "planning/plan.h"

namespace ringwerk::planning {

// Empty when `text` is empty (nothing asked) or can be read; otherwise why not:
//   "5%" -> "keine Prozentzahl von 0 bis 1000 mit höchstens vier
//            Nachkommastellen (Dezimaltrennzeichen „,“); ohne %-Zeichen schreiben"
std::string SpareProblem(std::string_view text, const TSeparator& separator);
//   "1.5" under ',' -> "kein Preis von 0 oder mehr (Dezimaltrennzeichen „,“)"
std::string PriceProblem(std::string_view text, const TSeparator& separator);

// The lines naming the inputs: each ring set's sizes and material as the
// figures used them (a gauge's diameter in place of the typed thickness,
// with `gauge_notes`), the weave chosen in the main window, the separator.
// `material1` is what the first material list shows, `material2` the
// material of the second density.
std::vector<std::string> InputLines(const TEstimateInput& input, std::string_view material1,
                                    std::string_view material2, std::span<const std::string> gauge_notes,
                                    const TSeparator& separator);

// The fit's published limits, the spare share and the prices in force.
std::vector<std::string> SheetNotes(const TPlanOptions& options, const TSeparator& separator);

}  // namespace ringwerk::planning
