#include "cli/estimate_call.h"

#include <cstdio>
#include <optional>

#include "cli/cli.h"
#include "estimate/number_read.h"
#include "estimate/number_write.h"

namespace ringwerk::cli {

namespace {

std::optional<char> OtherCommonSeparatorIn(std::string_view message, char32_t separator) {
  if (!message.starts_with('\'')) return std::nullopt;  // only a text that could not be read is quoted
  for (const char c : {',', '.'})
    if (static_cast<char32_t>(c) != separator && message.find(c) != std::string_view::npos) return c;
  return std::nullopt;
}

}  // namespace

bool SaySeparatorHint(std::string_view message, char32_t separator, bool separator_given) {
  const std::optional<char> other = OtherCommonSeparatorIn(message, separator);
  if (!other) return false;
  std::string in_force;
  AppendUtf8(in_force, separator);
  std::fprintf(stderr,
               "%s: the decimal separator in force is '%s' (%s); to read numbers written with '%c', "
               "give --separator '%c'\n",
               kProgramName.data(), in_force.c_str(), separator_given ? "from --separator" : "the locale's", *other,
               *other);
  return true;
}

bool TryEstimate(const TEstimateInput& input, TEstimateResult& result, char32_t separator, std::string& message) {
  EstimateFailure failure;
  if (TryRunEstimate(input, result, separator, failure)) return true;
  message = std::move(failure.message);
  return false;
}

}  // namespace ringwerk::cli
