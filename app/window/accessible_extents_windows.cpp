// On Windows the window's interfaces report their extents as Qt gives them:
// the screen-pixel mapping is for the X server's bridge only.

#include "app/window/accessible_extents.h"
#include "app/window/application.h"

namespace ringwerk::window {

bool ScreenPixelsForAssistiveTools() { return false; }

QRect ToScreenPixels(const QRect& rect, const QScreen*) { return rect; }

QPoint FromScreenPixels(const QPoint& point, const QScreen*) { return point; }

void UseScreenPixelsForAssistiveTools() {}

}  // namespace ringwerk::window
