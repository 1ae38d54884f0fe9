#pragma once
#include <QFont>

namespace ringwerk {

// The window's one font: a sans serif whose line is 13 pixels high at 96 dpi,
// narrow enough that every caption fits the place the layout gives it.
QFont WindowFont();

// That font's face on this system, to be sized (window_font_<system>.cpp).
QFont WindowFontFace();

}  // namespace ringwerk
