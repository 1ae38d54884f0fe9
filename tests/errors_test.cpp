/*
 * Pins the exact wording of the error messages, both from the functions that build them and from
 * the what() of the exceptions that carry them, so the two routes cannot drift apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "estimate/errors.h"

namespace ringwerk {
namespace {

TEST(Errors, ConversionQuotesTheTextUnchanged) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "'' is not a valid floating point value"},
      {" 1.5 ", "' 1.5 ' is not a valid floating point value"},
      {"100%s", "'100%s' is not a valid floating point value"},
      {"'a'", "''a'' is not a valid floating point value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // Starts non-empty so that a function that appended instead of replacing would fail.
    std::string out = "left over from an earlier message";
    AssignConversionMessage(out, c.text);
    EXPECT_EQ(out, c.message);
    EXPECT_STREQ(TConversionError(c.text).what(), c.message);
  }
  // A batch field may hold a NUL byte: the text is taken by its length.
  std::string out;
  // The literal is split because "\02" would be read as one octal escape; the length 3 keeps the
  // view from stopping at the NUL.
  AssignConversionMessage(out, std::string_view("1\0" "2", 3));
  EXPECT_EQ(out, std::string("'1") + '\0' + "2' is not a valid floating point value");
}

TEST(Errors, MathFaultsNameOnlyTheKind) {
  const struct {
    TMathFault fault;
    const char* message;
  } cases[] = {
      {TMathFault::InvalidOperation, "Invalid floating point operation"},
      {TMathFault::DivisionByZero, "Floating point division by zero"},
      {TMathFault::Overflow, "Floating point overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_STREQ(MathFaultMessage(c.fault), c.message);
    const TMathError e(c.fault);
    EXPECT_STREQ(e.what(), c.message);
    // A handler can tell the kind without parsing the text.
    EXPECT_EQ(e.Fault(), c.fault);
  }
}

}  // namespace
}  // namespace ringwerk
