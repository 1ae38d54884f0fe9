#include "planning/resolve.h"

#include <cstddef>

#include "estimate/errors.h"
#include "estimate/number_read.h"
#include "planning/exact_decimal.h"

namespace ringwerk::planning {

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::optional<std::string> ReadPrice(std::string_view option, const std::optional<std::string>& text,
                                     const TSeparator& separator, std::optional<TExactDecimal>& price) {
  if (!text) return std::nullopt;
  price = ParsePrice(*text, separator);
  if (!price)
    return std::string(option) + " " + Quoted(*text) + " is not a price of 0 or more" + SeparatorInForce(separator);
  return std::nullopt;
}

// `used`: whether the estimate uses the ring set's thickness, which ring
// set 2 does under Dragonscale only; a note on a thickness nothing uses
// would only mislead.
void ApplyGauge(const std::optional<TGauge>& gauge, std::string& field, std::string_view which, bool used,
                const TSeparator& separator, std::vector<std::string>& notes) {
  if (!gauge) return;
  field = GaugeFieldText(*gauge, separator);
  if (used) notes.push_back("Drahtstärke von Ringsatz " + std::string(which) + ": " + GaugeName(*gauge) + " = " + field + " mm");
}

}  // namespace

// A price is read like a field, but must hold a digit before any exponent:
// the reader takes a lone separator (",", ",E5") for 0, which no one means
// as a price. Read numbers are always finite.
std::optional<TExactDecimal> ParsePrice(std::string_view text, const TSeparator& separator) {
  const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
  const bool has_digit = mantissa.find_first_of("0123456789") != std::string_view::npos;
  TExtended value = 0;
  if (!has_digit || !TryReadNumber(text, separator.Utf8(), value) || value < 0) return std::nullopt;
  return Decimal18(value);
}

std::string SeparatorInForce(const TSeparator& separator) {
  std::string s = " (the decimal separator in force is '";
  s += separator.Text();
  return s + "')";
}

std::variant<TResolved, std::string> Resolve(const TChoices& c, const TSeparator& separator) {
  TResolved r;
  TEstimateInput& in = r.Input;
  in = c.Input;
  const std::string_view sep = separator.Text();
  for (std::string TEstimateInput::*field : c.StartingFields) {
    std::string& text = in.*field;
    if (const std::size_t comma = text.find(','); comma != std::string::npos) text.replace(comma, 1, sep);
  }
  // Known names only: a caller takes no other ("Anderes...", a material of
  // one's own, leaves the field empty for GammaText).
  if (c.Material) in.txtGamma = DensityFieldText(*c.Material, separator.CodePoint());
  if (c.GammaText) in.txtGamma = *c.GammaText;
  if (c.Material2) in.Gamma2 = FindDensity(*c.Material2).value();
  if (c.Gamma2Text && !TryReadNumber(*c.Gamma2Text, separator.Utf8(), in.Gamma2))
    r.Plan.Gamma2Message = TConversionError(*c.Gamma2Text).what();

  if (c.SpareText) {
    r.Plan.Spare = ParseSparePercent(*c.SpareText, separator);
    if (!r.Plan.Spare) {
      std::string error = "--spare " + Quoted(*c.SpareText) + " is not a percentage from 0 to " +
                          std::to_string(kLargestSparePercent) + " with at most four decimals" +
                          SeparatorInForce(separator);
      if (c.SpareText->find('%') != std::string::npos) error += "; write it without the % sign";
      return error;
    }
  }
  if (auto error = ReadPrice("--price-per-kg", c.PricePerKgText, separator, r.Plan.PricePerKg)) return *error;
  if (auto error = ReadPrice("--price-per-ring", c.PricePerRingText, separator, r.Plan.PricePerRing)) return *error;
  ApplyGauge(c.Gauge, in.txtDd, "1", true, separator, r.Notes);
  ApplyGauge(c.Gauge2, in.txtDd2, "2", in.Dragonscale, separator, r.Notes);
  return r;
}

}  // namespace ringwerk::planning
