#include "planning/report.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "estimate/number_write.h"
#include "estimate/utf8.h"
#include "planning/text_escape.h"

namespace ringwerk::planning {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kNoRatio = "–";
// Inner diameter over wire thickness, what makers call the aspect ratio
// (AR); "Seitenverhältnis" would be a picture's proportions.
constexpr std::string_view kRatioHeading = "Verhältnis Innen-Ø/Draht";

std::string RatioText(const TPlanRow& row) {
  auto one = [](const std::string& t) { return t.empty() ? std::string(kNoRatio) : t; };
  std::string text = one(row.Fit.RatioText1);
  if (row.Input.Dragonscale) text += " / " + one(row.Fit.RatioText2);
  return text;
}

std::string PercentText(const TReport& r) { return r.Options.Spare ? r.Options.Spare->Text : "0"; }

bool Priced(const TReport& r) { return r.Options.PricePerKg || r.Options.PricePerRing; }

// The spare figures of a row in the order they are shown (rings, ring count,
// length, weight), or each the message that kept them from being formed.
std::vector<std::string> SpareCells(const TPlanRow& row) {
  if (!row.SpareMessage.empty()) return std::vector<std::string>(4, row.SpareMessage);
  return {row.SpareText, row.WithSpare.RingCountText, row.WithSpare.LengthText, row.WithSpare.WeightText};
}

std::string CostCell(const TPlanRow& row) { return row.CostMessage.empty() ? row.CostText : row.CostMessage; }

// ---------------------------------------------------------------- table

// Width on a terminal: one column per character (every text here is in
// scripts of single-width characters), so UTF-8 continuation bytes do not count.
std::size_t Width(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

struct TTable {
  std::vector<std::string> Headings;
  std::vector<bool> RightAligned;
  // A row with fewer cells than headings is a failure: its last cell, the
  // message, runs on from the first column it takes.
  std::vector<std::vector<std::string>> Rows;

  // Cells as a terminal gets them: a field text quoted in a message may hold
  // any byte.
  void Add(std::vector<std::string> cells) {
    for (std::string& cell : cells) cell = TerminalText(cell);
    Rows.push_back(std::move(cells));
  }

  std::string Write() const {
    std::vector<std::size_t> widths(Headings.size());
    for (std::size_t c = 0; c < Headings.size(); ++c) widths[c] = Width(Headings[c]);
    for (const auto& row : Rows) {
      // A failure's message runs on; the cells before it keep their column.
      const std::size_t aligned = row.size() == Headings.size() ? row.size() : row.size() - 1;
      for (std::size_t c = 0; c < aligned; ++c) widths[c] = std::max(widths[c], Width(row[c]));
    }
    std::string out;
    auto line = [&](const std::vector<std::string>& cells) {
      std::string text;
      const bool full = cells.size() == Headings.size();
      for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) text += "  ";
        const bool last = c + 1 == cells.size();
        const std::size_t pad = full || !last ? widths[c] - std::min(widths[c], Width(cells[c])) : 0;
        if (RightAligned[c] && full) text.append(pad, ' ');
        text += cells[c];
        if (!(RightAligned[c] && full)) text.append(pad, ' ');
      }
      while (!text.empty() && text.back() == ' ') text.pop_back();
      out += text;
      out += '\n';
    };
    line(Headings);
    for (const auto& row : Rows) line(row);
    return out;
  }
};

void AddColumn(TTable& t, std::string heading, bool right) {
  t.Headings.push_back(std::move(heading));
  t.RightAligned.push_back(right);
}

std::string WeightTitle(const TEstimateInput& in) {
  std::string title = "Gewicht je Material: ";
  title += WeaveRow(in.Weave).caption;
  if (in.Kings) title += ", Königsmuster";
  if (in.Dragonscale) title += ", Dragonscale";
  return title;
}

// ---------------------------------------------------------------- TSV

// Escaped as the batch escapes its answers.
std::string TsvLine(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) out += '\t';
    AppendEscaped(out, cells[c]);
  }
  out += '\n';
  return out;
}

// ---------------------------------------------------------------- JSON

double Plain(Extended v) { return static_cast<double>(v); }

Json Number(const std::string& text, Extended value) { return Json{{"text", text}, {"value", Plain(value)}}; }

Json Amounts(const TAmounts& a, bool dragonscale) {
  Json count{{"text", a.RingCountText}, {"value", a.Count1}};
  Json length{{"text", a.LengthText}, {"value", Plain(a.Length1)}};
  if (dragonscale) {
    count["value2"] = a.Count2;
    length["value2"] = Plain(a.Length2);
  }
  return Json{{"ring_count", count}, {"length_m", length}, {"weight_kg", Number(a.WeightText, a.Weight)}};
}

Json Ratio(const std::optional<Extended>& value, const std::string& text) {
  return value ? Number(text, *value) : Json(nullptr);
}

Json RowJson(const TPlanRow& row, const TReport& r) {
  Json j;
  if (!row.Material.empty()) j["material"] = row.Material;
  j["weave"] = WeaveRow(row.Input.Weave).word;
  j["kings"] = row.Input.Kings;
  j["dragonscale"] = row.Input.Dragonscale;
  j["status"] = row.Ok ? "ok" : "error";
  j["message"] = row.Message;
  if (!row.Ok) {
    for (const char* key : {"ring_count", "length_m", "weight_kg", "fit", "spare", "cost"}) j[key] = nullptr;
    return j;
  }
  const Json amounts = Amounts(row.Amounts, row.Input.Dragonscale);
  for (const auto& [key, value] : amounts.items()) j[key] = value;
  j["fit"] = Json{{"aspect_ratio", Ratio(row.Fit.Ratio1, row.Fit.RatioText1)},
                  {"aspect_ratio2", row.Input.Dragonscale ? Ratio(row.Fit.Ratio2, row.Fit.RatioText2) : Json(nullptr)},
                  {"verdict", VerdictKey(row.Fit.Verdict)},
                  {"text", row.Fit.Text}};
  const std::int64_t share = r.Options.Spare ? r.Options.Spare->TenThousandths : 0;
  Json spare{{"percent", Json{{"text", PercentText(r)}, {"value", static_cast<double>(share) / 10000}}},
             {"message", row.SpareMessage}};
  if (row.SpareMessage.empty()) {
    spare["rings"] = Json{{"text", row.SpareText}, {"value", row.Spare}};
    const Json with_spare = Amounts(row.WithSpare, row.Input.Dragonscale);
    for (const auto& [key, value] : with_spare.items()) spare[key] = value;
  } else {
    for (const char* key : {"rings", "ring_count", "length_m", "weight_kg"}) spare[key] = nullptr;
  }
  j["spare"] = spare;
  if (!Priced(r)) {
    j["cost"] = nullptr;
  } else if (row.Cost) {
    j["cost"] = Json{{"text", row.CostText}, {"value", Plain(*row.Cost)}, {"message", ""}};
  } else {
    j["cost"] = Json{{"text", nullptr}, {"value", nullptr}, {"message", row.CostMessage}};
  }
  return j;
}

std::string Dump(const Json& j) {
  // Field texts are the user's bytes and may not be UTF-8; JSON must be.
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string SeparatorText(char32_t sep) {
  std::string s;
  AppendUtf8(s, sep);
  return s;
}

}  // namespace

std::string SingleLines(const TPlanRow& row, const TReport& r) {
  std::string out;
  if (r.Check) {
    out += std::string(kRatioHeading) + ": " + RatioText(row) + "\n";
    out += "Passform: " + row.Fit.Text + "\n";
  }
  if (r.Options.Spare) {
    // A figure that could not be formed shows the reason, without a unit.
    const std::vector<std::string> cells = SpareCells(row);
    const bool formed = row.SpareMessage.empty();
    out += "Reserveringe (" + r.Options.Spare->Text + " %): " + cells[0] + "\n";
    out += "Ringanzahl mit Reserve: " + cells[1] + "\n";
    out += "Drahtlänge mit Reserve: " + cells[2] + (formed ? " m\n" : "\n");
    out += "Gewicht mit Reserve: " + cells[3] + (formed ? " kg\n" : "\n");
  }
  if (Priced(r)) out += "Kosten: " + CostCell(row) + "\n";
  return out;
}

std::string SingleJson(const TPlanRow& row, const TReport& r) {
  return Dump(Json{{"separator", SeparatorText(r.Separator)}, {"estimate", RowJson(row, r)}});
}

std::string CompareTable(std::span<const TPlanRow> weaves, std::span<const TPlanRow> materials, const TReport& r) {
  const bool spare = r.Options.Spare.has_value();
  const bool cost = Priced(r);
  TTable t;
  AddColumn(t, "Muster", false);
  AddColumn(t, "Königsmuster", false);
  AddColumn(t, "Ringanzahl", true);
  AddColumn(t, "Drahtlänge (m)", true);
  AddColumn(t, "Gewicht (kg)", true);
  AddColumn(t, std::string(kRatioHeading), true);
  AddColumn(t, "Passform", false);
  if (spare) {
    AddColumn(t, "Reserveringe (" + PercentText(r) + " %)", true);
    AddColumn(t, "Ringanzahl mit Reserve", true);
    AddColumn(t, "Drahtlänge mit Reserve (m)", true);
    AddColumn(t, "Gewicht mit Reserve (kg)", true);
  }
  if (cost) AddColumn(t, "Kosten", true);
  for (const TPlanRow& row : weaves) {
    std::vector<std::string> cells{std::string(WeaveRow(row.Input.Weave).caption), row.Input.Kings ? "ja" : "nein"};
    if (!row.Ok) {
      cells.push_back(row.Message);
    } else {
      cells.insert(cells.end(), {row.Result.RingCountText, row.Result.LengthText, row.Result.WeightText,
                                 RatioText(row), row.Fit.Text});
      if (spare) {
        const std::vector<std::string> more = SpareCells(row);
        cells.insert(cells.end(), more.begin(), more.end());
      }
      if (cost) cells.push_back(CostCell(row));
    }
    t.Add(std::move(cells));
  }
  std::string out = t.Write();
  if (materials.empty()) return out;

  TTable m;
  AddColumn(m, "Material", false);
  AddColumn(m, "Dichte (g/cm³)", true);
  AddColumn(m, "Gewicht (kg)", true);
  if (spare) AddColumn(m, "Gewicht mit Reserve (kg)", true);
  for (const TPlanRow& row : materials) {
    std::vector<std::string> cells{std::string(row.Material), row.Input.txtGamma};
    if (!row.Ok) {
      cells.push_back(row.Message);
    } else {
      cells.push_back(row.Result.WeightText);
      if (spare) cells.push_back(SpareCells(row)[3]);
    }
    m.Add(std::move(cells));
  }
  out += "\n" + WeightTitle(materials.front().Input) + "\n" + m.Write();
  return out;
}

std::string CompareTsv(std::span<const TPlanRow> weaves, std::span<const TPlanRow> materials, const TReport& r) {
  std::string out(kCompareTsvHeader);
  out +=
      "\tAspectRatio\tAspectRatio2\tFit\tFitText\tSparePercent\tSpare\tRingCountWithSpare\tLengthWithSpare"
      "\tWeightWithSpare\tCost\n";
  for (const TPlanRow& row : weaves) {
    std::vector<std::string> cells{std::string(WeaveRow(row.Input.Weave).word), row.Input.Kings ? "1" : "0"};
    if (row.Ok) {
      cells.insert(cells.end(), {"ok", row.Result.RingCountText, row.Result.LengthText, row.Result.WeightText, "",
                                 row.Fit.RatioText1, row.Fit.RatioText2, std::string(VerdictKey(row.Fit.Verdict)),
                                 row.Fit.Text, PercentText(r)});
      const std::vector<std::string> spare = SpareCells(row);
      cells.insert(cells.end(), spare.begin(), spare.end());
      cells.push_back(CostCell(row));
    } else {
      cells.insert(cells.end(), {"error", "", "", "", row.Message});
      cells.resize(17);
    }
    out += TsvLine(cells);
  }
  if (materials.empty()) return out;

  out += "\nMaterial\tDensity\tStatus\tWeight\tMessage\tWeightWithSpare\n";
  for (const TPlanRow& row : materials) {
    std::vector<std::string> cells{std::string(row.Material), row.Input.txtGamma};
    if (row.Ok) {
      cells.insert(cells.end(), {"ok", row.Result.WeightText, "", SpareCells(row)[3]});
    } else {
      cells.insert(cells.end(), {"error", "", row.Message, ""});
    }
    out += TsvLine(cells);
  }
  return out;
}

std::string CompareJson(std::span<const TPlanRow> weaves, std::span<const TPlanRow> materials, const TReport& r) {
  Json rows = Json::array();
  for (const TPlanRow& row : weaves) rows.push_back(RowJson(row, r));
  Json j{{"separator", SeparatorText(r.Separator)}, {"rows", rows}};
  if (!materials.empty()) {
    Json m = Json::array();
    for (const TPlanRow& row : materials) {
      Json one = RowJson(row, r);
      one["density"] = row.Input.txtGamma;
      m.push_back(one);
    }
    j["materials"] = m;
  }
  return Dump(j);
}

}  // namespace ringwerk::planning
