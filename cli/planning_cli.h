#pragma once
// The planning tools on the command line: "compare", and in single mode
// --check, --spare, the prices, --gauge and --format json.
//
//   ringwerk-estimate compare --gauge 16swg --price-per-kg 12
//     -> the ten weave choices side by side, as an aligned table
//   ringwerk-estimate --check --spare 10
//     -> the three result lines, then the fit and the spare rings

#include <string>

#include "cli/estimate_call.h"
#include "cli/options.h"
#include "estimate/estimate.h"
#include "estimate/separator.h"
#include "planning/resolve.h"

namespace ringwerk::cli {

// True when single mode was asked for more than its three lines.
bool PlanningAsked(const TOptions& o);

// Single mode's three result lines, written as SingleLines writes them when
// nothing else is asked.
std::string ResultLines(const TEstimateInput& input, const TEstimateRecord& record, const TSeparator& separator);

// Single mode with the planning options, on what `o` resolved to. Writes the
// three lines and the planning lines, or the JSON document (also for a
// failed estimate), and returns the exit status; a failed estimate, or a
// spare or cost figure that could not be formed, leaves it in `failure` for
// the caller to report.
int RunSinglePlanned(const TOptions& o, const planning::TResolved& resolved, const TSeparator& separator,
                     TFailure& failure);

// compare: writes the comparison; returns the exit status.
int RunCompare(const TOptions& o, const planning::TResolved& resolved, const TSeparator& separator);

}  // namespace ringwerk::cli
