#pragma once
// The command-line front end: one estimate from options, or many streamed
// from a tab-separated table.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "estimate/estimate.h"

namespace ringwerk::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitEstimateFailed = 1;
inline constexpr int kExitUsage = 2;

// "4in1", "6in1", "8in1", "saracen", "italian".
std::optional<TWeave> ParseWeave(std::string_view word);

// A separator given on the command line: exactly one character that cannot
// be mistaken for part of a number.
std::optional<char32_t> ParseSeparator(std::string_view text);

inline constexpr std::string_view kBatchHeader =
    "BU\tAU\tBUp\tAUp\tTL\tTLp\tAL\tGamma\tDi\tDd\tDi2\tDd2\tWeave\tKings\tDragonscale\tGamma2";

// One output line (without the newline) for one input line (without it).
std::string BatchLine(std::string_view line, std::size_t line_number, char32_t separator);

// Reads the header and then every line of `in`; writes one line to `out` for
// each. A missing or wrong header is a usage error.
int RunBatch(std::FILE* in, std::FILE* out, std::FILE* err, char32_t separator);

}  // namespace ringwerk::cli
