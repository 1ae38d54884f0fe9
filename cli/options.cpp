#include "cli/cli.h"

namespace ringwerk::cli {

namespace {

// The one Unicode character that `text` encodes in UTF-8, or nothing when it
// holds more or fewer, or is not well-formed (overlong forms and surrogates
// included).
std::optional<char32_t> SingleUtf8Character(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t c = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    length = 1, c = lead;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2, c = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3, c = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4, c = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() != length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

}  // namespace

std::optional<TWeave> ParseWeave(std::string_view word) {
  if (word == "4in1") return TWeave::opt4in1;
  if (word == "6in1") return TWeave::opt6in1;
  if (word == "8in1") return TWeave::opt8in1;
  if (word == "saracen") return TWeave::optSarPat;
  if (word == "italian") return TWeave::optItaPat;
  return std::nullopt;
}

std::optional<char32_t> ParseSeparator(std::string_view text) {
  const std::optional<char32_t> c = SingleUtf8Character(text);
  if (!c) return std::nullopt;
  if ((*c >= U'0' && *c <= U'9') || *c == U'+' || *c == U'-' || *c == U'e' || *c == U'E' || *c == U' ' ||
      *c < 0x20 || *c == 0x7F || *c == 0xFFFD)
    return std::nullopt;
  return c;
}

}  // namespace ringwerk::cli
