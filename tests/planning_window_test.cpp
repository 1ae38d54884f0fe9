// The planning window as a user meets it (offscreen): its cells and what
// "Kopieren" copies against `ringwerk-estimate compare --format tsv` run as
// a process with the same inputs, sorting by value, choosing a weave for the
// main window, and a price that cannot be read.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/planning_window/planning_window.h"
#include "app/planning_window/save_sheet.h"
#include "app/window/form1.h"
#include "app/window/window_library.h"
#include "tests/run_command.h"

namespace ringwerk {
namespace {

using testing_support::RunEstimateCommand;

struct TCase {
  const char* Name;
  char32_t Separator;
  std::vector<std::pair<TEdit* TForm1::*, const char*>> Fields;
  TWeave Weave = TWeave::opt4in1;
  bool Kings = false;
  bool Dragonscale = false;
  const char* Spare = "";
  const char* PricePerKg = "";
  const char* PricePerRing = "";
  // Ring set 1's thickness by gauge: the list's item (1 SWG, 2 AWG) and
  // number, and the command's --gauge, which takes the place of --dd.
  int GaugeItem = 0;
  int GaugeNumber = 0;
  const char* Gauge = "";
};

const TCase kCases[] = {
    {.Name = "defaults", .Separator = U',', .Fields = {}, .Spare = "5", .PricePerKg = "12,5"},
    {.Name = "point", .Separator = U'.',
     .Fields = {{&TForm1::txtGamma, "7.92"}, {&TForm1::txtDd, "1.8"}, {&TForm1::txtDd2, "1.2"}},
     .Weave = TWeave::optSarPat, .PricePerRing = "0.005"},
    {.Name = "comma_texts_under_point", .Separator = U'.', .Fields = {}},
    {.Name = "dragonscale_kings", .Separator = U',', .Fields = {}, .Weave = TWeave::opt6in1, .Kings = true,
     .Dragonscale = true, .Spare = "2,5", .PricePerRing = "0,01"},
    {.Name = "unreadable_chest", .Separator = U',', .Fields = {{&TForm1::txtBU, "abc"}}, .Spare = "5"},
    {.Name = "too_tight", .Separator = U',', .Fields = {{&TForm1::txtDi, "6"}}, .Weave = TWeave::opt6in1},
    {.Name = "swg_gauge", .Separator = U',', .Fields = {}, .GaugeItem = 1, .GaugeNumber = 16, .Gauge = "16swg"},
    {.Name = "awg_gauge_dragonscale", .Separator = U'.', .Fields = {{&TForm1::txtGamma, "7.92"}, {&TForm1::txtDd2, "1.2"}},
     .Dragonscale = true, .GaugeItem = 2, .GaugeNumber = 14, .Gauge = "14awg"},
};

// The main window set as the case says, and the command's options for it.
std::vector<std::string> SetUpMainWindow(TForm1& form, const TCase& c) {
  for (const auto& [edit, text] : c.Fields) (form.*edit)->setText(QString::fromUtf8(text));
  form.ChooseWeave(c.Weave, c.Kings);
  form.chkDrgScl->setChecked(c.Dragonscale);
  const TEstimateInput in = form.CurrentInput();
  std::vector<std::string> args = {"compare", "--format", "tsv", "--separator",
                                   std::string(TSeparator(c.Separator).Text())};
  for (const TFieldRow& field : kFields) {
    if (*c.Gauge && field.Option == "--dd") continue;
    args.emplace_back(field.Option);
    args.push_back(in.*FieldMember<std::string>(field));
  }
  args.insert(args.end(), {"--weave", std::string(WeaveRow(c.Weave).Word)});
  if (c.Kings) args.emplace_back("--kings");
  if (c.Dragonscale) args.emplace_back("--dragonscale");
  for (const auto& [option, text] : {std::pair{"--spare", c.Spare}, std::pair{"--price-per-kg", c.PricePerKg},
                                     std::pair{"--price-per-ring", c.PricePerRing}})
    if (*text) args.insert(args.end(), {option, text});
  if (*c.Gauge) args.insert(args.end(), {"--gauge", c.Gauge});
  return args;
}

void FillFields(TPlanningWindow& w, const TCase& c) {
  w.Spare->setText(QString::fromUtf8(c.Spare));
  w.PricePerKg->setText(QString::fromUtf8(c.PricePerKg));
  w.PricePerRing->setText(QString::fromUtf8(c.PricePerRing));
  w.Gauge1.Number->setValue(c.GaugeNumber);
  w.Gauge1.System->setCurrentIndex(c.GaugeItem);
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(by, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

std::string Cell(const QTableView* view, int row, int column) {
  return view->model()->index(row, column).data().toString().toStdString();
}

int ColumnOf(const QTableView* view, const QString& heading) {
  for (int c = 0; c < view->model()->columnCount(); ++c)
    if (view->model()->headerData(c, Qt::Horizontal).toString() == heading) return c;
  return -1;
}

// The German headings whose cells are the same texts as a TSV column's.
const std::pair<const char*, const char*> kSameCells[] = {
    {"Ringanzahl", "RingCount"},
    {"Drahtlänge (m)", "Length"},
    {"Gewicht (kg)", "Weight"},
    {"Passform", "FitText"},
    {"Ringanzahl mit Reserve", "RingCountWithSpare"},
    {"Gewicht mit Reserve (kg)", "WeightWithSpare"},
    {"Kosten", "Cost"},
};

// Each window cell under a heading of kSameCells equals the TSV's cell; a
// failed row shows its message in its first missing cell (the ring count,
// or a material's weight) and leaves the others empty.
void ExpectCellsAre(const QTableView* view, const std::string& tsv) {
  std::vector<std::string> lines = Split(tsv, '\n');
  ASSERT_EQ(lines.back(), "");
  lines.pop_back();
  const std::vector<std::string> names = Split(lines[0], '\t');
  ASSERT_EQ(static_cast<int>(lines.size()) - 1, view->model()->rowCount());
  const auto tsv_column = [&](const std::string& name) {
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  };
  for (int r = 0; r + 1 < static_cast<int>(lines.size()); ++r) {
    const std::vector<std::string> fields = Split(lines[static_cast<std::size_t>(r) + 1], '\t');
    const bool ok = fields[tsv_column("Status")] == "ok";
    bool said = false;
    for (const auto& [heading, name] : kSameCells) {
      const int c = ColumnOf(view, QString::fromUtf8(heading));
      if (c < 0) continue;
      const bool fit = std::string(name) == "FitText";
      if (ok || fit) {
        EXPECT_EQ(Cell(view, r, c), fields[tsv_column(name)]) << heading << " row " << r;
      } else {
        EXPECT_EQ(Cell(view, r, c), said ? "" : fields[tsv_column("Message")]) << heading << " row " << r;
        said = true;
      }
    }
  }
}

// One case; a plain loop rather than parameters, whose test names hold a
// "/" that the command's output files cannot.
void ExpectCaseIsTheCommandLines(const TCase& c) {
  TForm1 form([&c] { return c.Separator; });
  std::vector<std::string> args = SetUpMainWindow(form, c);
  TPlanningWindow w(form);
  FillFields(w, c);
  for (QLabel* problem : {w.SpareProblem, w.PricePerKgProblem, w.PricePerRingProblem})
    EXPECT_TRUE(problem->text().isEmpty()) << problem->text().toStdString();
  // The diameter a gauge gave is shown beside it and named in the header.
  const std::string diameter = w.Gauge1.Diameter->text().toStdString();
  if (*c.Gauge) {
    EXPECT_NE(diameter, "Draht " + form.CurrentInput().txtDd + " mm");
    EXPECT_TRUE(w.Header->text().contains(QString::fromStdString(diameter.substr(6, diameter.size() - 9))))
        << w.Header->text().toStdString();
  } else {
    EXPECT_EQ(diameter, "Draht " + form.CurrentInput().txtDd + " mm");
  }

  // Its standard error may hint at the other separator; the window says
  // that in its header line instead.
  const auto weaves = RunEstimateCommand(args);
  ExpectCellsAre(w.WeaveView, weaves.out);
  EXPECT_EQ(w.ShownTsv(), weaves.out);
  QApplication::clipboard()->clear();
  QTest::mouseClick(w.Copy, Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), weaves.out);

  args.emplace_back("--materials");
  const auto both = RunEstimateCommand(args);
  const std::string materials = both.out.substr(both.out.find("\n\n") + 2);
  w.Tabs->setCurrentIndex(1);
  EXPECT_EQ(w.ShownTsv(), materials);
  ExpectCellsAre(w.MaterialView, materials);
  // Ctrl+C in the table copies the whole table, not the current cell.
  QApplication::clipboard()->clear();
  w.MaterialView->setCurrentIndex(w.MaterialView->model()->index(2, 1));
  QTest::keyClick(w.MaterialView, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), materials);
}

TEST(PlanningWindow, CellsAndCopiedTextAreTheCommandLines) {
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    ExpectCaseIsTheCommandLines(c);
  }
}

// Clicks the heading of `column`.
void ClickHeading(QTableView* view, int column) {
  QHeaderView* header = view->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
}

TEST(PlanningWindow, SortsCountsAsNumbersAndCopiesInShownOrder) {
  // Small enough that the comparison's counts have three and four digits.
  TForm1 form([] { return U','; });
  for (TEdit* edit : {form.txtBU, form.txtTL}) edit->setText("20");
  for (TEdit* edit : {form.txtAU, form.txtAL, form.txtBUp, form.txtAUp}) edit->setText("1");
  TPlanningWindow w(form);
  w.show();
  const int count = ColumnOf(w.WeaveView, "Ringanzahl");
  std::set<std::size_t> digits;
  for (int r = 0; r < 10; ++r) digits.insert(Cell(w.WeaveView, r, count).size());
  ASSERT_GT(digits.size(), 1u) << "no count of another length: the case proves nothing";
  const std::string unsorted = w.ShownTsv();

  ClickHeading(w.WeaveView, count);
  const bool descending = w.WeaveView->horizontalHeader()->sortIndicatorOrder() == Qt::DescendingOrder;
  std::vector<long long> counts;
  for (int r = 0; r < 10; ++r) counts.push_back(std::stoll(Cell(w.WeaveView, r, count)));
  if (descending) std::reverse(counts.begin(), counts.end());
  EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end())) << testing::PrintToString(counts);

  // The copied lines are the unsorted ones, in the order shown.
  const std::vector<std::string> all = Split(unsorted, '\n');
  std::string expected = all[0] + "\n";
  for (int r = 0; r < 10; ++r) {
    const std::string shown = Cell(w.WeaveView, r, count);
    for (std::size_t i = 1; i + 1 < all.size(); ++i)
      if (all[i].find("\t" + shown + "\t") != std::string::npos) expected += all[i] + "\n";
  }
  EXPECT_EQ(w.ShownTsv(), expected);
  EXPECT_NE(w.ShownTsv(), unsorted);

  // The sheet that is saved: the rows as shown, the inputs the header names.
  const planning::TSheet sheet = w.ShownSheet();
  ASSERT_EQ(sheet.Table.Rows.size(), 10u);
  for (int r = 0; r < 10; ++r) EXPECT_EQ(sheet.Table.Rows[static_cast<std::size_t>(r)][count], Cell(w.WeaveView, r, count));
  QStringList inputs;
  for (const std::string& line : sheet.Inputs) inputs << QString::fromStdString(line);
  EXPECT_EQ(inputs.join('\n'), w.Header->text());
  EXPECT_EQ(sheet.TableTitle, "Muster");

  // Saved as CSV, the rows stand in the order shown.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("planung.csv");
  ASSERT_EQ(planning_window::WriteSheetFile(path, sheet, TSeparator(U',')), QString());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::vector<std::string> csv = Split(file.readAll().toStdString(), '\n');
  std::size_t line = 0;
  for (int r = 0; r < 10; ++r) {
    const std::string cell = ";" + Cell(w.WeaveView, r, count) + ";";
    while (line < csv.size() && csv[line].find(cell) == std::string::npos) ++line;
    EXPECT_LT(line, csv.size()) << "row " << r << " " << cell << " not in order";
  }
}

TEST(PlanningWindow, SortsFromTheKeyboardThroughTheTablesMenu) {
  TForm1 form([] { return U','; });
  TPlanningWindow w(form);
  w.show();
  QApplication::setActiveWindow(&w);
  const int weight = ColumnOf(w.WeaveView, "Gewicht (kg)");
  w.WeaveView->setFocus();
  w.WeaveView->setCurrentIndex(w.WeaveView->model()->index(0, weight));
  QString chosen;
  QTimer::singleShot(50, [&chosen] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions())
      if (action->text().startsWith(QString::fromUtf8("A&bsteigend"))) {
        chosen = action->text();
        menu->close();
        action->trigger();
      }
  });
  // What the menu key sends, at the current cell as the window system does.
  const QPoint at = w.WeaveView->visualRect(w.WeaveView->currentIndex()).center();
  QContextMenuEvent menu_key(QContextMenuEvent::Keyboard, at, w.WeaveView->viewport()->mapToGlobal(at));
  QApplication::sendEvent(w.WeaveView->viewport(), &menu_key);
  EXPECT_EQ(chosen, QString::fromUtf8("A&bsteigend nach „Gewicht (kg)“ sortieren"));
  std::vector<double> weights;
  for (int r = 0; r < 10; ++r) weights.push_back(QString::fromStdString(Cell(w.WeaveView, r, weight)).replace(',', '.').toDouble());
  EXPECT_TRUE(std::is_sorted(weights.rbegin(), weights.rend())) << testing::PrintToString(weights);
}

TEST(PlanningWindow, EnterOnARowChoosesItsWeaveWithoutComputing) {
  TForm1 form([] { return U','; });
  form.Button1Click(nullptr);
  const QString count_before = form.txtRingCount->text();
  TPlanningWindow w(form);
  w.show();
  const int muster = ColumnOf(w.WeaveView, "Muster");
  const int kings = ColumnOf(w.WeaveView, QString::fromUtf8("Königsmuster"));
  int row = -1;
  for (int r = 0; r < 10; ++r)
    if (Cell(w.WeaveView, r, muster) == "Sarazenisches M." && Cell(w.WeaveView, r, kings) == "ja") row = r;
  ASSERT_GE(row, 0);
  w.WeaveView->setFocus();
  w.WeaveView->setCurrentIndex(w.WeaveView->model()->index(row, 0));
  QTest::keyClick(w.WeaveView, Qt::Key_Return);
  EXPECT_TRUE(form.optSarPat->isChecked());
  EXPECT_TRUE(form.chkKngPat->isChecked());
  EXPECT_EQ(form.txtRingCount->text(), count_before);
  // The chosen row is now the marked one.
  EXPECT_EQ(w.WeaveView->model()->headerData(row, Qt::Vertical).toString(), QString::fromUtf8("gewählt"));

  // A double-click chooses too: the first row, plain 4 in 1.
  const QRect first = w.WeaveView->visualRect(w.WeaveView->model()->index(0, muster));
  // As a mouse sends it: a click, then the second press as a double-click.
  QTest::mouseClick(w.WeaveView->viewport(), Qt::LeftButton, {}, first.center());
  QTest::mouseDClick(w.WeaveView->viewport(), Qt::LeftButton, {}, first.center());
  EXPECT_TRUE(form.opt4in1->isChecked());
  EXPECT_FALSE(form.chkKngPat->isChecked());
  EXPECT_EQ(form.txtRingCount->text(), count_before);
}

TEST(PlanningWindow, UnreadablePriceSaysWhyAndKeepsTheTable) {
  TForm1 form([] { return U','; });
  TPlanningWindow w(form);
  QTest::keyClicks(w.PricePerKg, "1.5");
  EXPECT_TRUE(w.PricePerKgProblem->text().contains(QString::fromUtf8("kein Preis von 0 oder mehr")))
      << w.PricePerKgProblem->text().toStdString();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(w.WeaveView->model()->rowCount(), 10);
  EXPECT_EQ(Cell(w.WeaveView, 0, ColumnOf(w.WeaveView, "Ringanzahl")), "22353");
  EXPECT_EQ(ColumnOf(w.WeaveView, "Kosten"), -1);
  // The table goes on following the other fields.
  w.Spare->setText("5");
  EXPECT_GE(ColumnOf(w.WeaveView, "Reserveringe (5 %)"), 0);
  w.PricePerKg->setText("1,5");
  EXPECT_EQ(w.PricePerKgProblem->text(), "");
  EXPECT_GE(ColumnOf(w.WeaveView, "Kosten"), 0);
}

TEST(PlanningWindow, FollowsEachEstimateOfTheMainWindow) {
  TForm1 form([] { return U','; });
  OfferPlanningWindow(form);
  ASSERT_TRUE(form.OnPlanningAsked);
  form.move(100, 400);  // low on the screen: no room below it for the planning window
  form.OnPlanningAsked();
  TPlanningWindow* w = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* p = dynamic_cast<TPlanningWindow*>(top); p && p->isVisible()) w = p;
  ASSERT_NE(w, nullptr);
  // Wholly on the screen, its buttons in reach.
  EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()))
      << w->frameGeometry().y() << " + " << w->frameGeometry().height();
  form.txtBU->setText("95");
  form.ChooseWeave(TWeave::opt8in1, false);
  form.Button1Click(nullptr);
  // The marked row is the main window's estimate, figure for figure.
  int marked = -1;
  for (int r = 0; r < 10; ++r)
    if (w->WeaveView->model()->headerData(r, Qt::Vertical).toString() == QString::fromUtf8("gewählt")) marked = r;
  ASSERT_GE(marked, 0);
  EXPECT_EQ(Cell(w->WeaveView, marked, ColumnOf(w->WeaveView, "Muster")), "8 in 1");
  EXPECT_EQ(QString::fromStdString(Cell(w->WeaveView, marked, ColumnOf(w->WeaveView, "Ringanzahl"))),
            form.txtRingCount->text());
  EXPECT_TRUE(w->Header->text().contains(QString::fromUtf8("Im Hauptfenster: 8 in 1")));
  w->close();
}

TEST(PlanningWindow, KeyboardReachesEveryControlInOrderAndEscCloses) {
  TForm1 form([] { return U','; });
  form.chkDrgScl->setChecked(true);  // ring set 2's gauge in reach too
  TPlanningWindow w(form);
  w.Gauge1.System->setCurrentIndex(1);  // its number is reached once a system is chosen
  w.show();
  QApplication::setActiveWindow(&w);
  w.Take->setFocus();
  const std::vector<QWidget*> expected = {w.Take, w.Spare, w.PricePerKg, w.PricePerRing, w.Gauge1.System,
                                          w.Gauge1.Number, w.Gauge2.System, w.Tabs->tabBar(), w.WeaveView,
                                          w.Copy, w.Save, w.Close, w.Take};
  std::vector<QWidget*> seen = {QApplication::focusWidget()};
  for (std::size_t i = 1; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    // A spin box takes the focus in its line edit.
    seen.push_back(focus && qobject_cast<QSpinBox*>(focus->parentWidget()) ? focus->parentWidget() : focus);
  }
  EXPECT_EQ(seen, expected);
  // The mnemonics reach the fields.
  QTest::keyClick(&w, Qt::Key_K, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.PricePerKg);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace ringwerk
