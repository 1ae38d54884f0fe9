#include "cli/run.h"

#include <cstdio>
#include <string>
#include <variant>

#include "cli/batch.h"
#include "cli/cli.h"
#include "cli/estimate_call.h"
#include "cli/help.h"
#include "cli/io.h"
#include "cli/planning_cli.h"
#include "estimate/separator.h"
#include "planning/plan.h"
#include "planning/resolve.h"
#include "planning/text_escape.h"
#include "platform/platform.h"

namespace ringwerk::cli {

// Messages quote what the user typed: escaped as the table's cells are, so
// that no control sequence reaches the terminal ("a\x1b[31m").
int ReportUsageError(const std::string& what) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgramName.data(), planning::TerminalText(what).c_str(),
               kProgramName.data());
  return kExitUsage;
}

namespace {

int EstimateFailed(const TFailure& failure, const TSeparator& separator, bool separator_given) {
  std::fprintf(stderr, "%s: %s\n", kProgramName.data(),
               planning::TerminalText(platform::ErrorBoxText(failure.Message)).c_str());
  SaySeparatorHint(failure, separator, separator_given);
  return kExitEstimateFailed;
}

// Single mode and compare, on the choices resolved with `separator`.
int RunEstimates(const TOptions& o, const TSeparator& separator) {
  std::variant<planning::TResolved, std::string> resolving = planning::Resolve(o.Choices, separator);
  if (const std::string* error = std::get_if<std::string>(&resolving)) return ReportUsageError(*error);
  const planning::TResolved& resolved = std::get<planning::TResolved>(resolving);
  for (const std::string& note : resolved.Notes)
    std::fprintf(stderr, "%s: %s\n", kProgramName.data(), note.c_str());

  if (o.Action == TAction::Compare) return RunCompare(o, resolved, separator);
  TFailure failure;
  if (PlanningAsked(o)) {
    const int status = RunSinglePlanned(o, resolved, separator, failure);
    return failure.Message.empty() ? status : EstimateFailed(failure, separator, o.Separator.has_value());
  }
  // Its spare and cost figures are not asked for: the three lines or why not.
  const planning::TPlanRow row = planning::PlanEstimate(resolved.Input, resolved.Plan, separator);
  if (!row.Ok) return EstimateFailed({row.Message, row.UnreadableText}, separator, o.Separator.has_value());
  return WriteStandardOutput(ResultLines(row.Input, row.Estimate, separator));
}

}  // namespace

int Run(const TOptions& o) {
  // Encoded here, once, for every text the run writes.
  const TSeparator separator(o.Separator.value_or(platform::UserDecimalSeparator()));
  switch (o.Action) {
    case TAction::Help:
      return WriteStandardOutput(HelpText());
    case TAction::Version:
      return WriteStandardOutput(VersionText());
    case TAction::Batch:
      return RunBatch(0, 1, separator);
    case TAction::Estimate:
    case TAction::Compare:
      break;
  }
  return RunEstimates(o, separator);
}

}  // namespace ringwerk::cli
