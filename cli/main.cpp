// ringwerk-estimate: the estimate without the window, for makers who script.
// The command line is parsed into TOptions first (options.h); then its
// action runs (run.h).

#include <cstdio>
#include <new>
#include <variant>

#include "cli/cli.h"
#include "cli/io.h"
#include "cli/options.h"
#include "cli/run.h"

int main(int argc, char** argv) {
  using namespace ringwerk::cli;
  argv = SetUpProcess(argc, argv);
  std::variant<TOptions, TUsageError> parsed = ParseCommandLine(argc, argv);
  if (const TUsageError* error = std::get_if<TUsageError>(&parsed)) return ReportUsageError(error->Message);
  const TOptions& options = std::get<TOptions>(parsed);
  try {
    return Run(options);
  } catch (const std::bad_alloc&) {
    // The batch answers a row that runs out of memory itself; this is any
    // other mode. Lack of memory is the machine's, as a failed write is, not
    // a fault of the estimate.
    std::fprintf(stderr, "%s: not enough memory\n", kProgramName.data());
    return kExitIo;
  }
}
