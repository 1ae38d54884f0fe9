#include "app/window/window_font.h"

namespace ringwerk {

QFont WindowFont() {
  QFont font = WindowFontFace();
  font.setPixelSize(11);
  font.setStyleHint(QFont::SansSerif, font.styleStrategy());  // the face's strategy stays
  return font;
}

}  // namespace ringwerk
