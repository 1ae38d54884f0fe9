#include "app/window/window_font.h"

namespace ringwerk {

QFont WindowFont() {
  QFont font(QString::fromLatin1(WindowFontFamily()));
  font.setPixelSize(11);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace ringwerk
