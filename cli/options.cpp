#include "cli/options.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <vector>

#include "cli/help.h"
#include "estimate/utf8.h"
#include "materials/materials.h"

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

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

template <std::optional<std::string> planning::TChoices::*Member>
std::optional<std::string> SetText(TOptions& o, std::string_view value) {
  (o.Choices.*Member).emplace(value);
  return std::nullopt;
}

template <bool TEstimateInput::*Flag>
std::optional<std::string> SetFlag(TOptions& o, std::string_view) {
  o.Choices.Input.*Flag = true;
  return std::nullopt;
}

template <bool TOptions::*Flag>
std::optional<std::string> SetOption(TOptions& o, std::string_view) {
  o.*Flag = true;
  return std::nullopt;
}

std::optional<std::string> SetFormat(TOptions& o, std::string_view value) {
  if (value == "text") o.Format = TOutputFormat::Text;
  else if (value == "tsv") o.Format = TOutputFormat::Tsv;
  else if (value == "json") o.Format = TOutputFormat::Json;
  else return "unknown format " + Quoted(value) + " (expected text, tsv or json)";
  return std::nullopt;
}

// "0 to 50 followed by awg or swg".
std::string GaugeForm() {
  return "0 to " + std::to_string(planning::kLargestGaugeNumber) + " followed by awg or swg";
}

template <std::optional<planning::TGauge> planning::TChoices::*Member>
std::optional<std::string> SetGauge(TOptions& o, std::string_view value) {
  o.Choices.*Member = planning::ParseGauge(value);
  if (!(o.Choices.*Member)) return "unknown gauge " + Quoted(value) + " (expected " + GaugeForm() + ", e.g. 16swg)";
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
  o.Choices.Input.Weave = *weave;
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
  return text + " (--help lists all " + std::to_string(kMaterials.size()) + " with their densities; " +
         std::string(other) + ")";
}

std::optional<std::string> SetMaterial(TOptions& o, std::string_view value) {
  if (value != kOtherMaterial && !FindDensity(value))
    return UnknownMaterial(value, "for another, give Anderes... and its density with --gamma");
  o.Choices.Material.emplace(value);
  return std::nullopt;
}

std::optional<std::string> SetMaterial2(TOptions& o, std::string_view value) {
  if (!FindDensity(value)) return UnknownMaterial(value, "for another, give its density with --gamma2");
  o.Choices.Material2.emplace(value);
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
    {"--material2", "NAME", kEstimates, "", SetMaterial2},  // its help names the starting material
    {"--gamma2", "TEXT", kEstimates, "density of ring set 2, g/cm3; overrides --material2",
     SetText<&planning::TChoices::Gamma2Text>},
    {"--separator", "C", kAnyMode,
     "",  // its help names where the separator comes from otherwise
     SetSeparator},
    {"--format", "F", kEstimates, "output: text (the default), tsv (compare only) or json", SetFormat},
    {"--check", "", kEstimates,
     "also the ratio inner diameter / wire (AR) and whether\nthe rings fit (compare always shows them and takes\n--check without a change)",
     SetOption<&TOptions::Check>},
    {"--materials", "", kCompare, "", SetOption<&TOptions::Materials>},  // its help counts the materials
    {"--gauge", "G", kEstimates, "", SetGauge<&planning::TChoices::Gauge>},  // its help names the range
    {"--gauge2", "G", kEstimates, "wire thickness of ring set 2 by gauge", SetGauge<&planning::TChoices::Gauge2>},
    {"--spare", "PERCENT", kEstimates, "", SetText<&planning::TChoices::SpareText>},  // and this one
    {"--price-per-kg", "P", kEstimates, "price of a kilogram of wire: a cost line",
     SetText<&planning::TChoices::PricePerKgText>},
    {"--price-per-ring", "P", kEstimates, "price of a ring: a cost line",
     SetText<&planning::TChoices::PricePerRingText>},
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
      rows[n].Apply = SetText<&planning::TChoices::GammaText>;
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
  if (row.Apply == SetMaterial2) return "material of ring set 2 (" + std::string(kStartingMaterial2) + ")";
  if (row.Apply == SetSeparator)
    return "decimal separator for reading and writing numbers\n(" + std::string(kSeparatorSource) +
           "); no digit of any script, blank,\ncombining mark, control character, +, -, E or e";
  if (row.Apply == SetOption<&TOptions::Materials>)
    return "also the weight in each of the " + std::to_string(kMaterials.size()) + " materials";
  if (row.Apply == SetGauge<&planning::TChoices::Gauge>) {
    const std::string n = std::to_string(planning::kLargestGaugeNumber);
    return "wire thickness of ring set 1 by gauge: 0awg to " + n + "awg,\n0swg to " + n + "swg";
  }
  if (row.Apply == SetText<&planning::TChoices::SpareText>)
    return "spare rings, 0 to " + std::to_string(planning::kLargestSparePercent) + " percent, rounded up (0)";
  return std::string(row.Help);
}

const TOptionRow* FindOption(std::string_view name) {
  for (const TOptionRow& row : kOptionRows)
    if (row.Name == name) return &row;
  return nullptr;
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
      if (row.Field) o.Choices.StartingFields.push_back(row.Field->Text);
    } else if (!row.Apply) {
      (o.Choices.Input.*row.Field->Text).assign(*last[r]);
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
  if (o.Choices.Material == kOtherMaterial && !o.Choices.GammaText)
    return TUsageError{"--material " + std::string(kOtherMaterial) +
                       " needs --gamma, the density of your material in g/cm3"};
  // A gauge and a thickness for the same ring set would contradict each other.
  for (const auto& [gauge, thickness] : {std::pair{"--gauge", "--dd"}, std::pair{"--gauge2", "--dd2"}})
    if (given[FindOption(gauge) - kOptionRows.data()] && given[FindOption(thickness) - kOptionRows.data()])
      return TUsageError{"options " + Quoted(gauge) + " and " + Quoted(thickness) + " both set the wire thickness"};
  if (mode != kCompare && o.Format == TOutputFormat::Tsv) return TUsageError{"--format tsv needs compare"};
  return o;
}

std::string OptionHelp() {
  // Every description starts in one column, two spaces after the longest
  // option with its value.
  const auto head = [](const TOptionRow& row) {
    return "  " + std::string(row.Name) + (row.ValueName.empty() ? "" : " ") + std::string(row.ValueName);
  };
  std::size_t column = 0;
  for (const TOptionRow& row : kOptionRows) column = std::max(column, head(row).size() + 2);
  std::string text;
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
  return text;
}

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
