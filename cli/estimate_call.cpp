/*
 * Turns a failure over unreadable number text into a hint on standard error to pass --separator,
 * when the failure's message holds a comma or point that is not the separator in force; otherwise
 * it prints nothing and returns false.
 */
#include "cli/estimate_call.h"

#include <cstdio>
#include <optional>
#include <variant>

#include "cli/cli.h"
#include "cli/help.h"

namespace ringwerk::cli {

namespace {

std::optional<char> OtherCommonSeparatorIn(const TFailure& failure, const TSeparator& separator) {
  if (!failure.UnreadableText) return std::nullopt;
  // With ',' in force, a message quoting '7.92' gives '.'; when neither is in force, '1.234,5'
  // gives ',', which is tried first.
  for (const char c : {',', '.'})
    if (static_cast<char32_t>(c) != separator.CodePoint() && failure.Message.find(c) != std::string::npos) return c;
  return std::nullopt;
}

}  // namespace

bool SaySeparatorHint(const TFailure& failure, const TSeparator& separator, bool separator_given) {
  const std::optional<char> other = OtherCommonSeparatorIn(failure, separator);
  if (!other) return false;
  const std::string in_force(separator.Text());
  std::fprintf(stderr,
               "%s: the decimal separator in force is '%s' (%s); to read numbers written with '%c', "
               "give --separator '%c'\n",
               kProgramName.data(), in_force.c_str(), separator_given ? "from --separator" : std::string(kSeparatorSource).c_str(), *other,
               *other);
  return true;
}

}  // namespace ringwerk::cli
