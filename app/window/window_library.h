#pragma once
// The few behaviours of a classic desktop widget library that the window
// relies on, as a thin layer over Qt Widgets:
//   - a failure leaving an event handler is shown in the standard error box
//     (Qt does not carry exceptions through its event loop);
//   - handlers are bound to a control's event and called with the sender;
//   - editable drop-down lists complete typed text inline;
//   - an explicit tab chain.

#include <QComboBox>
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>

namespace ringwerk::platform {

// The modal error box: stop icon, one OK button, the application title as
// caption and ErrorBoxText(message) as text. The rest of the program is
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

// An editable drop-down list that shows `visible_items` at a time, keeps
// typed text that is no item, and completes typed text inline: when the typed
// letters begin an item (ignoring case), the rest of the first such item is
// filled in and selected, and the typed letters keep their case. Starts with
// `text` and no item selected.
void MakeCompletingList(QComboBox* list, const QStringList& items, int visible_items, const QString& text);

// The classic desktop look the layout was drawn for: group box captions on
// the frame line, sunken 3D fields, button-face grey.
void UseClassicStyle();

// Places a top-level window in the middle of its screen's free area.
void CenterOnScreen(QWidget* window);

// Sets the focus order to the given widgets in turn.
void SetTabChain(std::initializer_list<QWidget*> widgets);

}  // namespace ringwerk::platform
