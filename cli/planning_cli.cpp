#include "cli/planning_cli.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "cli/estimate_call.h"
#include "cli/io.h"
#include "planning/report.h"

namespace ringwerk::cli {

namespace {

planning::TReport Report(const TOptions& o, const planning::TResolved& resolved, const TSeparator& separator) {
  planning::TReport r;
  r.Separator = separator;
  r.Options = resolved.Plan;
  r.Check = o.Check;
  return r;
}

// The widest line of `text` in characters.
std::size_t Widest(std::string_view text) {
  std::size_t widest = 0, line = 0;
  for (const char c : text) {
    if (c == '\n') {
      widest = std::max(widest, line);
      line = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++line;
    }
  }
  return std::max(widest, line);
}

// A table wider than the console it is shown in breaks every row in two;
// the rows stay as they are for files and pipes, and the user learns how to
// get them whole. A note beside German output, so in German.
void SayWhenTooWide(std::size_t widest) {
  const std::optional<std::size_t> columns = ConsoleColumns(1);
  if (columns && widest > *columns)
    std::fprintf(stderr,
                 "%s: die Tabelle ist %zu Zeichen breit, die Konsole %zu; --format tsv gibt sie "
                 "tabulatorgetrennt aus\n",
                 kProgramName.data(), widest, *columns);
}

}  // namespace

bool PlanningAsked(const TOptions& o) {
  const planning::TChoices& c = o.Choices;
  return o.Format != TOutputFormat::Text || o.Check || c.SpareText || c.PricePerKgText || c.PricePerRingText;
}

std::string ResultLines(const TEstimateInput& input, const TEstimateRecord& record, const TSeparator& separator) {
  planning::TPlanRow row;
  row.Input = input;
  row.Ok = true;
  row.Estimate = record;
  planning::TReport report;
  report.Separator = separator;
  return planning::SingleLines(row, report);
}

int RunSinglePlanned(const TOptions& o, const planning::TResolved& resolved, const TSeparator& separator,
                     TFailure& failure) {
  const planning::TPlanRow row = planning::PlanEstimate(resolved.Input, resolved.Plan, separator);
  const planning::TReport report = Report(o, resolved, separator);
  // Scripts get the document whether the estimate failed or not, and the
  // estimate's lines stay when a spare or cost figure could not be formed.
  int status = kExitOk;
  if (o.Format == TOutputFormat::Json)
    status = WriteStandardOutput(planning::SingleJson(row, report));
  else if (const std::string lines = planning::SingleLines(row, report); !lines.empty())
    status = WriteStandardOutput(lines);  // of a failed estimate the fit, which needs the ring sizes alone
  if (status != kExitOk) return status;
  failure.Message = row.FirstMessage();
  failure.UnreadableText = !row.Message.empty() && row.UnreadableText;
  return failure.Message.empty() ? kExitOk : kExitEstimateFailed;
}

int RunCompare(const TOptions& o, const planning::TResolved& resolved, const TSeparator& separator) {
  const TEstimateInput& in = resolved.Input;
  const std::vector<planning::TPlanRow> weaves = planning::CompareWeaves(in, resolved.Plan, separator);
  std::vector<planning::TPlanRow> materials;
  if (o.Materials) materials = planning::CompareMaterials(in, resolved.Plan, separator);
  const planning::TReport report = Report(o, resolved, separator);
  // Under Dragonscale a material row puts both ring sets in its material,
  // as its heading says: a second material or density given is not lost
  // without a word. A note beside German output, so in German.
  if (o.Materials && in.Dragonscale) {
    for (const auto& [given, option] : {std::pair{o.Choices.Material2.has_value(), "--material2"},
                                        std::pair{o.Choices.Gamma2Text.has_value(), "--gamma2"}})
      if (given)
        std::fprintf(stderr, "%s: %s gilt nicht für das Gewicht je Material: beide Ringsätze im Material der Zeile\n",
                     kProgramName.data(), option);
  }
  std::string text;
  switch (o.Format) {
    case TOutputFormat::Tsv: text = planning::CompareTsv(weaves, materials, report); break;
    case TOutputFormat::Json: text = planning::CompareJson(weaves, materials, report); break;
    case TOutputFormat::Text:
      text = planning::CompareTable(weaves, materials, report);
      break;
  }
  // Rows that failed on a text with the other common separator: said once.
  const auto hinted = [&](const std::vector<planning::TPlanRow>& rows) {
    return std::any_of(rows.begin(), rows.end(), [&](const planning::TPlanRow& row) {
      return SaySeparatorHint(TFailure{row.Message, row.UnreadableText}, separator, o.Separator.has_value());
    });
  };
  if (!hinted(weaves)) hinted(materials);
  // Said below the table, where the user looks once it is shown.
  const std::size_t widest = o.Format == TOutputFormat::Text ? Widest(text) : 0;
  const int status = WriteStandardOutput(std::move(text));
  if (status == kExitOk) SayWhenTooWide(widest);
  return status;
}

}  // namespace ringwerk::cli
