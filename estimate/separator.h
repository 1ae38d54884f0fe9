#pragma once
// The decimal separator in force, decided once where the program starts (the
// command line's --separator or the locale, the window's system setting) and
// carried from there: its character, which the estimate reads numbers with,
// and its UTF-8 bytes, which every text written with it appends, so that no
// place turns the character back into UTF-8.
//   TSeparator(U'\u066B').Text() == "\xD9\xAB"

#include <string_view>

#include "estimate/utf8.h"

namespace ringwerk {

class TSeparator {
 public:
  explicit TSeparator(char32_t c) : code_point_(c), utf8_(c) {}
  char32_t CodePoint() const { return code_point_; }
  // For the estimate's readers and writers that take the encoded character.
  const TUtf8Char& Utf8() const { return utf8_; }
  std::string_view Text() const { return utf8_.View(); }

 private:
  char32_t code_point_;
  TUtf8Char utf8_;
};

}  // namespace ringwerk
