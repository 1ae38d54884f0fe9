// The yardstick for start-up: the least a Qt Widgets program does to show a
// window, one top-level label and the message loop. It has the size of
// Ringwerk's window (433 x 273), so that both are mapped, sized and painted
// alike; an unsized label is mapped before it has even loaded its font. It
// stands where Ringwerk's window does, centred on the screen: a window that
// comes up under the pointer (as both do on a fresh X server, whose pointer
// rests in the middle) first handles the pointer's entering, two round trips
// to the server before its first paint, which a window in the corner is
// spared.

#include <QApplication>
#include <QLabel>
#include <QRect>
#include <QScreen>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Ringwerk"));
  label.resize(433, 273);
  if (const QScreen* screen = label.screen()) {
    QRect frame = label.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    label.move(frame.topLeft());
  }
  label.show();
  return app.exec();
}
