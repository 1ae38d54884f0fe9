#pragma once
// The command line of ringwerk-estimate, parsed into a plain record before
// anything runs: parsing decides nothing but what the user asked for.
//
//   ringwerk-estimate --weave 8in1 --kings
//     -> TOptions{Action = Estimate, Input.Weave = opt8in1, Input.Kings = true}
//   ringwerk-estimate --bu            -> TUsageError{"option '--bu' needs a value"}
//   ringwerk-estimate --batch --kings -> TUsageError{"option '--kings' cannot be used with --batch"}
//   ringwerk-estimate 80              -> TUsageError{"unexpected argument '80'"}
//
// The rules: options are long, "--name VALUE" or "--name=VALUE", and a value
// may begin with "-" ("--tlp -10"); "-h" is "--help"; "--" ends the options;
// of a repeated option the last wins, its value judged alone; "--help" wins over "--version", which
// wins over "--batch". An argument that is not an option is an operand, and
// the program takes none.
//
// To add an option, add its field to TOptions and its row to kOtherRows in
// options.cpp (the row also writes its line of --help); a field of the
// estimate is a row of kFields (estimate/input.h) and has its option from there. A subcommand would be
// the first operand: recognise it where operands are rejected, give it an
// Action, and name the modes its options belong to.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/planning_options.h"
#include "estimate/estimate.h"

namespace ringwerk::cli {

// Compare comes from the operand "compare" (cli/planning_cli.h).
enum class TAction { Estimate, Compare, Batch, Version, Help };

struct TOptions {
  TAction Action = TAction::Estimate;
  // The field texts, weave and variants; Gamma2 stays at its default here,
  // since reading --gamma2 needs the separator.
  TEstimateInput Input;
  std::optional<std::string> GammaText;   // --gamma: overrides --material
  std::optional<std::string> Material;     // a known material or kOtherMaterial
  std::optional<std::string> Material2;    // a known material
  std::optional<std::string> Gamma2Text;  // --gamma2: overrides --material2
  std::optional<char32_t> Separator;       // --separator; the locale's otherwise
  TPlanningOptions Planning;                // compare, --check, --spare, prices, gauges, --format
  // The fields no option set: they hold the window's starting texts.
  std::vector<std::string TEstimateInput::*> StartingFields;
};

struct TUsageError {
  std::string Message;  // without the program's name
};

std::variant<TOptions, TUsageError> ParseCommandLine(int argc, const char* const* argv);

// Writes the starting texts of the fields no option set with `separator`
// ("1,8" becomes "1.8" under "."), so that the defaults read under every
// locale.
void WriteStartingTexts(TOptions& o, char32_t separator);

// The text of --help and of --version, each ending in a newline.
std::string HelpText();
std::string VersionText();

// A separator given on the command line: exactly one well-formed UTF-8
// character that cannot be mistaken for part of a number or of the table
// (no "+", "-", "e", "E", and no decimal digit of any script, blank of any
// kind, combining mark, control or invisible format character).
std::optional<char32_t> ParseSeparator(std::string_view text);

}  // namespace ringwerk::cli
