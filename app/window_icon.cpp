#include "app/window_icon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace ringwerk {

namespace {

QIcon SvgIcon() { return QIcon(QStringLiteral(":/ringwerk/ringwerk.svg")); }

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

}  // namespace ringwerk
