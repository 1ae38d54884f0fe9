#include "cli/planning_cli.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "cli/estimate_call.h"
#include "cli/io.h"
#include "cli/options.h"
#include "estimate/number_read.h"
#include "estimate/utf8.h"
#include "planning/report.h"

namespace ringwerk::cli {

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Said with every number that could not be read: the usual slip is the
// other common separator.
std::string InForce(char32_t separator) {
  std::string s = " (the decimal separator in force is '";
  AppendUtf8(s, separator);
  return s + "')";
}

// A price is read like a field, but must hold a digit before any exponent:
// the reader takes a lone separator (",", ",E5") for 0, which no one means
// as a price. Read numbers are always finite. The price is kept as typed,
// at the 18 significant digits every number carries: 0,005 is 0.005, not
// the binary value just below it.
std::optional<std::string> ReadPrice(std::string_view option, const std::optional<std::string>& text,
                                     char32_t separator, std::optional<planning::TExactDecimal>& price) {
  if (!text) return std::nullopt;
  const std::string_view mantissa = std::string_view(*text).substr(0, text->find_first_of("eE"));
  const bool has_digit = mantissa.find_first_of("0123456789") != std::string_view::npos;
  Extended value = 0;
  if (!has_digit || !TryReadNumber(*text, separator, value) || value < 0)
    return std::string(option) + " " + Quoted(*text) + " is not a price of 0 or more" + InForce(separator);
  price = planning::Decimal18(value);
  return std::nullopt;
}

// `used`: whether the estimate uses the ring set's thickness, which ring
// set 2 does under Dragonscale only; a note on a thickness nothing uses
// would only mislead.
void ApplyGauge(const std::optional<planning::TGauge>& gauge, std::string& field, std::string_view which,
                bool used, char32_t separator) {
  if (!gauge) return;
  field = planning::GaugeFieldText(*gauge, separator);
  if (!used) return;
  // A note beside German output, so in German; usage errors stay English.
  std::fprintf(stderr, "%s: Drahtstärke von Ringsatz %.*s: %s = %s mm\n", kProgramName.data(),
               static_cast<int>(which.size()), which.data(), planning::GaugeName(*gauge).c_str(), field.c_str());
}

std::optional<std::string> SetGaugeOf(std::optional<planning::TGauge>& target, std::string_view value) {
  target = planning::ParseGauge(value);
  if (!target) return "unknown gauge " + Quoted(value) + " (expected 0 to 50 followed by awg or swg, e.g. 16swg)";
  return std::nullopt;
}

// `text` filled into lines of the help's width at its blanks, each line
// after `indent`.
std::string Filled(std::string_view text, std::string_view indent) {
  constexpr std::size_t kHelpWidth = 76;
  std::string out;
  std::size_t line = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (line > 0 && line + 1 + word.size() > kHelpWidth) {
      out += '\n';
      line = 0;
    }
    out += line == 0 ? indent : " ";
    line += (line == 0 ? indent.size() : 1) + word.size();
    out += word;
  }
  return out + '\n';
}

std::string Joined(const std::vector<std::string_view>& names) {
  std::string text;
  for (const std::string_view name : names) (text += text.empty() ? "" : " ") += name;
  return text;
}

// "too_tight, tight, fits, no_known_limit or undefined".
std::string VerdictKeys() {
  std::string text;
  for (std::size_t i = 0; i < std::size(planning::kVerdicts); ++i) {
    if (i > 0) text += i + 1 == std::size(planning::kVerdicts) ? " or " : ", ";
    text += planning::kVerdicts[i].Key;
  }
  return text;
}

planning::TReport Report(const TOptions& o, char32_t separator) {
  planning::TReport r;
  r.Separator = separator;
  r.Options = o.Planning.Plan;
  r.Check = o.Planning.Check;
  return r;
}

}  // namespace

std::optional<std::string> SetFormat(TOptions& o, std::string_view value) {
  if (value == "text") o.Planning.Format = TOutputFormat::Text;
  else if (value == "tsv") o.Planning.Format = TOutputFormat::Tsv;
  else if (value == "json") o.Planning.Format = TOutputFormat::Json;
  else return "unknown format " + Quoted(value) + " (expected text, tsv or json)";
  return std::nullopt;
}

std::optional<std::string> SetCheck(TOptions& o, std::string_view) {
  o.Planning.Check = true;
  return std::nullopt;
}

std::optional<std::string> SetMaterials(TOptions& o, std::string_view) {
  o.Planning.Materials = true;
  return std::nullopt;
}

std::optional<std::string> SetGauge(TOptions& o, std::string_view value) { return SetGaugeOf(o.Planning.Gauge, value); }
std::optional<std::string> SetGauge2(TOptions& o, std::string_view value) {
  return SetGaugeOf(o.Planning.Gauge2, value);
}

std::optional<std::string> SetSpare(TOptions& o, std::string_view value) {
  o.Planning.SpareText.emplace(value);
  return std::nullopt;
}

std::optional<std::string> SetPricePerKg(TOptions& o, std::string_view value) {
  o.Planning.PricePerKgText.emplace(value);
  return std::nullopt;
}

std::optional<std::string> SetPricePerRing(TOptions& o, std::string_view value) {
  o.Planning.PricePerRingText.emplace(value);
  return std::nullopt;
}

std::optional<std::string> ResolvePlanning(TOptions& o, char32_t separator) {
  TPlanningOptions& p = o.Planning;
  if (o.Action != TAction::Compare && p.Format == TOutputFormat::Tsv) return "--format tsv needs compare";
  if (p.SpareText) {
    p.Plan.Spare = planning::ParseSparePercent(*p.SpareText, separator);
    if (!p.Plan.Spare) {
      std::string error = "--spare " + Quoted(*p.SpareText) +
                          " is not a percentage from 0 to 1000 with at most four decimals" + InForce(separator);
      if (p.SpareText->find('%') != std::string::npos) error += "; write it without the % sign";
      return error;
    }
  }
  if (auto error = ReadPrice("--price-per-kg", p.PricePerKgText, separator, p.Plan.PricePerKg)) return error;
  if (auto error = ReadPrice("--price-per-ring", p.PricePerRingText, separator, p.Plan.PricePerRing))
    return error;
  ApplyGauge(p.Gauge, o.Input.txtDd, "1", true, separator);
  ApplyGauge(p.Gauge2, o.Input.txtDd2, "2", o.Input.Dragonscale, separator);
  return std::nullopt;
}

bool PlanningAsked(const TOptions& o) {
  const TPlanningOptions& p = o.Planning;
  return p.Format != TOutputFormat::Text || p.Check || p.SpareText || p.PricePerKgText ||
         p.PricePerRingText;
}

std::string ResultLines(const TEstimateInput& input, const TEstimateRecord& record, char32_t separator) {
  planning::TPlanRow row;
  row.Input = input;
  row.Ok = true;
  row.Estimate = record;
  planning::TReport report;
  report.Separator = separator;
  return planning::SingleLines(row, report);
}

int RunSinglePlanned(const TOptions& o, char32_t separator, TFailure& failure) {
  const planning::TPlanRow row = planning::PlanEstimate(o.Input, o.Planning.Plan, separator);
  const planning::TReport report = Report(o, separator);
  // Scripts get the document whether the estimate failed or not, and the
  // estimate's lines stay when a spare or cost figure could not be formed.
  int status = kExitOk;
  if (o.Planning.Format == TOutputFormat::Json)
    status = WriteStandardOutput(planning::SingleJson(row, report));
  else if (const std::string lines = planning::SingleLines(row, report); !lines.empty())
    status = WriteStandardOutput(lines);  // of a failed estimate the fit, which needs the ring sizes alone
  if (status != kExitOk) return status;
  failure.Message = row.FirstMessage();
  failure.UnreadableText = !row.Message.empty() && row.UnreadableText;
  return failure.Message.empty() ? kExitOk : kExitEstimateFailed;
}

int RunCompare(const TOptions& o, char32_t separator) {
  const std::vector<planning::TPlanRow> weaves = planning::CompareWeaves(o.Input, o.Planning.Plan, separator);
  std::vector<planning::TPlanRow> materials;
  if (o.Planning.Materials) materials = planning::CompareMaterials(o.Input, o.Planning.Plan, separator);
  const planning::TReport report = Report(o, separator);
  // Under Dragonscale a material row puts both ring sets in its material,
  // as its heading says: a second material or density given is not lost
  // without a word. A note beside German output, so in German.
  if (o.Planning.Materials && o.Input.Dragonscale) {
    for (const auto& [given, option] : {std::pair{o.Material2.has_value(), "--material2"},
                                        std::pair{o.Gamma2Text.has_value(), "--gamma2"}})
      if (given)
        std::fprintf(stderr, "%s: %s gilt nicht für das Gewicht je Material: beide Ringsätze im Material der Zeile\n",
                     kProgramName.data(), option);
  }
  std::string text;
  switch (o.Planning.Format) {
    case TOutputFormat::Tsv: text = planning::CompareTsv(weaves, materials, report); break;
    case TOutputFormat::Json: text = planning::CompareJson(weaves, materials, report); break;
    case TOutputFormat::Text: text = planning::CompareTable(weaves, materials, report); break;
  }
  // Rows that failed on a text with the other common separator: said once.
  const auto hinted = [&](const std::vector<planning::TPlanRow>& rows) {
    return std::any_of(rows.begin(), rows.end(), [&](const planning::TPlanRow& row) {
      return SaySeparatorHint(TFailure{row.Message, row.UnreadableText}, separator, o.Separator.has_value());
    });
  };
  if (!hinted(weaves)) hinted(materials);
  return WriteStandardOutput(std::move(text));
}

std::string FilledHelp(std::string_view text, std::string_view indent) { return Filled(text, indent); }

std::string PlanningHelpText() {
  return
      "\n"
      "compare estimates the ten weave choices, 4in1, 6in1, 8in1, saracen and\n"
      "italian, each plain and with King's, from the same fields (--weave and\n"
      "--kings choose the weave of --materials only). Each row is exactly what\n"
      "the single estimate of that choice shows; a row that fails shows its\n"
      "message instead, and --gamma2 counts only under --dragonscale. Under\n"
      "--dragonscale both ring sets of a --materials row are in its material\n"
      "(--material2 and --gamma2 count for the weave rows only). --format\n"
      "tsv writes the columns\n" +
      Filled(Joined(planning::CompareTsvColumns()), "  ") +
      Filled("(Status ok or error; Fit " + VerdictKeys() +
                 "), and after an empty line the --materials table with the columns",
             "") +
      Filled(Joined(planning::MaterialTsvColumns()), "  ") +
      "escaped as the batch's answers. --format json writes one JSON document,\n"
      "in single mode too (there also when the estimate fails, with status\n"
      "error and exit status 1); every number in it comes as its text and as\n"
      "its exact value, a JSON number with every digit it takes: the cost\n"
      "before it is rounded to the cent, a length, weight or ratio as the\n"
      "shortest decimal that reads back as its extended-precision value. A\n"
      "reader that takes JSON numbers as doubles rounds them (and may refuse\n"
      "those beyond a double's range).\n"
      "\n"
      "The ratio (Verhältnis Innen-Ø/Draht, the makers' AR) is inner diameter /\n"
      "wire thickness. Published limits: 4in1 too tight below 3.0, tight below\n"
      "3.5; 6in1 too tight below 4.3; a King's variant is too tight or tight\n"
      "where its plain weave is, and has no known limit otherwise, as have\n"
      "8in1, saracen and italian. Dragonscale: the small ring (set 2) must be\n"
      "narrower outside than the large ring (set 1) is inside, and be at least\n"
      "three large-ring wires wide inside; the large ring meets its weave's\n"
      "limit as well, the tighter verdict deciding, and the fit names the rule\n"
      "that decided. Each verdict is judged on the exact values (to the 18\n"
      "significant digits every number carries), not on the figures shown;\n"
      "these are cut off at every size, not rounded (3.4999 shows as 3.49 and\n"
      "is tight), with more decimals where two would hide a difference. A zero\n"
      "or negative size has no ratio and no verdict. The fit needs the ring\n"
      "sizes alone, so --check and compare show it also where the estimate\n"
      "fails.\n"
      "\n"
      "--spare adds that share of rings, rounded up, to each ring set, with the\n"
      "wire and weight to match; no source gives a standard share, so it is 0\n"
      "unless given. The cost is weight with spares x price per kg plus rings\n"
      "with spares x price per ring, in any currency; a price is a number of 0 or\n"
      "more, taken as typed (to 18 significant digits), so that 0.005 per ring on\n"
      "22353 rings is exactly 111.765 and costs 111.77. A spare or cost figure\n"
      "that cannot be formed (too large) shows why in its place; in single mode\n"
      "the exit status is then 1. A gauge sets the thickness field to the\n"
      "diameter in mm (AWG by its formula, SWG by the British Standard table)\n"
      "with three decimals, four below 0.1 mm, and says so on standard error\n"
      "(for --gauge2 under --dragonscale only, where ring set 2 is used). Spare\n"
      "rings are written as counts, the cost with exactly two decimals (the\n"
      "exact amount rounded once to the cent, halves away from zero), the other\n"
      "numbers by the window's rule: four significant digits, two decimals\n"
      "(lengths) or three (weights), with the separator in force.\n";
}

}  // namespace ringwerk::cli
