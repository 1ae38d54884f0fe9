#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "estimate/utf8.h"

namespace ringwerk {
namespace {

struct Encoding {
  char32_t c;
  std::string_view bytes;
};

// The first and last character of each length, and the separators in use.
const Encoding kEncodings[] = {
    {U'\0', std::string_view("\0", 1)},
    {U',', ","},
    {0x7F, "\x7F"},
    {0x80, "\xC2\x80"},
    {0x66B, "\xD9\xAB"},  // the Arabic decimal separator
    {0x7FF, "\xDF\xBF"},
    {0x800, "\xE0\xA0\x80"},
    {0x2396, "\xE2\x8E\x96"},  // the decimal separator key symbol
    {0xFFFF, "\xEF\xBF\xBF"},
    {0x10000, "\xF0\x90\x80\x80"},
    {0x10FFFF, "\xF4\x8F\xBF\xBF"},
};

TEST(Utf8, EncodesOneCharacter) {
  for (const Encoding& e : kEncodings) {
    SCOPED_TRACE(static_cast<unsigned>(e.c));
    std::string appended = "x";
    AppendUtf8(appended, e.c);
    EXPECT_EQ(appended, "x" + std::string(e.bytes));
    EXPECT_EQ(TUtf8Char(e.c).View(), e.bytes);
  }
}

TEST(Utf8, DecodesExactlyOneWellFormedCharacter) {
  for (const Encoding& e : kEncodings) {
    SCOPED_TRACE(static_cast<unsigned>(e.c));
    EXPECT_EQ(DecodeSingleUtf8(e.bytes), std::optional<char32_t>(e.c));
  }
  EXPECT_EQ(DecodeSingleUtf8("\xEF\xBF\xBD"), std::optional<char32_t>(0xFFFD)) << "a character like any other";

  const std::string_view malformed[] = {
      "",
      "ab",                // two characters
      ",,",
      "\xD9\xAB,",
      "\x80",              // a continuation byte first
      "\xBF",
      "\xD9",              // cut short
      "\xE2\x8E",
      "\xF0\x90\x80",
      "\xD9\xAB\xAB",      // one continuation too many
      "\xD9" "a",          // not a continuation byte
      "\xE2\x8E" "a",
      "\xC0\xAC",          // ',' overlong in two, three and four bytes
      "\xC1\xBF",
      "\xE0\x80\xAC",
      "\xE0\x9F\xBF",      // U+07FF in three bytes
      "\xF0\x80\x80\xAC",
      "\xF0\x8F\xBF\xBF",  // U+FFFF in four bytes
      "\xED\xA0\x80",      // surrogates: the first high, the last low
      "\xED\xBF\xBF",
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xF5\x80\x80\x80",
      "\xFF",
  };
  for (const std::string_view text : malformed) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    EXPECT_EQ(DecodeSingleUtf8(text), std::nullopt);
  }
}

TEST(Utf8, DecodesTheCharacterAtTheStartOfALongerText) {
  for (const Encoding& e : kEncodings) {
    SCOPED_TRACE(static_cast<unsigned>(e.c));
    char32_t c = 0xFFFFFFFF;
    EXPECT_EQ(DecodeUtf8(std::string(e.bytes) + "\xD9\xAB", c), e.bytes.size());
    EXPECT_EQ(c, e.c);
  }
  char32_t c = 0;
  EXPECT_EQ(DecodeUtf8("\xC0\xAC,", c), 0u) << "overlong";
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80,", c), 0u) << "surrogate";
  EXPECT_EQ(DecodeUtf8("\xE2\x8E", c), 0u) << "cut short";
  EXPECT_EQ(DecodeUtf8("", c), 0u);
}

}  // namespace
}  // namespace ringwerk
