#include "planning/report.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "estimate/number_read.h"
#include "estimate/number_write.h"
#include "planning/money_text.h"
#include "planning/text_escape.h"

namespace ringwerk::planning {

namespace {

using TJson = nlohmann::ordered_json;

constexpr std::string_view kNoRatio = "–";

std::string RatioText(const TPlanRow& row) {
  auto one = [](const std::string& t) { return t.empty() ? std::string(kNoRatio) : t; };
  std::string text = one(row.Fit.RatioText1);
  if (row.Input.Dragonscale) text += " / " + one(row.Fit.RatioText2);
  return text;
}

std::string PercentText(const TReport& r) {
  return r.Options.Spare ? FormatSparePercent(*r.Options.Spare, r.Separator) : "0";
}

bool Priced(const TReport& r) { return r.Options.PricePerKg || r.Options.PricePerRing; }

// A JSON number written digit for digit, never through a double: kept in
// the tree as bytes, a type that nothing else in these documents uses, and
// written out as they are by Dump below.
TJson ExactNumber(const TExactDecimal& value) {
  const std::string text = NumberText(value);
  return TJson::binary(TJson::binary_t::container_type(text.begin(), text.end()));
}

// A measured value: the shortest decimal that reads back as its 80 bits.
TJson Measured(TExtended value) { return ExactNumber(ShortestDecimal(value)); }

TJson Number(const std::string& text, TExtended value) { return TJson{{"text", text}, {"value", Measured(value)}}; }

// A count or length of both ring sets: the text shows both, "value2" is the
// second ring set's under Dragonscale.
TJson Pair(const std::string& text, TJson value1, TJson value2, bool dragonscale) {
  TJson j{{"text", text}, {"value", std::move(value1)}};
  if (dragonscale) j["value2"] = std::move(value2);
  return j;
}

TJson Ratio(const std::optional<TExtended>& value, const std::string& text) {
  return value ? Number(text, *value) : TJson(nullptr);
}

// ---------------------------------------------------------------- the columns

// When a column is shown to people: in every table and as a line of single
// mode (the estimate's results), in every table, with --check (in the
// comparison always), with --spare, with any price.
enum class TShown { Result, Always, Check, Spare, Priced };

using TCell = std::string (*)(const TPlanRow&, const TReport&);
using TJsonCell = TJson (*)(const TPlanRow&, const TReport&);
using TKeyCell = TSortKey (*)(const TPlanRow&, const TReport&);

// One column of the comparison: its German heading, name in tab-separated
// values and JSON member, and how its cell is written in each.
struct TColumn {
  // The heading of the table for people, and the name of its line in single
  // mode; "{}" stands for the spare share. Empty: not shown to people.
  std::string_view Name = {};
  // "m": the heading "Drahtlänge (m)", the line "Drahtlänge: 1657,00 m".
  std::string_view Unit = {};
  bool RightAligned = false;
  TShown Shown = TShown::Always;
  // Empty (null in JSON) in a failed row, unless FromRings; the other
  // columns say which choice failed and why.
  bool Figure = true;
  // Formed from the ring sizes alone (the fit), so shown in a failed row too.
  bool FromRings = false;
  std::string_view TsvName = {};    // empty: not a column of the tab-separated values
  std::string_view JsonGroup = {};  // the member's object; empty: the row's
  std::string_view JsonKey = {};    // empty: not in JSON
  TCell Tsv = nullptr;              // the cell for scripts
  TCell Text = nullptr;             // the cell for people; nullptr: as for scripts
  TJsonCell Value = nullptr;        // the JSON member
  TKeyCell Key = nullptr;           // how the cell sorts; nullptr: by its text
};

constexpr std::string_view kFitGroup = "fit";
constexpr std::string_view kSpareGroup = "spare";
constexpr std::string_view kShareMark = "{}";

// The figures with spare rings: each the message that kept them from being
// formed, when one did.
template <std::string (*Figure)(const TPlanRow&, const TReport&)>
std::string SpareCell(const TPlanRow& row, const TReport& r) {
  return row.SpareMessage.empty() ? Figure(row, r) : row.SpareMessage;
}
template <TJson (*Figure)(const TPlanRow&, const TReport&)>
TJson SpareJson(const TPlanRow& row, const TReport& r) {
  return row.SpareMessage.empty() ? Figure(row, r) : TJson(nullptr);
}

// The texts of the estimate's amounts and of those with spare rings.
TAmountTexts EstimateTexts(const TPlanRow& row, const TReport& r) {
  return AmountTexts(row.Estimate.Amounts, row.Input.Dragonscale, r.Separator.CodePoint());
}
TAmountTexts WithSpareTexts(const TPlanRow& row, const TReport& r) {
  return AmountTexts(row.WithSpare, row.Input.Dragonscale, r.Separator.CodePoint());
}

std::string SpareRingsText(const TPlanRow& row, const TReport& r) {
  const TAmounts spare{.Count1 = row.Spare, .Count2 = row.Spare};
  return std::string(AmountTexts(spare, row.Input.Dragonscale, r.Separator.CodePoint()).RingCount.View());
}
std::string RingCountWithSpare(const TPlanRow& row, const TReport& r) {
  return std::string(WithSpareTexts(row, r).RingCount.View());
}
std::string LengthWithSpare(const TPlanRow& row, const TReport& r) {
  return std::string(WithSpareTexts(row, r).Length.View());
}
std::string WeightWithSpare(const TPlanRow& row, const TReport& r) {
  return std::string(WithSpareTexts(row, r).Weight.View());
}

TJson SpareRingsJson(const TPlanRow& row, const TReport& r) {
  return TJson{{"text", SpareRingsText(row, r)}, {"value", row.Spare}};
}
TJson RingCountWithSpareJson(const TPlanRow& row, const TReport& r) {
  return Pair(RingCountWithSpare(row, r), row.WithSpare.Count1, row.WithSpare.Count2, row.Input.Dragonscale);
}
TJson LengthWithSpareJson(const TPlanRow& row, const TReport& r) {
  return Pair(LengthWithSpare(row, r), Measured(row.WithSpare.Length1), Measured(row.WithSpare.Length2),
              row.Input.Dragonscale);
}
TJson WeightWithSpareJson(const TPlanRow& row, const TReport& r) {
  return Number(WeightWithSpare(row, r), row.WithSpare.Weight);
}

std::string CostCell(const TPlanRow& row, const TReport& r) {
  if (!row.CostMessage.empty()) return row.CostMessage;
  return row.Cost ? FormatMoney(*row.Cost, r.Separator) : "";
}

// Sort keys: the values behind the texts, so that they sort as numbers.
TSortKey Values(std::vector<TExtended> numbers) { return {.Numbers = std::move(numbers)}; }
TSortKey Counts(std::int64_t count1, std::int64_t count2, bool dragonscale) {
  if (!dragonscale) return Values({static_cast<TExtended>(count1)});
  return Values({static_cast<TExtended>(count1), static_cast<TExtended>(count2)});
}
TSortKey Lengths(const TAmounts& a, bool dragonscale) {
  return dragonscale ? Values({a.Length1, a.Length2}) : Values({a.Length1});
}
TSortKey NoValue() { return {.Rank = TSortKey::TRank::NoValue}; }
TSortKey MessageKey(const std::string& message) { return {.Rank = TSortKey::TRank::Message, .Text = message}; }
// A spare figure that could not be formed sorts as its message.
template <TSortKey (*Figure)(const TPlanRow&, const TReport&)>
TSortKey SpareKey(const TPlanRow& row, const TReport& r) {
  return row.SpareMessage.empty() ? Figure(row, r) : MessageKey(row.SpareMessage);
}
TSortKey SpareRingsKey(const TPlanRow& row, const TReport&) { return Values({static_cast<TExtended>(row.Spare)}); }
TSortKey RingCountWithSpareKey(const TPlanRow& row, const TReport&) {
  return Counts(row.WithSpare.Count1, row.WithSpare.Count2, row.Input.Dragonscale);
}
TSortKey LengthWithSpareKey(const TPlanRow& row, const TReport&) { return Lengths(row.WithSpare, row.Input.Dragonscale); }
TSortKey WeightWithSpareKey(const TPlanRow& row, const TReport&) { return Values({row.WithSpare.Weight}); }
// Exact decimals as extended values: near enough to order amounts of money.
TSortKey DecimalKey(const TExactDecimal& value) { return Values({std::strtold(NumberText(value).c_str(), nullptr)}); }

const TColumn kWeave{
    .Name = "Muster", .Figure = false, .TsvName = "Weave", .JsonKey = "weave",
    .Tsv = [](const TPlanRow& row, const TReport&) { return std::string(WeaveRow(row.Input.Weave).Word); },
    .Text = [](const TPlanRow& row, const TReport&) { return std::string(WeaveRow(row.Input.Weave).Caption); },
    .Value = [](const TPlanRow& row, const TReport&) { return TJson(WeaveRow(row.Input.Weave).Word); }};
const TColumn kKings{
    .Name = "Königsmuster", .Figure = false, .TsvName = "Kings", .JsonKey = "kings",
    .Tsv = [](const TPlanRow& row, const TReport&) { return std::string(row.Input.Kings ? "1" : "0"); },
    .Text = [](const TPlanRow& row, const TReport&) { return std::string(row.Input.Kings ? "ja" : "nein"); },
    .Value = [](const TPlanRow& row, const TReport&) { return TJson(row.Input.Kings); },
    .Key = [](const TPlanRow& row, const TReport&) { return Values({row.Input.Kings ? 1.0L : 0.0L}); }};
const TColumn kDragonscale{
    .Figure = false, .JsonKey = "dragonscale",
    .Value = [](const TPlanRow& row, const TReport&) { return TJson(row.Input.Dragonscale); }};
const TColumn kStatus{
    .Figure = false, .TsvName = "Status", .JsonKey = "status",
    .Tsv = [](const TPlanRow& row, const TReport&) { return std::string(row.Ok ? "ok" : "error"); },
    .Value = [](const TPlanRow& row, const TReport&) { return TJson(row.Ok ? "ok" : "error"); }};
const TColumn kRingCount{
    .Name = "Ringanzahl", .RightAligned = true, .Shown = TShown::Result, .TsvName = "RingCount",
    .JsonKey = "ring_count",
    .Tsv = [](const TPlanRow& row, const TReport& r) { return std::string(EstimateTexts(row, r).RingCount.View()); },
    .Value = [](const TPlanRow& row, const TReport& r) {
      const TAmounts& a = row.Estimate.Amounts;
      return Pair(std::string(EstimateTexts(row, r).RingCount.View()), a.Count1, a.Count2, row.Input.Dragonscale);
    },
    .Key = [](const TPlanRow& row, const TReport&) {
      const TAmounts& a = row.Estimate.Amounts;
      return Counts(a.Count1, a.Count2, row.Input.Dragonscale);
    }};
const TColumn kLength{
    .Name = "Drahtlänge", .Unit = "m", .RightAligned = true, .Shown = TShown::Result, .TsvName = "Length",
    .JsonKey = "length_m",
    .Tsv = [](const TPlanRow& row, const TReport& r) { return std::string(EstimateTexts(row, r).Length.View()); },
    .Value = [](const TPlanRow& row, const TReport& r) {
      const TAmounts& a = row.Estimate.Amounts;
      return Pair(std::string(EstimateTexts(row, r).Length.View()), Measured(a.Length1), Measured(a.Length2),
                  row.Input.Dragonscale);
    },
    .Key = [](const TPlanRow& row, const TReport&) { return Lengths(row.Estimate.Amounts, row.Input.Dragonscale); }};
const TColumn kWeight{
    .Name = "Gewicht", .Unit = "kg", .RightAligned = true, .Shown = TShown::Result, .TsvName = "Weight",
    .JsonKey = "weight_kg",
    .Tsv = [](const TPlanRow& row, const TReport& r) { return std::string(EstimateTexts(row, r).Weight.View()); },
    .Value = [](const TPlanRow& row, const TReport& r) {
      return Number(std::string(EstimateTexts(row, r).Weight.View()), row.Estimate.Amounts.Weight);
    },
    .Key = [](const TPlanRow& row, const TReport&) { return Values({row.Estimate.Amounts.Weight}); }};
const TColumn kMessage{
    .Figure = false, .TsvName = "Message", .JsonKey = "message",
    .Tsv = [](const TPlanRow& row, const TReport&) { return row.Message; },
    .Value = [](const TPlanRow& row, const TReport&) { return TJson(row.Message); }};
// Inner diameter over wire thickness, what makers call the aspect ratio
// (AR); "Seitenverhältnis" would be a picture's proportions. People see
// both ring sets in one cell.
const TColumn kAspectRatio{
    .Name = "Verhältnis Innen-Ø/Draht", .RightAligned = true, .Shown = TShown::Check, .FromRings = true,
    .TsvName = "AspectRatio", .JsonGroup = kFitGroup, .JsonKey = "aspect_ratio",
    .Tsv = [](const TPlanRow& row, const TReport&) { return row.Fit.RatioText1; },
    .Text = [](const TPlanRow& row, const TReport&) { return RatioText(row); },
    .Value = [](const TPlanRow& row, const TReport&) { return Ratio(row.Fit.Ratio1, row.Fit.RatioText1); },
    .Key = [](const TPlanRow& row, const TReport&) {
      if (!row.Fit.Ratio1 || (row.Input.Dragonscale && !row.Fit.Ratio2)) return NoValue();
      return row.Input.Dragonscale ? Values({*row.Fit.Ratio1, *row.Fit.Ratio2}) : Values({*row.Fit.Ratio1});
    }};
const TColumn kAspectRatio2{
    .FromRings = true, .TsvName = "AspectRatio2", .JsonGroup = kFitGroup, .JsonKey = "aspect_ratio2",
    .Tsv = [](const TPlanRow& row, const TReport&) { return row.Fit.RatioText2; },
    .Value = [](const TPlanRow& row, const TReport&) {
      return row.Input.Dragonscale ? Ratio(row.Fit.Ratio2, row.Fit.RatioText2) : TJson(nullptr);
    }};
const TColumn kFit{
    .FromRings = true, .TsvName = "Fit", .JsonGroup = kFitGroup, .JsonKey = "verdict",
    .Tsv = [](const TPlanRow& row, const TReport&) { return std::string(VerdictRow(row.Fit.Verdict).Key); },
    .Value = [](const TPlanRow& row, const TReport&) { return TJson(VerdictRow(row.Fit.Verdict).Key); }};
const TColumn kFitText{
    .Name = "Passform", .Shown = TShown::Check, .FromRings = true, .TsvName = "FitText", .JsonGroup = kFitGroup, .JsonKey = "text",
    .Tsv = [](const TPlanRow& row, const TReport&) { return row.Fit.Text; },
    .Value = [](const TPlanRow& row, const TReport&) { return TJson(row.Fit.Text); },
    // From the tightest: kVerdicts' order.
    .Key = [](const TPlanRow& row, const TReport&) {
      return TSortKey{.Numbers = {static_cast<TExtended>(static_cast<int>(row.Fit.Verdict))}, .Text = row.Fit.Text};
    }};
const TColumn kSparePercent{
    .TsvName = "SparePercent", .JsonGroup = kSpareGroup, .JsonKey = "percent",
    .Tsv = [](const TPlanRow&, const TReport& r) { return PercentText(r); },
    .Value = [](const TPlanRow&, const TReport& r) {
      const std::int64_t share = r.Options.Spare ? r.Options.Spare->TenThousandths : 0;
      const TExactDecimal ten_thousandth{false, "1", -4};
      return TJson{{"text", PercentText(r)}, {"value", ExactNumber(Times(IntegerDecimal(share), ten_thousandth))}};
    }};
const TColumn kSpareMessage{
    .JsonGroup = kSpareGroup, .JsonKey = "message",
    .Value = [](const TPlanRow& row, const TReport&) { return TJson(row.SpareMessage); }};
const TColumn kSpare{
    .Name = "Reserveringe ({} %)", .RightAligned = true, .Shown = TShown::Spare, .TsvName = "Spare",
    .JsonGroup = kSpareGroup, .JsonKey = "rings", .Tsv = SpareCell<SpareRingsText>,
    .Value = SpareJson<SpareRingsJson>, .Key = SpareKey<SpareRingsKey>};
const TColumn kRingCountWithSpare{
    .Name = "Ringanzahl mit Reserve", .RightAligned = true, .Shown = TShown::Spare, .TsvName = "RingCountWithSpare",
    .JsonGroup = kSpareGroup, .JsonKey = "ring_count", .Tsv = SpareCell<RingCountWithSpare>,
    .Value = SpareJson<RingCountWithSpareJson>, .Key = SpareKey<RingCountWithSpareKey>};
const TColumn kLengthWithSpare{
    .Name = "Drahtlänge mit Reserve", .Unit = "m", .RightAligned = true, .Shown = TShown::Spare,
    .TsvName = "LengthWithSpare", .JsonGroup = kSpareGroup, .JsonKey = "length_m", .Tsv = SpareCell<LengthWithSpare>,
    .Value = SpareJson<LengthWithSpareJson>, .Key = SpareKey<LengthWithSpareKey>};
const TColumn kWeightWithSpare{
    .Name = "Gewicht mit Reserve", .Unit = "kg", .RightAligned = true, .Shown = TShown::Spare,
    .TsvName = "WeightWithSpare", .JsonGroup = kSpareGroup, .JsonKey = "weight_kg", .Tsv = SpareCell<WeightWithSpare>,
    .Value = SpareJson<WeightWithSpareJson>, .Key = SpareKey<WeightWithSpareKey>};
const TColumn kCost{
    .Name = "Kosten", .RightAligned = true, .Shown = TShown::Priced, .TsvName = "Cost", .JsonKey = "cost",
    .Tsv = CostCell,
    .Value = [](const TPlanRow& row, const TReport& r) {
      if (!Priced(r)) return TJson(nullptr);
      if (!row.Cost) return TJson{{"text", nullptr}, {"value", nullptr}, {"message", row.CostMessage}};
      return TJson{{"text", FormatMoney(*row.Cost, r.Separator)}, {"value", ExactNumber(*row.Cost)}, {"message", ""}};
    },
    .Key = [](const TPlanRow& row, const TReport&) {
      if (!row.CostMessage.empty()) return MessageKey(row.CostMessage);
      return row.Cost ? DecimalKey(*row.Cost) : NoValue();
    }};

// The material table's own columns; the rest are the comparison's.
const TColumn kMaterial{
    .Name = "Material", .Figure = false, .TsvName = "Material", .JsonKey = "material",
    .Tsv = [](const TPlanRow& row, const TReport&) { return std::string(row.Material); }};
const TColumn kDensity{
    .Name = "Dichte", .Unit = "g/cm³", .RightAligned = true, .Figure = false, .TsvName = "Density",
    .JsonKey = "density", .Tsv = [](const TPlanRow& row, const TReport&) { return row.Input.txtGamma; },
    .Key = [](const TPlanRow& row, const TReport& r) {
      TExtended density = 0;
      return TryReadNumber(row.Input.txtGamma, r.Separator.Utf8(), density) ? Values({density}) : NoValue();
    }};

// In the order of the tab-separated columns; JSON takes the columns that are
// no figures first, then the figures, each in this order.
const TColumn* const kCompareColumns[] = {
    &kWeave,         &kKings, &kDragonscale,  &kStatus,     &kRingCount,    &kLength,
    &kWeight,        &kMessage, &kAspectRatio, &kAspectRatio2, &kFit,       &kFitText,
    &kSparePercent,  &kSpareMessage, &kSpare, &kRingCountWithSpare, &kLengthWithSpare, &kWeightWithSpare,
    &kCost,
};
const TColumn* const kMaterialColumns[] = {&kMaterial, &kDensity, &kStatus, &kWeight, &kMessage, &kWeightWithSpare};

bool ShownIn(const TColumn& c, const TReport& r, bool single) {
  switch (c.Shown) {
    case TShown::Result: return true;
    case TShown::Always: return !single;
    case TShown::Check: return !single || r.Check;
    case TShown::Spare: return r.Options.Spare.has_value();
    case TShown::Priced: return Priced(r);
  }
  return false;
}

// The name with the spare share in place of its mark.
std::string NameOf(const TColumn& c, const TReport& r) {
  std::string name(c.Name);
  if (const std::size_t mark = name.find(kShareMark); mark != std::string::npos)
    name.replace(mark, kShareMark.size(), PercentText(r));
  return name;
}

std::string TextCell(const TColumn& c, const TPlanRow& row, const TReport& r) {
  return (c.Text ? c.Text : c.Tsv)(row, r);
}

// A figure that a failed row cannot give.
bool Missing(const TColumn& c, const TPlanRow& row) { return c.Figure && !c.FromRings && !row.Ok; }

// ---------------------------------------------------------------- table

// Width on a terminal: one column per character (every text here is in
// scripts of single-width characters), so UTF-8 continuation bytes do not count.
std::size_t Width(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// One cell of the table for people. A failure's message spans the columns
// of the figures it kept from being formed, and when it is the row's last
// cell runs on past its column.
struct TTableCell {
  std::string Text;
  std::size_t Span = 1;
  bool Message = false;
};

struct TTable {
  std::vector<std::string> Headings;
  std::vector<bool> RightAligned;
  std::vector<std::vector<TTableCell>> Rows;

  // Cells as a terminal gets them: a field text quoted in a message may hold
  // any byte.
  void Add(std::vector<TTableCell> cells) {
    for (TTableCell& cell : cells) cell.Text = TerminalText(cell.Text);
    Rows.push_back(std::move(cells));
  }

  std::string Write() const {
    std::vector<std::size_t> widths(Headings.size());
    for (std::size_t c = 0; c < Headings.size(); ++c) widths[c] = Width(Headings[c]);
    // The cells of one column first, then the spans, each widening its last
    // column as far as it needs.
    for (const bool spans : {false, true}) {
      for (const auto& row : Rows) {
        std::size_t c = 0;
        for (std::size_t i = 0; i < row.size(); c += row[i].Span, ++i) {
          if (RunsOn(row, i) || (row[i].Span > 1) != spans) continue;
          const std::size_t last = c + row[i].Span - 1;
          const std::size_t room = SpanWidth(widths, c, row[i].Span);
          widths[last] += std::max(room, Width(row[i].Text)) - room;
        }
      }
    }
    std::string out;
    auto line = [&](const std::vector<TTableCell>& cells) {
      std::string text;
      std::size_t c = 0;
      for (std::size_t i = 0; i < cells.size(); c += cells[i].Span, ++i) {
        if (i > 0) text += "  ";
        const std::size_t width = RunsOn(cells, i) ? 0 : SpanWidth(widths, c, cells[i].Span);
        const std::size_t pad = width - std::min(width, Width(cells[i].Text));
        const bool right = cells[i].Span == 1 && RightAligned[c];
        if (right) text.append(pad, ' ');
        text += cells[i].Text;
        if (!right) text.append(pad, ' ');
      }
      while (!text.empty() && text.back() == ' ') text.pop_back();
      out += text;
      out += '\n';
    };
    std::vector<TTableCell> headings;
    for (const std::string& h : Headings) headings.push_back({h});
    line(headings);
    for (const auto& row : Rows) line(row);
    return out;
  }

 private:
  static bool RunsOn(const std::vector<TTableCell>& row, std::size_t i) { return row[i].Message && i + 1 == row.size(); }

  static std::size_t SpanWidth(const std::vector<std::size_t>& widths, std::size_t first, std::size_t span) {
    std::size_t width = 2 * (span - 1);
    for (std::size_t c = first; c < first + span; ++c) width += widths[c];
    return width;
  }
};

// The columns shown to people.
std::vector<const TColumn*> ShownColumns(std::span<const TColumn* const> columns, const TReport& r) {
  std::vector<const TColumn*> shown;
  for (const TColumn* c : columns) {
    if (!c->Name.empty() && ShownIn(*c, r, false)) shown.push_back(c);
  }
  return shown;
}

// The table for people, cell by cell, with each cell's sort key and whether
// its figure is missing. A failed row shows its message in the first cell
// whose figure it lacks, the other such cells empty; the fit it has.
struct TCells {
  TSheetTable Sheet;
  std::vector<std::vector<TSortKey>> Keys;
  std::vector<std::vector<bool>> Missing;
};

TCells CellsOf(std::span<const TColumn* const> columns, std::span<const TPlanRow> rows, const TReport& r) {
  TCells t;
  const std::vector<const TColumn*> shown = ShownColumns(columns, r);
  for (const TColumn* c : shown) {
    std::string heading = NameOf(*c, r);
    if (!c->Unit.empty()) heading += " (" + std::string(c->Unit) + ")";
    t.Sheet.Headings.push_back(std::move(heading));
    t.Sheet.RightAligned.push_back(c->RightAligned);
  }
  for (const TPlanRow& row : rows) {
    std::vector<std::string>& cells = t.Sheet.Rows.emplace_back();
    std::vector<TSortKey>& keys = t.Keys.emplace_back();
    std::vector<bool>& missing = t.Missing.emplace_back();
    bool said = false;
    for (const TColumn* c : shown) {
      missing.push_back(Missing(*c, row));
      if (!missing.back()) {
        cells.push_back(TextCell(*c, row, r));
        keys.push_back(c->Key ? c->Key(row, r) : TSortKey{.Text = cells.back()});
      } else if (!said) {
        cells.push_back(row.Message);
        keys.push_back(MessageKey(row.Message));
        said = true;
      } else {
        cells.push_back({});
        keys.push_back(NoValue());
      }
    }
  }
  return t;
}

// The table for a terminal, from the cells above: a failure's message spans
// the columns of the figures it kept from being formed, up to the fit.
std::string TableOf(std::span<const TColumn* const> columns, std::span<const TPlanRow> rows, const TReport& r) {
  const TCells cells_of = CellsOf(columns, rows, r);
  TTable t;
  t.Headings = cells_of.Sheet.Headings;
  t.RightAligned = cells_of.Sheet.RightAligned;
  for (std::size_t i = 0; i < cells_of.Sheet.Rows.size(); ++i) {
    const std::vector<std::string>& texts = cells_of.Sheet.Rows[i];
    const std::vector<bool>& missing = cells_of.Missing[i];
    std::vector<TTableCell> cells;
    bool said = false;
    for (std::size_t c = 0; c < texts.size(); ++c) {
      if (!missing[c]) {
        cells.push_back({texts[c]});
      } else if (!said) {
        cells.push_back({texts[c], 1, true});
        said = true;
      } else if (cells.back().Message) {
        ++cells.back().Span;
      } else {
        cells.push_back({});
      }
    }
    // Nothing after the message: it runs on from its first column.
    while (!cells.empty() && cells.back().Text.empty() && !cells.back().Message) cells.pop_back();
    if (!cells.empty() && cells.back().Message) cells.back().Span = 1;
    t.Add(std::move(cells));
  }
  return t.Write();
}

std::span<const TColumn* const> ColumnsOf(TPlanTable table) {
  if (table == TPlanTable::Materials) return kMaterialColumns;
  return kCompareColumns;
}

std::string WeightTitle(const TEstimateInput& in) {
  std::string title = "Gewicht je Material: ";
  title += WeaveRow(in.Weave).Caption;
  if (in.Kings) title += ", Königsmuster";
  // Both ring sets of a row are in its material: the second material and
  // density given play no part here.
  if (in.Dragonscale) title += ", Dragonscale, beide Ringsätze im Material der Zeile";
  return title;
}

// ---------------------------------------------------------------- TSV

// A header line and a line a row, every column in each; a failed row's
// figures empty. Escaped as the batch escapes its answers.
std::string TsvOf(std::span<const TColumn* const> columns, std::span<const TPlanRow> rows, const TReport& r) {
  std::string out;
  auto line = [&](auto cell) {
    bool first = true;
    for (const TColumn* c : columns) {
      if (c->TsvName.empty()) continue;
      if (!first) out += '\t';
      first = false;
      AppendEscaped(out, cell(*c));
    }
    out += '\n';
  };
  line([](const TColumn& c) { return std::string(c.TsvName); });
  for (const TPlanRow& row : rows)
    line([&](const TColumn& c) { return Missing(c, row) ? std::string() : c.Tsv(row, r); });
  return out;
}

std::vector<std::string_view> TsvNames(std::span<const TColumn* const> columns) {
  std::vector<std::string_view> names;
  for (const TColumn* c : columns) {
    if (!c->TsvName.empty()) names.push_back(c->TsvName);
  }
  return names;
}

// ---------------------------------------------------------------- JSON

// The members that say which choice this is and how it went, then the
// figures, each null in a failed row (a group of them: the whole group).
TJson RowJson(const TPlanRow& row, const TReport& r, TJson j = TJson::object()) {
  for (bool figures : {false, true}) {
    for (const TColumn* c : kCompareColumns) {
      if (c->JsonKey.empty() || c->Figure != figures) continue;
      if (figures && Missing(*c, row)) {
        j[std::string(c->JsonGroup.empty() ? c->JsonKey : c->JsonGroup)] = nullptr;
      } else if (c->JsonGroup.empty()) {
        j[std::string(c->JsonKey)] = c->Value(row, r);
      } else {
        j[std::string(c->JsonGroup)][std::string(c->JsonKey)] = c->Value(row, r);
      }
    }
  }
  return j;
}

// As the library's dump with an indent of 2, except that exact numbers are
// written as their digits.
void Write(const TJson& j, std::string& out, std::size_t indent) {
  const auto newline = [&](std::size_t depth) {
    out += '\n';
    out.append(depth, ' ');
  };
  if (j.is_binary()) {
    out.append(j.get_binary().begin(), j.get_binary().end());
  } else if (j.is_object() && !j.empty()) {
    out += '{';
    bool first = true;
    for (const auto& [key, value] : j.items()) {
      if (!first) out += ',';
      first = false;
      newline(indent + 2);
      // Field texts are the user's bytes and may not be UTF-8; JSON must be.
      out += TJson(key).dump(-1, ' ', false, TJson::error_handler_t::replace) + ": ";
      Write(value, out, indent + 2);
    }
    newline(indent);
    out += '}';
  } else if (j.is_array() && !j.empty()) {
    out += '[';
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (i > 0) out += ',';
      newline(indent + 2);
      Write(j[i], out, indent + 2);
    }
    newline(indent);
    out += ']';
  } else {
    out += j.dump(-1, ' ', false, TJson::error_handler_t::replace);
  }
}

std::string Dump(const TJson& j) {
  std::string out;
  Write(j, out, 0);
  return out + "\n";
}

}  // namespace

std::string SingleLines(const TPlanRow& row, const TReport& r) {
  std::string out;
  for (const TColumn* c : kCompareColumns) {
    if (c->Name.empty() || !ShownIn(*c, r, true) || Missing(*c, row)) continue;
    // A figure that could not be formed shows the reason, without a unit.
    const bool formed = c->JsonGroup != kSpareGroup || row.SpareMessage.empty();
    out += NameOf(*c, r) + ": " + TextCell(*c, row, r);
    if (!c->Unit.empty() && formed) out += " " + std::string(c->Unit);
    out += '\n';
  }
  return out;
}

std::string SingleJson(const TPlanRow& row, const TReport& r) {
  return Dump(TJson{{"separator", std::string(r.Separator.Text())}, {"estimate", RowJson(row, r)}});
}

std::string CompareTable(std::span<const TPlanRow> weaves, std::span<const TPlanRow> materials, const TReport& r) {
  std::string out = TableOf(kCompareColumns, weaves, r);
  if (materials.empty()) return out;
  return out + "\n" + WeightTitle(materials.front().Input) + "\n" + TableOf(kMaterialColumns, materials, r);
}

std::string CompareTsv(std::span<const TPlanRow> weaves, std::span<const TPlanRow> materials, const TReport& r) {
  std::string out = TsvOf(kCompareColumns, weaves, r);
  if (materials.empty()) return out;
  return out + "\n" + MaterialTsv(materials, r);
}

std::string CompareJson(std::span<const TPlanRow> weaves, std::span<const TPlanRow> materials, const TReport& r) {
  TJson rows = TJson::array();
  for (const TPlanRow& row : weaves) rows.push_back(RowJson(row, r));
  TJson j{{"separator", std::string(r.Separator.Text())}, {"rows", rows}};
  if (!materials.empty()) {
    TJson m = TJson::array();
    for (const TPlanRow& row : materials) {
      TJson first = TJson::object();
      first[std::string(kMaterial.JsonKey)] = row.Material;
      TJson one = RowJson(row, r, std::move(first));
      one[std::string(kDensity.JsonKey)] = row.Input.txtGamma;
      m.push_back(one);
    }
    j["materials"] = m;
  }
  return Dump(j);
}

TSheetTable SheetTable(std::span<const TPlanRow> rows, TPlanTable table, const TReport& report) {
  return CellsOf(ColumnsOf(table), rows, report).Sheet;
}

std::vector<std::vector<TSortKey>> SortKeys(std::span<const TPlanRow> rows, TPlanTable table, const TReport& report) {
  return CellsOf(ColumnsOf(table), rows, report).Keys;
}

std::string MaterialTableTitle(const TEstimateInput& input) { return WeightTitle(input); }

std::string MaterialTsv(std::span<const TPlanRow> materials, const TReport& report) {
  return TsvOf(kMaterialColumns, materials, report);
}

std::vector<std::string_view> CompareTsvColumns() { return TsvNames(kCompareColumns); }

std::vector<std::string_view> MaterialTsvColumns() { return TsvNames(kMaterialColumns); }

}  // namespace ringwerk::planning
