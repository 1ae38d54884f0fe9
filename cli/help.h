#pragma once
// The texts of --help and --version, written from the tables and constants
// they speak of: the options, weaves, materials, fit limits, gauge and spare
// ranges, the line limit and the exit statuses. What differs between systems
// (where the separator comes from, stop signals, a closed pipe) comes from
// help_posix.cpp or help_windows.cpp.

#include <string>
#include <string_view>

namespace ringwerk::cli {

// Each ending in a newline.
std::string HelpText();
std::string VersionText();

// `text` filled into lines of at most `width` characters at its blanks,
// each line after `indent`, with a final newline.
std::string FilledHelp(std::string_view text, std::string_view indent, std::size_t width = 76);

// The system's parts (help_posix.cpp, help_windows.cpp).
// Where the separator comes from without --separator, after "the
// decimal separator": "of the user's locale".
extern const std::string_view kSeparatorOrigin;
// The same as an owner: "the locale's".
extern const std::string_view kSeparatorSource;
// What a stop (SIGINT, Ctrl+C) does to the batch: one paragraph.
std::string StopHelp();
// What a write to a pipe whose reader has gone does: one paragraph.
std::string ClosedPipeHelp();

}  // namespace ringwerk::cli
