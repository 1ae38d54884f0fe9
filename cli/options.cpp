#include "cli/options.h"
#include "cli/planning_cli.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <vector>

#include "cli/batch.h"
#include "cli/cli.h"
#include "estimate/number_read.h"
#include "estimate/number_write.h"
#include "estimate/utf8.h"
#include "materials/materials.h"

#ifndef RINGWERK_VERSION
#error "the build gives RINGWERK_VERSION"
#endif

namespace ringwerk::cli {

namespace {

// The modes an option belongs to; outside them it is a usage error.
enum TModes : unsigned {
  kSingle = 1,
  kBatch = 2,
  kCompare = 4,
  kEstimates = kSingle | kCompare,  // the field options: one estimate or ten
  kAnyMode = kSingle | kBatch | kCompare,
};

// An error text, or nothing when the value was taken.
using TApply = std::optional<std::string> (*)(TOptions&, std::string_view value);

struct TOptionRow {
  std::string_view Name;        // "--bu"
  std::string_view ValueName;  // "TEXT" for an option with a value, empty for a flag
  unsigned TModes;
  std::string_view Help;        // "\n" starts a further line of the description
  TApply Apply;                  // nothing: the value is the text of `Field`
  // The field whose text the option gives; left unset, the field keeps the
  // window's starting text (written with the separator in force). Its help
  // is the field's description, unit and starting text, then `Help`.
  const TFieldRow* Field = nullptr;
};

template <std::optional<std::string> TOptions::*Member>
std::optional<std::string> SetText(TOptions& o, std::string_view value) {
  (o.*Member).emplace(value);
  return std::nullopt;
}

template <bool TEstimateInput::*Flag>
std::optional<std::string> SetFlag(TOptions& o, std::string_view) {
  o.Input.*Flag = true;
  return std::nullopt;
}

// --help wins over --version, --version over --batch, whatever their order.
template <TAction A>
std::optional<std::string> SetAction(TOptions& o, std::string_view) {
  if (A > o.Action) o.Action = A;
  return std::nullopt;
}

std::optional<std::string> SetWeave(TOptions& o, std::string_view value) {
  const std::optional<TWeave> weave = ParseWeave(value);
  if (!weave) return "unknown weave '" + std::string(value) + "' (expected " + WeaveWordList() + ")";
  o.Input.Weave = *weave;
  return std::nullopt;
}

// "unknown material 'stahl (v2a)'; did you mean 'Stahl (V2A)'? (...)": the
// closest names, where all are listed, and how to give a density of one's own.
std::string UnknownMaterial(std::string_view value, std::string_view other) {
  std::string text = "unknown material '" + std::string(value) + "'";
  const std::vector<std::string_view> closest = ClosestMaterials(value);
  for (std::size_t i = 0; i < closest.size(); ++i) {
    text += i == 0 ? "; did you mean '" : i + 1 == closest.size() ? " or '" : ", '";
    (text += closest[i]) += '\'';
  }
  if (!closest.empty()) text += '?';
  return text + " (--help lists all " + std::to_string(Materials.size()) + " with their densities; " +
         std::string(other) + ")";
}

std::optional<std::string> SetMaterial(TOptions& o, std::string_view value) {
  if (value != kOtherMaterial && !FindDensity(value))
    return UnknownMaterial(value, "for another, give Anderes... and its density with --gamma");
  o.Material.emplace(value);
  return std::nullopt;
}

std::optional<std::string> SetMaterial2(TOptions& o, std::string_view value) {
  if (!FindDensity(value)) return UnknownMaterial(value, "for another, give its density with --gamma2");
  o.Material2.emplace(value);
  return std::nullopt;
}

std::optional<std::string> SetSeparator(TOptions& o, std::string_view value) {
  o.Separator = ParseSeparator(value);
  if (o.Separator) return std::nullopt;
  std::string error =
      "the separator must be one character that is not a digit of any script, sign, 'e', blank, "
      "combining mark or control character, not '" + std::string(value) + "'";
  // A blank or mark refused is hard to see between the quotes: its number.
  if (const std::optional<char32_t> c = DecodeSingleUtf8(value)) {
    char number[16];
    std::snprintf(number, sizeof number, " (U+%04X)", static_cast<unsigned>(*c));
    error += number;
  }
  return error;
}

// The options after the twelve fields'.
constexpr TOptionRow kOtherRows[] = {
    {"--weave", "W", kEstimates, "", SetWeave},  // its help lists kWeaves
    {"--kings", "", kEstimates, "King's variant", SetFlag<&TEstimateInput::Kings>},
    {"--dragonscale", "", kEstimates, "Dragonscale: two ring sets", SetFlag<&TEstimateInput::Dragonscale>},
    {"--material", "NAME", kEstimates,
     "writes the material's density into the density field\n(\"Anderes...\": a material of your own, with --gamma;\nthe materials are listed below)",
     SetMaterial},
    {"--material2", "NAME", kEstimates, "material of ring set 2 (Eisen)", SetMaterial2},
    {"--gamma2", "TEXT", kEstimates, "density of ring set 2, g/cm3; overrides --material2", SetText<&TOptions::Gamma2Text>},
    {"--separator", "C", kAnyMode,
     "decimal separator for reading and writing numbers\n(the locale's); no digit of any script, blank,\n"
     "combining mark, control character, +, -, E or e",
     SetSeparator},
    {"--format", "F", kEstimates, "output: text (the default), tsv (compare only) or json", SetFormat},
    {"--check", "", kEstimates,
     "also the ratio inner diameter / wire (AR) and whether\nthe rings fit (compare always shows them and takes\n--check without a change)",
     SetCheck},
    {"--materials", "", kCompare, "also the weight in each of the 26 materials", SetMaterials},
    {"--gauge", "G", kEstimates, "wire thickness of ring set 1 by gauge: 0awg to 50awg,\n0swg to 50swg", SetGauge},
    {"--gauge2", "G", kEstimates, "wire thickness of ring set 2 by gauge", SetGauge2},
    {"--spare", "PERCENT", kEstimates, "spare rings, 0 to 1000 percent, rounded up (0)", SetSpare},
    {"--price-per-kg", "P", kEstimates, "price of a kilogram of wire: a cost line", SetPricePerKg},
    {"--price-per-ring", "P", kEstimates, "price of a ring: a cost line", SetPricePerRing},
    {"--batch", "", kAnyMode, "estimate every row of a table on standard input (below)", SetAction<TAction::Batch>},
    {"--help", "", kAnyMode, "this text", SetAction<TAction::Help>},
    {"--version", "", kAnyMode, "the program's name and version", SetAction<TAction::Version>},
};

// Every option: one for each field, in the order of kFields, then the others.
constexpr std::array<TOptionRow, std::size(kFields) + std::size(kOtherRows)> OptionRows() {
  std::array<TOptionRow, std::size(kFields) + std::size(kOtherRows)> rows{};
  std::size_t n = 0;
  for (const TFieldRow& field : kFields) {
    rows[n] = {field.Option, "TEXT", kEstimates, "", nullptr, &field};
    if (field.Option == "--gamma") {
      rows[n].Help = "; overrides --material";
      rows[n].Apply = SetText<&TOptions::GammaText>;
    }
    ++n;
  }
  for (const TOptionRow& row : kOtherRows) rows[n++] = row;
  return rows;
}

constexpr std::array kOptionRows = OptionRows();

std::string RowHelp(const TOptionRow& row) {
  if (row.Field)
    return std::string(row.Field->Description) + ", " + std::string(row.Field->Unit) + " (" +
           std::string(row.Field->Start) + ")" + std::string(row.Help);
  if (row.Apply == SetWeave)
    return WeaveWordList() + " (" + std::string(WeaveRow(TEstimateInput().Weave).Word) + ")";
  return std::string(row.Help);
}

const TOptionRow* FindOption(std::string_view name) {
  for (const TOptionRow& row : kOptionRows)
    if (row.Name == name) return &row;
  return nullptr;
}

// The batch header with blanks for its tabs.
std::string BatchHeaderWords() {
  std::string words;
  for (std::size_t i = 0; i < kBatchColumns; ++i) (words += ' ') += BatchColumn(i);
  return words;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The materials with their densities, as a paragraph:
// "Aluminium 2.70, Blei 11.33, ..." (help2man takes columns for options).
std::string MaterialHelp() {
  // Each name and density kept on one line: their blanks are filled in
  // after the lines are made.
  constexpr char kKeep = '\x01';
  std::string text;
  for (const TMaterial& m : Materials) {
    std::string entry = std::string(m.Name) + " " + DensityFieldText(m.Name, U'.');
    std::replace(entry.begin(), entry.end(), ' ', kKeep);
    text += (text.empty() ? "" : ", ") + entry;
  }
  text = FilledHelp(text + ".", "");
  std::replace(text.begin(), text.end(), kKeep, ' ');
  return text;
}

// The exit status section of --help: "  N  meaning" a status.
std::string ExitStatusHelp() {
  std::string text;
  for (const TExitStatus& row : kExitStatuses) {
    text += "  ";
    text += std::to_string(row.Status);
    text += "  ";
    text += row.Help;
    text += '\n';
  }
  return text;
}

}  // namespace

std::variant<TOptions, TUsageError> ParseCommandLine(int argc, const char* const* argv) {
  TOptions o;
  // Each option's last value: of a repeated option the last one wins, for
  // every option alike, so values are judged only once all are known.
  std::optional<std::string_view> last[std::size(kOptionRows)];
  bool options_ended = false;
  bool compare = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!options_ended && arg == "--") {
      options_ended = true;
      continue;
    }
    if (i == 1 && arg == "compare") {
      o.Action = TAction::Compare;
      compare = true;
      continue;
    }
    if (!compare && arg == "compare") return TUsageError{"'compare' must come first, before every option"};
    if (options_ended || arg.size() < 2 || arg[0] != '-') return TUsageError{"unexpected argument " + Quoted(arg)};

    std::string_view name = arg == "-h" ? "--help" : arg;
    std::optional<std::string_view> value;
    if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string_view::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const TOptionRow* row = FindOption(name);
    if (!row) return TUsageError{"unknown option " + Quoted(arg)};
    if (row->ValueName.empty()) {
      if (value) return TUsageError{"option " + Quoted(name) + " takes no value"};
    } else if (!value) {
      if (i + 1 >= argc) return TUsageError{"option " + Quoted(name) + " needs a value"};
      value = argv[++i];
    }
    last[row - kOptionRows.data()] = value.value_or(std::string_view());
  }
  bool given[std::size(kOptionRows)] = {};
  for (std::size_t r = 0; r < std::size(kOptionRows); ++r) {
    const TOptionRow& row = kOptionRows[r];
    given[r] = last[r].has_value();
    if (!given[r]) {
      if (row.Field) o.StartingFields.push_back(row.Field->Text);
    } else if (!row.Apply) {
      (o.Input.*row.Field->Text).assign(*last[r]);
    } else if (std::optional<std::string> error = row.Apply(o, *last[r])) {
      return TUsageError{std::move(*error)};
    }
  }

  // --help and --version take any options along and ignore them.
  if (o.Action == TAction::Help || o.Action == TAction::Version) return o;
  if (compare && o.Action == TAction::Batch) return TUsageError{"--batch cannot be used with compare"};
  const unsigned mode = o.Action == TAction::Batch ? kBatch : o.Action == TAction::Compare ? kCompare : kSingle;
  for (std::size_t r = 0; r < std::size(kOptionRows); ++r)
    if (given[r] && (kOptionRows[r].TModes & mode) == 0)
      return TUsageError{"option " + Quoted(kOptionRows[r].Name) +
                        (mode == kBatch                           ? " cannot be used with --batch"
                         : mode == kCompare                       ? " cannot be used with compare"
                         : (kOptionRows[r].TModes & kCompare) != 0 ? " needs compare"
                                                                  : " needs --batch")};
  // A material of one's own has no density but the one given.
  if (o.Material == kOtherMaterial && !o.GammaText)
    return TUsageError{"--material " + std::string(kOtherMaterial) +
                       " needs --gamma, the density of your material in g/cm3"};
  // A gauge and a thickness for the same ring set would contradict each other.
  for (const auto& [gauge, thickness] : {std::pair{"--gauge", "--dd"}, std::pair{"--gauge2", "--dd2"}})
    if (given[FindOption(gauge) - kOptionRows.data()] && given[FindOption(thickness) - kOptionRows.data()])
      return TUsageError{"options " + Quoted(gauge) + " and " + Quoted(thickness) + " both set the wire thickness"};
  return o;
}

std::string HelpText() {
  std::string text =
      "Usage: ringwerk-estimate [OPTION]...\n"
      "       ringwerk-estimate compare [OPTION]...\n"
      "       ringwerk-estimate --batch [--separator C] < table.tsv\n"
      "\n"
      "Estimates rings, wire and weight of a mail shirt with two sleeves.\n"
      "Field texts are read as the window reads them, with the decimal separator\n"
      "of the user's locale unless --separator is given. Unset fields keep the\n"
      "window's starting texts, shown in parentheses, written with the separator\n"
      "in force (1,8 is 1.8 under \".\"). Options take their value as the next\n"
      "argument or after \"=\"; \"--\" ends the options. Of a repeated option\n"
      "the last one wins.\n"
      "\n";
  // Every description starts in one column, two spaces after the longest
  // option with its value.
  const auto head = [](const TOptionRow& row) {
    return "  " + std::string(row.Name) + (row.ValueName.empty() ? "" : " ") + std::string(row.ValueName);
  };
  std::size_t column = 0;
  for (const TOptionRow& row : kOptionRows) column = std::max(column, head(row).size() + 2);
  for (const TOptionRow& row : kOptionRows) {
    std::string h = head(row);
    h.resize(column, ' ');
    text += h;
    for (const char c : RowHelp(row)) {
      text += c;
      if (c == '\n') text.append(column, ' ');
    }
    text += '\n';
  }
  text += "\nMaterials for --material and --material2, with their densities in g/cm3:\n" + MaterialHelp();
  text +=
      "\n"
      "With --batch, the first line of standard input must be the header\n"
      " "
      + BatchHeaderWords() +
      "\n"
      "with single tab characters between the names, not spaces, and each further\n"
      "line a row of " + std::to_string(kBatchColumns) + " tab-separated fields in that order (Weave as for --weave,\n"
      "Kings and Dragonscale 0 or 1; Gamma2 is read only under Dragonscale, as\n"
      "--gamma2 is). The table is UTF-8; a byte order mark before the header is\n"
      "taken as nothing, and UTF-16 is refused. A line may hold up to\n"
      "1048576 bytes before its newline; a final \"\\r\" is dropped. Each row is\n"
      "answered with one line,\n"
      "  ok<TAB>rings<TAB>length<TAB>weight<TAB>length box height\n"
      "or\n"
      "  error<TAB>message\n"
      "also for a row too long or one that runs out of memory; the rows after it\n"
      "are read on.\n"
      "Answers are written before the program waits for more input. In them a\n"
      "backslash is written \\\\, a tab \\t, a newline \\n, a carriage return \\r,\n"
      "backspace \\b, form feed \\f, vertical tab \\v, and every other byte below\n"
      "0x20 and 0x7F as \\x with two lower-case hex digits (\\x00, \\x7f), as in\n"
      "PostgreSQL's text COPY format; other bytes are written as they came.\n"
      "On SIGINT or SIGTERM the output ends after a complete answer and the\n"
      "program ends by that signal (status 128 + its number in the shell).\n"
      + PlanningHelpText() +
      "\n"
      "Exit status:\n" +
      ExitStatusHelp() +
      "When standard output is a pipe whose reader has gone (as with head), the\n"
      "program ends by SIGPIPE, as other tools do, unless SIGPIPE is ignored:\n"
      "then the failed write is said and the status is 3.\n";
  return text;
}

void WriteStartingTexts(TOptions& o, char32_t separator) {
  std::string sep;
  AppendUtf8(sep, separator);
  for (std::string TEstimateInput::*field : o.StartingFields) {
    std::string& text = o.Input.*field;
    // The window's starting texts write their decimals with ','.
    if (const std::size_t comma = text.find(','); comma != std::string::npos) text.replace(comma, 1, sep);
  }
}

std::string VersionText() { return std::string(kProgramName) + " " RINGWERK_VERSION "\nLicense: GNU GPL version 3 or later (GPL-3.0-or-later)\n"; }

namespace {

struct TCodePoints {
  char32_t First, Last;
};

// Digits of every script, blanks of every kind, combining marks, controls
// and invisible format characters: a separator among them would make a
// number text ambiguous ("13\u00A0360") or hide it.
constexpr TCodePoints kRefusedSeparators[] = {
#include "cli/separator_refused.inc"
};

constexpr bool Ascending() {
  for (std::size_t i = 0; i < std::size(kRefusedSeparators); ++i)
    if (kRefusedSeparators[i].First > kRefusedSeparators[i].Last ||
        (i > 0 && kRefusedSeparators[i - 1].Last >= kRefusedSeparators[i].First))
      return false;
  return true;
}
static_assert(Ascending(), "the search below needs ascending ranges that do not overlap");

bool RefusedSeparator(char32_t c) {
  // The parts of a number's text, and the replacement character, which
  // stands for bytes that were lost.
  if (c == U'+' || c == U'-' || c == U'e' || c == U'E' || c == 0xFFFD) return true;
  const auto* after = std::upper_bound(std::begin(kRefusedSeparators), std::end(kRefusedSeparators), c,
                                       [](char32_t v, const TCodePoints& r) { return v < r.First; });
  return after != std::begin(kRefusedSeparators) && c <= (after - 1)->Last;
}

}  // namespace

std::optional<char32_t> ParseSeparator(std::string_view text) {
  const std::optional<char32_t> c = DecodeSingleUtf8(text);
  if (!c || RefusedSeparator(*c)) return std::nullopt;
  return c;
}

}  // namespace ringwerk::cli
