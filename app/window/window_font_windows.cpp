#include "app/window/window_font.h"

#include <QStringList>

namespace ringwerk {

// The layout's own font is the bitmap face "MS Sans Serif" in 8 points at
// 96 dpi. Qt would take the bitmap itself, and at the wrong strike: it sizes
// a bitmap face by its cell and GDI by its characters, so 11 pixels become
// the 10-point strike, which no caption fits; nor has a bitmap any size for
// 120, 144 or 192 dpi. Current Windows has its TrueType successor, drawn to
// the same widths: only outline faces are taken, so that it stands in.
QFont WindowFontFace() {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")});
  font.setStyleStrategy(QFont::ForceOutline);
  return font;
}

}  // namespace ringwerk
