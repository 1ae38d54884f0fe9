// The X server's accessibility bridge takes every interface's extents as
// screen pixels; the window's report so when Qt scales it.

#include <QGuiApplication>
#include <QLatin1String>
#include <QPointF>
#include <QSizeF>
#include <algorithm>

#include "app/window/accessibility.h"
#include "app/window/accessible_extents.h"
#include "app/window/application.h"

namespace ringwerk::window {

namespace {

bool g_screen_pixels_for_assistive_tools = false;

qreal ScaleOf(const QScreen* screen) { return screen ? screen->devicePixelRatio() : 1.0; }

}  // namespace

bool ScreenPixelsForAssistiveTools() { return g_screen_pixels_for_assistive_tools; }

QRect ToScreenPixels(const QRect& rect, const QScreen* screen) {
  const qreal scale = ScaleOf(screen);
  if (!g_screen_pixels_for_assistive_tools || rect.isNull() || scale == 1.0) return rect;
  const QPointF origin = screen->geometry().topLeft();
  const QPoint top_left = (origin + (QPointF(rect.topLeft()) - origin) * scale).toPoint();
  return {top_left, (QSizeF(rect.size()) * scale).toSize()};
}

QPoint FromScreenPixels(const QPoint& point, const QScreen* screen) {
  const qreal scale = ScaleOf(screen);
  if (!g_screen_pixels_for_assistive_tools || scale == 1.0) return point;
  const QPointF origin = screen->geometry().topLeft();
  return (origin + (QPointF(point) - origin) / scale).toPoint();
}

void UseScreenPixelsForAssistiveTools() {
  // Only the X server's bridge needs it; other platforms and a scale of 1
  // keep Qt's interfaces as they are.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const auto screens = QGuiApplication::screens();
  if (std::none_of(screens.cbegin(), screens.cend(), [](const QScreen* s) { return s->devicePixelRatio() != 1.0; }))
    return;
  g_screen_pixels_for_assistive_tools = true;
  InstallAccessibleFactory();
}

}  // namespace ringwerk::window
