#pragma once
// A failure leaving an event handler is shown in the standard error box (Qt
// does not carry exceptions through its event loop); handlers are bound to a
// control's event and called with the sender.

#include <QObject>
#include <QString>
#include <functional>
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

// `text` with its first `head` and last `tail` UTF-16 units (never half a
// character) and between them `note` with the number of characters left out
// in place of its "%1"; `text` itself when it is no longer than `limit`.
QString KeepBothEnds(const QString& text, qsizetype limit, qsizetype head, qsizetype tail, const QString& note);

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

}  // namespace ringwerk::window
