// The user's decimal separator as Linux has it: from the locale variables.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <string>

#include "platform/platform.h"

namespace ringwerk::platform {
namespace {

// Sets a variable for its lifetime and then puts back what was there, set
// or not, so that no later test in the program runs under this one's locale.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value)
      : name_(name), was_set_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name)) {
    qputenv(name_, value);
  }
  ~ScopedVariable() {
    if (was_set_) qputenv(name_, before_);
    else qunsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  bool was_set_;
  QByteArray before_;
};

TEST(UserDecimalSeparator, FollowsTheLocaleVariablesEachTimeItIsAsked) {
  const struct {
    const char* lc_all;
    const char* lc_numeric;
    const char* lang;
    char32_t separator;
  } cases[] = {
      {"de_DE.UTF-8", "", "", U','},      {"en_US.UTF-8", "de_DE.UTF-8", "", U'.'},
      {"", "de_CH.UTF-8", "en_US", U'.'}, {"", "fr_FR.UTF-8", "en_US", U','},
      {"", "", "de_AT.UTF-8", U','},      {"C", "de_DE.UTF-8", "", U'.'},
      {"", "", "POSIX", U'.'},            {"", "", "ar_EG.UTF-8", U'\u066B'},
  };
  const QByteArray lc_all_before = qgetenv("LC_ALL");
  const bool lang_was_set = qEnvironmentVariableIsSet("LANG");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lc_all) + "|" + c.lc_numeric + "|" + c.lang);
    const ScopedVariable lc_all("LC_ALL", c.lc_all);
    const ScopedVariable lc_numeric("LC_NUMERIC", c.lc_numeric);
    const ScopedVariable lang("LANG", c.lang);
    EXPECT_EQ(UserDecimalSeparator(), c.separator);
  }
  // The program's own locale, as it was before.
  EXPECT_EQ(qgetenv("LC_ALL"), lc_all_before);
  EXPECT_EQ(qEnvironmentVariableIsSet("LANG"), lang_was_set);
}

}  // namespace
}  // namespace ringwerk::platform
