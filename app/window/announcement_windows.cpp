// UI Automation hears a message as a notification event, which Qt 6.4's
// Windows bridge raises for a value change carrying text.

#include <QAccessible>

#include "app/window/announcement_system.h"

namespace ringwerk::window {

void TellSystemOfAnnouncement(QWidget* message, const QString& text) {
  // Sent whether a screen reader listens or not: Qt's bridge asks UI
  // Automation, which knows, and one event an estimate costs nothing.
  QAccessibleValueChangeEvent said(message, text);
  QAccessible::updateAccessibility(&said);
}

}  // namespace ringwerk::window
