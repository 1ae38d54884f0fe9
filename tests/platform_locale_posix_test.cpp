// The user's decimal separator as Linux has it: from the locale variables.

#include <gtest/gtest.h>

#include <QtGlobal>
#include <string>

#include "platform/platform.h"

namespace ringwerk::platform {
namespace {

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
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lc_all) + "|" + c.lc_numeric + "|" + c.lang);
    qputenv("LC_ALL", c.lc_all);
    qputenv("LC_NUMERIC", c.lc_numeric);
    qputenv("LANG", c.lang);
    EXPECT_EQ(UserDecimalSeparator(), c.separator);
  }
}

}  // namespace
}  // namespace ringwerk::platform
