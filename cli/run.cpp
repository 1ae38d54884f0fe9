#include "cli/run.h"

#include <cstdio>
#include <optional>
#include <string>

#include "cli/batch.h"
#include "cli/cli.h"
#include "cli/estimate_call.h"
#include "cli/io.h"
#include "cli/planning_cli.h"
#include "estimate/errors.h"
#include "estimate/number_read.h"
#include "estimate/utf8.h"
#include "materials/materials.h"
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

int EstimateFailed(const TFailure& failure, char32_t separator, bool separator_given) {
  std::fprintf(stderr, "%s: %s\n", kProgramName.data(),
               planning::TerminalText(platform::ErrorBoxText(failure.Message)).c_str());
  SaySeparatorHint(failure, separator, separator_given);
  return kExitEstimateFailed;
}

int RunSingle(TOptions& o, char32_t separator) {
  TEstimateInput& in = o.Input;
  if (o.Material) in.txtGamma = DensityFieldText(*o.Material, separator);
  if (o.GammaText) in.txtGamma = *o.GammaText;
  if (o.Material2) in.Gamma2 = FindDensity(*o.Material2).value();  // the parser took known names only
  // Gamma2 weighs the second ring set of Dragonscale only. It is read before
  // the estimate runs, and fails as a field text does; a compare or a JSON
  // document still shows every row with that message.
  if (o.Gamma2Text && !TryReadNumber(*o.Gamma2Text, separator, in.Gamma2))
    o.Planning.Plan.Gamma2Message = ConversionError(*o.Gamma2Text).what();

  if (o.Action == TAction::Compare) return RunCompare(o, separator);
  TFailure failure;
  if (PlanningAsked(o)) {
    const int status = RunSinglePlanned(o, separator, failure);
    return failure.Message.empty() ? status : EstimateFailed(failure, separator, o.Separator.has_value());
  }

  if (in.Dragonscale && !o.Planning.Plan.Gamma2Message.empty())
    return EstimateFailed(TFailure{o.Planning.Plan.Gamma2Message, true}, separator, o.Separator.has_value());
  TEstimateRecord record;
  if (!TryEstimate(in, record, separator, failure)) return EstimateFailed(failure, separator, o.Separator.has_value());
  return WriteStandardOutput(ResultLines(in, record, separator));
}

}  // namespace

int Run(TOptions& o) {
  switch (o.Action) {
    case TAction::Help:
      return WriteStandardOutput(HelpText());
    case TAction::Version:
      return WriteStandardOutput(VersionText());
    case TAction::Batch:
      return RunBatch(0, 1, o.Separator.value_or(platform::UserDecimalSeparator()));
    case TAction::Estimate:
    case TAction::Compare:
      break;
  }
  const char32_t separator = o.Separator.value_or(platform::UserDecimalSeparator());
  WriteStartingTexts(o, separator);
  if (const std::optional<std::string> error = ResolvePlanning(o, separator)) return ReportUsageError(*error);
  return RunSingle(o, separator);
}

}  // namespace ringwerk::cli
