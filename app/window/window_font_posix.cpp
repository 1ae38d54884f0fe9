#include "app/window/window_font.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace ringwerk {

// A stand-in of the layout's font with the same line height and widths close
// enough that every caption fits.
QFont WindowFontFace() { return QFont(QStringLiteral("Liberation Sans Narrow")); }

std::jthread StartReadingFontConfiguration() {
  // The configuration's XML files take as long to read as the whole
  // application object to build. Reading it is safe on any thread, and Qt
  // asks for it again before its first font: whatever fails here is done
  // there.
  try {
    return std::jthread([] { FcInit(); });
  } catch (const std::system_error&) {
    return {};
  }
}

}  // namespace ringwerk
