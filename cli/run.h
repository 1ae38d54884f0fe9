#pragma once
// What ringwerk-estimate does once its command line is parsed.

#include <string>

#include "cli/options.h"

namespace ringwerk::cli {

// Says a usage error on standard error with the hint to --help; returns
// kExitUsage.
int ReportUsageError(const std::string& what);

// Runs the action `o` asks for; returns the exit status.
int Run(const TOptions& o);

}  // namespace ringwerk::cli
