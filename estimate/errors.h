#pragma once
// The failures an estimate can end with. Each carries the message the user
// sees; the error box adds its final "." itself.

#include <stdexcept>
#include <string>
#include <string_view>

namespace ringwerk {

class TEstimateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message of a field text that is not a number: the text quoted
// unchanged. Written into `out`, whose capacity it reuses.
void AssignConversionMessage(std::string& out, std::string_view text);

// A field text that is not a number: the message quotes the text unchanged.
class TConversionError : public TEstimateError {
 public:
  explicit TConversionError(std::string_view text);
};

enum class TMathFault { InvalidOperation, DivisionByZero, Overflow };

// The message names only the kind of fault, never the step that met it.
const char* MathFaultMessage(TMathFault fault);

class TMathError : public TEstimateError {
 public:
  explicit TMathError(TMathFault fault) : TEstimateError(MathFaultMessage(fault)), fault_(fault) {}
  TMathFault Fault() const { return fault_; }

 private:
  TMathFault fault_;
};

}  // namespace ringwerk
