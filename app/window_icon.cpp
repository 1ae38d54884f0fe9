#include "app/window_icon.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QPixmap>
#include <QResource>
#include <QWindow>

namespace ringwerk {

namespace {

QIcon SvgIcon() { return QIcon(QStringLiteral(":/ringwerk/ringwerk.svg")); }

void UseWindowIcon() { QGuiApplication::setWindowIcon(WindowIcon()); }

// Waits for the window's first expose, which Qt answers by painting and
// flushing the whole window before it looks at the next event; the icon is
// set right after that.
class TIconAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose) {
      QMetaObject::invokeMethod(QCoreApplication::instance(), &UseWindowIcon, Qt::QueuedConnection);
      deleteLater();
    }
    return false;
  }
};

}  // namespace

QIcon WindowIcon() {
  // Scaled, the pictures would be stretched; the SVG stays sharp, where
  // there is an SVG icon engine to draw it (Qt for Windows is built
  // without one: there the pictures, scaled, are better than no icon).
  if (qApp->devicePixelRatio() != 1.0) {
    const QIcon svg = SvgIcon();
    if (!svg.pixmap(QSize(16, 16)).isNull()) return svg;
  }
  // Pixels wrapped in place: QImage over the resource's bytes, no image
  // reader (which would scan every image format plugin, QtSvg's among them).
  QIcon icon;
  for (const int size : kIconSizes) {
    const QResource pixels(QStringLiteral(":/ringwerk/ringwerk-%1.rgba").arg(size));
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() != qint64{size} * size * 4)
      return SvgIcon();
    const QImage image(pixels.data(), size, size, size * 4, QImage::Format_RGBA8888_Premultiplied);
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

void SetWindowIconOncePainted(QWindow& window) {
  // Turning the pictures into the window system's icon costs as much as
  // painting several controls, and the icon is not part of the window's
  // first look; the window comes first.
  if (window.windowStates() & Qt::WindowMinimized) {
    UseWindowIcon();
    return;
  }
  window.installEventFilter(new TIconAfterFirstPaint(&window));
}

}  // namespace ringwerk
