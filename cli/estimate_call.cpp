#include "cli/estimate_call.h"

#include <string_view>

#include "estimate/errors.h"

namespace ringwerk::cli {

namespace {

// what() is a C string, so a field text holding a NUL cuts the message there.
// The whole message quotes the first unreadable text in the estimate's
// reading order whose message, cut the same way, is what arrived.
std::string WholeConversionMessage(const TEstimateInput& in, std::string_view cut) {
  static const std::string kAfterText = ConversionError("").what() + 1;  // "' is not a valid ..."
  if (cut.ends_with(kAfterText)) return std::string(cut);
  for (const std::string* text : {&in.txtDi, &in.txtDi2, &in.txtDd, &in.txtDd2, &in.txtGamma, &in.txtAL,
                                  &in.txtTL, &in.txtTLp, &in.txtBU, &in.txtAU, &in.txtBUp, &in.txtAUp}) {
    const std::size_t nul = text->find('\0');
    if (nul != std::string::npos && cut.size() == nul + 1 && cut.substr(1) == std::string_view(*text).substr(0, nul))
      return "'" + *text + kAfterText;
  }
  return std::string(cut);
}

}  // namespace

bool TryEstimate(const TEstimateInput& input, TEstimateResult& result, char32_t separator, std::string& message) {
  try {
    RunEstimate(input, result, separator);
    return true;
  } catch (const ConversionError& e) {
    message = WholeConversionMessage(input, e.what());
  } catch (const EstimateError& e) {
    message = e.what();
  }
  return false;
}

}  // namespace ringwerk::cli
