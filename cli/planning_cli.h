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
#include "estimate/estimate.h"
#include "planning/gauge.h"
#include "planning/plan.h"

namespace ringwerk::cli {

struct Options;

enum class OutputFormat { kText, kTsv, kJson };

struct PlanningOptions {
  OutputFormat format = OutputFormat::kText;  // --format; text is the table in compare
  bool check = false;                         // --check (single mode)
  bool materials = false;                     // --materials (compare)
  std::optional<planning::TGauge> gauge;      // --gauge: sets the wire thickness of ring set 1
  std::optional<planning::TGauge> gauge2;     // --gauge2: of ring set 2
  // Read with the separator in force, by ResolvePlanning.
  std::optional<std::string> spare_text;
  std::optional<std::string> price_per_kg_text;
  std::optional<std::string> price_per_ring_text;
  planning::TPlanOptions plan;  // filled by ResolvePlanning
};

// The option handlers of the rows in options.cpp: an error text, or nothing
// when the value was taken.
std::optional<std::string> SetFormat(Options& o, std::string_view value);
std::optional<std::string> SetCheck(Options& o, std::string_view value);
std::optional<std::string> SetMaterials(Options& o, std::string_view value);
std::optional<std::string> SetGauge(Options& o, std::string_view value);
std::optional<std::string> SetGauge2(Options& o, std::string_view value);
std::optional<std::string> SetSpare(Options& o, std::string_view value);
std::optional<std::string> SetPricePerKg(Options& o, std::string_view value);
std::optional<std::string> SetPricePerRing(Options& o, std::string_view value);

// Once the separator is known: reads the spare share and the prices, and
// writes each gauge's diameter into its thickness field, saying on standard
// error which diameter it used. A usage error's text, or nothing.
std::optional<std::string> ResolvePlanning(Options& o, char32_t separator);

// True when single mode was asked for more than its three lines.
bool PlanningAsked(const Options& o);

// Single mode's three result lines.
std::string ResultLines(const TEstimateResult& result);

// Single mode with the planning options. Writes the three lines and the
// planning lines, or the JSON document (also for a failed estimate), and
// returns the exit status; a failed estimate, or a spare or cost figure that
// could not be formed, leaves it in `failure` for the caller to report.
int RunSinglePlanned(const Options& o, char32_t separator, TFailure& failure);

// compare: writes the comparison; returns the exit status.
int RunCompare(const Options& o, char32_t separator);

// The --help paragraph on compare and the planning options.
std::string PlanningHelpText();

}  // namespace ringwerk::cli
