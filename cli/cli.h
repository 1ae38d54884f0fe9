#pragma once
// What every part of ringwerk-estimate shares: its name in messages and the
// exit statuses a maker's script can rely on.

#include <cstddef>
#include <iterator>
#include <string_view>

namespace ringwerk::cli {

inline constexpr std::string_view kProgramName = "ringwerk-estimate";

// Why the program ends. In batch mode a row that fails is an answer (an
// `error` line), not a failure of the program.
enum class TExitKind { Ok, EstimateFailed, Usage, Io };

struct TExitStatus {
  TExitKind Kind;
  int Status;
  // What --help says of it; a continuation line starts with five blanks.
  std::string_view Help;
};

// Each status once: main, the batch and the I/O helpers return these, and
// --help lists them in this order.
inline constexpr TExitStatus kExitStatuses[] = {
    {TExitKind::Ok, 0,
     "done: every answer computed and written (in batch mode a row that\n"
     "     fails is answered with error and counts as done)"},
    {TExitKind::EstimateFailed, 1,
     "single mode: the estimate failed, --gamma2 could not be read under\n"
     "     --dragonscale, or a spare or cost figure could not be formed"},
    {TExitKind::Usage, 2, "usage error: unknown option, bad value, or a wrong batch header"},
    {TExitKind::Io, 3,
     "standard input could not be read, standard output not written, or\n"
     "     not enough memory"},
};

constexpr int ExitStatus(TExitKind kind) { return kExitStatuses[static_cast<std::size_t>(kind)].Status; }

constexpr bool ExitStatusesInKindOrder() {
  for (std::size_t i = 0; i < std::size(kExitStatuses); ++i) {
    if (static_cast<std::size_t>(kExitStatuses[i].Kind) != i) return false;
  }
  return true;
}
static_assert(ExitStatusesInKindOrder(), "ExitStatus looks a kind up by its place");

inline constexpr int kExitOk = ExitStatus(TExitKind::Ok);
inline constexpr int kExitEstimateFailed = ExitStatus(TExitKind::EstimateFailed);
inline constexpr int kExitUsage = ExitStatus(TExitKind::Usage);
inline constexpr int kExitIo = ExitStatus(TExitKind::Io);

}  // namespace ringwerk::cli
