#pragma once
// UTF-8, the encoding of every text here, for the one character a decimal
// separator is: written once where many numbers use it, and read from a
// command line where the user gives it.
//   AppendUtf8(s, U'\u066B') appends "\xD9\xAB"
//   DecodeUtf8("\xD9\xAB,5", c) -> 2, c = U'\u066B'
//   DecodeSingleUtf8("\xD9\xAB") -> U'\u066B'   DecodeSingleUtf8("\xC0\xAC") -> nothing (overlong ',')

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ringwerk {

// The longest encoding of one character.
inline constexpr std::size_t kMaxUtf8Bytes = 4;

// Writes the encoding of `c` (at most U+10FFFF) to `out`, which has room for
// kMaxUtf8Bytes; returns its length.
std::size_t EncodeUtf8(char32_t c, char* out);

// Appends the encoding of one character.
void AppendUtf8(std::string& out, char32_t c);

// One character in UTF-8, encoded once where many numbers use it.
class TUtf8Char {
 public:
  explicit TUtf8Char(char32_t c) : size_(EncodeUtf8(c, bytes_)) {}
  std::string_view View() const { return {bytes_, size_}; }

 private:
  char bytes_[kMaxUtf8Bytes];
  std::size_t size_;
};

// Decodes the character at the start of `text` into `c` and returns the
// length of its encoding, or 0 when `text` does not start with a well-formed
// one: overlong forms, surrogates and values beyond U+10FFFF are not
// characters.
std::size_t DecodeUtf8(std::string_view text, char32_t& c);

// The one character that `text` encodes, or nothing when it holds more or
// fewer, or is not well-formed: overlong forms, surrogates and values beyond
// U+10FFFF are not characters.
std::optional<char32_t> DecodeSingleUtf8(std::string_view text);

}  // namespace ringwerk
