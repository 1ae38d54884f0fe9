// The yardstick for start-up: the least a Qt Widgets program does to show a
// window, one top-level label and the message loop. It has the size of
// Ringwerk's window (433 x 273), so that both are mapped, sized and painted
// alike; an unsized label is mapped before it has even loaded its font.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Ringwerk"));
  label.resize(433, 273);
  label.show();
  return app.exec();
}
