#include "app/window/lists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>

#include "app/window/accessibility.h"
#include "app/window/fields.h"

namespace ringwerk::window {

namespace {

// --- The keys of a list -------------------------------------------------------

// What a key does to a list, beyond what Qt's combo box and edit box do by
// themselves. Every key rule of the lists is here; the wheel, which steps as
// Up and Down only while the list has the focus, is TCompletingList::wheelEvent.
enum class TListKey {
  QtOwn,     // as Qt handles it
  Type,      // typed text: completed when it ends the text and begins an item
  Open,      // F4, Alt+Down, Alt+Up on the closed list
  Close,     // Alt+Up on the open list; Enter there with no item highlighted
  StepBack,  // Up, Page Up: the item before the shown one
  StepOn,    // Down, Page Down: the item after it, or the first
};

// `open`: the key came to the dropped-down list, whose highlighted item, if
// any, Enter picks (Qt does that, and closes it on F4 and Alt+Down).
TListKey ListKey(const QKeyEvent& event, bool open, bool item_highlighted) {
  const int key = event.key();
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (open) {
    const bool alt_up = key == Qt::Key_Up && (modifiers & Qt::AltModifier);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    return alt_up || (enter && !item_highlighted) ? TListKey::Close : TListKey::QtOwn;
  }
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  if ((key == Qt::Key_F4 && held == Qt::NoModifier) ||
      ((key == Qt::Key_Up || key == Qt::Key_Down) && held == Qt::AltModifier))
    return TListKey::Open;
  const bool back = key == Qt::Key_Up || key == Qt::Key_PageUp;
  const bool on = key == Qt::Key_Down || key == Qt::Key_PageDown;
  if ((back || on) && !(held & (Qt::ControlModifier | Qt::AltModifier)))
    return back ? TListKey::StepBack : TListKey::StepOn;
  const QString text = event.text();
  if (!text.isEmpty() && text.at(0).isPrint() &&
      !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return TListKey::Type;
  return TListKey::QtOwn;
}

// --- The list's own edit box -----------------------------------------------

class TCompletingEdit : public TEdit {
 public:
  explicit TCompletingEdit(QComboBox* list) : TEdit(list), list_(list) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!CompleteTypedKey(*event)) TEdit::keyPressEvent(event);
  }

 private:
  // Types the key and fills in the rest of the first item the typed text
  // begins, in one change of the text. False when the key is not plain
  // typing at the end of the text or no item fits; the key then goes on as
  // usual.
  bool CompleteTypedKey(QKeyEvent& event) {
    if (ListKey(event, false, false) != TListKey::Type || isReadOnly()) return false;
    const QString key = event.text();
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

TCompletingList::TCompletingList(QWidget* parent) : QComboBox(parent) {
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
  auto* edit = new TCompletingEdit(this);
  edit->setCompleter(placeholder);
  setLineEdit(edit);
  setCompleter(nullptr);
  setInsertPolicy(QComboBox::NoInsert);
  QObject::disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
  QObject::disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
  // Focus by Tab and click, not by the wheel: a turn over a list on the way
  // elsewhere must not change the material.
  setFocusPolicy(Qt::StrongFocus);
  UseOwnAccessible(this);
}

void TCompletingList::SetItems(const QStringList& items, int visible_items) {
  const QString text = currentText();
  addItems(items);  // selects the first item when there was none
  setMaxVisibleItems(visible_items);
  setCurrentIndex(-1);
  setEditText(text);
}

int TCompletingList::ShownItem() const {
  return findText(currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TCompletingList::Pick(int index) {
  // Qt's own index may be an earlier pick that the text has long left; the
  // text is set whatever the index was.
  setCurrentIndex(index);
  const QString item = itemText(index);
  if (currentText() != item) setEditText(item);
  lineEdit()->selectAll();
  emit activated(index);
  emit textActivated(item);
}

void TCompletingList::Step(int steps) {
  const int shown = ShownItem();
  const int target = shown >= 0 ? shown + steps : steps > 0 ? 0 : -1;
  if (target >= 0 && target < count()) Pick(target);
}

void TCompletingList::showPopup() {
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

void TCompletingList::keyPressEvent(QKeyEvent* event) {
  const TListKey rule = ListKey(*event, false, false);
  if (rule == TListKey::Open) {
    showPopup();
  } else if (rule == TListKey::StepBack || rule == TListKey::StepOn) {
    Step(rule == TListKey::StepBack ? -1 : 1);
  } else {
    QComboBox::keyPressEvent(event);
    return;
  }
  event->accept();
}

void TCompletingList::wheelEvent(QWheelEvent* event) {
  const QWidget* focus = QApplication::focusWidget();
  if (!focus || (focus != this && !isAncestorOf(focus))) {
    event->ignore();  // on to the window, which scrolls
    return;
  }
  const int turn = event->angleDelta().y();
  if (turn != 0) Step(turn > 0 ? -1 : 1);
  event->accept();
}

bool TCompletingList::eventFilter(QObject* watched, QEvent* event) {
  if (popup_keys_watched_ && event->type() == QEvent::KeyPress && watched == view() &&
      ListKey(*static_cast<QKeyEvent*>(event), true, view()->currentIndex().isValid()) == TListKey::Close) {
    hidePopup();
    return true;
  }
  return QComboBox::eventFilter(watched, event);
}

}  // namespace ringwerk::window
