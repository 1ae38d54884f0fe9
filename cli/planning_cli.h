#pragma once
// The planning tools on the command line: "compare", and in single mode
// --check, --spare, the prices, --gauge and --format json.
//
//   ringwerk-estimate compare --gauge 16swg --price-per-kg 12
//     -> the ten weave choices side by side, as an aligned table
//   ringwerk-estimate --check --spare 10
//     -> the three result lines, then the fit and the spare rings

#include <optional>
#include <string>
#include <string_view>

#include "cli/estimate_call.h"
#include "cli/options.h"
#include "estimate/estimate.h"

namespace ringwerk::cli {

// The option handlers of the rows in options.cpp: an error text, or nothing
// when the value was taken.
std::optional<std::string> SetFormat(TOptions& o, std::string_view value);
std::optional<std::string> SetCheck(TOptions& o, std::string_view value);
std::optional<std::string> SetMaterials(TOptions& o, std::string_view value);
std::optional<std::string> SetGauge(TOptions& o, std::string_view value);
std::optional<std::string> SetGauge2(TOptions& o, std::string_view value);
std::optional<std::string> SetSpare(TOptions& o, std::string_view value);
std::optional<std::string> SetPricePerKg(TOptions& o, std::string_view value);
std::optional<std::string> SetPricePerRing(TOptions& o, std::string_view value);

// Once the separator is known: reads the spare share and the prices, and
// writes each gauge's diameter into its thickness field, saying on standard
// error which diameter it used. A usage error's text, or nothing.
std::optional<std::string> ResolvePlanning(TOptions& o, char32_t separator);

// True when single mode was asked for more than its three lines.
bool PlanningAsked(const TOptions& o);

// Single mode's three result lines, written as SingleLines writes them when
// nothing else is asked.
std::string ResultLines(const TEstimateInput& input, const TEstimateRecord& record, char32_t separator);

// Single mode with the planning options. Writes the three lines and the
// planning lines, or the JSON document (also for a failed estimate), and
// returns the exit status; a failed estimate, or a spare or cost figure that
// could not be formed, leaves it in `failure` for the caller to report.
int RunSinglePlanned(const TOptions& o, char32_t separator, TFailure& failure);

// compare: writes the comparison; returns the exit status.
int RunCompare(const TOptions& o, char32_t separator);

// The --help paragraph on compare and the planning options.
std::string PlanningHelpText();

// `text` filled into lines of the help's width at its blanks, each line
// after `indent`, with a final newline.
std::string FilledHelp(std::string_view text, std::string_view indent);

}  // namespace ringwerk::cli
