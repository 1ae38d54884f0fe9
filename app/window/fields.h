#pragma once
// The one-line edit box of the window's fields, which the lists' own edit
// part builds on.

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace ringwerk::window {

// A one-line edit box as the classic desktop has it.
//
// It stays one line: whatever way a text comes in (typed, pasted, dropped,
// from an input method or set by the program), it is taken up to its first
// line break, and what the field held before and after it stays. A copied
// spreadsheet cell "Titan" plus a line break so becomes "Titan", which is
// what the field shows, rather than a text that shows "Titan" and matches
// nothing. Line breaks are LF, CR, VT, FF, NEL and the Unicode line and
// paragraph separators. A text cut so by the user is one change that Ctrl+Z
// takes back, like any other.
//
// An Alt+letter that no control of the window takes as its shortcut types
// nothing: it beeps, as in a classic dialog, where Alt+letter is for
// shortcuts only ("8", Alt+E, "0" stays "80"). AltGr, which arrives as
// Ctrl+Alt on Windows, still types.
class TEdit : public QLineEdit {
 public:
  explicit TEdit(QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class OneLineValidator;
  // While the user's input is handled, a text with a line break is refused
  // (Qt then takes the change back as a whole, keeping the undo history)
  // and inserted again cut, as one change, once the input is handled.
  int handling_ = 0;
  QString refused_text_;  // the refused text, with its break at refused_cut_
  int refused_cut_ = -1;
};

}  // namespace ringwerk::window
