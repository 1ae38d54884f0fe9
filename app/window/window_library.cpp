#include "app/window/window_library.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QTranslator>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <exception>
#include <utility>

#include "platform/platform.h"

namespace ringwerk::window {

void ShowErrorBox(const std::string& message) {
  QPointer<QWidget> focus = QApplication::focusWidget();
  QMessageBox box(QMessageBox::Critical, platform::ApplicationTitle(QCoreApplication::applicationFilePath()), QString(),
                  QMessageBox::Ok, QApplication::activeWindow());
  // The message quotes the user's own text, which is shown as typed, never
  // read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(BoxMessage(QString::fromStdString(platform::ErrorBoxText(message))));
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  if (focus) {
    focus->activateWindow();
    focus->setFocus(Qt::OtherFocusReason);
  }
}

QString BoxMessage(const QString& message) {
  // Cut in UTF-16 units, never inside a character of two; the count says
  // how many characters went.
  if (message.size() <= kBoxMessageLimit) return message;
  qsizetype head = kBoxMessageHead;
  if (message.at(head).isLowSurrogate()) --head;
  qsizetype tail = message.size() - kBoxMessageTail;
  if (message.at(tail).isLowSurrogate()) ++tail;
  const qsizetype left_out = QStringView(message).mid(head, tail - head).toUcs4().size();
  return message.left(head) + QStringLiteral(" [\u2026 %1 characters left out \u2026] ").arg(left_out) +
         message.mid(tail);
}

void DispatchHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowErrorBox(e.what());
  } catch (...) {
    ShowErrorBox("Unknown error");
  }
}

namespace {

// --- What assistive tools are told --------------------------------------

// Where assistive tools are told a control is. Qt 6.4's bridge to the Linux
// accessibility bus passes each interface's rect() on as screen pixels, but
// rect() is in Qt's scaled units: with QT_SCALE_FACTOR 1.5 "Berechnen" was
// reported at 137,306 and drawn at 206,459, and a screen reader's
// magnifier or a click on the reported point went astray. Under the X server
// and a scale other than 1, the window's interfaces so report their extents
// in screen pixels and map a point back for the hit test, as Qt maps a
// window's geometry: the screen's origin stays, distances are scaled.
bool screen_pixels_for_assistive_tools = false;

qreal ScaleOf(const QScreen* screen) { return screen ? screen->devicePixelRatio() : 1.0; }

QRect ToScreenPixels(const QRect& rect, const QScreen* screen) {
  const qreal scale = ScaleOf(screen);
  if (!screen_pixels_for_assistive_tools || rect.isNull() || scale == 1.0) return rect;
  const QPointF origin = screen->geometry().topLeft();
  const QPoint top_left = (origin + (QPointF(rect.topLeft()) - origin) * scale).toPoint();
  return {top_left, (QSizeF(rect.size()) * scale).toSize()};
}

QPoint FromScreenPixels(const QPoint& point, const QScreen* screen) {
  const qreal scale = ScaleOf(screen);
  if (!screen_pixels_for_assistive_tools || scale == 1.0) return point;
  const QPointF origin = screen->geometry().topLeft();
  return (origin + (QPointF(point) - origin) / scale).toPoint();
}

const QScreen* ScreenOf(const QAccessibleInterface& iface) {
  const auto* widget = qobject_cast<const QWidget*>(iface.object());
  return widget ? widget->screen() : QGuiApplication::primaryScreen();
}

// The control under a point in screen pixels: the first child whose
// extents hold it. A child without an object of its own (an item of a list)
// is placed by its parent in Qt's units and found through it.
using ChildAtUnscaled = QAccessibleInterface* (*)(const QAccessibleInterface& parent, QPoint at);
QAccessibleInterface* ChildAtScreenPixel(const QAccessibleInterface& parent, ChildAtUnscaled unscaled_child_at, int x,
                                         int y) {
  for (int i = 0; i < parent.childCount(); ++i) {
    QAccessibleInterface* child = parent.child(i);
    if (child && child->object() && child->isValid() && child->rect().contains(x, y)) return child;
  }
  return unscaled_child_at(parent, FromScreenPixels({x, y}, ScreenOf(parent)));
}

// The window's own interfaces, reporting their extents in screen pixels.
template <class Base>
class InScreenPixels : public Base {
 public:
  using Base::Base;
  QRect rect() const override { return ToScreenPixels(Base::rect(), ScreenOf(*this)); }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (!screen_pixels_for_assistive_tools) return Base::childAt(x, y);
    // Every child of a control is a control of its own.
    const ChildAtUnscaled none = [](const QAccessibleInterface&, QPoint) -> QAccessibleInterface* { return nullptr; };
    return ChildAtScreenPixel(*this, none, x, y);
  }
};

// An item of a drop-down list, which has no object of its own, seen in
// screen pixels. Qt's list owns the item's own interface and drops it when
// the list changes or goes; so the item is found by its id each time, and is
// invalid once it is gone.
//
// Qt reports the items of a closed drop-down list as showing, and its
// current item as focused, wherever the focus is: a screen reader then meets
// two focused objects, and items nobody sees. An item is shown and may be
// focused only while its list is open.
class ScreenPixelsItem : public QAccessibleInterface {
 public:
  explicit ScreenPixelsItem(QAccessible::Id qt_own) : own_id_(qt_own) {}

  QAccessibleInterface* Own() const { return QAccessible::accessibleInterface(own_id_); }

  QRect rect() const override {
    QAccessibleInterface* own = Own();
    QAccessibleInterface* list = own ? own->parent() : nullptr;
    return own && list ? ToScreenPixels(own->rect(), ScreenOf(*list)) : QRect();
  }
  bool isValid() const override { return Own() && Own()->isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return Own() ? Own()->window() : nullptr; }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return Own() ? Own()->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return Own() ? Own()->parent() : nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override { return Own() ? Own()->text(t) : QString(); }
  void setText(QAccessible::Text t, const QString& text) override {
    if (QAccessibleInterface* own = Own()) own->setText(t, text);
  }
  QAccessible::Role role() const override { return Own() ? Own()->role() : QAccessible::NoRole; }
  QAccessible::State state() const override {
    QAccessibleInterface* own = Own();
    if (!own) {
      QAccessible::State gone;
      gone.invalid = true;
      return gone;
    }
    QAccessible::State s = own->state();
    const QAccessibleInterface* list = own->parent();
    const auto* shown = qobject_cast<const QWidget*>(list ? list->object() : nullptr);
    if (shown && !shown->isVisible()) {
      s.invisible = true;
      s.focused = false;
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return Own() ? Own()->interface_cast(type) : nullptr;
  }

 private:
  QAccessible::Id own_id_;
};

// Qt's own interface of any other control, built by Qt and kept in its cache
// as usual, seen through one that reports its extents in screen pixels and
// passes everything else on. Its children, parent and focus that are
// controls are found through Qt's cache and so are seen the same way; the
// items of a list through ScreenPixelsItem, one for each item. Scaled, every
// control is seen so; unscaled, the drop-down of the lists.
class ScreenPixelsView : public QAccessibleInterface {
 public:
  explicit ScreenPixelsView(QAccessibleInterface* qt_own) : own_(qt_own), own_id_(QAccessible::uniqueId(qt_own)) {}
  ~ScreenPixelsView() override {
    for (const QAccessible::Id item : std::as_const(items_)) QAccessible::deleteAccessibleInterface(item);
    QAccessible::deleteAccessibleInterface(own_id_);
  }

  QRect rect() const override { return ToScreenPixels(own_->rect(), ScreenOf(*this)); }
  QAccessibleInterface* childAt(int x, int y) const override {
    return ChildAtScreenPixel(*this, [](const QAccessibleInterface& self, QPoint at) {
      // Qt's lists find their items from the point in Qt's units.
      const auto& view = static_cast<const ScreenPixelsView&>(self);
      QAccessibleInterface* child = view.own_->childAt(at.x(), at.y());
      return child && !child->object() ? view.Seen(child) : nullptr;
    }, x, y);
  }

  bool isValid() const override { return own_->isValid(); }
  QObject* object() const override { return own_->object(); }
  QWindow* window() const override { return own_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return own_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return Seen(own_->focusChild()); }
  QAccessibleInterface* parent() const override { return own_->parent(); }
  QAccessibleInterface* child(int index) const override { return Seen(own_->child(index)); }
  int childCount() const override { return own_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* item = dynamic_cast<const ScreenPixelsItem*>(child);
    return own_->indexOfChild(item ? item->Own() : child);
  }
  QString text(QAccessible::Text t) const override { return own_->text(t); }
  void setText(QAccessible::Text t, const QString& text) override { own_->setText(t, text); }
  QAccessible::Role role() const override { return own_->role(); }
  QAccessible::State state() const override { return own_->state(); }
  QColor foregroundColor() const override { return own_->foregroundColor(); }
  QColor backgroundColor() const override { return own_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType type) override { return own_->interface_cast(type); }

 private:
  // A child as the bus sees it: a control through the cache, an item through
  // the one ScreenPixelsItem kept for it.
  QAccessibleInterface* Seen(QAccessibleInterface* child) const {
    if (!child || child->object()) return child;
    const QAccessible::Id item = QAccessible::uniqueId(child);
    if (QAccessibleInterface* seen = QAccessible::accessibleInterface(items_.value(item))) return seen;
    auto* seen = new ScreenPixelsItem(item);
    items_.insert(item, QAccessible::registerAccessibleInterface(seen));
    return seen;
  }

  QAccessibleInterface* own_;
  QAccessible::Id own_id_;
  mutable QHash<QAccessible::Id, QAccessible::Id> items_;  // Qt's item -> the item seen in screen pixels
};

// A static text box: its caption and text as name, its text as value and
// through the text interface, so a screen reader reads the result itself.
class StaticTextAccessible : public InScreenPixels<QAccessibleWidget>, public QAccessibleTextInterface {
 public:
  explicit StaticTextAccessible(StaticText* box) : InScreenPixels(box, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    const QString value = Box()->text();
    if (t == QAccessible::Value) return value;
    if (t == QAccessible::Name) {
      const QString caption = widget()->accessibleName();
      return value.isEmpty() ? caption : caption + QStringLiteral(": ") + value;
    }
    return QAccessibleWidget::text(t);
  }

  // The text interface: read-only, no caret, no selection.
  QString text(int start, int end) const override { return Box()->text().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Box()->text().size()); }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  const StaticText* Box() const { return static_cast<const StaticText*>(widget()); }
};

// Qt names an editable combo box after its text on some desktops; ours are
// named for what they hold (the accessible name), their text is the value.
class ListAccessible : public InScreenPixels<QAccessibleWidget> {
 public:
  explicit ListAccessible(CompletingList* list) : InScreenPixels(list, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return List()->currentText();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.expandable = true;
    s.expanded = List()->view()->isVisible();
    return s;
  }
  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << QAccessibleActionInterface::showMenuAction();
  }
  void doAction(const QString& name) override {
    if (name == QAccessibleActionInterface::showMenuAction()) List()->showPopup();
    else QAccessibleWidget::doAction(name);
  }
  // The opened list is a child, with its items and the highlighted one, as
  // Qt's own combo box has it; Qt builds it when the list first opens.
  int childCount() const override { return QAccessibleWidget::childCount() + (Items() ? 1 : 0); }
  QAccessibleInterface* child(int index) const override {
    const int own = QAccessibleWidget::childCount();
    if (index < own) return QAccessibleWidget::child(index);
    return index == own && Items() ? QAccessible::queryAccessibleInterface(Items()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child && Items() && child->object() == Items()) return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
  }
  // The list's own name says what it is for; the caption of the group box
  // around it does not.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    found.removeIf([](const auto& r) { return qobject_cast<QGroupBox*>(r.first->object()) != nullptr; });
    return found;
  }

 private:
  CompletingList* List() const { return static_cast<CompletingList*>(widget()); }
  QAbstractItemView* Items() const { return List()->findChild<QAbstractItemView*>(); }
};

// A bevel line is decoration: no name, and not shown to assistive tools
// (without this, Qt presents it as a frame named after its group box).
class BevelAccessible : public InScreenPixels<QAccessibleWidget> {
 public:
  explicit BevelAccessible(Bevel* line) : InScreenPixels(line, QAccessible::Separator) {}
  QString text(QAccessible::Text) const override { return {}; }
  QAccessible::State state() const override {
    QAccessible::State s = InScreenPixels::state();
    s.invisible = true;
    return s;
  }
};

// An announcement is a notification whose name is its message.
class AnnouncementAccessible : public InScreenPixels<QAccessibleWidget> {
 public:
  explicit AnnouncementAccessible(Announcement* message) : InScreenPixels(message, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? static_cast<const Announcement*>(widget())->Text() : QString();
  }
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
  if (auto* box = dynamic_cast<StaticText*>(object)) return new StaticTextAccessible(box);
  if (auto* list = dynamic_cast<CompletingList*>(object)) return new ListAccessible(list);
  if (auto* line = dynamic_cast<Bevel*>(object)) return new BevelAccessible(line);
  if (auto* message = dynamic_cast<Announcement*>(object)) return new AnnouncementAccessible(message);
  // The drop-down of one of the lists (in its popup frame), whose items are
  // seen through ScreenPixelsItem also unscaled.
  const auto* items = qobject_cast<QAbstractItemView*>(object);
  const bool list_items = items && items->parentWidget() &&
                          dynamic_cast<CompletingList*>(items->parentWidget()->parentWidget());
  if (!list_items && (!screen_pixels_for_assistive_tools || !object->isWidgetType())) return nullptr;
  // Qt's own interface first: asked again for the same object, this factory
  // steps aside and Qt's built-in one answers.
  // Qt may ask for other controls' interfaces while it builds one.
  static QObject* building = nullptr;
  if (object == building) return nullptr;
  QObject* const outer = std::exchange(building, object);
  QAccessibleInterface* qt_own = QAccessible::queryAccessibleInterface(object);
  building = outer;
  return qt_own ? new ScreenPixelsView(qt_own) : nullptr;
}

void InstallAccessibleFactory() {
  static const bool installed = (QAccessible::installFactory(&AccessibleFor), true);
  (void)installed;
}

// Called at the end of each constructor above. While assistive tools listen,
// Qt may already have built the stock interface while the base class was
// being constructed; that one is replaced.
template <class Own>
void UseOwnAccessible(QWidget* widget) {
  InstallAccessibleFactory();
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  if (iface && !dynamic_cast<Own*>(iface)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    QAccessible::queryAccessibleInterface(widget);
  }
}

// --- One line ---------------------------------------------------------------

bool IsLineBreak(QChar c) {
  switch (c.unicode()) {
    case u'\n': case u'\v': case u'\f': case u'\r': case 0x85: case 0x2028: case 0x2029: return true;
    default: return false;
  }
}

}  // namespace

// Qt checks every change of a field's text with its validator, whichever way
// the text came in, before anyone hears of the change. The field never holds
// a line break, so one that appears came with the text just inserted, and
// that text ends at the cursor.
//
// A text the program sets is mended here. The user's input is refused
// instead: a mended text would take the field's whole undo history with it
// (Qt sets it as a new text), while a refused one is taken back as one
// change, after which Edit::event inserts the cut text as the user's change.
class OneLineValidator : public QValidator {
 public:
  explicit OneLineValidator(Edit* edit) : QValidator(edit), edit_(edit) {}

  State validate(QString& input, int& pos) const override {
    const auto first = std::find_if(input.cbegin(), input.cend(), IsLineBreak);
    if (first == input.cend()) return Acceptable;
    const int cut = static_cast<int>(first - input.cbegin());
    if (edit_->handling_ > 0) {
      edit_->refused_text_ = input;
      edit_->refused_cut_ = cut;
      return Invalid;
    }
    const int inserted_end = pos > cut ? pos : static_cast<int>(input.size());
    input.remove(cut, inserted_end - cut);
    pos = cut;
    return Acceptable;
  }

 private:
  Edit* edit_;
};

Edit::Edit(QWidget* parent) : QLineEdit(parent) { setValidator(new OneLineValidator(this)); }

bool Edit::event(QEvent* event) {
  ++handling_;
  const bool handled = QLineEdit::event(event);
  if (--handling_ > 0 || refused_cut_ < 0) return handled;
  const QString refused = std::exchange(refused_text_, QString());
  const int cut = std::exchange(refused_cut_, -1);
  if (std::any_of(text().cbegin(), text().cend(), IsLineBreak)) {
    // Not taken back (a text set by the program): mended as such a text is.
    setText(text());
    return handled;
  }
  // Taken back, the field stands where the input found it: at the insertion
  // point, with the text it replaced selected.
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  if (start > cut) return handled;
  insert(refused.mid(start, cut - start));
  // What is typed next is a change of its own, as after any paste: Qt closes
  // an undo step when the cursor moves.
  const int end = cursorPosition();
  setCursorPosition(end > 0 ? end - 1 : end + 1);
  setCursorPosition(end);
  return handled;
}

void Edit::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const bool alt_letter = (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
                          !event->text().isEmpty() && event->text().at(0).isPrint();
  if (alt_letter) {
    // A shortcut would have been taken before the key reached the field.
    QApplication::beep();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

namespace {

// --- The list's own edit box -----------------------------------------------

class CompletingEdit : public Edit {
 public:
  explicit CompletingEdit(QComboBox* list) : Edit(list), list_(list) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!CompleteTypedKey(*event)) Edit::keyPressEvent(event);
  }

 private:
  // Types the key and fills in the rest of the first item the typed text
  // begins, in one change of the text. False when the key is not plain
  // typing at the end of the text or no item fits; the key then goes on as
  // usual.
  bool CompleteTypedKey(QKeyEvent& event) {
    const QString key = event.text();
    if (key.isEmpty() || !key.at(0).isPrint() || isReadOnly()) return false;
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    if (end != text().size()) return false;
    const QString typed = text().left(start) + key;
    for (int i = 0; i < list_->count(); ++i) {
      const QString item = list_->itemText(i);
      if (!item.startsWith(typed, Qt::CaseInsensitive)) continue;
      if (item.size() == typed.size()) return false;  // nothing to fill in
      const QString rest = item.mid(typed.size());
      insert(key + rest);  // replaces the selection; one change, one undo step
      setSelection(static_cast<int>(typed.size()), static_cast<int>(rest.size()));
      event.accept();
      return true;
    }
    return false;
  }

  QComboBox* list_;
};

}  // namespace

CompletingList::CompletingList(QWidget* parent) : QComboBox(parent) {
  // Qt's combo box would, when editing ends (focus leaves, Enter), replace the
  // text with an item that matches it through its completer, ignoring case,
  // and raise a change; on Enter it may insert the text as an item. None of
  // that: the text is the user's.
  //
  // The own edit box makes the list editable by itself: setEditable(true)
  // would first build a stock edit box and the drop-down list's view only to
  // throw the one away and leave the other unused until the list first drops
  // down (Qt builds it then by itself). Qt also gives an edit box without a
  // completer one bound to the items; a bare placeholder, shared by the lists
  // and taken away again at once, spares building it.
  static QPointer<QCompleter> placeholder;
  if (!placeholder) placeholder = new QCompleter(QCoreApplication::instance());
  auto* edit = new CompletingEdit(this);
  edit->setCompleter(placeholder);
  setLineEdit(edit);
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
  QObject::disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
  QObject::disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
  // Focus by Tab and click, not by the wheel: a turn over a list on the way
  // elsewhere must not change the material.
  setFocusPolicy(Qt::StrongFocus);
  UseOwnAccessible<ListAccessible>(this);
}

void CompletingList::SetItems(const QStringList& items, int visible_items) {
  const QString text = currentText();
  addItems(items);  // selects the first item when there was none
  setMaxVisibleItems(visible_items);
  setCurrentIndex(-1);
  setEditText(text);
}

int CompletingList::ShownItem() const {
  return findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void CompletingList::Pick(int index) {
  // Qt's own index may be an earlier pick that the text has long left; the
  // text is set whatever the index was.
  setCurrentIndex(index);
  const QString item = itemText(index);
  if (currentText() != item) setEditText(item);
  lineEdit()->selectAll();
  emit activated(index);
  emit textActivated(item);
}

void CompletingList::Step(int steps) {
  const int shown = ShownItem();
  const int target = shown >= 0 ? shown + steps : steps > 0 ? 0 : -1;
  if (target >= 0 && target < count()) Pick(target);
}

void CompletingList::showPopup() {
  QComboBox::showPopup();
  QAbstractItemView* items = view();
  if (!popup_keys_watched_) {
    items->installEventFilter(this);  // runs before the popup's own key handling
    popup_keys_watched_ = true;
  }
  // Qt highlights the last item picked; the user expects the one shown.
  items->selectionModel()->clear();
  const int shown = ShownItem();
  if (shown >= 0) {
    const QModelIndex item = model()->index(shown, modelColumn(), rootModelIndex());
    items->setCurrentIndex(item);
    items->scrollTo(item);
  } else {
    items->scrollToTop();
  }
}

void CompletingList::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
  if ((key == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
      ((key == Qt::Key_Up || key == Qt::Key_Down) && modifiers == Qt::AltModifier)) {
    showPopup();
    event->accept();
    return;
  }
  if (vertical && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
    Step(key == Qt::Key_Up || key == Qt::Key_PageUp ? -1 : 1);
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void CompletingList::wheelEvent(QWheelEvent* event) {
  const QWidget* focus = QApplication::focusWidget();
  if (!focus || (focus != this && !isAncestorOf(focus))) {
    event->ignore();  // on to the window, which scrolls
    return;
  }
  const int turn = event->angleDelta().y();
  if (turn != 0) Step(turn > 0 ? -1 : 1);
  event->accept();
}

bool CompletingList::eventFilter(QObject* watched, QEvent* event) {
  if (popup_keys_watched_ && event->type() == QEvent::KeyPress && watched == view()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool alt_up = key->key() == Qt::Key_Up && (key->modifiers() & Qt::AltModifier);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (alt_up || (enter && !view()->currentIndex().isValid())) {
      hidePopup();
      return true;
    }
  }
  return QComboBox::eventFilter(watched, event);
}

bool RadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }
bool CheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

StaticText::StaticText(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
  UseOwnAccessible<StaticTextAccessible>(this);
}

void StaticText::SetText(const QString& new_text) {
  const QString old_text = text();
  setText(new_text);
  UpdateToolTip();
  // Qt builds an accessible object for every event sent, listened to or
  // not; without assistive tools there is nobody to tell.
  if (old_text == new_text || !QAccessible::isActive()) return;
  QAccessibleTextUpdateEvent changed_text(this, 0, old_text, new_text);
  QAccessible::updateAccessibility(&changed_text);
  QAccessibleEvent changed_name(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed_name);
}

void StaticText::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  UpdateToolTip();
}

void StaticText::UpdateToolTip() { setToolTip(Shown().Scale < 1 ? PlainToolTip(text()) : QString()); }

QRectF StaticText::TextRoom() const {
  // As QLabel places its text in a frame: half an "x" in from the left; and
  // as much room on the right, so that a condensed text never runs into the
  // frame, where it would look cut.
  const int in = indent() >= 0 ? indent()
                 : frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin()
                                    : 0;
  return QRectF(contentsRect()).adjusted(in, 0, -in, 0);
}

StaticText::TShown StaticText::Shown() const {
  const QRectF room = TextRoom();
  const QFontMetricsF m(font());
  const int max_lines = std::max(1, static_cast<int>(room.height() / m.height()));
  const QStringList words = text().split(QLatin1Char(' '));
  // The largest scale, in steps of 1 %, at which the words, filled into lines
  // as wide as the box at that scale, give lines that fit it and no more of
  // them than it holds. A fifth is the least: no result text comes near it.
  constexpr int kLeast = 20;
  for (int percent = 100;; --percent) {
    const qreal width = room.width() * 100 / percent;
    TShown shown{{}, percent / 100.0};
    bool fits = true;
    for (const QString& word : words) {
      if (!shown.Lines.isEmpty() && m.horizontalAdvance(shown.Lines.last() + QLatin1Char(' ') + word) <= width)
        shown.Lines.last() += QLatin1Char(' ') + word;
      else
        shown.Lines << word;
      fits = fits && m.horizontalAdvance(shown.Lines.last()) <= width;
    }
    if ((fits && shown.Lines.size() <= max_lines) || percent == kLeast) return shown;
  }
}

void StaticText::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);  // the sunken frame; the text is drawn here
  const TShown shown = Shown();
  const QRectF room = TextRoom();
  QPainter painter(this);
  painter.setClipRect(contentsRect());
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  painter.translate(room.topLeft());
  // Condensed first, then smaller too, keeping its proportions from there.
  painter.scale(shown.Scale, std::min<qreal>(1, shown.Scale / kMinCondense));
  const QFontMetricsF m(font());
  for (qsizetype i = 0; i < shown.Lines.size(); ++i)
    painter.drawText(QPointF(0, m.ascent() + static_cast<qreal>(i) * m.height()), shown.Lines[i]);
}

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 1, 1);  // paints nothing
  setVisible(false);
  UseOwnAccessible<AnnouncementAccessible>(this);
}

void Announcement::Announce(const QString& text) {
  text_ = text;
  // Shown anew, so the same message once more is heard again.
  setVisible(false);
  setVisible(true);
}

Bevel::Bevel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::HLine | QFrame::Sunken);
  setLineWidth(1);
  UseOwnAccessible<BevelAccessible>(this);
}

QString PlainToolTip(const QString& text) {
  // Qt shows a tooltip that looks like markup as rich text.
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
}

void UseGermanQtTexts() {
  auto* german = new QTranslator(QCoreApplication::instance());
  if (german->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(german);
  else
    delete german;
}

void UseScreenPixelsForAssistiveTools() {
  // Only the X server's bridge needs it; other platforms and a scale of 1
  // keep Qt's interfaces as they are.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const auto screens = QGuiApplication::screens();
  if (std::none_of(screens.cbegin(), screens.cend(), [](const QScreen* s) { return s->devicePixelRatio() != 1.0; }))
    return;
  screen_pixels_for_assistive_tools = true;
  InstallAccessibleFactory();
}

void UseClassicStyle() { QApplication::setStyle(QStringLiteral("Windows")); }

void CenterOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

void SetTabChain(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* w : widgets) {
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

}  // namespace ringwerk::window
