#pragma once
// The window's system menu (Alt+Space, the icon in the title bar), where a
// window without a menu bar lists what it offers beyond its controls.

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace ringwerk::window {

struct TSystemMenuEntry {
  QString Text;
  std::function<void()> Chosen;
};

// Adds `entries`, below a separator, to the system menu of `window`, a
// top-level window that has its native window already (call it once it is
// shown). Choosing an entry calls its Chosen from the event loop, after the
// menu has closed. Where the program cannot add to that menu, nothing is
// added (system_menu_<system>.cpp).
void AddToSystemMenu(QWidget& window, const std::vector<TSystemMenuEntry>& entries);

}  // namespace ringwerk::window
