/*
 * Sets the application-wide translation and style, and centres a window by its outer frame.
 */
#include "app/window/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

namespace ringwerk::window {

void UseGermanQtTexts() {
  // Installing takes no ownership, so the application object, which must exist by now, is its
  // parent.
  auto* german = new QTranslator(QCoreApplication::instance());
  if (german->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(german);
  else
    delete german;
}

void UseClassicStyle() { QApplication::setStyle(QStringLiteral("Windows")); }

void CenterOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  // In a free area 1920 wide from 0, a frame 800 wide lands at x = 560.
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace ringwerk::window
