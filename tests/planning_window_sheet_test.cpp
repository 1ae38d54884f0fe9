// Saving a planning sheet: the PDF page read back by poppler's pdftotext
// and pdffonts, the failures a user meets, and the save dialog's names.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/planning_window/save_sheet.h"
#include "app/planning_window/sheet_pdf.h"

namespace ringwerk::planning_window {
namespace {

using planning::TSheet;

std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (const std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The widest sheet: twelve columns (spare and cost), the 26 materials, one
// row that failed with a long message.
TSheet WideSheet() {
  TSheet sheet;
  sheet.Title = "Planung \xE2\x80\x93 Ringwerk";
  sheet.Date = "16.12.2026 02:15";
  sheet.Inputs = {"Ringe 7,92 mm \xC3\x97 1,8 mm, Muster 6 in 1, K\xC3\xB6nigsmuster",
                  "Dragonscale: 12,7 mm \xC3\x97 1,6 mm, Titan (Grad 2); Dezimaltrennzeichen \xE2\x80\x9E,\xE2\x80\x9C"};
  sheet.TableTitle = "Gewicht in jedem Material";
  sheet.Table.Headings = {"Material",        "Dichte (g/cm\xC2\xB3)", "Ringanzahl",      "Drahtl\xC3\xA4nge (m)",
                          "Gewicht (kg)",    "Verh\xC3\xA4ltnis Innen-\xC3\x98/Draht", "Passform",
                          "Reserve (Ringe)", "Ringe mit Reserve", "Gewicht mit Reserve (kg)", "Kosten Draht (\xE2\x82\xAC)",
                          "Kosten gesamt (\xE2\x82\xAC)"};
  sheet.Table.RightAligned = {false, true, true, true, true, true, false, true, true, true, true, true};
  for (int i = 0; i < 26; ++i) {
    const std::string n = std::to_string(i);
    sheet.Table.Rows.push_back({"Werkstoff Nr. " + n + " (M\xC3\xBCller)", "8," + n, "1927" + n, "1,927E4", "12,3" + n,
                                "3,4" + n, "gut", "96" + n, "1937" + n, "12,9" + n, "1.234,5" + n, "2.345,6" + n});
  }
  sheet.Table.Rows.push_back({"Eigene Dichte", "abc",
                              "'abc' is not a valid floating point value; the density of the first ring set "
                              "must be a number written with the separator in force",
                              "", "", "", "", "", "", "", "", ""});
  sheet.Notes = {"Passform: \xE2\x80\x9Egut\xE2\x80\x9C ab einem Verh\xC3\xA4ltnis von 3,3 f\xC3\xBCr 6 in 1.",
                 "Reserve 5 %, Preis 12,50 \xE2\x82\xAC je kg Draht."};
  return sheet;
}

class SheetFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir_;
  QString Path(const QString& name) const { return dir_.filePath(name); }
};

TEST_F(SheetFileTest, PdfPageHasEveryText) {
  const TSheet sheet = WideSheet();
  const QString path = Path(QStringLiteral("plan.pdf"));
  ASSERT_EQ(WriteSheetFile(path, sheet, TSeparator(U',')), QString());
  const std::string file = path.toStdString();
  const std::string info = Output("pdfinfo '" + file + "'");
  std::string pages;
  std::string size;
  for (const auto& line : Lines(info)) {
    std::istringstream in(line);
    std::string key;
    in >> key;
    if (key == "Pages:") in >> pages;
    if (line.starts_with("Page size:")) size = line;
  }
  EXPECT_EQ(pages, "1") << info;
  EXPECT_NE(size.find("842 x 595 pts (A4)"), std::string::npos) << info;

  // Laid out as on the page: every row of figures on a line of its own, in
  // the columns' order.
  const std::string text = Output("pdftotext -layout -enc UTF-8 '" + file + "' -");
  for (const auto& line : {sheet.Title, sheet.Date, sheet.Inputs[0], sheet.Inputs[1], sheet.TableTitle})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  const auto lines = Lines(text);
  for (const auto& row : sheet.Table.Rows) {
    if (row[3].empty()) continue;  // the failed row, below
    bool found = false;
    for (const auto& line : lines) {
      std::size_t at = 0;
      bool in_order = true;
      for (const auto& cell : row) {
        at = line.find(cell, at);
        if (at == std::string::npos) {
          in_order = false;
          break;
        }
        at += cell.size();
      }
      found = found || in_order;
    }
    EXPECT_TRUE(found) << row[0] << "\n" << text;
  }
  // Wrapped text: its words in order, whatever the lines.
  std::string words;
  for (std::istringstream in(Output("pdftotext -raw -enc UTF-8 '" + file + "' -")); in;) {
    std::string word;
    if (in >> word) words += word + ' ';
  }
  std::vector<std::string> wrapped = sheet.Table.Headings;
  wrapped.push_back(sheet.Table.Rows.back()[2]);
  wrapped.insert(wrapped.end(), sheet.Notes.begin(), sheet.Notes.end());
  for (const auto& expected : wrapped) EXPECT_NE(words.find(expected + ' '), std::string::npos) << expected << "\n" << words;
}

// A message quoting a field of 100000 characters without a blank: cut to its
// beginning and end, wrapped inside the word, still one page.
TEST_F(SheetFileTest, PdfCutsAHugeQuotedField) {
  TSheet sheet = WideSheet();
  sheet.Table.Rows.back()[2] = "'" + std::string(100000, '7') + "' is not a valid floating point value";
  const QString path = Path(QStringLiteral("plan.pdf"));
  ASSERT_EQ(WriteSheetFile(path, sheet, TSeparator(U',')), QString());
  const std::string text = Output("pdftotext -raw -enc UTF-8 '" + path.toStdString() + "' -");
  // 100038 characters, of which the first 400 and the last 150 are shown.
  EXPECT_NE(text.find("[\xE2\x80\xA6 99488 Zeichen ausgelassen \xE2\x80\xA6]"), std::string::npos) << text;
  EXPECT_NE(text.find("' is not a valid floating point value"), std::string::npos) << text;
  EXPECT_NE(text.find(sheet.Notes.back()), std::string::npos) << text;
}

TEST_F(SheetFileTest, PdfFontsAreEmbedded) {
  const QString path = Path(QStringLiteral("plan.pdf"));
  ASSERT_EQ(WriteSheetFile(path, WideSheet(), TSeparator(U',')), QString());
  // name, type (one or two words), encoding, emb, sub, uni, object, ID.
  const auto lines = Lines(Output("pdffonts '" + path.toStdString() + "'"));
  ASSERT_GT(lines.size(), 2u);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    std::vector<std::string> columns;
    for (std::string column; in >> column;) columns.push_back(column);
    ASSERT_GE(columns.size(), 7u) << lines[i];
    EXPECT_EQ(columns[columns.size() - 5], "yes") << lines[i];
  }
}

TEST_F(SheetFileTest, CsvIsWrittenAsIs) {
  const QString path = Path(QStringLiteral("plan.CSV"));
  ASSERT_EQ(WriteSheetFile(path, WideSheet(), TSeparator(U',')), QString());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(3).toStdString(), "\xEF\xBB\xBF");
  EXPECT_TRUE(file.readAll().startsWith("Material;Dichte"));
}

// A name under a file, not a directory: root too cannot write there.
TEST_F(SheetFileTest, UnwritablePathIsSaidAndLeavesNothing) {
  QFile blocker(Path(QStringLiteral("kein-ordner")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  for (const char* name : {"kein-ordner/plan.pdf", "kein-ordner/plan.csv"}) {
    const QString path = Path(QString::fromLatin1(name));
    const QString error = WriteSheetFile(path, WideSheet(), TSeparator(U','));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Datei \u201E")) && error.contains(QDir::toNativeSeparators(path)))
        << error.toStdString();
  }
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
}

// The dialog offers "Ringwerk-Planung.csv"; a name typed without suffix
// gets the chosen kind's; Qt's dialog settings are left as there were none.
TEST_F(SheetFileTest, DialogOffersTheNameAndAddsTheSuffix) {
  struct TCase {
    int Filter;
    QString Typed;
    QString Written;
  };
  for (const TCase& c : {TCase{0, QStringLiteral("liste"), QStringLiteral("liste.csv")},
                         TCase{1, QStringLiteral("angebot"), QStringLiteral("angebot.pdf")}}) {
    QString offered;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
      dialog->selectNameFilter(dialog->nameFilters().value(c.Filter));
      dialog->setDirectory(dir_.path());
      dialog->selectFile(c.Typed);
      static_cast<QDialog*>(dialog)->accept();  // as the "Speichern" button does
    });
    SaveSheet(nullptr, WideSheet(), TSeparator(U','));
    EXPECT_EQ(offered, QStringLiteral("Ringwerk-Planung.csv"));
    EXPECT_TRUE(QFileInfo::exists(Path(c.Written))) << c.Written.toStdString();
  }
  const QString qt_settings = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
  EXPECT_FALSE(QFileInfo::exists(qt_settings)) << qt_settings.toStdString();
}

}  // namespace
}  // namespace ringwerk::planning_window

int main(int argc, char** argv) {
  // Settings the test can look at, away from the user's.
  const QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
