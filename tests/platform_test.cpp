#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>
#include <string>

#include "platform/platform.h"

namespace ringwerk::platform {
namespace {

TEST(SeparatorFromDecimalSymbol, OneCharacterOrPoint) {
  EXPECT_EQ(SeparatorFromDecimalSymbol(u","), U',');
  EXPECT_EQ(SeparatorFromDecimalSymbol(u"."), U'.');
  EXPECT_EQ(SeparatorFromDecimalSymbol(u"\u066B"), U'\u066B');
  EXPECT_EQ(SeparatorFromDecimalSymbol(u""), U'.');
  EXPECT_EQ(SeparatorFromDecimalSymbol(u",,"), U'.');
  EXPECT_EQ(SeparatorFromDecimalSymbol(u"\U0001D7CE"), U'\U0001D7CE') << "one character, two UTF-16 units";
}

TEST(ApplicationTitle, FileNameUpToTheFirstDotFirstCharacterKept) {
  EXPECT_EQ(ApplicationTitle("/usr/bin/ringwerk"), "ringwerk");
  EXPECT_EQ(ApplicationTitle("/opt/x/RingWerk"), "Ringwerk");
  EXPECT_EQ(ApplicationTitle("C:/Programme/RINGWERK.EXE"), "Ringwerk");
  EXPECT_EQ(ApplicationTitle("/a.b/Ring.Werk.exe"), "Ring");
  EXPECT_EQ(ApplicationTitle("ÄRMEL"), "Ärmel");
  EXPECT_EQ(ApplicationTitle("/bin/.hidden"), "");
}

TEST(ErrorBoxText, AddsAFullStopUnlessTheLastCharacterIsAtMostOne) {
  EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
  EXPECT_EQ(ErrorBoxText("'x' is not a valid floating point value"), "'x' is not a valid floating point value.");
  EXPECT_EQ(ErrorBoxText("Done."), "Done.");
  EXPECT_EQ(ErrorBoxText("(so)"), "(so)");
  EXPECT_EQ(ErrorBoxText("Stop!"), "Stop!");
  EXPECT_EQ(ErrorBoxText("a-"), "a-");
  EXPECT_EQ(ErrorBoxText("a/"), "a/.");
  EXPECT_EQ(ErrorBoxText("Größe ä"), "Größe ä.");
  EXPECT_EQ(ErrorBoxText(""), "");
}

}  // namespace
}  // namespace ringwerk::platform
