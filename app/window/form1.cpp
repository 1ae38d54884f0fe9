#include "app/window/form1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <iterator>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "app/window/form1_layout.h"
#include "app/window/form1_menu.h"
#include "app/window/window_font.h"
#include "app/window/window_library.h"
#include "estimate/estimate.h"
#include "materials/materials.h"

namespace ringwerk {

namespace {

// Each member is made once, and each group box before the controls in it.
constexpr bool EachMemberOnceParentsFirst() {
  for (std::size_t i = 0; i < std::size(kControls); ++i) {
    bool parent_seen = kControls[i].Parent == nullptr;
    for (std::size_t j = 0; j < i; ++j) {
      if (kControls[j].Member == kControls[i].Member) return false;
      if (kControls[j].Member == TControlLayout::TMember(kControls[i].Parent)) parent_seen = true;
    }
    if (!parent_seen) return false;
  }
  return true;
}
static_assert(EachMemberOnceParentsFirst());

// Tab takes the focus to the controls 1, 2, 3 ... without a gap or a number
// twice, and only to controls that take it; assistive tools hear a name for
// every field that has a caption or a unit.
constexpr bool TabPositionsRunAndFieldsAreNamed() {
  int tabbed = 0, highest = 0;
  for (const TControlLayout& row : kControls) {
    const bool takes_focus = !std::holds_alternative<TLabel* TForm1::*>(row.Member) &&
                             !std::holds_alternative<TGroupBox* TForm1::*>(row.Member) &&
                             !std::holds_alternative<TStaticText* TForm1::*>(row.Member) &&
                             !std::holds_alternative<TBevel* TForm1::*>(row.Member);
    if (row.Tab < 0 || (row.Tab > 0 && !takes_focus)) return false;
    if (row.Tab > 0) {
      ++tabbed;
      highest = std::max(highest, row.Tab);
      for (const TControlLayout& other : kControls)
        if (&other != &row && other.Tab == row.Tab) return false;
    }
    if ((row.Label || row.Unit || row.More) && !row.Spoken) return false;
  }
  return tabbed == highest;
}
static_assert(TabPositionsRunAndFieldsAreNamed());

// The layout's member of kind Control named `name`, or none.
template <class TControl>
constexpr TControl* TForm1::*MemberNamed(std::string_view name) {
  for (const TControlLayout& row : kControls)
    if (row.Name == name)
      if (TControl* TForm1::* const* member = std::get_if<TControl* TForm1::*>(&row.Member)) return *member;
  return nullptr;
}

constexpr std::string_view CaptionNamed(std::string_view name) {
  for (const TControlLayout& row : kControls)
    if (row.Name == name) return row.Caption;
  return {};
}

// The layout's row of a member; a member without one does not build.
consteval const TControlLayout& RowOf(TControlLayout::TMember member) {
  for (const TControlLayout& row : kControls)
    if (row.Member == member) return row;
  throw "not in the layout";
}

// The result boxes in the order an estimate's results are told.
constexpr const TControlLayout* kResultRows[] = {&RowOf(&TForm1::txtRingCount), &RowOf(&TForm1::txtLength),
                                                 &RowOf(&TForm1::txtWeight)};

// The second list starts with the material whose density Gamma2 starts at.
constexpr bool SecondListStartsAtTheStartingGamma2() {
  for (const TMaterial& m : kMaterials)
    if (m.Name == CaptionNamed("cmbMat2")) return m.Density == kStartingGamma2;
  return false;
}
static_assert(SecondListStartsAtTheStartingGamma2());

// The field of each row of kFields and the radio button of each row of
// kWeaves, found by their names: a field or weave without its control, or a
// control that does not start as the table says, does not build.
template <class TControl, class Row, std::size_t N>
constexpr std::array<TControl* TForm1::*, N> MembersOf(const Row (&rows)[N], std::string_view Row::*name) {
  std::array<TControl* TForm1::*, N> members{};
  for (std::size_t i = 0; i < N; ++i) members[i] = MemberNamed<TControl>(rows[i].*name);
  return members;
}
constexpr auto kFieldEdits = MembersOf<TEdit>(kFields, &TFieldRow::Name);
constexpr auto kWeaveButtons = MembersOf<TRadioButton>(kWeaves, &TWeaveRow::Button);

constexpr bool ControlsMatchTheTables() {
  for (const auto member : kFieldEdits)
    if (member == nullptr) return false;
  for (const auto member : kWeaveButtons)
    if (member == nullptr) return false;
  for (const TFieldRow& field : kFields)
    if (CaptionNamed(field.Name) != field.Start) return false;
  for (const TWeaveRow& weave : kWeaves)
    if (CaptionNamed(weave.Button) != weave.Caption) return false;
  return true;
}
static_assert(ControlsMatchTheTables());

// The client area that holds every control: the group boxes end at 425, 265,
// and the margin of 8 pixels around them. The layout's 441 x 300 is this with
// a classic frame around it; the window system adds its own frame, or none.
constexpr QSize kClientSize(433, 273);

// The size each caption asks for. Every label is made alike (font, frame,
// alignment), so one caption needs measuring once: "cm" stands seven times.
using TCaptionSizes = std::vector<std::pair<QString, QSize>>;

// What QLabel::sizeHint() comes to for a label as the table makes it (plain
// text on one line; no frame, margin, indent or mnemonic): the caption's
// rectangle, laid out once. sizeHint() itself lays the caption out three
// times, twice more for a minimum size that nothing here asks for.
QSize CaptionSize(const QLabel& label, const QString& caption) {
  return label.fontMetrics().boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, caption).size();
}

// Builds the control of one row, of the kind the row's member holds.
template <class TControl>
TControl* CreateControl(const TControlLayout& row, QWidget* parent, TCaptionSizes& caption_sizes) {
  const QString caption = QString::fromUtf8(row.Caption);
  // Texts are set after construction: a control built with its text shapes
  // it first in the application's default font, before it has the window's.
  auto* w = new TControl(parent);
  if constexpr (std::is_same_v<TControl, TGroupBox>) {
    w->setTitle(caption);
  } else if constexpr (std::is_same_v<TControl, TLabel>) {
    w->setTextFormat(Qt::PlainText);
    w->setText(caption);
  } else if constexpr (std::is_same_v<TControl, TEdit>) {
    w->setText(caption);
    w->setMaxLength(std::numeric_limits<int>::max());  // no length limit
  } else if constexpr (std::is_same_v<TControl, TStaticText>) {
    w->SetText(caption);
  } else if constexpr (std::is_same_v<TControl, TButton>) {
    w->setText(caption);
    // A focused button is pressed by Enter as by Space. It is no default
    // button: the window is no dialog, so Enter in a field presses nothing.
    w->setAutoDefault(true);
  } else if constexpr (std::is_same_v<TControl, TRadioButton> || std::is_same_v<TControl, TCheckBox>) {
    w->setText(caption);
  } else if constexpr (std::is_same_v<TControl, TComboBox>) {
    w->setEditText(caption);  // the items come with the materials
  }
  w->setObjectName(QString::fromLatin1(row.Name));
  QSize size(row.Width, row.Height);
  // Labels size themselves to their caption, as classic labels do.
  if constexpr (std::is_same_v<TControl, TLabel>) {
    const auto known = std::find_if(caption_sizes.begin(), caption_sizes.end(),
                                    [&](const auto& entry) { return entry.first == caption; });
    const QSize wanted = known != caption_sizes.end() ? known->second
                                                      : caption_sizes.emplace_back(caption, CaptionSize(*w, caption)).second;
    size = size.expandedTo(wanted);
  }
  w->setGeometry(QRect(QPoint(row.Left, row.Top), size));
  return w;
}

QStringList MaterialNames() {
  QStringList names;
  for (const TMaterial& m : kMaterials) names << QString::fromUtf8(m.Name.data(), static_cast<qsizetype>(m.Name.size()));
  return names;
}

std::string Utf8(const QString& s) { return s.toStdString(); }

}  // namespace

TForm1::TForm1(TSeparatorSource separator_source)
    : separator_source_(std::move(separator_source)), separator_(separator_source_()) {
  SetWindowSettings();
  CreateControls();
  SetStartingStates();
  SetTabOrder();
  SetAccessibleNames();
  gamma2_material_ = cmbMat2->currentText();
  ShowSecondDensity();
  BindEvents();
  AddFormMenu(*this);
}

TForm1::~TForm1() {
  // No handler may run on a half-destroyed window.
  for (const QMetaObject::Connection& c : bindings_) QObject::disconnect(c);
}

void TForm1::SetWindowSettings() {
  setWindowTitle(QStringLiteral("Ringwerk (Beta 1.0)"));
  setFont(WindowFont());
  // The button face colour as background, as dialog-like windows have it.
  QPalette p = palette();
  p.setColor(QPalette::Window, p.color(QPalette::Button));
  setPalette(p);
  setAutoFillBackground(true);

  // Controls keep their places; a smaller window scrolls.
  client_ = new QWidget;
  client_->setFixedSize(kClientSize);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidget(client_);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Window);
  scroll_->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);
  resize(kClientSize);
}

std::span<const TControlLayout> TForm1::Layout() { return kControls; }

void TForm1::CreateControls() {
  // Group boxes come first in the table, so every parent exists when its
  // controls are made.
  TCaptionSizes caption_sizes;
  for (const TControlLayout& row : kControls) {
    QWidget* parent = row.Parent ? static_cast<QWidget*>(this->*row.Parent) : client_;
    std::visit(
        [&](auto member) {
          using TControl = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
          this->*member = CreateControl<TControl>(row, parent, caption_sizes);
        },
        row.Member);
  }
}

void TForm1::SetStartingStates() {
  const QStringList materials = MaterialNames();
  cmbMat->SetItems(materials + QStringList{QString::fromUtf8(kOtherMaterial.data())}, 8);
  cmbMat2->SetItems(materials, 8);
  cmbMat2->setEnabled(false);
  txtGamma->setEnabled(false);

  // One exclusive group of weaves.
  auto* weaves = new QButtonGroup(this);
  for (const auto button : kWeaveButtons) weaves->addButton(this->*button);
  (this->*kWeaveButtons[static_cast<std::size_t>(&WeaveRow(TEstimateInput().Weave) - kWeaves)])->setChecked(true);

  QPalette black = txtDi2->palette();
  black.setColor(QPalette::Text, Qt::black);
  txtDi2->setPalette(black);
}

QWidget* TForm1::TControl(const TControlLayout& row) const {
  return std::visit([this](auto member) -> QWidget* { return this->*member; }, row.Member);
}

void TForm1::SetTabOrder() {
  QWidget* previous = nullptr;
  for (int tab = 1;; ++tab) {
    const auto row = std::find_if(std::begin(kControls), std::end(kControls),
                                  [tab](const TControlLayout& r) { return r.Tab == tab; });
    if (row == std::end(kControls)) break;
    QWidget* next = TControl(*row);
    if (previous) QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

void TForm1::SetAccessibleNames() {
  // What assistive tools say of each field: its name, its unit (from the
  // unit label beside it) and, for the results under Dragonscale, which
  // number belongs to which ring set. The caption label also names the
  // field; a result box carries its caption in its own name.
  for (const TControlLayout& row : kControls) {
    if (!row.Spoken) continue;
    QWidget* field = TControl(row);
    field->setAccessibleName(QString::fromUtf8(row.Spoken));
    QStringList description;
    if (row.Unit) description << (this->*row.Unit)->text();
    if (row.More) description << QString::fromUtf8(row.More);
    field->setAccessibleDescription(description.join(QStringLiteral("; ")));
    if (row.Label) (this->*row.Label)->setBuddy(field);
  }
}

void TForm1::DescribeResults(bool completed) {
  // A screen reader stays with the focus while the results appear
  // elsewhere: on the button when it was clicked, in the field or list where
  // Alt+B was pressed. The button describes the results it brought, and
  // each estimate that completed announces them (a failure speaks through
  // its error box).
  QStringList parts;
  for (const TControlLayout* row : kResultRows) {
    const QWidget* box = TControl(*row);
    const QString text = static_cast<const TStaticText*>(box)->text();
    if (text.isEmpty()) continue;
    parts << box->accessibleName() + QStringLiteral(": ") + text +
                 (row->Unit ? QStringLiteral(" ") + (this->*row->Unit)->text() : QString());
  }
  const QString summary = parts.join(QStringLiteral("; "));  // the numbers may hold commas
  Button1->setAccessibleDescription(summary);
  if (!completed) return;
  // Made with the first results, not at start, which it would only slow.
  if (!announcement_) announcement_ = new window::TAnnouncement(client_);
  announcement_->Announce(summary);
}

void TForm1::BindEvents() {
  using window::BindHandler;
  bindings_ = {
      BindHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click),
      BindHandler(chkDrgScl, &QCheckBox::toggled, this, &TForm1::chkDrgSclClick),
      // A pick and every edit of the text; a pick of the item already shown
      // changes no text but is a change all the same.
      BindHandler(cmbMat, &QComboBox::editTextChanged, this, &TForm1::cmbMatChange),
      BindHandler(cmbMat, &QComboBox::activated, this, &TForm1::cmbMatChange),
      BindHandler(cmbMat2, &QComboBox::editTextChanged, this, &TForm1::cmbMat2Change),
      BindHandler(cmbMat2, &QComboBox::activated, this, &TForm1::cmbMat2Change),
  };
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) {
    separator_ = separator_source_();
    ShowSecondDensity();
  }
  QWidget::changeEvent(event);
}

void TForm1::ShowSecondDensity() {
  // The second list may show a text that names no material ("Titan " with a
  // blank, a look-alike letter) while the estimate weighs with the last
  // material it named. Its tooltip and description say which density is in
  // use, and such a text is drawn in the disabled colour.
  const bool names_material = FindDensity(Utf8(cmbMat2->currentText())).has_value();
  QString density = QStringLiteral("Dichte Ringsatz 2: ") +
                    QString::fromStdString(DensityFieldText(Utf8(gamma2_material_), separator_)) +
                    QStringLiteral(" ") + Label11->text() + QStringLiteral(" (") + gamma2_material_ +
                    QStringLiteral(")");
  if (!names_material) density.prepend(QStringLiteral("Kein Material der Liste; "));
  cmbMat2->setToolTip(window::PlainToolTip(density));
  cmbMat2->setAccessibleDescription(density);
  if (names_material == !second_text_marked_) return;  // the colour as it is; at start a material
  second_text_marked_ = !names_material;
  QLineEdit* edit = cmbMat2->lineEdit();
  QPalette shown = edit->palette();
  const QColor text = cmbMat2->palette().color(names_material ? QPalette::Active : QPalette::Disabled, QPalette::Text);
  shown.setColor(QPalette::Active, QPalette::Text, text);
  shown.setColor(QPalette::Inactive, QPalette::Text, text);
  edit->setPalette(shown);
}

TEstimateInput TForm1::CurrentInput() const {
  TEstimateInput in;
  for (std::size_t i = 0; i < std::size(kFields); ++i) in.*kFields[i].Text = Utf8((this->*kFieldEdits[i])->text());
  // The group keeps exactly one button checked.
  for (std::size_t i = 0; i < std::size(kWeaves); ++i)
    if ((this->*kWeaveButtons[i])->isChecked()) in.Weave = kWeaves[i].Value;
  in.Kings = chkKngPat->isChecked();
  in.Dragonscale = chkDrgScl->isChecked();
  in.Gamma2 = Gamma2;
  return in;
}

void TForm1::ChooseWeave(TWeave weave, bool kings) {
  (this->*kWeaveButtons[static_cast<std::size_t>(&WeaveRow(weave) - kWeaves)])->setChecked(true);
  chkKngPat->setChecked(kings);
}

void TForm1::Button1Click(QObject*) {
  const TEstimateInput in = CurrentInput();
  const TEstimateOutcome outcome = Estimate(ViewOf(in), separator_);
  const auto* failure = std::get_if<TEstimateFailure>(&outcome);
  // What the estimate formed before a late failure is shown all the same:
  // only the weight sum of Dragonscale fails after the counts and lengths.
  // The failure itself goes on to the error box.
  const TAmounts* amounts = failure ? (failure->BeforeWeight ? &*failure->BeforeWeight : nullptr)
                                    : &std::get<TEstimateRecord>(outcome).Amounts;
  if (amounts) {
    const TAmountTexts texts = AmountTexts(*amounts, in.Dragonscale, separator_);
    txtLength->resize(txtLength->width(), LengthBoxHeight(in.Dragonscale));
    txtRingCount->SetText(QString::fromUtf8(texts.RingCount.Text, texts.RingCount.Size));
    txtLength->SetText(QString::fromUtf8(texts.Length.Text, texts.Length.Size));
    if (!failure) txtWeight->SetText(QString::fromUtf8(texts.Weight.Text, texts.Weight.Size));
  }
  DescribeResults(!failure);
  if (OnEstimate) OnEstimate();
  if (failure) {
    std::string message;
    AssignFailureMessage(message, *failure);
    throw TEstimateError(message);
  }
}

void TForm1::chkDrgSclClick(QObject*) { cmbMat2->setEnabled(chkDrgScl->isChecked()); }

void TForm1::cmbMatChange(QObject*) {
  // A material locks its density; anything else leaves the field empty and
  // open for the user's own.
  txtGamma->setText(QString());
  txtGamma->setText(QString::fromStdString(DensityFieldText(Utf8(cmbMat->currentText()), separator_)));
  txtGamma->setEnabled(txtGamma->text().isEmpty());
}

void TForm1::cmbMat2Change(QObject*) {
  if (const std::optional<TExtended> density = FindDensity(Utf8(cmbMat2->currentText()))) {
    Gamma2 = *density;
    gamma2_material_ = cmbMat2->currentText();
  }
  ShowSecondDensity();
}

}  // namespace ringwerk
