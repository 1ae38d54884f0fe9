// The window as a user meets it: run with QT_QPA_PLATFORM=offscreen under a
// German and an English locale (the separator then is "," or ".").

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QtTest/qtestspontaneevent.h>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

#include "platform/platform.h"
#include "app/window/window_library.h"
#include "app/window/about.h"
#include "app/window/form1.h"
#include "app/window/form1_menu.h"

namespace ringwerk {
namespace {

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  int buttons;
  Qt::TextFormat format;
};

// Runs `action`; when an error box comes up, records it, runs `while_up`
// and presses OK.
std::optional<SeenBox> RunExpectingBox(const std::function<void()>& action,
                                       const std::function<void()>& while_up = {}) {
  std::optional<SeenBox> seen;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || seen) return;
    seen = SeenBox{box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size()),
                   box->textFormat()};
    if (while_up) while_up();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  poll.start();
  action();
  poll.stop();
  return seen;
}

// The control a row of the layout describes, through the member it names.
QWidget* ControlOf(const TForm1& form, const TControlLayout& row) {
  return std::visit([&form](auto member) -> QWidget* { return form.*member; }, row.Member);
}

// The line a field or a list's edit part types into; null for other controls.
QLineEdit* EditOf(QWidget* control) {
  auto* list = qobject_cast<QComboBox*>(control);
  return list ? list->lineEdit() : qobject_cast<QLineEdit*>(control);
}

// A point of `w` in its window's coordinates, for input that goes through the
// window system (and so meets a modal box as a user's would).
QPoint InWindow(const QWidget* w, QPoint p) { return w->mapTo(w->window(), p); }

class WindowTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(NewWindow()); }

  // A fresh window, as at start.
  void NewWindow() {
    form_.reset();
    form_ = std::make_unique<TForm1>([this] { return separator_source_(); });
    window::CenterOnScreen(form_.get());
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }

  // Picks an item of a list as the arrow keys or the mouse do.
  void Pick(QComboBox* list, const char* name) {
    const int index = list->findText(QString::fromUtf8(name));
    ASSERT_GE(index, 0) << name;
    list->setFocus();
    list->setCurrentIndex(index);
    emit list->activated(index);
  }

  // Keys typed into whatever has the focus.
  static void TypeKeys(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

  bool Comma() const { return form_->DecimalSeparator() == U','; }
  QString Sep() const { return Comma() ? "," : "."; }

  // Types a field as the user does: select all, type.
  void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
    else QTest::keyClicks(edit, text);
  }

  // The defaults written with the current separator, so an estimate runs.
  void UseLocaleDefaults() {
    Type(form_->txtDd, "1" + Sep() + "8");
    Type(form_->txtDd2, "1" + Sep() + "2");
    form_->txtGamma->setText("7" + Sep() + "92");
  }
  QString L(const char* comma_text) const { return QString::fromUtf8(comma_text).replace(",", Sep()); }

  std::optional<SeenBox> Calculate() {
    return RunExpectingBox([this] { QTest::mouseClick(form_->Button1, Qt::LeftButton); });
  }

  QStringList Results() const {
    return {form_->txtRingCount->text(), form_->txtLength->text(), form_->txtWeight->text(),
            QString::number(form_->txtLength->height())};
  }

  // A turn of the mouse wheel over `w` as the window system delivers it: to
  // the widget under the pointer, which may hand it on to its parents.
  static void Wheel(QWidget* w, int turn) {
    const QPoint at = w->rect().center();
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Only a wheel event from the window system gives focus by the focus
    // policy and goes on to the parents; sendEvent() would mark it as the
    // program's own.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::instance()->notify(w, &wheel);
  }

  std::function<char32_t()> separator_source_ = platform::UserDecimalSeparator;
  std::unique_ptr<TForm1> form_;
};

TEST_F(WindowTest, StartState) {
  TForm1& f = *form_;
  EXPECT_EQ(f.windowTitle(), "Ringwerk (Beta 1.0)");
  EXPECT_TRUE(f.opt4in1->isChecked());
  EXPECT_FALSE(f.chkKngPat->isChecked());
  EXPECT_FALSE(f.chkDrgScl->isChecked());
  EXPECT_EQ(f.cmbMat2->currentText(), "Eisen");
  EXPECT_FALSE(f.cmbMat2->isEnabled());
  EXPECT_EQ(f.cmbMat->currentText(), "Eisen");
  EXPECT_EQ(f.cmbMat->currentIndex(), -1);
  EXPECT_EQ(f.cmbMat2->currentIndex(), -1);
  EXPECT_EQ(f.txtGamma->text(), "7,92") << "the fixed starting text, whatever the locale";
  EXPECT_FALSE(f.txtGamma->isEnabled());
  EXPECT_EQ(Results(), QStringList({"", "", "", "21"}));
  EXPECT_EQ(f.Gamma2, 7.92L);
  EXPECT_TRUE(f.txtDi2->isEnabled());
  EXPECT_TRUE(f.txtDd2->isEnabled());
  EXPECT_EQ(f.txtDi2->palette().color(QPalette::Text), QColor(Qt::black));
  // Fields take texts of any length: a long digit string is read whole.
  const QString digits = "1" + QString(40000, '0');
  f.txtBU->setText(digits);
  EXPECT_EQ(f.txtBU->text(), digits);
  // Centred on the screen.
  const QRect screen = f.screen()->availableGeometry();
  EXPECT_LE(std::abs(f.frameGeometry().center().x() - screen.center().x()), 2);
  EXPECT_LE(std::abs(f.frameGeometry().center().y() - screen.center().y()), 2);
  EXPECT_EQ(f.size(), QSize(433, 273)) << "the client area, without any frame";
  EXPECT_FALSE(f.findChild<QScrollArea*>()->verticalScrollBar()->isVisible()) << "everything fits";
  EXPECT_FALSE(f.findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());
}

// The window as it was drawn, written out here rather than taken from the
// layout table, so that a wrong entry there fails: every control by its
// name, in its group box, of its Qt class, with its caption, at its place in
// the client area at 96 dpi, and with what names it for assistive tools (a
// field's accessible name; for a label, the field it captions).
TEST_F(WindowTest, WindowIsAsDrawn) {
  const struct {
    const char* name;
    const char* group;  // "": the client area
    const char* qt_class;
    const char* caption;
    QRect place;
    const char* named;
  } expected[] = {
      {"GroupBox1", "", "QGroupBox", "Dateneingabe:", {8, 8, 281, 169}, ""},
      {"GroupBox2", "", "QGroupBox", "Ergebnis:", {8, 184, 281, 81}, ""},
      {"GroupBox3", "", "QGroupBox", "Muster:", {296, 8, 129, 257}, ""},
      {"Label1", "GroupBox1", "QLabel", "Brustumfang:", {16, 24, 62, 13}, "txtBU"},
      {"txtBU", "GroupBox1", "QLineEdit", "80", {80, 24, 33, 21}, "Brustumfang"},
      {"Label3", "GroupBox1", "QLabel", "Zusatzabst.:", {144, 24, 58, 13}, "txtBUp"},
      {"txtBUp", "GroupBox1", "QLineEdit", "10", {208, 24, 33, 21}, "Zusatzabst. Brustumfang"},
      {"Label5", "GroupBox1", "QLabel", "cm", {114, 32, 14, 13}, ""},
      {"Label7", "GroupBox1", "QLabel", "cm", {242, 32, 14, 13}, ""},
      {"Label2", "GroupBox1", "QLabel", "Ärmelumfang:", {16, 48, 64, 13}, "txtAU"},
      {"txtAU", "GroupBox1", "QLineEdit", "20", {80, 48, 33, 21}, "Ärmelumfang"},
      {"Label4", "GroupBox1", "QLabel", "Zusatzabst.:", {144, 48, 58, 13}, "txtAUp"},
      {"txtAUp", "GroupBox1", "QLineEdit", "2", {208, 48, 33, 21}, "Zusatzabst. Ärmelumfang"},
      {"Label6", "GroupBox1", "QLabel", "cm", {114, 56, 14, 13}, ""},
      {"Label8", "GroupBox1", "QLabel", "cm", {242, 56, 14, 13}, ""},
      {"Label17", "GroupBox1", "QLabel", "Torsolänge::", {16, 72, 59, 13}, "txtTL"},
      {"txtTL", "GroupBox1", "QLineEdit", "80", {80, 72, 33, 21}, "Torsolänge"},
      {"Label20", "GroupBox1", "QLabel", "Zusatzlänge:", {144, 72, 61, 13}, "txtTLp"},
      {"txtTLp", "GroupBox1", "QLineEdit", "0", {208, 72, 33, 21}, "Zusatzlänge Torso"},
      {"Label18", "GroupBox1", "QLabel", "cm", {114, 80, 14, 13}, ""},
      {"Label21", "GroupBox1", "QLabel", "cm", {242, 80, 14, 13}, ""},
      {"Label16", "GroupBox1", "QLabel", "Ärmellänge:", {16, 96, 55, 13}, "txtAL"},
      {"txtAL", "GroupBox1", "QLineEdit", "20", {80, 96, 33, 21}, "Ärmellänge"},
      {"Label19", "GroupBox1", "QLabel", "cm", {114, 104, 14, 13}, ""},
      {"Label9", "GroupBox1", "QLabel", "Material:", {16, 120, 40, 13}, "cmbMat"},
      {"cmbMat", "GroupBox1", "QComboBox", "Eisen", {64, 120, 97, 21}, "Material"},
      {"Label10", "GroupBox1", "QLabel", "Dichte:", {168, 120, 34, 13}, "txtGamma"},
      {"txtGamma", "GroupBox1", "QLineEdit", "7,92", {208, 120, 33, 21}, "Dichte"},
      {"Label11", "GroupBox1", "QLabel", "g/cm³", {242, 128, 28, 13}, ""},
      {"Label12", "GroupBox1", "QLabel", "Innendurchm.:", {16, 144, 68, 13}, "txtDi"},
      {"txtDi", "GroupBox1", "QLineEdit", "10", {88, 144, 33, 21}, "Innendurchmesser"},
      {"Label14", "GroupBox1", "QLabel", "Drahtstärke:", {144, 144, 58, 13}, "txtDd"},
      {"txtDd", "GroupBox1", "QLineEdit", "1,8", {208, 144, 33, 21}, "Drahtstärke"},
      {"Label13", "GroupBox1", "QLabel", "mm", {122, 152, 16, 13}, ""},
      {"Label15", "GroupBox1", "QLabel", "mm", {242, 152, 16, 13}, ""},
      {"Button1", "GroupBox2", "QPushButton", "&Berechnen", {16, 200, 105, 25}, ""},
      {"Label24", "GroupBox2", "QLabel", "Ringanzahl:", {128, 200, 56, 13}, ""},
      {"txtRingCount", "GroupBox2", "QLabel", "", {192, 200, 89, 21}, "Ringanzahl"},
      {"Label22", "GroupBox2", "QLabel", "Gewicht:", {16, 232, 42, 13}, ""},
      {"txtWeight", "GroupBox2", "QLabel", "", {64, 232, 41, 21}, "Gewicht"},
      {"Label25", "GroupBox2", "QLabel", "Drahtlänge:", {128, 232, 55, 13}, ""},
      {"txtLength", "GroupBox2", "QLabel", "", {192, 232, 57, 21}, "Drahtlänge"},
      {"Label23", "GroupBox2", "QLabel", "kg", {106, 240, 12, 13}, ""},
      {"Label26", "GroupBox2", "QLabel", "m", {250, 240, 8, 13}, ""},
      {"opt4in1", "GroupBox3", "QRadioButton", "4 in 1", {304, 24, 113, 17}, ""},
      {"opt6in1", "GroupBox3", "QRadioButton", "6 in 1", {304, 40, 113, 17}, ""},
      {"opt8in1", "GroupBox3", "QRadioButton", "8 in 1", {304, 56, 113, 17}, ""},
      {"optSarPat", "GroupBox3", "QRadioButton", "Sarazenisches M.", {304, 80, 113, 17}, ""},
      {"optItaPat", "GroupBox3", "QRadioButton", "Italienisches M.", {304, 96, 113, 17}, ""},
      {"Bevel2", "GroupBox3", "QFrame", "", {296, 120, 129, 2}, ""},
      {"chkKngPat", "GroupBox3", "QCheckBox", "Königsmuster", {304, 128, 97, 17}, ""},
      {"Bevel1", "GroupBox3", "QFrame", "", {296, 152, 129, 2}, ""},
      {"chkDrgScl", "GroupBox3", "QCheckBox", "Dragonscale", {304, 160, 97, 17}, ""},
      {"cmbMat2", "GroupBox3", "QComboBox", "Eisen", {304, 184, 113, 21}, "Material Dragonscale"},
      {"txtDi2", "GroupBox3", "QLineEdit", "6", {368, 208, 33, 21}, "Innendurchmesser Dragonscale"},
      {"Label29", "GroupBox3", "QLabel", "Innendm.:", {304, 216, 47, 13}, "txtDi2"},
      {"Label27", "GroupBox3", "QLabel", "mm", {401, 216, 16, 13}, ""},
      {"txtDd2", "GroupBox3", "QLineEdit", "1,2", {368, 232, 33, 21}, "Drahtstärke Dragonscale"},
      {"Label30", "GroupBox3", "QLabel", "Drahtstärke:", {304, 240, 58, 13}, "txtDd2"},
      {"Label28", "GroupBox3", "QLabel", "mm", {401, 240, 16, 13}, ""},
  };
  QWidget* client = form_->GroupBox1->parentWidget();
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    auto* w = form_->findChild<QWidget*>(e.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), *e.group ? form_->findChild<QWidget*>(e.group) : client);
    EXPECT_STREQ(w->metaObject()->className(), e.qt_class);
    EXPECT_TRUE(w->isVisible());
    QString text;
    if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
    else if (auto* l = qobject_cast<QLineEdit*>(w)) text = l->text();
    else if (auto* c = qobject_cast<QComboBox*>(w)) text = c->currentText();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    else if (auto* s = qobject_cast<QLabel*>(w)) text = s->text();
    EXPECT_EQ(text.toStdString(), e.caption);
    const QRect place(w->mapTo(client, QPoint(0, 0)), w->size());
    auto* label = qobject_cast<QLabel*>(w);
    if (label && label->frameShape() == QFrame::NoFrame) {
      // Labels size themselves to their caption, at least as large as drawn.
      EXPECT_EQ(place.topLeft(), e.place.topLeft());
      EXPECT_EQ(place.size(), e.place.size().expandedTo(w->sizeHint())) << "as large as the caption asks, no larger";
      EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
      const QWidget* buddy = label->buddy();
      EXPECT_EQ(buddy ? buddy->objectName().toStdString() : "", e.named) << "the field it captions";
    } else {
      EXPECT_EQ(place, e.place);
      EXPECT_EQ(w->accessibleName().toStdString(), e.named);
    }
  }
  // Every control is one of these; nothing else carries a control's name.
  int named = 0;
  for (QWidget* w : form_->findChildren<QWidget*>()) {
    const QString n = w->objectName();
    if (n.startsWith("GroupBox") || n.startsWith("Label") || n.startsWith("txt") || n.startsWith("cmb") ||
        n.startsWith("opt") || n.startsWith("chk") || n.startsWith("Bevel") || n == "Button1")
      ++named;
  }
  EXPECT_EQ(named, static_cast<int>(std::size(expected)));
  EXPECT_EQ(TForm1::Layout().size(), std::size(expected));
}

// The places of the result boxes that the build writes out for the Windows
// install test, which reads the results off a screenshot there, are where
// the window puts its result boxes, every one of them.
TEST_F(WindowTest, ResultBoxesFileGivesTheirPlaces) {
  QFile file(QStringLiteral(RINGWERK_RESULT_BOXES));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << RINGWERK_RESULT_BOXES;
  QList<QRect> listed;
  for (const QString& line : QString::fromLatin1(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
    const QStringList n = line.split(' ');
    ASSERT_EQ(n.size(), 4) << line.toStdString();
    listed << QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
  }
  QWidget* client = form_->GroupBox1->parentWidget();
  QList<QRect> boxes;
  for (QWidget* w : form_->findChildren<QWidget*>())
    if (dynamic_cast<window::TStaticText*>(w)) boxes << QRect(w->mapTo(client, QPoint(0, 0)), w->size());
  const auto by_place = [](const QRect& a, const QRect& b) {
    return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
  };
  std::sort(listed.begin(), listed.end(), by_place);
  std::sort(boxes.begin(), boxes.end(), by_place);
  EXPECT_EQ(listed, boxes);
  EXPECT_EQ(boxes.size(), 3);
}

TEST_F(WindowTest, ListsHoldTheMaterialsInOrder) {
  ASSERT_EQ(form_->cmbMat->count(), 27);
  ASSERT_EQ(form_->cmbMat2->count(), 26);
  EXPECT_EQ(form_->cmbMat->itemText(0), "Aluminium");
  EXPECT_EQ(form_->cmbMat->itemText(16), "Stahl (V2A)");
  EXPECT_EQ(form_->cmbMat->itemText(20), "Stahl (T304)");
  EXPECT_EQ(form_->cmbMat->itemText(26), "Anderes...");
  for (int i = 0; i < 26; ++i) EXPECT_EQ(form_->cmbMat->itemText(i), form_->cmbMat2->itemText(i));
  EXPECT_EQ(form_->cmbMat->maxVisibleItems(), 8);
  EXPECT_EQ(form_->cmbMat2->maxVisibleItems(), 8);
  EXPECT_TRUE(form_->cmbMat->isEditable());
}

TEST_F(WindowTest, DefaultsEstimate) {
  const std::optional<SeenBox> box = Calculate();
  if (Comma()) {
    EXPECT_FALSE(box.has_value()) << box->text.toStdString();
    EXPECT_EQ(Results(), QStringList({"22353", "1657,00", "13,360", "21"}));
  } else {
    // The fixed starting texts carry a comma, which this locale does not read.
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "'1,8' is not a valid floating point value.");
    EXPECT_EQ(Results(), QStringList({"", "", "", "21"}));
  }
}

// Each weave and King's chosen by a click as the user does: a button that
// gives the estimate another weave than its caption says fails here.
TEST_F(WindowTest, EveryWeaveAndKingsThroughTheWindow) {
  struct Case {
    TRadioButton* TForm1::*button;
    bool kings;
    QStringList results;
  };
  const Case cases[] = {
      {&TForm1::opt4in1, false, {"22353", "1657,00", "13,360", "21"}},
      {&TForm1::opt4in1, true, {"46690", "3462,00", "27,910", "21"}},
      {&TForm1::opt6in1, false, {"46624", "3457,00", "27,870", "21"}},
      {&TForm1::opt6in1, true, {"112413", "8334,00", "67,190", "21"}},
      {&TForm1::opt8in1, false, {"75207", "5576,00", "44,950", "21"}},
      {&TForm1::opt8in1, true, {"244773", "1,815E4", "146,300", "21"}},
      {&TForm1::optSarPat, false, {"12729", "943,70", "7,608", "21"}},
      {&TForm1::optSarPat, true, {"25458", "1887,00", "15,220", "21"}},
      {&TForm1::optItaPat, false, {"30550", "2265,00", "18,260", "21"}},
      {&TForm1::optItaPat, true, {"61100", "4530,00", "36,520", "21"}},
  };
  UseLocaleDefaults();
  for (const Case& c : cases) {
    QRadioButton* button = form_.get()->*c.button;
    SCOPED_TRACE(button->objectName().toStdString() + (c.kings ? " King's" : ""));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_TRUE(button->isChecked());
    if (form_->chkKngPat->isChecked() != c.kings) QTest::mouseClick(form_->chkKngPat, Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_EQ(form_->chkKngPat->isChecked(), c.kings);
    ASSERT_FALSE(Calculate().has_value());
    QStringList expected = c.results;
    for (QString& text : expected) text.replace(",", Sep());
    EXPECT_EQ(Results().join(" | ").toStdString(), expected.join(" | ").toStdString());
  }
}

TEST_F(WindowTest, DragonscaleEstimateThenBackToOneRingSet) {
  UseLocaleDefaults();
  QTest::mouseClick(form_->chkDrgScl, Qt::LeftButton, {}, QPoint(6, 8));
  ASSERT_TRUE(form_->chkDrgScl->isChecked());
  EXPECT_TRUE(form_->cmbMat2->isEnabled());
  ASSERT_FALSE(Calculate().has_value());
  EXPECT_EQ(Results(), QStringList({"41840 + 41840", L("3102,00 1893,00"), L("31,790"), "29"}));

  QTest::mouseClick(form_->chkDrgScl, Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_FALSE(form_->cmbMat2->isEnabled());
  EXPECT_EQ(form_->cmbMat2->currentText(), "Eisen");
  ASSERT_FALSE(Calculate().has_value());
  EXPECT_EQ(Results(), QStringList({"22353", L("1657,00"), L("13,360"), "21"}));
}

TEST_F(WindowTest, TwoLengthsStandOnTwoLines) {
  UseLocaleDefaults();
  form_->chkDrgScl->setChecked(true);
  ASSERT_FALSE(Calculate().has_value());
  const QFontMetrics m(form_->txtLength->font());
  const QRect inner = form_->txtLength->contentsRect();
  const QRect needed = m.boundingRect(inner, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, form_->txtLength->text());
  EXPECT_GT(needed.height(), m.height()) << "wrapped onto a second line";
  EXPECT_LE(needed.height(), inner.height()) << "both lines visible";
}

TEST_F(WindowTest, UnreadableFieldShowsTheErrorBoxAndChangesNothing) {
  UseLocaleDefaults();
  ASSERT_FALSE(Calculate().has_value());
  const QStringList before = Results();
  Type(form_->txtDd2, "");
  Type(form_->txtBU, " 8 0");

  // While the box is up, the window takes no input: a press on the button
  // through the window system does not reach it.
  QSignalSpy presses(form_->Button1, &QPushButton::pressed);
  int presses_while_up = -1;
  const std::optional<SeenBox> box = RunExpectingBox(
      [&] { QTest::mouseClick(form_->Button1, Qt::LeftButton); },
      [&] {
        const int before_press = static_cast<int>(presses.count());
        QTest::mousePress(form_->windowHandle(), Qt::LeftButton, {}, InWindow(form_->Button1, {10, 10}));
        QTest::mouseRelease(form_->windowHandle(), Qt::LeftButton, {}, InWindow(form_->txtBU, {5, 5}));
        presses_while_up = static_cast<int>(presses.count()) - before_press;
      });
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "'' is not a valid floating point value.");
  EXPECT_EQ(box->title, platform::ApplicationTitle(QCoreApplication::applicationFilePath()));
  EXPECT_EQ(box->title, "window_test");
  EXPECT_EQ(box->icon, QMessageBox::Critical);
  EXPECT_EQ(box->buttons, 1);
  EXPECT_EQ(presses_while_up, 0) << "the window is blocked while the box is up";
  EXPECT_EQ(presses.count(), 1);

  EXPECT_EQ(Results(), before);
  EXPECT_EQ(form_->txtDd2->text(), "");
  EXPECT_EQ(form_->txtBU->text(), " 8 0");
  EXPECT_EQ(form_->txtDd->text(), L("1,8"));
  EXPECT_EQ(form_->focusWidget(), form_->Button1) << "focus back where it was: on the pressed button";
  EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));

  // Fixed, the next estimate starts afresh; then the later field is reported.
  Type(form_->txtDd2, L("1,2"));
  const std::optional<SeenBox> next = Calculate();
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->text, "' 8 0' is not a valid floating point value.");
}

TEST_F(WindowTest, ArithmeticFaultShowsItsMessage) {
  UseLocaleDefaults();
  QTest::mouseClick(form_->optSarPat, Qt::LeftButton, {}, QPoint(6, 8));
  ASSERT_TRUE(form_->optSarPat->isChecked());
  Type(form_->txtDi, "0");
  const std::optional<SeenBox> box = Calculate();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "Floating point division by zero.");
  EXPECT_EQ(Results(), QStringList({"", "", "", "21"}));
  // The window goes on: with the field mended the next estimate runs.
  Type(form_->txtDi, "10");
  EXPECT_FALSE(Calculate().has_value());
  EXPECT_NE(form_->txtRingCount->text(), "");
}

// The box quotes the field's text as typed, markup too. A text far longer
// than the box can show is cut in the middle of the message: its beginning
// and the words after it stay, the cut says how many characters it left out
// and never splits a character.
TEST_F(WindowTest, ErrorBoxShowsTheFieldTextAsTyped) {
  const QString tail = "' is not a valid floating point value.";
  const QString smile = QString::fromUtf8("\U0001F600");  // two UTF-16 units
  const QString fits = "A" + QString(119, 'x') + "E";      // a message of 160 units, the most shown whole
  const QString million = "Anfang" + QString(1000000 - 10, 'x') + "Ende";
  const struct {
    const char* name;
    QString text;
    QString shown;
  } rows[] = {
      {"markup", "<b>x</b>", "'<b>x</b>" + tail},
      {"160 units", fits, "'" + fits + tail},
      {"161 units", fits + "Z", "'A" + QString(98, 'x') + " [\u2026 13 characters left out \u2026] " +
                                    QString(8, 'x') + "EZ" + tail},
      {"a million characters", million,
       "'Anfang" + QString(93, 'x') + " [\u2026 999891 characters left out \u2026] " + QString(6, 'x') + "Ende" + tail},
      {"pairs at both cuts", smile.repeated(150),
       "'" + smile.repeated(49) + " [\u2026 96 characters left out \u2026] " + smile.repeated(5) + tail},
  };
  UseLocaleDefaults();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    form_->txtDd->setText(row.text);
    const std::optional<SeenBox> box = Calculate();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text.toStdString(), row.shown.toStdString());
    EXPECT_EQ(box->format, Qt::PlainText) << "the tags shown, not read as markup";
  }
}

TEST_F(WindowTest, LateWeightSumOverflowShowsNewCountAndLengthOldWeight) {
  UseLocaleDefaults();
  ASSERT_FALSE(Calculate().has_value());
  form_->chkDrgScl->setChecked(true);
  form_->Gamma2 = 8e4931L;
  form_->cmbMat->setEditText("Anderes...");
  Type(form_->txtGamma, L("2,2E4931"));
  const std::optional<SeenBox> box = Calculate();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "Floating point overflow.");
  EXPECT_EQ(Results(), QStringList({"41840 + 41840", L("3102,00 1893,00"), L("13,360"), "29"}));
}

TEST_F(WindowTest, TabChain) {
  form_->txtDd->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_->txtDd->hasFocus(); }));
  for (QWidget* next : std::initializer_list<QWidget*>{form_->txtAL, form_->txtTL, form_->txtTLp, form_->Button1,
                                                        form_->opt4in1, form_->chkKngPat, form_->chkDrgScl,
                                                        form_->txtDi2, form_->txtDd2, form_->txtBU, form_->txtAU,
                                                        form_->txtBUp, form_->txtAUp, form_->cmbMat}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString() << " expected, at "
                                                 << QApplication::focusWidget()->objectName().toStdString();
  }
  // The weaves are entered at the checked one; the disabled density and
  // second list are passed over.
  QTest::mouseClick(form_->optItaPat, Qt::LeftButton, {}, QPoint(6, 8));
  form_->Button1->setFocus();
  QTest::keyClick(form_->Button1, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form_->optItaPat);
  form_->chkDrgScl->setChecked(true);
  form_->txtDd2->setFocus();
  QTest::keyClick(form_->txtDd2, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form_->cmbMat2);
}

TEST_F(WindowTest, ExactlyOneWeaveIsChecked) {
  QRadioButton* weaves[] = {form_->opt4in1, form_->opt6in1, form_->opt8in1, form_->optSarPat, form_->optItaPat};
  for (QRadioButton* clicked : {form_->optItaPat, form_->opt6in1, form_->opt6in1, form_->optSarPat, form_->opt4in1}) {
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(6, clicked->height() / 2));
    int checked = 0;
    for (QRadioButton* w : weaves) checked += w->isChecked();
    EXPECT_EQ(checked, 1);
    EXPECT_TRUE(clicked->isChecked());
  }
}

// The keyboard as on the classic desktop: a focused button is pressed by
// Space and by Enter; Enter in a field presses nothing (the button is no
// default button); Alt+B presses it from anywhere and leaves the focus where
// it was.
TEST_F(WindowTest, KeysThatPressTheButton) {
  const struct {
    const char* name;
    const char* focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool presses;
  } rows[] = {
      {"Space on the button", "Button1", Qt::Key_Space, {}, true},
      {"Enter on the button", "Button1", Qt::Key_Return, {}, true},
      {"keypad Enter on the button", "Button1", Qt::Key_Enter, {}, true},
      {"Enter in a field", "txtBU", Qt::Key_Return, {}, false},
      {"Enter in the list", "cmbMat", Qt::Key_Return, {}, false},
      {"Enter on a radio button", "opt4in1", Qt::Key_Return, {}, false},
      {"Alt+B in a field", "txtBU", Qt::Key_B, Qt::AltModifier, true},
      {"Alt+B in the list", "cmbMat", Qt::Key_B, Qt::AltModifier, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NO_FATAL_FAILURE(NewWindow());
    UseLocaleDefaults();
    QWidget* focus = form_->findChild<QWidget*>(row.focus);
    focus->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return focus->hasFocus(); }));
    QSignalSpy clicks(form_->Button1, &QPushButton::clicked);
    QTest::keyClick(focus, row.key, row.modifiers);
    if (row.presses) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return form_->txtRingCount->text() == "22353"; }));
    } else {
      QCoreApplication::processEvents();
      EXPECT_EQ(form_->txtRingCount->text(), "");
    }
    EXPECT_EQ(clicks.count(), row.presses ? 1 : 0);
    EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus stays";
  }
}

// Alt+B leaves the focus where it was; a screen reader, which stays with the
// focus, hears the results all the same: each estimate that completed shows
// them anew as a notification, however it was started. A failure speaks
// through its error box.
TEST_F(WindowTest, EveryEstimateAnnouncesItsResults) {
  enum class Way { Click, AltBInField, AltBInList, AltBAgain, Failing };
  const struct {
    Way way;
    const char* focus;
  } rows[] = {{Way::Click, "Button1"}, {Way::AltBInField, "txtBU"}, {Way::AltBInList, "cmbMat2"},
              {Way::AltBAgain, "txtDd2"}, {Way::Failing, "txtBU"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(row.way));
    ASSERT_NO_FATAL_FAILURE(NewWindow());
    UseLocaleDefaults();
    form_->chkDrgScl->setChecked(true);
    if (row.way == Way::Failing) form_->txtTL->setText("x");
    const auto shown_announcement = [&]() -> window::TAnnouncement* {
      for (QWidget* w : form_->findChildren<QWidget*>())
        if (auto* found = dynamic_cast<window::TAnnouncement*>(w); found && found->isVisible()) return found;
      return nullptr;
    };
    EXPECT_EQ(shown_announcement(), nullptr) << "nothing announced yet";
    QWidget* focus = form_->findChild<QWidget*>(row.focus);
    focus->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return focus->hasFocus(); }));
    // Counts the times the announcement is shown, once there is one.
    struct Counter : QObject {
      int shown = 0;
      bool eventFilter(QObject*, QEvent* e) override {
        shown += e->type() == QEvent::Show;
        return false;
      }
    } counter;
    const int presses = row.way == Way::AltBAgain ? 2 : 1;
    for (int i = 0; i < presses; ++i) {
      if (window::TAnnouncement* announcement = shown_announcement()) announcement->installEventFilter(&counter);
      const std::optional<SeenBox> box = RunExpectingBox([&] {
        if (row.way == Way::Click) QTest::keyClick(focus, Qt::Key_Space);
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form_->Button1->isDown(); }));
      });
      ASSERT_EQ(box.has_value(), row.way == Way::Failing);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return focus->hasFocus(); })) << "the focus stays";
    window::TAnnouncement* announcement = shown_announcement();
    if (row.way == Way::Failing) {
      EXPECT_EQ(announcement, nullptr);
      continue;
    }
    ASSERT_NE(announcement, nullptr);
    EXPECT_EQ(counter.shown, presses - 1) << "shown anew by each estimate, the same results too";
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(announcement);
    EXPECT_EQ(a->role(), QAccessible::Notification);
    EXPECT_EQ(a->text(QAccessible::Name),
              L("Ringanzahl: 41840 + 41840; Drahtlänge: 3102,00 1893,00 m; Gewicht: 31,790 kg"));
    EXPECT_FALSE(a->state().invisible);
    EXPECT_FALSE(a->state().focusable);
  }
}

TEST_F(WindowTest, MaterialPicksSetTheDensityField) {
  QComboBox* list = form_->cmbMat;
  auto pick = [&](const char* name) {
    const int index = list->findText(QString::fromUtf8(name));
    ASSERT_GE(index, 0) << name;
    list->setFocus();
    list->setCurrentIndex(index);  // as a pick with the arrow keys does
    emit list->activated(index);
  };
  pick("Gold");
  EXPECT_EQ(form_->txtGamma->text(), L("19,30"));
  EXPECT_FALSE(form_->txtGamma->isEnabled());
  pick("Anderes...");
  EXPECT_EQ(form_->txtGamma->text(), "");
  EXPECT_TRUE(form_->txtGamma->isEnabled());
  pick("Eisen");
  EXPECT_EQ(form_->txtGamma->text(), L("7,92"));
  EXPECT_FALSE(form_->txtGamma->isEnabled());
  pick("Neusilber");
  EXPECT_EQ(form_->txtGamma->text(), L("8,40"));
  pick("Nickel");
  EXPECT_EQ(form_->txtGamma->text(), L("8,40"));
  pick("Palladium");
  EXPECT_EQ(form_->txtGamma->text(), L("12,00"));

  // A density of one's own is used, and erased by the next change.
  pick("Anderes...");
  Type(form_->txtGamma, L("8,5"));
  UseLocaleDefaults();
  form_->txtGamma->setText(L("8,5"));
  ASSERT_FALSE(Calculate().has_value());
  EXPECT_EQ(form_->txtRingCount->text(), "22353");
  EXPECT_NE(form_->txtWeight->text(), L("13,360"));
  pick("Anderes...");
  EXPECT_EQ(form_->txtGamma->text(), "");
  const std::optional<SeenBox> box = Calculate();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "'' is not a valid floating point value.");
}

TEST_F(WindowTest, TypingCompletesInlineAndComparesExactly) {
  QComboBox* list = form_->cmbMat;
  QLineEdit* edit = list->lineEdit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "Go");
  EXPECT_EQ(list->currentText(), "Gold");
  EXPECT_EQ(edit->selectedText(), "ld");
  EXPECT_EQ(form_->txtGamma->text(), L("19,30"));
  EXPECT_FALSE(form_->txtGamma->isEnabled());

  edit->selectAll();
  QTest::keyClicks(edit, "ei");
  EXPECT_EQ(list->currentText(), "eisen") << "typed letters keep their case";
  EXPECT_EQ(edit->selectedText(), "sen");
  EXPECT_EQ(form_->txtGamma->text(), "") << "the lookup is exact";
  EXPECT_TRUE(form_->txtGamma->isEnabled());

  edit->selectAll();
  QTest::keyClicks(edit, "Eisen ");
  EXPECT_EQ(list->currentText(), "Eisen ");
  EXPECT_EQ(form_->txtGamma->text(), "");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(form_->txtGamma->text(), L("7,92"));

  edit->selectAll();
  QTest::keyClicks(edit, "Stahl (C3");
  EXPECT_EQ(list->currentText(), "Stahl (C35)");
  EXPECT_EQ(form_->txtGamma->text(), L("7,84"));
}

// What a list holds after the focus leaves it, or Enter or Alt+B is pressed:
// exactly what was typed (with the completion typing filled in), matched
// exactly, whatever the way out. cmbMat2 starts at "Titan" (4.5), so a text
// folded to "Gold" or "Eisen" would show in Gamma2.
TEST_F(WindowTest, ListKeepsTypedTextWhateverTheWayOut) {
  enum class Out { Tab, ClickDensity, ClickButton, Enter, AltB };
  const struct {
    bool second;          // cmbMat2 (with Dragonscale) instead of cmbMat
    const char* typed;
    const char* text;     // the list's text after typing and after leaving
    const char* density;  // txtGamma's text, with "," for the separator
    bool density_open;    // txtGamma enabled
    long double gamma2;
  } rows[] = {
      {false, "eisen", "eisen", "", true, 7.92L},
      {false, "GOL", "GOLd", "", true, 7.92L},
      {false, "gold", "gold", "", true, 7.92L},
      {false, "Eisen ", "Eisen ", "", true, 7.92L},
      {false, "Gold", "Gold", "19,30", false, 7.92L},
      {true, "eisen", "eisen", "7,92", false, 4.5L},
      {true, "GOL", "GOLd", "7,92", false, 19.3L},  // "G" alone completes to "Gold"
      {true, "gold", "gold", "7,92", false, 4.5L},
      {true, "Eisen ", "Eisen ", "7,92", false, 7.92L},  // passes "Eisen" on the way
      {true, "Gold", "Gold", "7,92", false, 19.3L},
  };
  for (const auto& row : rows) {
    for (const Out out : {Out::Tab, Out::ClickDensity, Out::ClickButton, Out::Enter, Out::AltB}) {
      SCOPED_TRACE(testing::Message() << (row.second ? "cmbMat2 " : "cmbMat ") << '"' << row.typed << "\" way out "
                                      << static_cast<int>(out));
      ASSERT_NO_FATAL_FAILURE(NewWindow());
      TForm1& f = *form_;
      UseLocaleDefaults();
      QComboBox* list = f.cmbMat;
      if (row.second) {
        QTest::mouseClick(f.chkDrgScl, Qt::LeftButton, {}, QPoint(6, 8));
        list = f.cmbMat2;
        ASSERT_NO_FATAL_FAILURE(Pick(list, "Titan"));
        ASSERT_EQ(f.Gamma2, 4.5L);
      }
      list->setFocus();
      ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
      list->lineEdit()->selectAll();
      TypeKeys(QString::fromUtf8(row.typed));
      ASSERT_EQ(list->currentText(), row.text) << "while typing";

      std::optional<SeenBox> box;
      QWidget* focus_after = list;
      switch (out) {
        case Out::Tab:
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
          focus_after = row.second ? static_cast<QWidget*>(f.txtBU) : row.density_open ? f.txtGamma : f.txtDi;
          break;
        case Out::ClickDensity:
          QTest::mouseClick(f.txtGamma, Qt::LeftButton);
          if (row.density_open) focus_after = f.txtGamma;  // a locked field takes no click
          break;
        case Out::ClickButton:
          box = Calculate();
          focus_after = f.Button1;
          break;
        case Out::Enter:
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          break;
        case Out::AltB:
          // The accelerator presses the button; the focus stays where it was.
          box = RunExpectingBox([&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Button1->isDown(); }));
          });
          break;
      }
      EXPECT_EQ(list->currentText(), row.text);
      EXPECT_EQ(f.txtGamma->text(), L(row.density));
      EXPECT_EQ(f.txtGamma->isEnabled(), row.density_open);
      EXPECT_EQ(f.Gamma2, row.gamma2);
      EXPECT_EQ(list->count(), row.second ? 26 : 27) << "no item inserted";
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == focus_after; }))
          << "focus on " << QApplication::focusWidget()->objectName().toStdString();
      const bool pressed = out == Out::ClickButton || out == Out::AltB;
      const bool fails = pressed && row.density_open;
      ASSERT_EQ(box.has_value(), fails);
      if (fails) {
        EXPECT_EQ(box->text, "'' is not a valid floating point value.");
      }
      EXPECT_EQ(f.txtRingCount->text().isEmpty(), !pressed || fails) << "an estimate ran exactly when pressed";
    }
  }
}

// A text with a line break, copied from a spreadsheet cell or a whole line,
// is taken up to its first break, however it comes into a field or list: the
// field shows what it holds, and a list matches what it shows.
TEST_F(WindowTest, InsertedTextStopsAtTheFirstLineBreak) {
  enum class Way { Paste, Drop, InputMethod };
  const struct {
    const char* inserted;
    const char* kept;
  } texts[] = {{"Titan\n", "Titan"}, {"Titan\r\n", "Titan"}, {"80\n", "80"}, {"Gold\nSilber", "Gold"}, {"\nGold", ""}};
  // What a list's text gives: the density field's text ("," for the
  // separator) for cmbMat, Gamma2 for cmbMat2 (7.92 when nothing matches).
  const struct {
    const char* text;
    const char* density;
    long double gamma2;
  } materials[] = {{"Titan", "4,50", 4.5L}, {"Gold", "19,30", 19.3L}, {"80", "", 7.92L}, {"", "", 7.92L}};
  TForm1& f = *form_;
  f.chkDrgScl->setChecked(true);
  int fields = 0;
  for (const TControlLayout& row : TForm1::Layout()) {
    QWidget* control = ControlOf(f, row);
    auto* list = qobject_cast<QComboBox*>(control);
    QLineEdit* edit = EditOf(control);
    if (!edit) continue;
    ++fields;
    for (const auto& text : texts) {
      for (const Way way : {Way::Paste, Way::Drop, Way::InputMethod}) {
        SCOPED_TRACE(testing::Message() << row.Name << " " << testing::PrintToString(std::string(text.inserted))
                                        << " way " << static_cast<int>(way));
        f.Gamma2 = 7.92L;
        edit->setText("");
        f.txtGamma->setEnabled(true);  // a locked density field takes nothing
        control->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
        switch (way) {
          case Way::Paste:
            QGuiApplication::clipboard()->setText(QString::fromUtf8(text.inserted));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            break;
          case Way::Drop: {
            QMimeData data;
            data.setText(QString::fromUtf8(text.inserted));
            const QPoint middle = edit->rect().center();
            QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &enter);  // a drop goes where the drag entered
            QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &drop);
            break;
          }
          case Way::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromUtf8(text.inserted));
            QApplication::sendEvent(QApplication::focusWidget(), &commit);
            break;
          }
        }
        EXPECT_EQ(edit->text(), text.kept);
        if (list) {
          const auto material = std::find_if(std::begin(materials), std::end(materials),
                                             [&](const auto& m) { return edit->text() == m.text; });
          ASSERT_NE(material, std::end(materials));
          if (list == f.cmbMat) EXPECT_EQ(f.txtGamma->text(), L(material->density));
          else EXPECT_EQ(f.Gamma2, material->gamma2);
        }
      }
    }
  }
  EXPECT_EQ(fields, 14);

  // Inserted into the middle, the text before and after the cursor stays.
  for (const Way way : {Way::Paste, Way::InputMethod}) {
    f.txtBU->setText("80");
    f.txtBU->setFocus();
    f.txtBU->setCursorPosition(1);
    if (way == Way::Paste) {
      QGuiApplication::clipboard()->setText("5\n3");
      QTest::keyClick(f.txtBU, Qt::Key_V, Qt::ControlModifier);
    } else {
      QInputMethodEvent commit;
      commit.setCommitString("5\r\n3");
      QApplication::sendEvent(f.txtBU, &commit);
    }
    EXPECT_EQ(f.txtBU->text(), "850");
    EXPECT_EQ(f.txtBU->cursorPosition(), 2);
  }

  // The pasted "Titan" weighs the second ring set as titanium.
  ASSERT_NO_FATAL_FAILURE(NewWindow());
  UseLocaleDefaults();
  form_->chkDrgScl->setChecked(true);
  form_->cmbMat2->setFocus();
  form_->cmbMat2->lineEdit()->selectAll();
  QGuiApplication::clipboard()->setText("Titan\n");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  ASSERT_FALSE(Calculate().has_value());
  EXPECT_EQ(form_->txtWeight->text(), L("28,860"));
}

// An Alt+letter that is no shortcut of the window types nothing, in any
// field or list (a classic dialog beeps); Alt+B still presses the button,
// and the focus stays. "8", Alt+E, "0" is "80", not "8e0".
TEST_F(WindowTest, AltLettersThatAreNoShortcutTypeNothing) {
  TForm1& f = *form_;
  f.chkDrgScl->setChecked(true);
  f.txtGamma->setEnabled(true);
  int fields = 0;
  for (const TControlLayout& row : TForm1::Layout()) {
    QWidget* control = ControlOf(f, row);
    QLineEdit* edit = EditOf(control);
    if (!edit) continue;
    SCOPED_TRACE(row.Name);
    ++fields;
    edit->setText("");
    control->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    TypeKeys("8");
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_G, Qt::Key_K, Qt::Key_Z})
      QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier | Qt::ShiftModifier);
    TypeKeys("0");
    EXPECT_EQ(edit->text().toStdString(), "80");
    EXPECT_EQ(QApplication::focusWidget(), control);
  }
  EXPECT_EQ(fields, 14);

  // "Anderes..." with a density of one's own: Shift+Tab back to the list
  // selects its text, and a stray Alt+K neither replaces it nor erases 8,5.
  ASSERT_NO_FATAL_FAILURE(NewWindow());
  ASSERT_NO_FATAL_FAILURE(Pick(form_->cmbMat, "Anderes..."));
  Type(form_->txtGamma, L("8,5"));
  QTest::keyClick(form_->txtGamma, Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), form_->cmbMat);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
  EXPECT_EQ(form_->cmbMat->currentText(), "Anderes...");
  EXPECT_EQ(form_->txtGamma->text(), L("8,5"));
}

// A text cut at its line break is pasted as one change that Ctrl+Z takes
// back, as any paste, in the fields and in the lists' edit boxes.
TEST_F(WindowTest, CutPasteIsOneUndoStep) {
  const struct {
    const char* control;
    const char* before;
    const char* pasted;
    const char* after;
  } rows[] = {
      {"txtBU", "93,75", "7\n8", "7"},
      {"txtBU", "93,75", "7", "7"},  // a one-line paste, for comparison
      {"txtDd2", "1,2", "0,8\r\n", "0,8"},
      {"cmbMat", "Eisen", "Titan\nGold", "Titan"},
      {"cmbMat2", "Eisen", "Gold\n", "Gold"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.control << " " << testing::PrintToString(std::string(row.pasted)));
    ASSERT_NO_FATAL_FAILURE(NewWindow());
    TForm1& f = *form_;
    f.chkDrgScl->setChecked(true);
    QWidget* control = f.findChild<QWidget*>(row.control);
    auto* list = qobject_cast<QComboBox*>(control);
    QLineEdit* edit = EditOf(control);
    control->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    TypeKeys(QString::fromUtf8(row.before));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(row.pasted));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(edit->text(), row.after);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), row.before) << "undone";
    if (list == f.cmbMat) {
      EXPECT_EQ(f.txtGamma->text(), L("7,92")) << "and the density with it";
    }
    if (list == f.cmbMat2) {
      EXPECT_EQ(f.Gamma2, 7.92L);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), row.after) << "redone";
    // Typing after the paste is a step of its own.
    TypeKeys("5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), row.after);
  }
}

// A list stands on the item its text names, whatever was picked before: the
// arrow keys and the wheel step from it, opening highlights it, and with a
// text that names no item opening highlights nothing and Enter picks
// nothing. The wheel changes a list only while it has the focus; otherwise
// it scrolls the window. A typed text follows a pick of "Gold", which Qt's
// own index would still stand on.
TEST_F(WindowTest, ListsStepAndOpenFromTheItemTheyShow) {
  enum Act { kDown, kUp, kAltDownEnter, kF4Escape, kAltUpTwice, kWheelFocused, kWheelUnfocused };
  const char* const act_names[] = {"Down", "Up", "Alt+Down Enter", "F4 Escape", "Alt+Up Alt+Up", "wheel", "wheel elsewhere"};
  const struct {
    bool second;          // cmbMat2 (with Dragonscale) instead of cmbMat
    const char* picked;   // picked first, or nullptr
    const char* typed;    // then typed over the whole text, or nullptr
    const char* shown;    // the list's text before the key
    const char* down;     // its text after Down, and after a wheel turn down
    const char* up;       // after Up; every other key leaves `shown`
  } rows[] = {
      {false, nullptr, nullptr, "Eisen", "Gold", "Chrom"},
      {false, "Kupfer", nullptr, "Kupfer", "Messing", "Iridium"},
      {false, "Gold", "Zinn", "Zinn", "Anderes...", "Zink"},
      {false, "Gold", "Eisen ", "Eisen ", "Aluminium", "Eisen "},
      {false, "Gold", "Ku", "Kupfer", "Messing", "Iridium"},
      {true, nullptr, nullptr, "Eisen", "Gold", "Chrom"},
      {true, "Kupfer", nullptr, "Kupfer", "Messing", "Iridium"},
      {true, "Gold", "Zinn", "Zinn", "Zinn", "Zink"},
      {true, "Gold", "Eisen ", "Eisen ", "Aluminium", "Eisen "},
      {true, "Gold", "Ku", "Kupfer", "Messing", "Iridium"},
  };
  const struct {
    const char* name;
    const char* density;  // "," for the separator
    long double value;
  } materials[] = {{"Aluminium", "2,70", 2.7L}, {"Chrom", "7,20", 7.2L},   {"Eisen", "7,92", 7.92L},
                   {"Gold", "19,30", 19.3L},    {"Iridium", "22,40", 22.4L}, {"Kupfer", "8,92", 8.92L},
                   {"Messing", "8,45", 8.45L},  {"Zink", "7,10", 7.1L},    {"Zinn", "7,30", 7.3L}};
  for (const auto& row : rows) {
    for (const Act act : {kDown, kUp, kAltDownEnter, kF4Escape, kAltUpTwice, kWheelFocused, kWheelUnfocused}) {
      SCOPED_TRACE(testing::Message() << (row.second ? "cmbMat2 " : "cmbMat ") << '"' << row.shown << "\" "
                                      << act_names[act]);
      ASSERT_NO_FATAL_FAILURE(NewWindow());
      TForm1& f = *form_;
      TComboBox* list = row.second ? f.cmbMat2 : f.cmbMat;
      if (row.second) QTest::mouseClick(f.chkDrgScl, Qt::LeftButton, {}, QPoint(6, 8));
      if (row.picked) {
        ASSERT_NO_FATAL_FAILURE(Pick(list, row.picked));
      }
      list->setFocus();
      ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
      if (row.typed) {
        list->lineEdit()->selectAll();
        TypeKeys(QString::fromUtf8(row.typed));
      }
      ASSERT_EQ(list->currentText(), row.shown);
      const long double gamma2_before = f.Gamma2;
      const QString density_before = f.txtGamma->text();

      auto open_and_close = [&](Qt::Key open, Qt::KeyboardModifiers modifiers, Qt::Key close,
                                Qt::KeyboardModifiers close_modifiers) {
        QTest::keyClick(QApplication::focusWidget(), open, modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); })) << "the list opened";
        const QModelIndex highlighted = list->view()->currentIndex();
        const int shown = list->findText(QString::fromUtf8(row.shown));
        if (shown >= 0) {
          EXPECT_EQ(highlighted.row(), shown) << "the shown item is highlighted";
          EXPECT_TRUE(list->view()->selectionModel()->isSelected(highlighted));
        } else {
          EXPECT_FALSE(highlighted.isValid()) << "nothing is highlighted";
          EXPECT_FALSE(list->view()->selectionModel()->hasSelection());
        }
        QTest::keyClick(list->view(), close, close_modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); })) << "the list closed";
      };
      QScrollBar* scroll = f.findChild<QScrollArea*>()->verticalScrollBar();
      const char* expected = row.shown;
      switch (act) {
        case kDown:
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
          expected = row.down;
          break;
        case kUp:
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
          expected = row.up;
          break;
        case kAltDownEnter:
          ASSERT_NO_FATAL_FAILURE(open_and_close(Qt::Key_Down, Qt::AltModifier, Qt::Key_Return, {}));
          break;
        case kF4Escape:
          ASSERT_NO_FATAL_FAILURE(open_and_close(Qt::Key_F4, {}, Qt::Key_Escape, {}));
          break;
        case kAltUpTwice:
          ASSERT_NO_FATAL_FAILURE(open_and_close(Qt::Key_Up, Qt::AltModifier, Qt::Key_Up, Qt::AltModifier));
          break;
        case kWheelFocused:
          Wheel(list->lineEdit(), -120);
          expected = row.down;
          break;
        case kWheelUnfocused:
          f.resize(f.width(), 150);  // small enough to scroll
          ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->isVisible(); }));
          f.txtBU->setFocus();
          ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtBU->hasFocus(); }));
          ASSERT_EQ(scroll->value(), 0);
          Wheel(list->lineEdit(), -120);
          EXPECT_GT(scroll->value(), 0) << "the window scrolled";
          EXPECT_TRUE(f.txtBU->hasFocus()) << "the focus stayed";
          break;
      }
      EXPECT_EQ(list->currentText(), expected);
      const auto material = std::find_if(std::begin(materials), std::end(materials),
                                         [&](const auto& m) { return list->currentText() == m.name; });
      const bool is_material = material != std::end(materials);
      // Enter in the open list picks the item again; nothing else that
      // leaves the text runs the handler.
      const bool picked = expected != row.shown || (act == kAltDownEnter && is_material);
      if (row.second) {
        EXPECT_EQ(f.Gamma2, is_material ? material->value : gamma2_before);
        EXPECT_EQ(f.txtGamma->text(), "7,92");
        EXPECT_FALSE(f.txtGamma->isEnabled());
      } else {
        EXPECT_EQ(f.txtGamma->text(), !picked ? density_before : is_material ? L(material->density) : QString());
        EXPECT_EQ(f.txtGamma->isEnabled(), !is_material);
        EXPECT_EQ(f.Gamma2, 7.92L);
      }
    }
  }
}

// Qt's own texts are German like the rest of the window, whatever the
// locale: the context menu of every field and list.
TEST_F(WindowTest, ContextMenusAreGerman) {
  const QStringList german = {"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren",
                              "Einfügen",   "Löschen",          "Alles auswählen"};
  int fields = 0;
  for (const TControlLayout& row : TForm1::Layout()) {
    QLineEdit* edit = EditOf(ControlOf(*form_, row));
    if (!edit) continue;
    SCOPED_TRACE(row.Name);
    ++fields;
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      texts << action->text().section('\t', 0, 0).remove('&');
    }
    EXPECT_EQ(texts, german);
  }
  EXPECT_EQ(fields, 14);
}

TEST_F(WindowTest, SecondMaterialSetsGamma2Only) {
  form_->chkDrgScl->setChecked(true);
  QComboBox* list = form_->cmbMat2;
  QLineEdit* edit = list->lineEdit();
  const QString gamma_text = form_->txtGamma->text();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "Titan");
  EXPECT_EQ(form_->Gamma2, 4.5L);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(list->currentText(), "Tita");
  EXPECT_EQ(form_->Gamma2, 4.5L);
  list->setCurrentIndex(list->findText("Zinn"));
  EXPECT_EQ(form_->Gamma2, 7.3L);
  EXPECT_EQ(form_->txtGamma->text(), gamma_text);
  EXPECT_EQ(Results(), QStringList({"", "", "", "21"}));

  // Off and on again: the list keeps its text and Gamma2 its value.
  form_->chkDrgScl->setChecked(false);
  form_->chkDrgScl->setChecked(true);
  EXPECT_EQ(list->currentText(), "Zinn");
  EXPECT_EQ(form_->Gamma2, 7.3L);
}

// The second list says which density the second ring set weighs with and
// where it came from; a text that names no material keeps the last density
// and is drawn in the disabled colour. Each row starts from a fresh window
// (Eisen) with Titan picked, then the text is set as typing or a paste does.
TEST_F(WindowTest, SecondListShowsTheDensityInUse) {
  const struct {
    const char* text;
    const char* description;  // "," for the separator
    bool marked;
  } rows[] = {
      {nullptr, "Dichte Ringsatz 2: 7,92 g/cm³ (Eisen)", false},  // as at start
      {"Titan", "Dichte Ringsatz 2: 4,50 g/cm³ (Titan)", false},
      {"Titan ", "Kein Material der Liste; Dichte Ringsatz 2: 4,50 g/cm³ (Titan)", true},
      {"titan", "Kein Material der Liste; Dichte Ringsatz 2: 4,50 g/cm³ (Titan)", true},
      {"T\u0456tan", "Kein Material der Liste; Dichte Ringsatz 2: 4,50 g/cm³ (Titan)", true},  // Cyrillic і
      {"Nickel", "Dichte Ringsatz 2: 8,40 g/cm³ (Nickel)", false},
      {"Neusilber", "Dichte Ringsatz 2: 8,40 g/cm³ (Neusilber)", false},
      {"", "Kein Material der Liste; Dichte Ringsatz 2: 4,50 g/cm³ (Titan)", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text ? row.text : "at start");
    ASSERT_NO_FATAL_FAILURE(NewWindow());
    TForm1& f = *form_;
    f.chkDrgScl->setChecked(true);
    if (row.text) {
      ASSERT_NO_FATAL_FAILURE(Pick(f.cmbMat2, "Titan"));
      f.cmbMat2->setEditText(QString::fromUtf8(row.text));
    }
    const QString description = L(row.description);
    EXPECT_EQ(f.cmbMat2->toolTip().toStdString(), description.toStdString());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.cmbMat2)->text(QAccessible::Description), description);
    const QPalette shown = f.cmbMat2->lineEdit()->palette();
    const QColor disabled = f.cmbMat2->palette().color(QPalette::Disabled, QPalette::Text);
    ASSERT_NE(f.cmbMat2->palette().color(QPalette::Active, QPalette::Text), disabled);
    EXPECT_EQ(shown.color(QPalette::Active, QPalette::Text) == disabled, row.marked);
    EXPECT_EQ(shown.color(QPalette::Inactive, QPalette::Text) == disabled, row.marked);
    EXPECT_EQ(f.cmbMat2->geometry(), QRect(8, 176, 113, 21)) << "in its place";
  }
}

TEST_F(WindowTest, LocaleChangeReadsTheSeparatorAgain) {
  char32_t separator = U',';
  separator_source_ = [&] { return separator; };
  QEvent change(QEvent::LocaleChange);
  QApplication::sendEvent(form_.get(), &change);
  EXPECT_EQ(form_->DecimalSeparator(), U',');
  form_->cmbMat->setEditText("Gold");
  EXPECT_EQ(form_->txtGamma->text(), "19,30");

  separator = U'.';
  QApplication::sendEvent(form_.get(), &change);
  EXPECT_EQ(form_->DecimalSeparator(), U'.');
  EXPECT_EQ(form_->txtGamma->text(), "19,30") << "texts already shown stay";
  form_->cmbMat->setEditText("Eisen");
  EXPECT_EQ(form_->txtGamma->text(), "7.92");
  EXPECT_EQ(form_->cmbMat2->toolTip(), "Dichte Ringsatz 2: 7.92 g/cm³ (Eisen)") << "shown anew";
  const std::optional<SeenBox> box = Calculate();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "'1,8' is not a valid floating point value.");
}

TEST_F(WindowTest, EveryCaptionFitsItsPlace) {
  // Each caption, measured in the window's own font, ends before the next
  // control to its right and inside its group box.
  const auto children = form_->findChildren<QWidget*>();
  for (QWidget* w : children) {
    QString text;
    int indicator = 0;
    if (auto* l = qobject_cast<QLabel*>(w); l && l->frameShape() == QFrame::NoFrame) text = l->text();
    if (auto* b = qobject_cast<QRadioButton*>(w)) {
      text = b->text();
      indicator = b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
                  b->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b);
    }
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
      text = c->text();
      indicator = c->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c) +
                  c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c);
    }
    if (text.isEmpty()) continue;
    SCOPED_TRACE(w->objectName().toStdString());
    const QFontMetrics m(w->font());
    const QRect caption(w->x() + indicator, w->y(), m.horizontalAdvance(text), m.height());
    EXPECT_LE(caption.right(), w->geometry().right()) << "the control shows its whole caption";
    EXPECT_LE(caption.bottom(), w->geometry().bottom());
    QWidget* group = w->parentWidget();
    EXPECT_LT(caption.right(), group->contentsRect().right()) << "inside the group box";
    for (QWidget* other : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == w || other->geometry().left() <= w->x()) continue;
      const bool same_row = other->geometry().top() < caption.bottom() && other->geometry().bottom() > caption.top();
      if (same_row) {
        EXPECT_LT(caption.right(), other->geometry().left()) << "before " << other->objectName().toStdString();
      }
    }
  }
  EXPECT_EQ(form_->font().pixelSize(), 11);
  EXPECT_EQ(QFontInfo(form_->font()).family(), "Liberation Sans Narrow") << "the font the layout was fitted to";
}

TEST_F(WindowTest, FieldsHaveAccessibleNames) {
  const std::pair<QWidget*, const char*> expected[] = {
      {form_->txtBU, "Brustumfang"}, {form_->txtBUp, "Zusatzabst. Brustumfang"}, {form_->txtAU, "Ärmelumfang"},
      {form_->txtRingCount, "Ringanzahl"}, {form_->txtLength, "Drahtlänge"}, {form_->txtWeight, "Gewicht"},
      {form_->cmbMat, "Material"}};
  for (const auto& [w, name] : expected) EXPECT_EQ(w->accessibleName(), QString::fromUtf8(name));
  for (QWidget* w : form_->findChildren<QWidget*>()) {
    if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())) continue;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
      EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
  }
}

// Assistive tools give each field's unit as its description, and say which
// of the two Dragonscale lengths is which ring set.
TEST_F(WindowTest, FieldsDescribeTheirUnits) {
  TForm1& f = *form_;
  const std::pair<QWidget*, const char*> units[] = {
      {f.txtBU, "cm"},  {f.txtAU, "cm"},  {f.txtBUp, "cm"},     {f.txtAUp, "cm"},  {f.txtTL, "cm"},
      {f.txtTLp, "cm"}, {f.txtAL, "cm"},  {f.txtGamma, "g/cm³"}, {f.txtDi, "mm"},   {f.txtDd, "mm"},
      {f.txtDi2, "mm"}, {f.txtDd2, "mm"}, {f.cmbMat, ""}};
  for (const auto& [field, unit] : units) {
    SCOPED_TRACE(field->objectName().toStdString());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Description), QString::fromUtf8(unit));
  }
  const QString length = QAccessible::queryAccessibleInterface(f.txtLength)->text(QAccessible::Description);
  EXPECT_TRUE(length.startsWith("m; mit Dragonscale")) << length.toStdString();
  EXPECT_LT(length.indexOf("Ringsatz 1 (Innendurchmesser, Drahtstärke)"),
            length.indexOf("Ringsatz 2 (Innendurchmesser Dragonscale, Drahtstärke Dragonscale)"));
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(f.txtWeight)->text(QAccessible::Description).startsWith("kg; "));
}

// A click anywhere in a radio button's or check box's rectangle counts, as
// on the desktop the layout was drawn for: 100 px into "8 in 1" is far right
// of its caption.
TEST_F(WindowTest, WholeRadioButtonsAndCheckBoxesReact) {
  EXPECT_FALSE(form_->opt8in1->isChecked());
  QTest::mouseClick(form_->opt8in1, Qt::LeftButton, {}, QPoint(100, 8));
  EXPECT_TRUE(form_->opt8in1->isChecked());
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           form_->opt4in1, form_->opt6in1, form_->optSarPat, form_->optItaPat, form_->chkKngPat, form_->chkDrgScl}) {
    SCOPED_TRACE(b->objectName().toStdString());
    const QFontMetrics m(b->font());
    const QPoint far_right(b->width() - 2, b->height() / 2);
    ASSERT_GT(far_right.x(), 20 + m.horizontalAdvance(b->text())) << "right of indicator and caption";
    const bool was = b->isChecked();
    QTest::mouseClick(b, Qt::LeftButton, {}, far_right);
    EXPECT_NE(b->isChecked(), was);
  }
  EXPECT_TRUE(form_->cmbMat2->isEnabled()) << "the click on Dragonscale ran its handler";
}

// Assistive tools read each result box's caption and value. (That an
// estimate announces the change is heard on the real accessibility bus, in
// window_a11y_test: the offscreen platform has no accessibility to send to.)
TEST_F(WindowTest, ResultBoxesSpeakTheirValues) {
  const struct {
    QWidget* box;
    const char* caption;
    const char* value;  // after the default estimate, "," for the separator
  } boxes[] = {{form_->txtRingCount, "Ringanzahl", "22353"},
               {form_->txtLength, "Drahtlänge", "1657,00"},
               {form_->txtWeight, "Gewicht", "13,360"}};
  for (const auto& b : boxes) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b.box);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(b.caption));
    EXPECT_EQ(a->text(QAccessible::Value), "");
    ASSERT_NE(a->textInterface(), nullptr);
    EXPECT_EQ(a->textInterface()->characterCount(), 0);
  }
  UseLocaleDefaults();
  ASSERT_FALSE(Calculate().has_value());
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.caption);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b.box);
    const QString value = L(b.value);
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(b.caption) + ": " + value);
    EXPECT_EQ(a->text(QAccessible::Value), value);
    EXPECT_EQ(a->textInterface()->text(0, a->textInterface()->characterCount()), value);
    EXPECT_EQ(b.box->toolTip(), PlanningHint()) << "a text that fits: the way to the planning window alone";
  }
  // The button, where the focus stays, describes the results it brought.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form_->Button1)->text(QAccessible::Description),
            L("Ringanzahl: 22353; Drahtlänge: 1657,00 m; Gewicht: 13,360 kg"));
}

// A count too long for its box is still there whole: in the accessible value
// and in a tooltip.
TEST_F(WindowTest, ClippedResultReadWhole) {
  UseLocaleDefaults();
  Type(form_->txtDi, L("0,2"));
  Type(form_->txtDi2, L("0,2"));
  QTest::mouseClick(form_->chkDrgScl, Qt::LeftButton, {}, QPoint(6, 8));
  ASSERT_FALSE(Calculate().has_value());
  const QString count = "7955128719 + 7955128719";
  window::TStaticText* box = form_->txtRingCount;
  ASSERT_EQ(box->text(), count);
  const QRect needed =
      box->fontMetrics().boundingRect(box->contentsRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, count);
  ASSERT_GT(needed.height(), box->contentsRect().height()) << "the count is clipped";
  EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Value), count);
  EXPECT_EQ(box->toolTip(), count + "\n" + PlanningHint());
  QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(box, &hover);
  EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), count + "\n" + PlanningHint());
  QToolTip::hideText();
}

// The widest results the estimate gives ("8 in 1", King's, Wolfram, chest
// and torso 800 cm), in the window's font and in a wider stand-in (as
// Windows' fonts under Wine, or another dpi or theme, bring): each box draws
// its text whole, condensed or smaller where it must, broken only at its
// blanks, in its place.
TEST_F(WindowTest, ResultBoxesDrawTheirTextWhole) {
  for (const bool dragonscale : {false, true}) {
    for (const char* family : {"", "DejaVu Sans"}) {
      SCOPED_TRACE(testing::Message() << (dragonscale ? "Dragonscale, " : "") << (*family ? family : "window font"));
      ASSERT_NO_FATAL_FAILURE(NewWindow());
      TForm1& f = *form_;
      UseLocaleDefaults();
      Type(f.txtBU, "800");
      Type(f.txtTL, "800");
      QTest::mouseClick(f.opt8in1, Qt::LeftButton, {}, QPoint(6, 8));
      f.chkKngPat->setChecked(true);
      f.cmbMat->setEditText("Wolfram");
      f.chkDrgScl->setChecked(dragonscale);
      f.cmbMat2->setEditText("Wolfram");
      window::TStaticText* const boxes[] = {f.txtRingCount, f.txtLength, f.txtWeight};
      if (*family) {
        QFont wider(family);
        wider.setPixelSize(f.font().pixelSize());
        for (window::TStaticText* box : boxes) box->setFont(wider);
      }
      ASSERT_FALSE(Calculate().has_value());
      for (window::TStaticText* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString() + " \"" + box->text().toStdString() + "\"");
        const window::TStaticText::TShown shown = box->Shown();
        EXPECT_EQ(shown.Lines.join(' '), box->text()) << "whole, broken at blanks only";
        const QFontMetricsF m(box->font());
        const QRectF room = box->TextRoom();
        for (const QString& line : shown.Lines) EXPECT_LE(m.horizontalAdvance(line) * shown.Scale, room.width());
        const qreal line_height = m.height() * std::min<qreal>(1, shown.Scale / window::TStaticText::kMinCondense);
        EXPECT_LE(static_cast<qreal>(shown.Lines.size()) * line_height, room.height());
        if (box == f.txtLength && dragonscale) {
          EXPECT_EQ(shown.Lines.size(), 2) << "a length on each line";
        }
        EXPECT_EQ(box->toolTip(), shown.Scale == 1 ? PlanningHint() : box->text() + "\n" + PlanningHint())
            << "a condensed text is given whole in the tooltip";
        // In its place; the length box one line high, or two under Dragonscale.
        const QRect place = box == f.txtRingCount ? QRect(184, 16, 89, 21)
                            : box == f.txtLength  ? QRect(184, 48, 57, dragonscale ? 29 : 21)
                                                  : QRect(56, 48, 41, 21);
        EXPECT_EQ(box->geometry(), place);
        // As drawn: the ink stays in the text's room, a condensed text's
        // fills its width, and nothing is cut at the frame.
        const QImage drawn = box->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        const QRect inside = box->contentsRect();
        int left = drawn.width(), right = -1, bottom = -1;
        for (int y = qRound(inside.top() * ratio); y < qRound((inside.bottom() + 1) * ratio); ++y) {
          for (int x = qRound(inside.left() * ratio); x < qRound((inside.right() + 1) * ratio); ++x) {
            if (qGray(drawn.pixel(x, y)) >= 128) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
          }
        }
        EXPECT_LE(right / ratio, room.right() + 1) << "no ink beyond the text's room";
        EXPECT_LE(bottom / ratio, room.top() + static_cast<qreal>(shown.Lines.size()) * line_height + 1)
            << "nor below its lines";
        if (shown.Scale < 1) {
          EXPECT_GE((right - left + 1) / ratio, 0.85 * room.width());
        }
      }
    }
  }
}

TEST_F(WindowTest, TooltipsShowMarkupAsText) {
  for (const QString& text : {QString("1,5 + 2"), QString("<b>x</b>"), QString("a & <i>b</i>")}) {
    QTextDocument shown;
    const QString tip = window::PlainToolTip(text);
    if (Qt::mightBeRichText(tip)) shown.setHtml(tip);
    else shown.setPlainText(tip);
    EXPECT_EQ(shown.toPlainText(), text);
  }
}

// Every field and list says what it is for; the bevel lines say nothing.
TEST_F(WindowTest, AssistiveToolsNameEveryFieldAndNoBevel) {
  for (const TControlLayout& row : TForm1::Layout()) {
    SCOPED_TRACE(row.Name);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(ControlOf(*form_, row));
    ASSERT_NE(a, nullptr);
    const QString name = a->text(QAccessible::Name);
    if (std::holds_alternative<TEdit* TForm1::*>(row.Member) ||
        std::holds_alternative<TComboBox* TForm1::*>(row.Member)) {
      EXPECT_FALSE(name.isEmpty());
      EXPECT_NE(name, QString::fromUtf8(row.Caption)) << "named for its purpose, not its text";
      EXPECT_NE(name, "Muster:");
    }
    if (std::holds_alternative<TBevel* TForm1::*>(row.Member)) {
      EXPECT_EQ(name, "");
      EXPECT_EQ(a->role(), QAccessible::Separator);
      EXPECT_TRUE(a->state().invisible);
    }
  }
  QAccessibleInterface* second = QAccessible::queryAccessibleInterface(form_->cmbMat2);
  EXPECT_EQ(second->role(), QAccessible::ComboBox);
  EXPECT_EQ(second->text(QAccessible::Name), "Material Dragonscale");
  EXPECT_EQ(second->text(QAccessible::Value), "Eisen");
  for (const auto& [label, relation] : second->relations(QAccessible::Label)) {
    EXPECT_NE(label->object(), form_->GroupBox3) << "not labelled by the group box";
  }
  QAccessibleInterface* first = QAccessible::queryAccessibleInterface(form_->cmbMat);
  EXPECT_EQ(first->text(QAccessible::Name), "Material");
}

// Every object assistive tools see under `node`, itself included.
void WalkAccessible(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit) {
  if (!node) return;
  visit(node);
  for (int i = 0; i < node->childCount(); ++i) WalkAccessible(node->child(i), visit);
}

// A closed list's items are neither visible nor focused; only the control
// with the focus reports it, and the opened list's highlighted item while it
// is open.
TEST_F(WindowTest, OnlyTheFocusedObjectIsFocusedAndClosedItemsAreHidden) {
  TForm1& f = *form_;
  QComboBox* list = f.cmbMat;
  list->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
  const auto items_of = [&] {
    std::vector<QAccessibleInterface*> items;
    WalkAccessible(QAccessible::queryAccessibleInterface(list), [&](QAccessibleInterface* a) {
      if (a->role() == QAccessible::ListItem) items.push_back(a);
    });
    return items;
  };
  const auto focused = [&] {
    QStringList names;
    WalkAccessible(QAccessible::queryAccessibleInterface(&f), [&](QAccessibleInterface* a) {
      if (a->state().focused) names << a->text(QAccessible::Name);
    });
    return names;
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "opened first" : "opened again");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
    QTest::keyClick(list->view(), Qt::Key_Down);
    const std::vector<QAccessibleInterface*> open = items_of();
    ASSERT_EQ(open.size(), 27u);
    EXPECT_FALSE(open[0]->state().invisible) << "the first item shows in the opened list";
    QStringList focused_items;
    for (QAccessibleInterface* item : open)
      if (item->state().focused) focused_items << item->text(QAccessible::Name);
    EXPECT_EQ(focused_items, QStringList({"Gold"})) << "the highlighted item";
    QTest::keyClick(list->view(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }));

    f.txtBU->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtBU->hasFocus(); }));
    for (QAccessibleInterface* item : items_of()) {
      SCOPED_TRACE(item->text(QAccessible::Name).toStdString());
      EXPECT_TRUE(item->state().invisible) << "the closed list's item is not shown";
      EXPECT_FALSE(item->state().focused);
    }
    EXPECT_EQ(focused(), QStringList({"Brustumfang"}));
    list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
  }
}

TEST_F(WindowTest, SmallerWindowScrollsLargerKeepsPlaces) {
  QScrollArea* scroll = form_->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  const QPoint button = form_->Button1->mapTo(form_.get(), QPoint(0, 0));
  form_->resize(300, 200);
  EXPECT_TRUE(QTest::qWaitFor([&] { return scroll->horizontalScrollBar()->isVisible(); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return scroll->verticalScrollBar()->isVisible(); }));
  form_->resize(800, 600);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !scroll->verticalScrollBar()->isVisible(); }));
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
  EXPECT_EQ(form_->Button1->mapTo(form_.get(), QPoint(0, 0)), button);
}


// The menu a context menu request at the centre of `place` brings up (a right
// click, delivered as the window system does: to `place`, then on to its
// parents while none takes it), or null.
QMenu* ContextMenuAt(QWidget* place, QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse) {
  const QPoint at = place->rect().center();
  QContextMenuEvent request(reason, at, place->mapToGlobal(at));
  QSpontaneKeyEvent::setSpontaneous(&request);
  QApplication::instance()->notify(place, &request);
  QMenu* menu = nullptr;
  const bool up =
      QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 1000);
  return up ? menu : nullptr;
}

QStringList ActionTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator()) texts << action->text().section('\t', 0, 0).remove('&');
  return texts;
}

class WindowMenuTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    form_->OnPlanningAsked = [this] { ++planning_; };
    form_->OnAboutAsked = [this] { ++about_; };
  }
  int planning_ = 0, about_ = 0;
};

// Every place of the window without a menu of its own (the client area,
// group boxes, labels, buttons, result boxes, bevels) brings up the window's
// menu: both entries, the key shown beside "Planung…", each calling its hook.
TEST_F(WindowMenuTest, EveryPlaceWithoutAMenuOfItsOwnHasTheWindowMenu) {
  std::vector<std::pair<QString, QWidget*>> places = {{"client area", form_->GroupBox1->parentWidget()}};
  // A disabled field or list has no menu of its own either.
  for (const TControlLayout& row : TForm1::Layout())
    if (QWidget* control = ControlOf(*form_, row); !EditOf(control) || !control->isEnabled())
      places.emplace_back(row.Name, control);
  ASSERT_EQ(places.size(), TForm1::Layout().size() - 12 + 1) << "all but the 12 fields and lists enabled at start";
  for (const auto& [name, place] : places) {
    SCOPED_TRACE(name.toStdString());
    QMenu* menu = ContextMenuAt(place);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ActionTexts(*menu), QStringList({"Planung…", "Über Ringwerk…"}));
    EXPECT_EQ(menu->actions().at(0)->shortcut(), PlanningKey()) << "the key, shown in the menu";
    menu->close();
  }
  // By keyboard alone: the menu key where the focus is, on a button.
  form_->opt6in1->setFocus();
  QMenu* menu = ContextMenuAt(form_->opt6in1, QContextMenuEvent::Keyboard);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(ActionTexts(*menu), QStringList({"Planung…", "Über Ringwerk…"}));
  menu->close();
  menu = ContextMenuAt(form_->Label1);
  ASSERT_NE(menu, nullptr);
  menu->actions().at(0)->trigger();
  EXPECT_EQ(std::pair(planning_, about_), std::pair(1, 0));
  menu->actions().at(1)->trigger();
  EXPECT_EQ(std::pair(planning_, about_), std::pair(1, 1));
  menu->close();
}

// The fields and lists keep their own edit menu.
TEST_F(WindowMenuTest, FieldsAndListsKeepTheirEditMenu) {
  int fields = 0;
  for (const TControlLayout& row : TForm1::Layout()) {
    QLineEdit* edit = EditOf(ControlOf(*form_, row));
    if (!edit || !edit->isEnabled()) continue;
    SCOPED_TRACE(row.Name);
    ++fields;
    QMenu* menu = ContextMenuAt(edit);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(ActionTexts(*menu).contains("Einfügen"));
    EXPECT_FALSE(ActionTexts(*menu).contains("Planung…"));
    menu->close();
  }
  EXPECT_EQ(fields, 12) << "the density field and the second list start disabled";
}

// The key opens the planning window from wherever the focus is, and no
// field or list takes it as an edit key: their texts stay as they were.
TEST_F(WindowMenuTest, PlanningKeyFromEveryControlThatTakesTheFocus) {
  int tabbed = 0;
  for (const TControlLayout& row : TForm1::Layout()) {
    if (row.Tab == 0) continue;
    QWidget* control = ControlOf(*form_, row);
    if (!control->isEnabled()) control->setEnabled(true);
    SCOPED_TRACE(row.Name);
    ++tabbed;
    control->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }));
    QLineEdit* edit = EditOf(control);
    if (edit) edit->setCursorPosition(1);
    const QString text = edit ? edit->text() : QString();
    const int before = planning_;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(planning_, before + 1);
    if (edit) {
      EXPECT_EQ(edit->text(), text);
      EXPECT_EQ(edit->cursorPosition(), 1);
      EXPECT_FALSE(edit->hasSelectedText());
    }
  }
  EXPECT_EQ(tabbed, 22);
  EXPECT_EQ(about_, 0);
}

// A maker who hovers over a result finds the way to the planning window,
// with the key as the menu shows it.
TEST_F(WindowMenuTest, ResultBoxTooltipsNameTheWay) {
  const QString key = PlanningKey().toString(QKeySequence::NativeText);
  EXPECT_EQ(PlanningHint(), "Alle Muster, Material, Reserve und Kosten: Rechtsklick → Planung… (" + key + ")");
  EXPECT_EQ(key, "Strg+P") << "Qt's German texts name the key";
  for (QWidget* box : std::initializer_list<QWidget*>{form_->txtRingCount, form_->txtLength, form_->txtWeight}) {
    EXPECT_EQ(box->toolTip(), PlanningHint());
    QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &hover);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), PlanningHint());
    QToolTip::hideText();
  }
}

// "Über Ringwerk…": German, modal, closed by Esc; the version the build
// gives, the licence, where the manual is, and how Ringwerk counts.
TEST_F(WindowMenuTest, AboutDialog) {
  const std::unique_ptr<QDialog> dialog = MakeAboutDialog(form_.get());
  EXPECT_EQ(dialog->windowTitle(), "Über Ringwerk");
  EXPECT_TRUE(dialog->isModal());
  QStringList texts;
  for (const QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
  const QString all = texts.join('\n');
  EXPECT_TRUE(texts.contains("Ringwerk " RINGWERK_VERSION)) << all.toStdString();
  EXPECT_TRUE(all.contains("GPL-3.0-or-later"));
  EXPECT_TRUE(texts.contains(ManualPlace()));
  for (const char* part : {"2π × (Innendurchmesser + Drahtstärke)", "Dichte × 100", "0,4-Fache", "Dragonscale"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(part))) << part;
  dialog->open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }));
}

}  // namespace
}  // namespace ringwerk
