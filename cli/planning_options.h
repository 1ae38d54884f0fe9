#pragma once
// What the planning options ask for, as parsed: a part of TOptions
// (cli/options.h) that cli/planning_cli.h reads and completes.

#include <optional>
#include <string>

#include "planning/gauge.h"
#include "planning/plan.h"

namespace ringwerk::cli {

enum class TOutputFormat { Text, Tsv, Json };

struct TPlanningOptions {
  TOutputFormat Format = TOutputFormat::Text;  // --format; text is the table in compare
  bool Check = false;                         // --check (single mode)
  bool Materials = false;                     // --materials (compare)
  std::optional<planning::TGauge> Gauge;      // --gauge: sets the wire thickness of ring set 1
  std::optional<planning::TGauge> Gauge2;     // --gauge2: of ring set 2
  // Read with the separator in force, by ResolvePlanning.
  std::optional<std::string> SpareText;
  std::optional<std::string> PricePerKgText;
  std::optional<std::string> PricePerRingText;
  planning::TPlanOptions Plan;  // filled by ResolvePlanning
};

}  // namespace ringwerk::cli
