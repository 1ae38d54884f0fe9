// The CSV a spreadsheet opens: read back by an RFC 4180 reader of its own,
// it gives the sheet's cells unchanged under every decimal separator.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "planning/sheet_csv.h"

namespace ringwerk::planning {
namespace {

using TRecords = std::vector<std::vector<std::string>>;

// Records of RFC 4180 text with CR LF line ends; nullopt where the text
// breaks the format (a quote inside an unquoted field, anything but a
// separator or the line end after a closing quote, a bare CR or LF outside
// quotes, an unclosed quote, a last line without its end).
std::optional<TRecords> ReadCsv(std::string_view text, char separator) {
  TRecords records;
  std::vector<std::string> record;
  std::size_t i = 0;
  while (i < text.size()) {
    std::string field;
    if (text[i] == '"') {
      ++i;
      for (;;) {
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
    } else {
      while (i < text.size() && text[i] != separator && text[i] != '\r' && text[i] != '\n') {
        if (text[i] == '"') return std::nullopt;
        field += text[i++];
      }
    }
    record.push_back(field);
    if (i < text.size() && text[i] == separator) {
      ++i;
      continue;
    }
    if (text.substr(i, 2) != "\r\n") return std::nullopt;
    i += 2;
    records.push_back(record);
    record.clear();
  }
  if (!record.empty()) return std::nullopt;
  return records;
}

TSheet SampleSheet() {
  TSheet sheet;
  sheet.Title = "Planung \xE2\x80\x93 Ringwerk";
  sheet.Date = "16.12.2026";
  sheet.Inputs = {"Ringe 7,92 mm \xC3\x97 1,8 mm, Edelstahl; Dezimaltrennzeichen \xE2\x80\x9E,\xE2\x80\x9C"};
  sheet.TableTitle = "Muster";
  sheet.Table.Headings = {"Muster", "Ringanzahl", "Drahtl\xC3\xA4nge (m)", "Gewicht (kg)", "Passform"};
  sheet.Table.RightAligned = {false, true, true, true, false};
  sheet.Table.Rows = {
      {"4 in 1", "19270", "1,927E4", "2 x + y", "gut"},
      {"6 in 1 \"K\xC3\xB6nigsmuster\"", "a;b,c", "Zeile eins\r\nZeile zwei", "nur\nLF", "\xC3\x9C" "berm\xC3\xA4\xC3\x9Fig"},
      {"Sarazenisches M.", "'x\"y;z' is not a valid floating point value", "", "", ""},
  };
  sheet.Notes = {"Reserve: 5 %", "Preis je kg: 12,50 \xE2\x82\xAC"};
  return sheet;
}

struct TSeparatorCase {
  const char* Name;
  char32_t Decimal;
  char Field;
};

class SheetCsvTest : public ::testing::TestWithParam<TSeparatorCase> {};

TEST_P(SheetCsvTest, ReadsBackAsTheSheetsCells) {
  const TSheet sheet = SampleSheet();
  const std::string csv = SheetCsv(sheet, TSeparator(GetParam().Decimal));
  // UTF-8 with its byte order mark, so that the spreadsheet takes the
  // Umlauts as UTF-8; "ä" as its two bytes.
  ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(csv.find("Drahtl\xC3\xA4nge (m)"), std::string::npos);

  const auto records = ReadCsv(std::string_view(csv).substr(3), GetParam().Field);
  ASSERT_TRUE(records.has_value()) << csv;
  // The table first, headings on top, so that it sorts as one block.
  TRecords expected{sheet.Table.Headings};
  expected.insert(expected.end(), sheet.Table.Rows.begin(), sheet.Table.Rows.end());
  expected.push_back({""});
  for (const auto& line : {sheet.Title, sheet.Date, sheet.Inputs[0], sheet.TableTitle, sheet.Notes[0], sheet.Notes[1]})
    expected.push_back({line});
  EXPECT_EQ(*records, expected);
}

// ";" where numbers have a decimal comma, "," elsewhere (also for a
// separator of two bytes).
INSTANTIATE_TEST_SUITE_P(Separators, SheetCsvTest,
                         ::testing::Values(TSeparatorCase{"Comma", U',', ';'}, TSeparatorCase{"Point", U'.', ','},
                                           TSeparatorCase{"ArabicDecimal", U'\u066B', ','}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SheetCsv, QuotesOnlyWhatNeedsIt) {
  TSheet sheet;
  sheet.Table.Headings = {"a", "b"};
  sheet.Table.Rows = {{"1,8", "x;y"}};
  const std::string comma = SheetCsv(sheet, TSeparator(U','));
  EXPECT_NE(comma.find("\r\n1,8;\"x;y\"\r\n"), std::string::npos) << comma;
  const std::string point = SheetCsv(sheet, TSeparator(U'.'));
  EXPECT_NE(point.find("\r\n\"1,8\",x;y\r\n"), std::string::npos) << point;
}

// A typed text that a spreadsheet would run as a formula stays text; the
// numbers' signs stay as they are.
TEST(SheetCsv, FormulaLikeTextStaysText) {
  TSheet sheet;
  sheet.Table.Headings = {"a"};
  for (const char* cell : {"=1+1", "@SUM(1)", "+cmd|x", "-x", "-5", "-1,927E4", "+2", "2 x + y"})
    sheet.Table.Rows.push_back({cell});
  const std::string csv = SheetCsv(sheet, TSeparator(U','));
  const auto records = ReadCsv(std::string_view(csv).substr(3), ';');
  ASSERT_TRUE(records.has_value());
  const TRecords expected{{"a"},  {"'=1+1"}, {"'@SUM(1)"}, {"'+cmd|x"}, {"'-x"},
                          {"-5"}, {"-1,927E4"}, {"+2"},   {"2 x + y"}, {""}};
  EXPECT_EQ(*records, expected);
}

}  // namespace
}  // namespace ringwerk::planning
