#pragma once
// The few behaviours of a classic desktop widget library that the window
// relies on, as a thin layer over Qt Widgets:
//   - a failure leaving an event handler is shown in the standard error box
//     (Qt does not carry exceptions through its event loop);
//   - handlers are bound to a control's event and called with the sender;
//   - one-line fields and lists take an inserted text up to its first line
//     break, and type nothing on an Alt+letter that is no shortcut;
//   - editable drop-down lists keep what the user typed, exactly, complete
//     typed text inline, and step, open and follow the wheel from the item
//     their text names;
//   - radio buttons and check boxes react to a click anywhere on them;
//   - static text boxes and bevel lines as assistive tools should meet them;
//   - an explicit tab chain.

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>

namespace ringwerk::window {

// The modal error box: stop icon, one OK button, the application title as
// caption and BoxMessage(ErrorBoxText(message)) as plain text. The rest of
// the program is disabled while it is open, and focus goes back where it was.
void ShowErrorBox(const std::string& message);

// A message as the error box shows it. A box shows lines of about a hundred
// characters, and a text without blanks on one line only; laid out whole, a message that quotes a field of a
// million characters kept the window frozen for seconds. Longer than
// kBoxMessageLimit UTF-16 units, it keeps its first kBoxMessageHead and last
// kBoxMessageTail (never half a character), so the quoted text's beginning and the words
// after it, with the cut marked between them:
//   "'xxx…xxx [… 999891 characters left out …] xxx' is not a valid floating
//   point value."
inline constexpr int kBoxMessageLimit = 160;
inline constexpr int kBoxMessageHead = 100;
inline constexpr int kBoxMessageTail = 48;
QString BoxMessage(const QString& message);

// Runs one event handler to its end; a failure that leaves it goes to the
// error box, after which the program carries on.
void DispatchHandler(const std::function<void()>& handler);

// Calls (form->*handler)(sender) through DispatchHandler whenever `sender`
// emits `signal`, whatever the signal's arguments. The form must break the
// returned connection in its destructor: its controls still emit signals
// while the base class destroys them.
template <class Sender, class Signal, class Form>
QMetaObject::Connection BindHandler(Sender* sender, Signal signal, Form* form, void (Form::*handler)(QObject*)) {
  return QObject::connect(sender, signal, form,
                          [=](auto&&...) { DispatchHandler([&] { (form->*handler)(sender); }); });
}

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
class Edit : public QLineEdit {
 public:
  explicit Edit(QWidget* parent);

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

// An editable drop-down list whose text is exactly what the user typed or
// picked: leaving the list or pressing Enter matches nothing, inserts no item
// and folds no case. Typing at the end of the text completes it inline: when
// the typed letters begin an item (ignoring case), the rest of the first such
// item is filled in after them and selected; the typed letters keep their
// case. A typed key that completes changes the text once.
//
// The item the list stands on is the one its text equals exactly, whatever
// was picked before: Up and Down (and Page Up, Page Down) pick its
// neighbours, or from a text that names no item Down picks the first; F4,
// Alt+Down and Alt+Up open the list with that item highlighted, or nothing
// highlighted, and close it again; Enter in the open list picks the
// highlighted item or, with none, just closes it. The wheel steps as Up and
// Down only while the list has the focus; otherwise it goes on to the window,
// which scrolls. So a list changes only when the user picks or types.
class CompletingList : public QComboBox {
 public:
  explicit CompletingList(QWidget* parent);

  // Fills the list, which shows `visible_items` at a time; its text stays and
  // no item is selected.
  void SetItems(const QStringList& items, int visible_items);

  // The item the text equals (same characters, same case), or -1.
  int ShownItem() const;

  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Picks the item `steps` away from the shown one, as a pick with the arrow
  // keys does; nothing past either end.
  void Step(int steps);
  // Picks item `index`: its text into the list, and a change all the same
  // when the list already showed it.
  void Pick(int index);

  bool popup_keys_watched_ = false;
};

// A radio button or check box that reacts to a click anywhere in its
// rectangle, not only on its indicator and caption.
class RadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& pos) const override;
};

class CheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  bool hitButton(const QPoint& pos) const override;
};

// A read-only text box: sunken, left-aligned, never focused, its size fixed.
// Its text is broken into lines at blanks only, never after a comma or
// inside a number, and always drawn whole: a text too wide for the box (a
// wider font, another dpi) is drawn condensed, and beyond kMinCondense
// smaller as well, until it fits; the tooltip then gives it at full size.
// Assistive tools read its caption and text together ("Ringanzahl: 22353",
// the caption being its accessible name) and its text as value and through
// the text interface.
class StaticText : public QLabel {
 public:
  explicit StaticText(QWidget* parent);

  // Shows `text` and tells assistive tools about the change.
  void SetText(const QString& text);

  // How the text is drawn: its lines (the text's words, split at blanks
  // only) and the scale, at most 1, to which their width is drawn.
  struct TShown {
    QStringList Lines;
    qreal Scale = 1;
  };
  static constexpr qreal kMinCondense = 0.7;
  TShown Shown() const;
  // Where the lines are drawn: the inside of the frame less an indent on
  // either side.
  QRectF TextRoom() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void UpdateToolTip();
};

// A message for assistive tools only, never drawn. Announce() shows it anew
// as a notification, which a screen reader speaks as it appears, wherever
// the focus is (Qt 6.4 has no announcement event for AT-SPI, and the new
// description it reports for a control reaches Orca as an object, not as
// text). Hidden until the first message.
class Announcement : public QWidget {
 public:
  explicit Announcement(QWidget* parent);
  void Announce(const QString& text);
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

// An etched horizontal line; decoration only, so assistive tools pass it by.
class Bevel : public QFrame {
 public:
  explicit Bevel(QWidget* parent);
};

// `text` as a tooltip that shows exactly these characters, markup included.
QString PlainToolTip(const QString& text);

// Qt's own texts in the window (the context menu of fields and lists, the
// buttons of its boxes) in German, the window's language, whatever the
// user's locale. Call before the window is made. Without Qt's translations
// installed they stay as Qt writes them.
void UseGermanQtTexts();

// Assistive tools on the X server learn where the window's controls are in
// screen pixels, as drawn, also when Qt scales the window (QT_SCALE_FACTOR).
// Call before the window is made.
void UseScreenPixelsForAssistiveTools();

// The classic desktop look the layout was drawn for: group box captions on
// the frame line, sunken 3D fields, button-face grey.
void UseClassicStyle();

// Places a top-level window in the middle of its screen's free area.
void CenterOnScreen(QWidget* window);

// Sets the focus order to the given widgets in turn.
void SetTabChain(std::initializer_list<QWidget*> widgets);

}  // namespace ringwerk::window
