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
#include <exception>
#include <limits>

#include "app/window/window_library.h"
#include "app/window/window_font.h"
#include "estimate/estimate.h"
#include "materials/materials.h"

namespace ringwerk {

TForm1* Form1 = nullptr;

namespace {

enum class Kind { GroupBox, Label, Edit, List, StaticText, Button, Radio, Check, Bevel };

// The window as designed, in pixels at 96 dpi: positions are relative to the
// parent group box (group boxes to the window's client area).
struct ControlLayout {
  const char* name;
  Kind kind;
  const char* parent;  // nullptr: the client area
  const char* caption;
  int left, top, width, height;
};

constexpr ControlLayout kControls[] = {
    {"GroupBox1", Kind::GroupBox, nullptr, "Dateneingabe:", 8, 8, 281, 169},
    {"GroupBox2", Kind::GroupBox, nullptr, "Ergebnis:", 8, 184, 281, 81},
    {"GroupBox3", Kind::GroupBox, nullptr, "Muster:", 296, 8, 129, 257},

    {"Label1", Kind::Label, "GroupBox1", "Brustumfang:", 8, 16, 62, 13},
    {"txtBU", Kind::Edit, "GroupBox1", "80", 72, 16, 33, 21},
    {"Label3", Kind::Label, "GroupBox1", "Zusatzabst.:", 136, 16, 58, 13},
    {"txtBUp", Kind::Edit, "GroupBox1", "10", 200, 16, 33, 21},
    {"Label5", Kind::Label, "GroupBox1", "cm", 106, 24, 14, 13},
    {"Label7", Kind::Label, "GroupBox1", "cm", 234, 24, 14, 13},
    {"Label2", Kind::Label, "GroupBox1", "Ärmelumfang:", 8, 40, 64, 13},
    {"txtAU", Kind::Edit, "GroupBox1", "20", 72, 40, 33, 21},
    {"Label4", Kind::Label, "GroupBox1", "Zusatzabst.:", 136, 40, 58, 13},
    {"txtAUp", Kind::Edit, "GroupBox1", "2", 200, 40, 33, 21},
    {"Label6", Kind::Label, "GroupBox1", "cm", 106, 48, 14, 13},
    {"Label8", Kind::Label, "GroupBox1", "cm", 234, 48, 14, 13},
    {"Label17", Kind::Label, "GroupBox1", "Torsolänge::", 8, 64, 59, 13},
    {"txtTL", Kind::Edit, "GroupBox1", "80", 72, 64, 33, 21},
    {"Label20", Kind::Label, "GroupBox1", "Zusatzlänge:", 136, 64, 61, 13},
    {"txtTLp", Kind::Edit, "GroupBox1", "0", 200, 64, 33, 21},
    {"Label18", Kind::Label, "GroupBox1", "cm", 106, 72, 14, 13},
    {"Label21", Kind::Label, "GroupBox1", "cm", 234, 72, 14, 13},
    {"Label16", Kind::Label, "GroupBox1", "Ärmellänge:", 8, 88, 55, 13},
    {"txtAL", Kind::Edit, "GroupBox1", "20", 72, 88, 33, 21},
    {"Label19", Kind::Label, "GroupBox1", "cm", 106, 96, 14, 13},
    {"Label9", Kind::Label, "GroupBox1", "Material:", 8, 112, 40, 13},
    {"cmbMat", Kind::List, "GroupBox1", "Eisen", 56, 112, 97, 21},
    {"Label10", Kind::Label, "GroupBox1", "Dichte:", 160, 112, 34, 13},
    {"txtGamma", Kind::Edit, "GroupBox1", "7,92", 200, 112, 33, 21},
    {"Label11", Kind::Label, "GroupBox1", "g/cm³", 234, 120, 28, 13},
    {"Label12", Kind::Label, "GroupBox1", "Innendurchm.:", 8, 136, 68, 13},
    {"txtDi", Kind::Edit, "GroupBox1", "10", 80, 136, 33, 21},
    {"Label14", Kind::Label, "GroupBox1", "Drahtstärke:", 136, 136, 58, 13},
    {"txtDd", Kind::Edit, "GroupBox1", "1,8", 200, 136, 33, 21},
    {"Label13", Kind::Label, "GroupBox1", "mm", 114, 144, 16, 13},
    {"Label15", Kind::Label, "GroupBox1", "mm", 234, 144, 16, 13},

    {"Button1", Kind::Button, "GroupBox2", "&Berechnen", 8, 16, 105, 25},
    {"Label24", Kind::Label, "GroupBox2", "Ringanzahl:", 120, 16, 56, 13},
    {"txtRingCount", Kind::StaticText, "GroupBox2", "", 184, 16, 89, 21},
    {"Label22", Kind::Label, "GroupBox2", "Gewicht:", 8, 48, 42, 13},
    {"txtWeight", Kind::StaticText, "GroupBox2", "", 56, 48, 41, 21},
    {"Label25", Kind::Label, "GroupBox2", "Drahtlänge:", 120, 48, 55, 13},
    {"txtLength", Kind::StaticText, "GroupBox2", "", 184, 48, 57, 21},
    {"Label23", Kind::Label, "GroupBox2", "kg", 98, 56, 12, 13},
    {"Label26", Kind::Label, "GroupBox2", "m", 242, 56, 8, 13},

    {"opt4in1", Kind::Radio, "GroupBox3", "4 in 1", 8, 16, 113, 17},
    {"opt6in1", Kind::Radio, "GroupBox3", "6 in 1", 8, 32, 113, 17},
    {"opt8in1", Kind::Radio, "GroupBox3", "8 in 1", 8, 48, 113, 17},
    {"optSarPat", Kind::Radio, "GroupBox3", "Sarazenisches M.", 8, 72, 113, 17},
    {"optItaPat", Kind::Radio, "GroupBox3", "Italienisches M.", 8, 88, 113, 17},
    {"Bevel2", Kind::Bevel, "GroupBox3", "", 0, 112, 129, 2},
    {"chkKngPat", Kind::Check, "GroupBox3", "Königsmuster", 8, 120, 97, 17},
    {"Bevel1", Kind::Bevel, "GroupBox3", "", 0, 144, 129, 2},
    {"chkDrgScl", Kind::Check, "GroupBox3", "Dragonscale", 8, 152, 97, 17},
    {"cmbMat2", Kind::List, "GroupBox3", "Eisen", 8, 176, 113, 21},
    {"txtDi2", Kind::Edit, "GroupBox3", "6", 72, 200, 33, 21},
    {"Label29", Kind::Label, "GroupBox3", "Innendm.:", 8, 208, 47, 13},
    {"Label27", Kind::Label, "GroupBox3", "mm", 105, 208, 16, 13},
    {"txtDd2", Kind::Edit, "GroupBox3", "1,2", 72, 224, 33, 21},
    {"Label30", Kind::Label, "GroupBox3", "Drahtstärke:", 8, 232, 58, 13},
    {"Label28", Kind::Label, "GroupBox3", "mm", 105, 232, 16, 13},
};

// The client area that holds every control: the group boxes end at 425, 265.
constexpr QSize kClientSize(433, 273);
constexpr QSize kOuterSize(441, 300);

QWidget* CreateControl(const ControlLayout& layout, QWidget* parent) {
  const QString caption = QString::fromUtf8(layout.caption);
  QWidget* w = nullptr;
  switch (layout.kind) {
    case Kind::GroupBox: w = new QGroupBox(caption, parent); break;
    case Kind::Label: {
      auto* label = new QLabel(caption, parent);
      label->setTextFormat(Qt::PlainText);
      w = label;
      break;
    }
    case Kind::Edit: {
      // Text set after construction: a line edit built with its text first
      // shapes it in the application's default font, before it has the
      // window's; memory and time spent for nothing at every start.
      auto* edit = new QLineEdit(parent);
      edit->setMaxLength(std::numeric_limits<int>::max());  // no length limit
      edit->setText(caption);
      w = edit;
      break;
    }
    case Kind::List: w = new QComboBox(parent); break;  // items and text come later
    case Kind::StaticText: {
      auto* box = new QLabel(caption, parent);
      box->setTextFormat(Qt::PlainText);
      box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      box->setLineWidth(1);
      box->setWordWrap(true);
      box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      box->setFocusPolicy(Qt::NoFocus);
      w = box;
      break;
    }
    case Kind::Button: {
      auto* button = new QPushButton(caption, parent);
      button->setAutoDefault(false);  // Enter in a field must not press it
      button->setDefault(false);
      w = button;
      break;
    }
    case Kind::Radio: w = new QRadioButton(caption, parent); break;
    case Kind::Check: w = new QCheckBox(caption, parent); break;
    case Kind::Bevel: {
      auto* line = new QFrame(parent);
      line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
      line->setLineWidth(1);
      w = line;
      break;
    }
  }
  w->setObjectName(QString::fromLatin1(layout.name));
  QSize size(layout.width, layout.height);
  // Labels size themselves to their caption, as classic labels do.
  if (layout.kind == Kind::Label) size = size.expandedTo(w->sizeHint());
  w->setGeometry(QRect(QPoint(layout.left, layout.top), size));
  return w;
}

QStringList MaterialNames() {
  QStringList names;
  for (const TMaterial& m : Materials) names << QString::fromUtf8(m.Name.data(), static_cast<qsizetype>(m.Name.size()));
  return names;
}

std::string Utf8(const QString& s) { return s.toStdString(); }

}  // namespace

TForm1::TForm1(SeparatorSource separator_source)
    : separator_source_(std::move(separator_source)), separator_(separator_source_()) {
  SetWindowSettings();
  CreateControls();
  BindMembers();
  SetStartingStates();
  SetTabOrder();
  SetAccessibleNames();
  BindEvents();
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
  resize(kOuterSize);
}

void TForm1::CreateControls() {
  for (const ControlLayout& layout : kControls) {
    QWidget* parent = layout.parent ? client_->findChild<QWidget*>(QString::fromLatin1(layout.parent)) : client_;
    CreateControl(layout, parent);
  }
}

void TForm1::BindMembers() {
  auto bind = [this](auto*& member, const char* name) {
    using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(member)>>;
    member = client_->findChild<Widget*>(QString::fromLatin1(name));
    Q_ASSERT_X(member, "TForm1", name);
  };
  bind(GroupBox1, "GroupBox1");
  bind(Label1, "Label1");
  bind(Label2, "Label2");
  bind(Label3, "Label3");
  bind(Label4, "Label4");
  bind(txtBU, "txtBU");
  bind(txtAU, "txtAU");
  bind(txtBUp, "txtBUp");
  bind(txtAUp, "txtAUp");
  bind(Label5, "Label5");
  bind(Label6, "Label6");
  bind(Label7, "Label7");
  bind(Label8, "Label8");
  bind(Label9, "Label9");
  bind(cmbMat, "cmbMat");
  bind(Label10, "Label10");
  bind(txtGamma, "txtGamma");
  bind(Label11, "Label11");
  bind(Label12, "Label12");
  bind(txtDi, "txtDi");
  bind(Label13, "Label13");
  bind(Label14, "Label14");
  bind(txtDd, "txtDd");
  bind(Label15, "Label15");
  bind(txtAL, "txtAL");
  bind(Label16, "Label16");
  bind(Label17, "Label17");
  bind(txtTL, "txtTL");
  bind(Label18, "Label18");
  bind(Label19, "Label19");
  bind(Label20, "Label20");
  bind(txtTLp, "txtTLp");
  bind(Label21, "Label21");
  bind(GroupBox2, "GroupBox2");
  bind(Button1, "Button1");
  bind(txtWeight, "txtWeight");
  bind(Label22, "Label22");
  bind(Label23, "Label23");
  bind(Label24, "Label24");
  bind(txtRingCount, "txtRingCount");
  bind(Label25, "Label25");
  bind(Label26, "Label26");
  bind(txtLength, "txtLength");
  bind(GroupBox3, "GroupBox3");
  bind(opt4in1, "opt4in1");
  bind(opt6in1, "opt6in1");
  bind(opt8in1, "opt8in1");
  bind(optSarPat, "optSarPat");
  bind(optItaPat, "optItaPat");
  bind(chkKngPat, "chkKngPat");
  bind(chkDrgScl, "chkDrgScl");
  bind(txtDi2, "txtDi2");
  bind(Label27, "Label27");
  bind(txtDd2, "txtDd2");
  bind(Label28, "Label28");
  bind(cmbMat2, "cmbMat2");
  bind(Label29, "Label29");
  bind(Label30, "Label30");
  bind(Bevel1, "Bevel1");
  bind(Bevel2, "Bevel2");
}

void TForm1::SetStartingStates() {
  const QStringList materials = MaterialNames();
  platform::MakeCompletingList(cmbMat, materials + QStringList{QString::fromUtf8(kOtherMaterial.data())}, 8,
                               QStringLiteral("Eisen"));
  platform::MakeCompletingList(cmbMat2, materials, 8, QStringLiteral("Eisen"));
  cmbMat2->setEnabled(false);
  txtGamma->setEnabled(false);

  // One exclusive group of weaves.
  auto* weaves = new QButtonGroup(this);
  for (QRadioButton* b : {opt4in1, opt6in1, opt8in1, optSarPat, optItaPat}) weaves->addButton(b);
  opt4in1->setChecked(true);

  QPalette black = txtDi2->palette();
  black.setColor(QPalette::Text, Qt::black);
  txtDi2->setPalette(black);
}

void TForm1::SetTabOrder() {
  // After the wire thickness the focus goes back up to the sleeve length.
  platform::SetTabChain({txtBU, txtAU, txtBUp, txtAUp, cmbMat, txtGamma, txtDi, txtDd, txtAL, txtTL, txtTLp,
                         Button1, opt4in1, opt6in1, opt8in1, optSarPat, optItaPat, chkKngPat, chkDrgScl, txtDi2,
                         txtDd2, cmbMat2});
}

void TForm1::SetAccessibleNames() {
  const std::pair<QWidget*, const char*> names[] = {
      {txtBU, "Brustumfang"},         {txtAU, "Ärmelumfang"},
      {txtBUp, "Zusatzabst. Brustumfang"}, {txtAUp, "Zusatzabst. Ärmelumfang"},
      {txtTL, "Torsolänge"},          {txtTLp, "Zusatzlänge Torso"},
      {txtAL, "Ärmellänge"},          {cmbMat, "Material"},
      {txtGamma, "Dichte"},           {txtDi, "Innendurchmesser"},
      {txtDd, "Drahtstärke"},         {cmbMat2, "Material Dragonscale"},
      {txtDi2, "Innendurchmesser Dragonscale"}, {txtDd2, "Drahtstärke Dragonscale"},
      {txtRingCount, "Ringanzahl"},   {txtLength, "Drahtlänge"},
      {txtWeight, "Gewicht"},
  };
  for (const auto& [widget, name] : names) widget->setAccessibleName(QString::fromUtf8(name));
  // Each caption also names its field for assistive tools.
  const std::pair<QLabel*, QWidget*> buddies[] = {
      {Label1, txtBU},  {Label2, txtAU},  {Label3, txtBUp},   {Label4, txtAUp},  {Label17, txtTL},
      {Label20, txtTLp}, {Label16, txtAL}, {Label9, cmbMat},  {Label10, txtGamma}, {Label12, txtDi},
      {Label14, txtDd}, {Label29, txtDi2}, {Label30, txtDd2}, {Label24, txtRingCount}, {Label25, txtLength},
      {Label22, txtWeight}};
  for (const auto& [label, field] : buddies) label->setBuddy(field);
}

void TForm1::BindEvents() {
  using platform::BindHandler;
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
  if (event->type() == QEvent::LocaleChange) separator_ = separator_source_();
  QWidget::changeEvent(event);
}

void TForm1::Button1Click(QObject*) {
  TEstimateInput in;
  in.txtBU = Utf8(txtBU->text());
  in.txtAU = Utf8(txtAU->text());
  in.txtBUp = Utf8(txtBUp->text());
  in.txtAUp = Utf8(txtAUp->text());
  in.txtTL = Utf8(txtTL->text());
  in.txtTLp = Utf8(txtTLp->text());
  in.txtAL = Utf8(txtAL->text());
  in.txtGamma = Utf8(txtGamma->text());
  in.txtDi = Utf8(txtDi->text());
  in.txtDd = Utf8(txtDd->text());
  in.txtDi2 = Utf8(txtDi2->text());
  in.txtDd2 = Utf8(txtDd2->text());
  in.Weave = opt6in1->isChecked()     ? TWeave::opt6in1
             : opt8in1->isChecked()   ? TWeave::opt8in1
             : optSarPat->isChecked() ? TWeave::optSarPat
             : optItaPat->isChecked() ? TWeave::optItaPat
                                      : TWeave::opt4in1;
  in.Kings = chkKngPat->isChecked();
  in.Dragonscale = chkDrgScl->isChecked();
  in.Gamma2 = Gamma2;

  TEstimateResult result{Utf8(txtRingCount->text()), Utf8(txtLength->text()), Utf8(txtWeight->text()),
                         txtLength->height()};
  // What the estimate wrote before a late failure is shown all the same;
  // the failure itself goes on to the error box.
  std::exception_ptr failure;
  try {
    RunEstimate(in, result, separator_);
  } catch (...) {
    failure = std::current_exception();
  }
  txtLength->resize(txtLength->width(), result.LengthHeight);
  txtRingCount->setText(QString::fromStdString(result.RingCountText));
  txtLength->setText(QString::fromStdString(result.LengthText));
  txtWeight->setText(QString::fromStdString(result.WeightText));
  if (failure) std::rethrow_exception(failure);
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
  if (const std::optional<Extended> density = FindDensity(Utf8(cmbMat2->currentText()))) Gamma2 = *density;
}

}  // namespace ringwerk
