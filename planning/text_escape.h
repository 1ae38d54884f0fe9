#pragma once
// Field texts quoted in output are the user's bytes. Written into a table,
// tab-separated values or a terminal, they must not break a line or a
// column apart, nor reach a terminal as a control sequence.

#include <string>
#include <string_view>

namespace ringwerk::planning {

// Appends `text` in the escapes of PostgreSQL's text COPY format: "\\" for a
// backslash, "\t", "\n", "\r", "\b", "\f", "\v", and "\x" with two lower-case
// hex digits for every other byte below 0x20 and for 0x7F. Other bytes go as
// they are. The batch's answers and compare's tab-separated values use it.
//   "a\tb\\c" -> "a\\tb\\\\c",  "7,9\0" "1" -> "7,9\\x001"
void AppendEscaped(std::string& out, std::string_view text);

// `text` for a terminal: escaped as above, and every byte that is not part
// of well-formed UTF-8, and every C1 control character (U+0080 to U+009F),
// replaced by U+FFFD, so that each character takes one column.
//   "a\x1b[31m" -> "a\\x1b[31m",  "\xff" -> "\xEF\xBF\xBD"
std::string TerminalText(std::string_view text);

}  // namespace ringwerk::planning
