#include "app/window/window_font.h"

namespace ringwerk {

QFont WindowFont() {
  QFont font(QStringLiteral("Liberation Sans Narrow"));
  font.setPixelSize(11);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace ringwerk
