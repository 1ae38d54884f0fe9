#include "planning/text_escape.h"

namespace ringwerk::planning {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0
// (overlong forms, surrogates and code points past U+10FFFF are not).
std::size_t Utf8Length(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t c = 0, smallest = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead < 0xE0) length = 2, c = lead & 0x1F, smallest = 0x80;
  else if (lead >= 0xE0 && lead < 0xF0) length = 3, c = lead & 0x0F, smallest = 0x800;
  else if (lead >= 0xF0 && lead < 0xF5) length = 4, c = lead & 0x07, smallest = 0x10000;
  else return 0;
  if (s.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  if (c >= 0x80 && c <= 0x9F) return 0;  // a C1 control: taken as no character
  return length;
}

}  // namespace

void AppendEscaped(std::string& out, std::string_view text) {
  const auto plain = [](unsigned char c) { return c >= 0x20 && c != '\\' && c != 0x7F; };
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (plain(c)) continue;
    out.append(text, start, i - start);
    start = i + 1;
    out += '\\';
    switch (c) {
      case '\\': out += '\\'; break;
      case '\t': out += 't'; break;
      case '\n': out += 'n'; break;
      case '\r': out += 'r'; break;
      case '\b': out += 'b'; break;
      case '\f': out += 'f'; break;
      case '\v': out += 'v'; break;
      default:
        out += 'x';
        out += "0123456789abcdef"[c >> 4];
        out += "0123456789abcdef"[c & 0xF];
    }
  }
  out.append(text, start, text.size() - start);
}

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = Utf8Length(text.substr(i));
    if (n == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
      ++i;
    } else {
      AppendEscaped(out, text.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace ringwerk::planning
