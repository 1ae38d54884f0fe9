// The Linux accessibility bus speaks the notification as it is shown; there
// is nothing more to tell it (see announcement_system.h).

#include "app/window/announcement_system.h"

namespace ringwerk::window {

void TellSystemOfAnnouncement(QWidget*, const QString&) {}

}  // namespace ringwerk::window
