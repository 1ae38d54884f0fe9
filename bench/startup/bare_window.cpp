// The yardstick for start-up: the least a Qt Widgets program does to show a
// window, one top-level label and the message loop.

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Ringwerk"));
  label.show();
  return app.exec();
}
