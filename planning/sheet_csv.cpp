#include "planning/sheet_csv.h"

#include <string_view>
#include <vector>

namespace ringwerk::planning {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

void AppendField(std::string& out, std::string_view field, char field_separator) {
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

void AppendLine(std::string& out, const std::vector<std::string>& fields, char field_separator) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += field_separator;
    AppendField(out, fields[i], field_separator);
  }
  out += kLineEnd;
}

}  // namespace

char CsvFieldSeparator(const TSeparator& decimal) { return decimal.CodePoint() == U',' ? ';' : ','; }

std::string SheetCsv(const TSheet& sheet, const TSeparator& separator) {
  const char field_separator = CsvFieldSeparator(separator);
  std::string out{kByteOrderMark};
  AppendLine(out, sheet.Table.Headings, field_separator);
  for (const auto& row : sheet.Table.Rows) AppendLine(out, row, field_separator);
  out += kLineEnd;
  std::vector<std::string> about{sheet.Title, sheet.Date};
  about.insert(about.end(), sheet.Inputs.begin(), sheet.Inputs.end());
  about.push_back(sheet.TableTitle);
  about.insert(about.end(), sheet.Notes.begin(), sheet.Notes.end());
  for (const auto& line : about) {
    if (line.empty()) continue;
    AppendLine(out, {line}, field_separator);
  }
  return out;
}

}  // namespace ringwerk::planning
