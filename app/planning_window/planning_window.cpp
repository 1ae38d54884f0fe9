#include "app/planning_window/planning_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QMenu>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "app/planning_window/save_sheet.h"
#include "app/window/form1.h"
#include "planning/planning_fields.h"
#include "planning/resolve.h"
#include "planning/sheet_order.h"

namespace ringwerk {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The gauge systems a thickness can be taken from, as the list offers them;
// the first item keeps the thickness typed in the main window.
struct TGaugeItem {
  const char* Caption;
  std::optional<planning::TGaugeSystem> System;
};
const TGaugeItem kGaugeItems[] = {
    {"wie eingegeben", std::nullopt},
    {"SWG", planning::TGaugeSystem::SWG},
    {"AWG", planning::TGaugeSystem::AWG},
};

std::optional<planning::TGauge> ChosenGauge(const TPlanningWindow::TGaugeControls& g) {
  const int item = g.System->currentIndex();
  if (item < 0 || !kGaugeItems[item].System) return std::nullopt;
  return planning::TGauge{*kGaugeItems[item].System, g.Number->value()};
}

QTableView* NewTableView(QWidget* parent, TSheetModel* model, const QString& name) {
  auto* view = new QTableView(parent);
  view->setModel(model);
  view->setAccessibleName(name);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table for the next control instead of walking its cells.
  view->setTabKeyNavigation(false);
  view->setWordWrap(false);
  // One line a row, as in a spreadsheet, whatever the style's default.
  view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // As computed until a heading is clicked: the copied lines then equal
  // the command line's.
  view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  view->setSortingEnabled(true);
  view->horizontalHeader()->setSortIndicatorShown(true);
  return view;
}

// The dynamic property that keeps a field's description without the reason.
const char* const kDescription = "ringwerkDescription";

// A field with its caption, whose mnemonic reaches it, and the line beside
// it that says why its text is not used.
QLineEdit* AddField(QGridLayout* grid, int row, const QString& caption, const QString& unit,
                    const QString& spoken, const QString& description, QLabel*& problem) {
  auto* label = new QLabel(caption);
  auto* edit = new QLineEdit;
  label->setBuddy(edit);
  edit->setAccessibleName(spoken);
  edit->setAccessibleDescription(description);
  edit->setProperty(kDescription, description);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  if (!unit.isEmpty()) grid->addWidget(new QLabel(unit), row, 2);
  problem = new QLabel;
  problem->setWordWrap(true);
  grid->addWidget(problem, row, 3, 1, 3);
  return edit;
}

// The weave comparison's row of the main window's choice, or -1.
int MarkedRow(const std::vector<planning::TPlanRow>& rows, const TEstimateInput& in) {
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const planning::TPlanRow& row) {
    return row.Input.Weave == in.Weave && row.Input.Kings == in.Kings;
  });
  return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

constexpr int kWidestColumnChars = 60;
const char* const kWindowTitle = "Planung – Ringwerk";
const char* const kUnused = "nicht berücksichtigt: ";

}  // namespace

TPlanningWindow::TPlanningWindow(TForm1& form) : QWidget(nullptr, Qt::Window), form_(form) {
  setWindowTitle(QString::fromUtf8(kWindowTitle));
  auto* layout = new QVBoxLayout(this);

  auto* inputs = new QGroupBox(QString::fromUtf8("Eingaben aus dem Hauptfenster"));
  auto* inputs_layout = new QHBoxLayout(inputs);
  Header = new QLabel;
  Header->setTextFormat(Qt::PlainText);
  Header->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Header->setWordWrap(true);
  inputs_layout->addWidget(Header, 1);
  Take = new QPushButton(QString::fromUtf8("Ü&bernehmen"));
  Take->setToolTip(QString::fromUtf8("Die Eingaben des Hauptfensters neu übernehmen"));
  inputs_layout->addWidget(Take, 0, Qt::AlignTop);
  layout->addWidget(inputs);

  auto* grid = new QGridLayout;
  Spare = AddField(grid, 0, QString::fromUtf8("&Reserve:"), "%", QString::fromUtf8("Reserve in Prozent"),
                   QString::fromUtf8("Prozent der Ringanzahl, aufgerundet; leer: keine Reserve"), SpareProblem);
  PricePerKg = AddField(grid, 1, QString::fromUtf8("Preis je &kg:"), {}, QString::fromUtf8("Preis je Kilogramm Draht"),
                        QString::fromUtf8("in beliebiger Währung; leer: ohne"), PricePerKgProblem);
  PricePerRing = AddField(grid, 2, QString::fromUtf8("Preis je R&ing:"), {}, QString::fromUtf8("Preis je Ring"),
                          QString::fromUtf8("in beliebiger Währung; leer: ohne"), PricePerRingProblem);
  Gauge1 = AddGauge(grid, 3, QString::fromUtf8("Drahtstärke Ringsatz &1:"));
  Gauge2 = AddGauge(grid, 4, QString::fromUtf8("Drahtstärke Ringsatz &2:"));
  grid->setColumnStretch(5, 1);
  layout->addLayout(grid);

  Tabs = new QTabWidget;
  weave_model_ = new TSheetModel(this);
  material_model_ = new TSheetModel(this);
  WeaveView = NewTableView(Tabs, weave_model_, QString::fromUtf8("Muster im Vergleich"));
  Tabs->addTab(WeaveView, QString::fromUtf8("&Muster"));
  auto* materials = new QWidget;
  auto* materials_layout = new QVBoxLayout(materials);
  MaterialTitle = new QLabel;
  MaterialTitle->setTextFormat(Qt::PlainText);
  MaterialView = NewTableView(materials, material_model_, QString::fromUtf8("Gewicht je Material"));
  materials_layout->addWidget(MaterialTitle);
  materials_layout->addWidget(MaterialView, 1);
  Tabs->addTab(materials, QString::fromUtf8("M&aterial"));
  layout->addWidget(Tabs, 1);

  auto* buttons = new QHBoxLayout;
  Copy = new QPushButton(QString::fromUtf8("K&opieren"));
  Copy->setToolTip(QString::fromUtf8("Die gezeigte Tabelle tabulatorgetrennt kopieren (Strg+C in der Tabelle)"));
  buttons->addWidget(Copy);
  Save = new QPushButton(QString::fromUtf8("&Speichern…"));
  Save->setToolTip(QString::fromUtf8("Die gezeigte Tabelle mit den Eingaben als CSV oder PDF speichern"));
  buttons->addWidget(Save);
  buttons->addStretch(1);
  Close = new QPushButton(QString::fromUtf8("S&chließen"));
  buttons->addWidget(Close);
  layout->addLayout(buttons);

  connect(Take, &QPushButton::clicked, this, [this] { TakeInputs(); });
  for (QLineEdit* edit : {Spare, PricePerKg, PricePerRing})
    connect(edit, &QLineEdit::textChanged, this, [this] { Compute(); });
  for (const TGaugeControls* g : {&Gauge1, &Gauge2}) {
    connect(g->System, &QComboBox::currentIndexChanged, this, [this, g] {
      g->Number->setEnabled(ChosenGauge(*g).has_value());
      Compute();
    });
    connect(g->Number, &QSpinBox::valueChanged, this, [this] { Compute(); });
  }
  for (QTableView* view : {WeaveView, MaterialView}) {
    view->installEventFilter(this);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) { ShowTableMenu(view, at); });
  }
  // Enter and double-click (the style's activation) on a weave row.
  connect(WeaveView, &QAbstractItemView::activated, this, [this](const QModelIndex& index) { ChooseRow(index); });
  connect(Copy, &QPushButton::clicked, this, [this] { CopyShown(); });
  connect(Save, &QPushButton::clicked, this,
          [this] { planning_window::SaveSheet(this, ShownSheet(), separator_); });
  connect(Close, &QPushButton::clicked, this, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  TakeInputs();
  FitToTable();
}

void TPlanningWindow::FitToTable() {
  // Wide and high enough for the weave table whole, where the screen has room.
  QTableView* v = WeaveView;
  const int table_width = v->verticalHeader()->sizeHint().width() + v->horizontalHeader()->length() +
                          2 * v->frameWidth() + v->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int table_height = v->horizontalHeader()->sizeHint().height() + v->verticalHeader()->length() +
                           2 * v->frameWidth() + v->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QSize hint = sizeHint();
  QSize wanted(std::max(hint.width(), table_width + 2 * layout()->contentsMargins().left() + 8),
               hint.height() - v->sizeHint().height() + table_height + Tabs->tabBar()->sizeHint().height());
  if (const QScreen* screen = this->screen()) wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.95);
  resize(wanted);
}

TPlanningWindow::TGaugeControls TPlanningWindow::AddGauge(QGridLayout* grid, int row, const QString& caption) {
  TGaugeControls g{new QComboBox, new QSpinBox, new QLabel};
  auto* label = new QLabel(caption);
  label->setBuddy(g.System);
  for (const TGaugeItem& item : kGaugeItems) g.System->addItem(QString::fromUtf8(item.Caption));
  g.Number->setRange(0, planning::kLargestGaugeNumber);
  g.Number->setValue(16);
  g.Number->setEnabled(false);
  QString spoken = caption;
  spoken.remove('&').chop(1);
  g.System->setAccessibleName(spoken);
  // A list is named by its current item to assistive tools: the ring set
  // goes into the description.
  g.System->setAccessibleDescription(spoken + QString::fromUtf8(": wie eingegeben, oder nach SWG oder AWG"));
  g.Number->setAccessibleName(spoken + QString::fromUtf8(", Lehrennummer"));
  g.Number->setAccessibleDescription(QString::fromUtf8("Nummer 0 bis 50 der gewählten Drahtlehre"));
  grid->addWidget(label, row, 0);
  grid->addWidget(g.System, row, 1);
  grid->addWidget(g.Number, row, 2);
  grid->addWidget(g.Diameter, row, 3, 1, 3);
  return g;
}

void TPlanningWindow::TakeInputs() {
  input_ = form_.CurrentInput();
  material1_ = form_.cmbMat->currentText().toStdString();
  material2_ = form_.Gamma2Material().toStdString();
  separator_ = TSeparator(form_.DecimalSeparator());
  // Ring set 2 is used under Dragonscale only.
  for (QWidget* w : {static_cast<QWidget*>(Gauge2.System), static_cast<QWidget*>(Gauge2.Diameter)})
    w->setEnabled(input_.Dragonscale);
  Gauge2.Number->setEnabled(input_.Dragonscale && ChosenGauge(Gauge2).has_value());
  Compute();
}

void TPlanningWindow::Compute() {
  planning::TChoices choices;
  choices.Input = input_;
  // A field that cannot be read says why and is left out: the table stays,
  // for the inputs the header names and the fields that can be read.
  const auto read = [&](QLineEdit* edit, QLabel* problem, auto why_not, std::optional<std::string>& text) {
    const std::string typed = edit->text().toStdString();
    const std::string why = why_not(typed, separator_);
    problem->setText(why.empty() ? QString() : Q(kUnused + why));
    // Said with the field too, where a screen reader is when it types.
    const QString description = edit->property(kDescription).toString();
    edit->setAccessibleDescription(why.empty() ? description : description + "; " + problem->text());
    if (!typed.empty() && why.empty()) text = typed;
  };
  read(Spare, SpareProblem, planning::SpareProblem, choices.SpareText);
  read(PricePerKg, PricePerKgProblem, planning::PriceProblem, choices.PricePerKgText);
  read(PricePerRing, PricePerRingProblem, planning::PriceProblem, choices.PricePerRingText);
  choices.Gauge = ChosenGauge(Gauge1);
  if (input_.Dragonscale) choices.Gauge2 = ChosenGauge(Gauge2);

  const auto resolved_or_error = planning::Resolve(choices, separator_);
  // Every text given was checked above; should Resolve refuse one all the
  // same, the header says so rather than showing figures without it.
  if (const auto* error = std::get_if<std::string>(&resolved_or_error)) {
    Header->setText(Q(*error));
    return;
  }
  const planning::TResolved& resolved = std::get<planning::TResolved>(resolved_or_error);
  report_ = planning::TReport{.Separator = separator_, .Options = resolved.Plan, .Check = false};
  weaves_ = planning::CompareWeaves(resolved.Input, resolved.Plan, separator_);
  materials_ = planning::CompareMaterials(resolved.Input, resolved.Plan, separator_);
  using planning::TPlanTable;
  weave_model_->SetTable(planning::SheetTable(weaves_, TPlanTable::Weaves, report_),
                         planning::SortKeys(weaves_, TPlanTable::Weaves, report_), MarkedRow(weaves_, input_));
  material_model_->SetTable(planning::SheetTable(materials_, TPlanTable::Materials, report_),
                            planning::SortKeys(materials_, TPlanTable::Materials, report_), -1);
  for (QTableView* view : {WeaveView, MaterialView}) {
    view->resizeColumnsToContents();
    // A long fit text (Dragonscale names both rules) is cut with "…" and
    // given whole in its tooltip, so the figures stay in sight.
    const int widest = view->fontMetrics().averageCharWidth() * kWidestColumnChars;
    for (int c = 0; c < view->model()->columnCount(); ++c)
      if (view->columnWidth(c) > widest) view->setColumnWidth(c, widest);
  }
  MaterialTitle->setText(Q(planning::MaterialTableTitle(resolved.Input)));

  input_lines_ = planning::InputLines(resolved.Input, material1_, material2_, resolved.Notes, separator_);
  QStringList lines;
  for (const std::string& line : input_lines_) lines << Q(line);
  Header->setText(lines.join('\n'));
  Gauge1.Diameter->setText(Q("Draht " + resolved.Input.txtDd + " mm"));
  Gauge2.Diameter->setText(Q("Draht " + resolved.Input.txtDd2 + " mm"));
}

void TPlanningWindow::ChooseRow(const QModelIndex& index) {
  if (!index.isValid()) return;
  const std::size_t row = weave_model_->Order().at(static_cast<std::size_t>(index.row()));
  const TEstimateInput& chosen = weaves_.at(row).Input;
  form_.ChooseWeave(chosen.Weave, chosen.Kings);
  // The main window's choice is now this row, and the material table is of it.
  input_.Weave = chosen.Weave;
  input_.Kings = chosen.Kings;
  Compute();
}

std::string TPlanningWindow::ShownTsv() const {
  if (Tabs->currentWidget() == WeaveView)
    return planning::TsvInOrder(planning::CompareTsv(weaves_, {}, report_), weave_model_->Order());
  return planning::TsvInOrder(planning::MaterialTsv(materials_, report_), material_model_->Order());
}

planning::TSheet TPlanningWindow::ShownSheet() const {
  const bool weaves = Tabs->currentWidget() == WeaveView;
  const TSheetModel& model = weaves ? *weave_model_ : *material_model_;
  return planning::TSheet{
      .Title = kWindowTitle,
      .Date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString(),
      .Inputs = input_lines_,
      .TableTitle = weaves ? std::string("Muster") : MaterialTitle->text().toStdString(),
      .Table = planning::InOrder(model.Table(), model.Order()),
      .Notes = planning::SheetNotes(report_.Options, separator_),
  };
}

void TPlanningWindow::ShowTableMenu(QTableView* view, const QPoint& at) {
  // Sorting from the keyboard (the menu key), where a heading cannot be
  // clicked; the column is the current cell's.
  const QModelIndex index = view->indexAt(at).isValid() ? view->indexAt(at) : view->currentIndex();
  QMenu menu(this);
  if (index.isValid()) {
    const QString heading = view->model()->headerData(index.column(), Qt::Horizontal).toString();
    const int column = index.column();
    menu.addAction(QString::fromUtf8("&Aufsteigend nach „%1“ sortieren").arg(heading), view,
                   [view, column] { view->sortByColumn(column, Qt::AscendingOrder); });
    menu.addAction(QString::fromUtf8("A&bsteigend nach „%1“ sortieren").arg(heading), view,
                   [view, column] { view->sortByColumn(column, Qt::DescendingOrder); });
  }
  menu.addAction(QString::fromUtf8("&Wie berechnet"), view,
                 [view] { view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); });
  menu.addSeparator();
  menu.addAction(QString::fromUtf8("&Kopieren"), this, [this] { CopyShown(); });
  if (view == WeaveView && index.isValid())
    menu.addAction(QString::fromUtf8("Im &Hauptfenster wählen"), this, [this, index] { ChooseRow(index); });
  menu.exec(view->viewport()->mapToGlobal(index.isValid() && !view->indexAt(at).isValid()
                                              ? view->visualRect(index).center()
                                              : at));
}

void TPlanningWindow::CopyShown() const { QApplication::clipboard()->setText(Q(ShownTsv())); }

bool TPlanningWindow::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == WeaveView || watched == MaterialView) && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    CopyShown();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void OfferPlanningWindow(TForm1& form) {
  // Shared by the two hooks; made on first use, so that the main window
  // starts as it did.
  auto window = std::make_shared<std::unique_ptr<TPlanningWindow>>();
  form.OnPlanningAsked = [&form, window] {
    const bool first = !*window;
    if (first) *window = std::make_unique<TPlanningWindow>(form);
    else (*window)->TakeInputs();
    (*window)->show();
    if (first) {
      // Beside the main window, where there is room, else over its right
      // part; never past the screen's edges, where its buttons would be
      // out of reach. Placed once shown, at the size it is shown at.
      const QRect main = form.frameGeometry();
      const QRect screen = form.screen()->availableGeometry();
      const QSize size = (*window)->frameGeometry().size();
      QPoint at(main.right() + 8, main.top());
      at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - size.width())));
      at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - size.height())));
      (*window)->move(at);
    }
    (*window)->raise();
    (*window)->activateWindow();
  };
  const std::function<void()> before = form.OnEstimate;
  form.OnEstimate = [window, before] {
    if (before) before();
    if (*window && (*window)->isVisible()) (*window)->TakeInputs();
  };
}

}  // namespace ringwerk
