/*
 * Words the failures of an estimate: an unreadable field text is put between quotes, a math fault
 * picks a fixed string, and TConversionError shares the first builder.
 */
#include "estimate/errors.h"

namespace ringwerk {

void AssignConversionMessage(std::string& out, std::string_view text) {
  constexpr std::string_view kTail = "' is not a valid floating point value";
  // The 1 is the opening quote; kTail brings the closing one. `text` must not view `out`, whose
  // storage is overwritten here.
  out.reserve(1 + text.size() + kTail.size());
  out.assign(1, '\'');
  out.append(text);
  out.append(kTail);
}

namespace {
std::string ConversionMessage(std::string_view text) {
  std::string message;
  AssignConversionMessage(message, text);
  return message;
}
}  // namespace

TConversionError::TConversionError(std::string_view text) : TEstimateError(ConversionMessage(text)) {}

const char* MathFaultMessage(TMathFault fault) {
  switch (fault) {
    case TMathFault::InvalidOperation: return "Invalid floating point operation";
    case TMathFault::DivisionByZero: return "Floating point division by zero";
    case TMathFault::Overflow: return "Floating point overflow";
  }
  // Reached only by a value outside the three enumerators.
  return "Floating point error";
}

}  // namespace ringwerk
