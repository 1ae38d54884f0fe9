#include "app/window/system_menu.h"

namespace ringwerk::window {

// Under X11 the window manager draws the title bar and owns its menu; no
// protocol lets a program add entries to it. The context menu and the key
// are the way there.
void AddToSystemMenu(QWidget&, const std::vector<TSystemMenuEntry>&) {}

}  // namespace ringwerk::window
