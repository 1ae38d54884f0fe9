#include "planning/sheet_csv.h"

#include <string_view>
#include <vector>

namespace ringwerk::planning {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// A spreadsheet runs a field that begins with "=" or "@", or with a sign
// that does not start a number, as a formula (quotes do not stop it): such a
// field, which only a text the user typed can give, keeps a leading "'" and
// stays text. Numbers keep their sign ("-2", "-1,927E4").
bool ReadAsFormula(std::string_view field, std::string_view decimal) {
  if (field.empty()) return false;
  if (field.front() == '=' || field.front() == '@') return true;
  if (field.front() != '+' && field.front() != '-') return false;
  for (std::size_t i = 1; i < field.size(); ++i) {
    const char c = field[i];
    const bool number_char = (c >= '0' && c <= '9') || c == 'E' || c == 'e' || c == '+' || c == '-' ||
                             decimal.find(c) != std::string_view::npos;
    if (!number_char) return true;
  }
  return false;
}

void AppendField(std::string& out, std::string_view field, char field_separator, std::string_view decimal) {
  if (ReadAsFormula(field, decimal)) out += '\'';
  const bool quoted = field.find_first_of(std::string{field_separator} + "\"\r\n") != std::string_view::npos;
  if (!quoted) {
    out += field;
    return;
  }
  out += '"';
  for (const char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendLine(std::string& out, const std::vector<std::string>& fields, char field_separator,
                std::string_view decimal) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += field_separator;
    AppendField(out, fields[i], field_separator, decimal);
  }
  out += kLineEnd;
}

}  // namespace

char CsvFieldSeparator(const TSeparator& decimal) { return decimal.CodePoint() == U',' ? ';' : ','; }

std::string SheetCsv(const TSheet& sheet, const TSeparator& separator) {
  const char field_separator = CsvFieldSeparator(separator);
  std::string out{kByteOrderMark};
  AppendLine(out, sheet.Table.Headings, field_separator, separator.Text());
  for (const auto& row : sheet.Table.Rows) AppendLine(out, row, field_separator, separator.Text());
  out += kLineEnd;
  std::vector<std::string> about{sheet.Title, sheet.Date};
  about.insert(about.end(), sheet.Inputs.begin(), sheet.Inputs.end());
  about.push_back(sheet.TableTitle);
  about.insert(about.end(), sheet.Notes.begin(), sheet.Notes.end());
  for (const auto& line : about) {
    if (line.empty()) continue;
    AppendLine(out, {line}, field_separator, separator.Text());
  }
  return out;
}

}  // namespace ringwerk::planning
