#pragma once
// What every part of ringwerk-estimate shares: its name in messages and the
// exit statuses a maker's script can rely on.

#include <string_view>

namespace ringwerk::cli {

inline constexpr std::string_view kProgramName = "ringwerk-estimate";

// 0: every answer was computed and written. In batch mode a row that fails
// is an answer (an `error` line), not a failure of the program.
inline constexpr int kExitOk = 0;
// Single mode only: the estimate (or reading --gamma2) failed.
inline constexpr int kExitEstimateFailed = 1;
inline constexpr int kExitUsage = 2;
// Standard input could not be read or standard output not written.
inline constexpr int kExitIo = 3;

}  // namespace ringwerk::cli
