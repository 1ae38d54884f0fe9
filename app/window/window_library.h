#pragma once
// The few behaviours of a classic desktop widget library that the window
// relies on, as a thin layer over Qt Widgets:
//   - a failure leaving an event handler is shown in the standard error box
//     (Qt does not carry exceptions through its event loop);
//   - handlers are bound to a control's event and called with the sender;
//   - editable drop-down lists keep what the user typed, exactly, and
//     complete typed text inline;
//   - radio buttons and check boxes react to a click anywhere on them;
//   - static text boxes and bevel lines as assistive tools should meet them;
//   - an explicit tab chain.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QObject>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>

namespace ringwerk::platform {

// The modal error box: stop icon, one OK button, the application title as
// caption and ErrorBoxText(message) as plain text. The rest of the program is
// disabled while it is open, and focus goes back where it was.
void ShowErrorBox(const std::string& message);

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

// An editable drop-down list whose text is exactly what the user typed or
// picked: leaving the list or pressing Enter matches nothing, inserts no item
// and folds no case. Typing at the end of the text completes it inline: when
// the typed letters begin an item (ignoring case), the rest of the first such
// item is filled in after them and selected; the typed letters keep their
// case. A typed key that completes changes the text once.
class CompletingList : public QComboBox {
 public:
  explicit CompletingList(QWidget* parent);

  // Fills the list, which shows `visible_items` at a time; its text stays and
  // no item is selected.
  void SetItems(const QStringList& items, int visible_items);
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

// A read-only text box: sunken, left-aligned, broken into lines at blanks,
// never focused. Assistive tools read its caption and text together
// ("Ringanzahl: 22353", the caption being its accessible name) and its text
// as value and through the text interface; a text that does not fit is shown
// whole in a tooltip.
class StaticText : public QLabel {
 public:
  explicit StaticText(QWidget* parent);

  // Shows `text` and tells assistive tools about the change.
  void SetText(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void UpdateToolTip();
};

// An etched horizontal line; decoration only, so assistive tools pass it by.
class Bevel : public QFrame {
 public:
  explicit Bevel(QWidget* parent);
};

// `text` as a tooltip that shows exactly these characters, markup included.
QString PlainToolTip(const QString& text);

// The classic desktop look the layout was drawn for: group box captions on
// the frame line, sunken 3D fields, button-face grey.
void UseClassicStyle();

// Places a top-level window in the middle of its screen's free area.
void CenterOnScreen(QWidget* window);

// Sets the focus order to the given widgets in turn.
void SetTabChain(std::initializer_list<QWidget*> widgets);

}  // namespace ringwerk::platform
