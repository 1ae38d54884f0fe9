#include "planning/text_escape.h"

#include "estimate/utf8.h"

namespace ringwerk::planning {

namespace {

// The length of the well-formed UTF-8 character at the start of `s`, or 0;
// a C1 control counts as none, so that no terminal acts on it.
std::size_t PrintableUtf8Length(std::string_view s) {
  char32_t c = 0;
  const std::size_t length = DecodeUtf8(s, c);
  return c >= 0x80 && c <= 0x9F ? 0 : length;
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
    const std::size_t n = PrintableUtf8Length(text.substr(i));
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
