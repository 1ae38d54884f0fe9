#pragma once
// The command line of ringwerk-estimate, parsed into a plain record before
// anything runs: parsing decides nothing but what the user asked for.
//
//   ringwerk-estimate --weave 8in1 --kings
//     -> TOptions{Action = Estimate, Choices.Input.Weave = opt8in1, Choices.Input.Kings = true}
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
// To add an option, add its field to TOptions (what the estimate reads goes
// to planning::TChoices, and planning::Resolve reads it) and its row to
// kOtherRows in options.cpp (the row also writes its line of --help); a field of the
// estimate is a row of kFields (estimate/input.h) and has its option from there. A subcommand would be
// the first operand: recognise it where operands are rejected, give it an
// Action, and name the modes its options belong to.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "planning/resolve.h"

namespace ringwerk::cli {

// Compare comes from the operand "compare".
enum class TAction { Estimate, Compare, Batch, Version, Help };

enum class TOutputFormat { Text, Tsv, Json };

struct TOptions {
  TAction Action = TAction::Estimate;
  // The fields, weave, variants, materials, gauges, spare share and prices,
  // as typed: planning::Resolve reads them once the separator is known.
  planning::TChoices Choices;
  std::optional<char32_t> Separator;            // --separator; the locale's otherwise
  TOutputFormat Format = TOutputFormat::Text;  // --format; text is the table in compare
  bool Check = false;                          // --check (single mode)
  bool Materials = false;                       // --materials (compare)
};

struct TUsageError {
  std::string Message;  // without the program's name
};

std::variant<TOptions, TUsageError> ParseCommandLine(int argc, const char* const* argv);

// One line of --help for every option, in the table's order: the option
// with its value in one column, its description in the next.
std::string OptionHelp();

// A separator given on the command line: exactly one well-formed UTF-8
// character that cannot be mistaken for part of a number or of the table
// (no "+", "-", "e", "E", and no decimal digit of any script, blank of any
// kind, combining mark, control or invisible format character).
std::optional<char32_t> ParseSeparator(std::string_view text);

}  // namespace ringwerk::cli
