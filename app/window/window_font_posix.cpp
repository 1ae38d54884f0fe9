#include "app/window/window_font.h"

namespace ringwerk {

// A stand-in of the layout's font with the same line height and widths close
// enough that every caption fits.
QFont WindowFontFace() { return QFont(QStringLiteral("Liberation Sans Narrow")); }

}  // namespace ringwerk
