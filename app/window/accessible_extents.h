#pragma once
// Where assistive tools are told the window's controls are. Qt 6.4's bridge
// to the Linux accessibility bus passes each interface's rect() on as screen
// pixels, but rect() is in Qt's scaled units: with QT_SCALE_FACTOR 1.5
// "Berechnen" was reported at 137,306 and drawn at 206,459, and a screen
// reader's magnifier or a click on the reported point went astray. Under the
// X server and a scale other than 1, the window's interfaces so report their
// extents in screen pixels and map a point back for the hit test, as Qt maps
// a window's geometry: the screen's origin stays, distances are scaled.
//
// Whether that is needed, and the mapping itself, depend on the system
// (accessible_extents_x11.cpp, accessible_extents_windows.cpp); the
// interfaces that report so are the same everywhere.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPoint>
#include <QRect>
#include <QScreen>

namespace ringwerk::window {

// Whether the window's interfaces report in screen pixels; set once at start
// by UseScreenPixelsForAssistiveTools().
bool ScreenPixelsForAssistiveTools();

// A rectangle and a point between Qt's units and screen pixels on `screen`;
// unchanged where no mapping is needed.
QRect ToScreenPixels(const QRect& rect, const QScreen* screen);
QPoint FromScreenPixels(const QPoint& point, const QScreen* screen);

// The screen an interface's control is on.
const QScreen* ScreenOf(const QAccessibleInterface& iface);

// The control under a point in screen pixels: the first child whose
// extents hold it. A child without an object of its own (an item of a list)
// is placed by its parent in Qt's units and found through it.
using TChildAtUnscaled = QAccessibleInterface* (*)(const QAccessibleInterface& parent, QPoint at);
QAccessibleInterface* ChildAtScreenPixel(const QAccessibleInterface& parent, TChildAtUnscaled unscaled_child_at, int x,
                                         int y);

// The window's own interfaces, reporting their extents in screen pixels.
template <class Base>
class TInScreenPixels : public Base {
 public:
  using Base::Base;
  QRect rect() const override { return ToScreenPixels(Base::rect(), ScreenOf(*this)); }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (!ScreenPixelsForAssistiveTools()) return Base::childAt(x, y);
    // Every child of a control is a control of its own.
    const TChildAtUnscaled none = [](const QAccessibleInterface&, QPoint) -> QAccessibleInterface* { return nullptr; };
    return ChildAtScreenPixel(*this, none, x, y);
  }
};

// Qt's own interface of any other control, `qt_own`, seen through one that
// reports its extents in screen pixels and passes everything else on; the
// items of a list that it has are seen so too, and are shown and focused
// only while their list is open.
QAccessibleInterface* SeenInScreenPixels(QAccessibleInterface* qt_own);

}  // namespace ringwerk::window
