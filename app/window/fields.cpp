#include "app/window/fields.h"

#include <QApplication>
#include <QValidator>
#include <algorithm>
#include <utility>

namespace ringwerk::window {

namespace {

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
// change, after which TEdit::event inserts the cut text as the user's change.
class OneLineValidator : public QValidator {
 public:
  explicit OneLineValidator(TEdit* edit) : QValidator(edit), edit_(edit) {}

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
  TEdit* edit_;
};

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) { setValidator(new OneLineValidator(this)); }

bool TEdit::event(QEvent* event) {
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

void TEdit::keyPressEvent(QKeyEvent* event) {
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

}  // namespace ringwerk::window
