/*
 * Builds the German text around a planning table as plain strings and keeps no state between
 * calls. The two problem functions run the parsers only to see whether a field is accepted, and
 * return an empty string when there is nothing to report. InputLines and SheetNotes return one
 * string per line in display order, leaving out lines for options that are not set. The separator
 * passed in decides how decimals are written, so a caller should pass the same one to all four.
 */
#include "planning/planning_fields.h"

#include "estimate/number_write.h"
#include "materials/materials.h"
#include "planning/fit.h"
#include "planning/money_text.h"
#include "planning/resolve.h"

namespace ringwerk::planning {

namespace {

std::string InForce(const TSeparator& separator) {
  return " (Dezimaltrennzeichen „" + std::string(separator.Text()) + "“)";
}

// A price per ring may be a fraction of a cent: every digit, with the
// separator in force.
std::string PriceText(const TExactDecimal& price, const TSeparator& separator) {
  // NumberText marks decimals with '.', and a whole number has none, so the search may find
  // nothing. Under ',' the text "0.005" becomes "0,005".
  std::string text = NumberText(price);
  if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, separator.Text());
  return text;
}

std::string MaterialText(std::string_view material) {
  return material == kOtherMaterial ? std::string("eigenes Material") : std::string(material);
}

}  // namespace

std::string SpareProblem(std::string_view text, const TSeparator& separator) {
  // An empty field counts as not asked for, so it must be let through before the parser could
  // refuse it.
  if (text.empty() || ParseSparePercent(text, separator)) return {};
  std::string problem = "keine Prozentzahl von 0 bis " + std::to_string(kLargestSparePercent) +
                        " mit höchstens vier Nachkommastellen" + InForce(separator);
  // The hint is added only after a refusal, so "5%" gets both the range and the advice.
  if (text.find('%') != std::string_view::npos) problem += "; ohne %-Zeichen schreiben";
  return problem;
}

std::string PriceProblem(std::string_view text, const TSeparator& separator) {
  if (text.empty() || ParsePrice(text, separator)) return {};
  return "kein Preis von 0 oder mehr" + InForce(separator);
}

std::vector<std::string> InputLines(const TEstimateInput& in, std::string_view material1,
                                    std::string_view material2, std::span<const std::string> gauge_notes,
                                    const TSeparator& separator) {
  std::vector<std::string> lines;
  lines.push_back("Ringsatz 1: Innen-Ø " + in.txtDi + " mm, Draht " + in.txtDd + " mm, " + MaterialText(material1) +
                  " (" + in.txtGamma + " g/cm³)");
  // The second density is formatted from its number to two decimals, whereas the first is copied
  // as its field text.
  if (in.Dragonscale)
    lines.push_back("Ringsatz 2: Innen-Ø " + in.txtDi2 + " mm, Draht " + in.txtDd2 + " mm, " +
                    MaterialText(material2) + " (" + FormatFixed(in.Gamma2, 2, separator.CodePoint()) + " g/cm³)");
  lines.insert(lines.end(), gauge_notes.begin(), gauge_notes.end());
  std::string weave = "Im Hauptfenster: " + std::string(WeaveRow(in.Weave).Caption);
  if (in.Kings) weave += ", Königsmuster";
  if (in.Dragonscale) weave += ", Dragonscale";
  lines.push_back(weave);
  lines.push_back("Dezimaltrennzeichen: „" + std::string(separator.Text()) + "“");
  return lines;
}

std::vector<std::string> SheetNotes(const TPlanOptions& options, const TSeparator& separator) {
  std::vector<std::string> notes;
  std::string limits = "Passform: Verhältnis Innen-Ø/Draht nach veröffentlichten Grenzen,";
  bool first = true;
  for (const TFitLimit& limit : kFitLimits) {
    // A blank follows the introduction's comma; later limits are set apart by semicolons.
    limits += std::string(first ? " " : "; ") + std::string(WeaveRow(limit.Weave).Caption) +
              " ab " + FormatFixed(limit.Lowest, 2, separator.CodePoint());
    if (limit.Recommended)
      limits += " (empfohlen ab " + FormatFixed(*limit.Recommended, 2, separator.CodePoint()) + ")";
    first = false;
  }
  notes.push_back(limits + "; für die übrigen ist keine Grenze bekannt");
  // Presence is tested, not the value, so a share or price of 0 that was given still gets its
  // line.
  if (options.Spare) notes.push_back("Reserve: " + FormatSparePercent(*options.Spare, separator) + " %");
  if (options.PricePerKg) notes.push_back("Preis je kg: " + FormatMoney(*options.PricePerKg, separator));
  if (options.PricePerRing) notes.push_back("Preis je Ring: " + PriceText(*options.PricePerRing, separator));
  return notes;
}

}  // namespace ringwerk::planning
