#pragma once
// The failures an estimate can end with. Each carries the message the user
// sees; the error box adds its final "." itself.

#include <stdexcept>
#include <string>
#include <string_view>

namespace ringwerk {

class EstimateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The message of a field text that is not a number: the text quoted
// unchanged. Written into `out`, whose capacity it reuses.
void AssignConversionMessage(std::string& out, std::string_view text);

// A field text that is not a number: the message quotes the text unchanged.
class ConversionError : public EstimateError {
 public:
  explicit ConversionError(std::string_view text);
};

enum class TMathFault { InvalidOperation, DivisionByZero, Overflow };

// The message names only the kind of fault, never the step that met it.
const char* MathFaultMessage(TMathFault fault);

class MathError : public EstimateError {
 public:
  explicit MathError(TMathFault fault) : EstimateError(MathFaultMessage(fault)), fault_(fault) {}
  TMathFault fault() const { return fault_; }

 private:
  TMathFault fault_;
};

}  // namespace ringwerk
