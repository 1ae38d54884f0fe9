// ringwerk-estimate: the estimate without the window, for makers who script.
// The command line is parsed into Options first (options.h); then one of the
// actions below runs.

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "cli/batch.h"
#include "cli/cli.h"
#include "cli/estimate_call.h"
#include "cli/io.h"
#include "cli/options.h"
#include "cli/planning_cli.h"
#include "estimate/errors.h"
#include "estimate/number_read.h"
#include "estimate/utf8.h"
#include "materials/materials.h"
#include "platform/platform.h"

namespace {

using namespace ringwerk;
using namespace ringwerk::cli;

int ReportUsageError(const std::string& what) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgramName.data(), what.c_str(), kProgramName.data());
  return kExitUsage;
}

int EstimateFailed(const TFailure& failure, char32_t separator, bool separator_given) {
  std::fprintf(stderr, "%s: %s\n", kProgramName.data(), platform::ErrorBoxText(failure.message).c_str());
  SaySeparatorHint(failure, separator, separator_given);
  return kExitEstimateFailed;
}

int RunSingle(Options& o, char32_t separator) {
  TEstimateInput& in = o.input;
  if (o.material) in.txtGamma = DensityFieldText(*o.material, separator);
  if (o.gamma_text) in.txtGamma = *o.gamma_text;
  if (o.material2) in.Gamma2 = FindDensity(*o.material2).value();  // the parser took known names only
  // Gamma2 weighs the second ring set of Dragonscale only. It is read before
  // the estimate runs, and fails as a field text does; a compare or a JSON
  // document still shows every row with that message.
  if (o.gamma2_text && !TryReadNumber(*o.gamma2_text, separator, in.Gamma2))
    o.planning.plan.Gamma2Message = ConversionError(*o.gamma2_text).what();

  if (o.action == Action::kCompare) return RunCompare(o, separator);
  TFailure failure;
  if (PlanningAsked(o)) {
    const int status = RunSinglePlanned(o, separator, failure);
    return failure.message.empty() ? status : EstimateFailed(failure, separator, o.separator.has_value());
  }

  if (in.Dragonscale && !o.planning.plan.Gamma2Message.empty())
    return EstimateFailed(TFailure{o.planning.plan.Gamma2Message, true}, separator, o.separator.has_value());
  TEstimateResult result;
  if (!TryEstimate(in, result, separator, failure)) return EstimateFailed(failure, separator, o.separator.has_value());
  return WriteStandardOutput(ResultLines(result));
}

int Run(Options& o) {
  switch (o.action) {
    case Action::kHelp:
      return WriteStandardOutput(HelpText());
    case Action::kVersion:
      return WriteStandardOutput(VersionText());
    case Action::kBatch:
      return RunBatch(0, 1, o.separator.value_or(platform::UserDecimalSeparator()));
    case Action::kEstimate:
    case Action::kCompare:
      break;
  }
  const char32_t separator = o.separator.value_or(platform::UserDecimalSeparator());
  WriteStartingTexts(o, separator);
  if (const std::optional<std::string> error = ResolvePlanning(o, separator)) return ReportUsageError(*error);
  return RunSingle(o, separator);
}

}  // namespace

int main(int argc, char** argv) {
  argv = SetUpProcess(argc, argv);
  std::variant<Options, UsageError> parsed = ParseCommandLine(argc, argv);
  if (const UsageError* error = std::get_if<UsageError>(&parsed)) return ReportUsageError(error->message);
  Options& options = std::get<Options>(parsed);
  try {
    return Run(options);
  } catch (const std::bad_alloc&) {
    // The batch answers a row that runs out of memory itself; this is single
    // mode, or help text that could not be built.
    std::fprintf(stderr, "%s: not enough memory\n", kProgramName.data());
    return options.action == Action::kEstimate ? kExitEstimateFailed : kExitIo;
  }
}
