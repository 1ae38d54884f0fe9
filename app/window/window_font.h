#pragma once
#include <QFont>
#include <thread>

namespace ringwerk {

// The window's one font: a sans serif whose line is 13 pixels high at 96 dpi,
// narrow enough that every caption fits the place the layout gives it.
QFont WindowFont();

// That font's face on this system, to be sized (window_font_<system>.cpp).
QFont WindowFontFace();

// Starts reading the system's font configuration (window_font_<system>.cpp)
// on a thread of its own, to be joined before the first font is asked for:
// started before the application object, the reading goes on while that
// connects to the display. Where the system needs no such reading, or no
// thread can be started, there is no thread, and the first font reads it.
std::jthread StartReadingFontConfiguration();

}  // namespace ringwerk
