#pragma once
// --batch: one answer line for every row of a tab-separated table, streamed
// from standard input to standard output in bounded memory.

#include <string_view>

namespace ringwerk::cli {

inline constexpr std::string_view kBatchHeader =
    "BU\tAU\tBUp\tAUp\tTL\tTLp\tAL\tGamma\tDi\tDd\tDi2\tDd2\tWeave\tKings\tDragonscale\tGamma2";

// Reads the header and then every row from `in_fd` and writes each row's
// answer to `out_fd`:
//   "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92"
//     -> "ok\t22353\t1657,00\t13,360\t21"
//   a row the estimate cannot take -> "error\t" and its message, escaped
// Returns the exit status: kExitOk when every row was answered and written,
// kExitUsage for a missing or wrong header, kExitIo when input could not be
// read or output not written (the rows before are answered). A stop signal
// ends the program after a complete line.
int RunBatch(int in_fd, int out_fd, char32_t separator);

}  // namespace ringwerk::cli
