#pragma once
// How a message for assistive tools reaches the system's screen readers,
// beyond the notification object shown anew (TAnnouncement), which is all
// the Linux accessibility bus needs. Windows' UI Automation knows no such
// object; Qt 6.4 raises its notification event for a value change that
// carries text, which a screen reader speaks wherever the focus is
// (announcement_windows.cpp). On the Linux bus a value change is only for
// objects with a numeric value, and Qt's bridge would read one that this
// message does not have (announcement_posix.cpp).

#include <QString>
#include <QWidget>

namespace ringwerk::window {

// Tells the system's assistive tools that `message` now says `text`; called
// after it has been shown anew.
void TellSystemOfAnnouncement(QWidget* message, const QString& text);

}  // namespace ringwerk::window
