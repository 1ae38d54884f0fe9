#include "app/window/window_font.h"

namespace ringwerk {

QFont WindowFont() {
  // The layout's own font, 8 points at 96 dpi (11 pixels); current Windows
  // stands its TrueType successor in for the old bitmap face where it must.
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(11);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace ringwerk
