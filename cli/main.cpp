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
#include "estimate/number_text.h"
#include "materials/materials.h"
#include "platform/platform.h"

namespace {

using namespace ringwerk;
using namespace ringwerk::cli;

int ReportUsageError(const std::string& what) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", kProgramName.data(), what.c_str(), kProgramName.data());
  return kExitUsage;
}

// Writes `text` to standard output; the status says whether it arrived.
int WriteOut(std::string text) {
  Output out(1);
  out.pending() = std::move(text);
  return out.Flush() ? kExitOk : ReportWriteFailure(out.error());
}

// "," and "." are the separators in common use: a number that failed while
// holding the one not in force was most likely written for the other.
std::optional<char> OtherCommonSeparatorIn(std::string_view message, char32_t separator) {
  if (!message.starts_with('\'')) return std::nullopt;  // only a text that could not be read is quoted
  for (const char c : {',', '.'})
    if (static_cast<char32_t>(c) != separator && message.find(c) != std::string_view::npos) return c;
  return std::nullopt;
}

int EstimateFailed(std::string_view message, char32_t separator, bool separator_given) {
  std::fprintf(stderr, "%s: %s\n", kProgramName.data(), platform::ErrorBoxText(message).c_str());
  if (const std::optional<char> other = OtherCommonSeparatorIn(message, separator)) {
    std::string in_force;
    AppendUtf8(in_force, separator);
    std::fprintf(stderr, "%s: the decimal separator in force is '%s' (%s); to read numbers written with '%c', "
                 "give --separator '%c'\n",
                 kProgramName.data(), in_force.c_str(), separator_given ? "from --separator" : "the locale's",
                 *other, *other);
  }
  return kExitEstimateFailed;
}

int RunSingle(Options& o, char32_t separator) {
  TEstimateInput& in = o.input;
  if (o.material) in.txtGamma = DensityFieldText(*o.material, separator);
  if (o.gamma_text) in.txtGamma = *o.gamma_text;
  if (o.material2) in.Gamma2 = FindDensity(*o.material2).value();  // the parser took known names only
  // Gamma2 is read before the estimate runs, and fails as a field text does.
  if (o.gamma2_text && !TryReadNumber(*o.gamma2_text, separator, in.Gamma2))
    return EstimateFailed(ConversionError(*o.gamma2_text).what(), separator, o.separator.has_value());

  if (o.action == Action::kCompare) return RunCompare(o, separator);
  std::string message;
  if (PlanningAsked(o)) {
    const int status = RunSinglePlanned(o, separator, message);
    return message.empty() ? status : EstimateFailed(message, separator, o.separator.has_value());
  }

  TEstimateResult result;
  if (!TryEstimate(in, result, separator, message))
    return EstimateFailed(message, separator, o.separator.has_value());
  return WriteOut(ResultLines(result));
}

int Run(Options& o) {
  switch (o.action) {
    case Action::kHelp:
      return WriteOut(HelpText());
    case Action::kVersion:
      return WriteOut(VersionText());
    case Action::kBatch:
      return RunBatch(0, 1, o.separator.value_or(platform::UserDecimalSeparator()));
    case Action::kEstimate:
    case Action::kCompare:
      break;
  }
  const char32_t separator = o.separator.value_or(platform::UserDecimalSeparator());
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
