/*
 * Converts between a code point and its UTF-8 bytes; the string append and the whole-text decoder
 * build on the two basic routines, which hold the byte layout and the validity checks.
 */
#include "estimate/utf8.h"

namespace ringwerk {

std::size_t EncodeUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    // U+066B: 0x66B >> 6 is 0x19, giving 0xD9; the low six bits 0x2B give 0xAB.
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

void AppendUtf8(std::string& out, char32_t c) {
  char bytes[kMaxUtf8Bytes];
  out.append(bytes, EncodeUtf8(c, bytes));
}

// On failure `c` may already hold a partial value, so only a nonzero result makes it meaningful.
std::size_t DecodeUtf8(std::string_view text, char32_t& c) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t smallest = 0;  // below it the form is overlong
  if (lead < 0x80) {
    c = lead;
    return 1;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2, c = lead & 0x1F, smallest = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3, c = lead & 0x0F, smallest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4, c = lead & 0x07, smallest = 0x10000;
  } else {
    // A continuation byte, 0xC0 or 0xC1 (overlong only), or 0xF5 and up (beyond U+10FFFF).
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  // E0 80 AC yields 0x2C, below 0x800, so it is rejected.
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

std::optional<char32_t> DecodeSingleUtf8(std::string_view text) {
  char32_t c = 0;
  // Without the empty test, length 0 would equal size 0 and pass as U+0000.
  if (text.empty() || DecodeUtf8(text, c) != text.size()) return std::nullopt;
  return c;
}

}  // namespace ringwerk
