#pragma once
// The application's set-up for the window, before the window is made.

#include <QWidget>

namespace ringwerk::window {

// Qt's own texts in the window (the context menu of fields and lists, the
// buttons of its boxes) in German, the window's language, whatever the
// user's locale. Call before the window is made. Without Qt's translations
// installed they stay as Qt writes them.
void UseGermanQtTexts();

// Assistive tools on the X server learn where the window's controls are in
// screen pixels, as drawn, also when Qt scales the window (QT_SCALE_FACTOR).
// Call before the window is made.
void UseScreenPixelsForAssistiveTools();

// The classic desktop look the layout was drawn for: group box captions on
// the frame line, sunken 3D fields, button-face grey.
void UseClassicStyle();

// Places a top-level window in the middle of its screen's free area.
void CenterOnScreen(QWidget* window);

}  // namespace ringwerk::window
