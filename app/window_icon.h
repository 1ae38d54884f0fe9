#pragma once
// The program's own icon for its window and boxes.

#include <QIcon>

class QWindow;

namespace ringwerk {

// The sizes of the pre-rendered pictures: those an X11 window icon is made of.
inline constexpr int kIconSizes[] = {16, 32, 64, 128};

// The icon drawn by resources/ringwerk.svg. On a screen of one device pixel
// per pixel it is built from the SVG's pre-rendered pictures, the very same
// pixels, without loading the SVG renderer at start-up; on a scaled screen
// (or should a picture be missing) the SVG draws it at whatever size is asked.
// Needs the application object.
QIcon WindowIcon();

// Makes WindowIcon() the application's icon once `window`, just shown, has
// been painted for the first time; at once if it starts minimized (it is then
// not painted until restored, and its icon is all the user sees of it).
void SetWindowIconOncePainted(QWindow& window);

}  // namespace ringwerk
