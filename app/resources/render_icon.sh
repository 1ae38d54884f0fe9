#!/usr/bin/env bash
# Renders ringwerk.svg into the window icon's pre-rendered pictures
# ringwerk-<N>.rgba (N x N pixels, 4 bytes each in the order red, green, blue,
# alpha, colour premultiplied by alpha) for N = 16, 32, 64, 128: the sizes
# the X11 window icon is made of. Rendered by Qt's own SVG icon engine, so the
# pictures are the very pixels the SVG would give at start-up.
# Run it after every change of ringwerk.svg; the icon test fails until then.
# Needs g++, pkg-config, Qt 6 Gui and its SVG icon engine plugin.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/render.cpp" <<'CPP'
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <cstdio>
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QIcon icon(QString::fromLocal8Bit(argv[1]));
  for (int size : {16, 32, 64, 128}) {
    const QImage image =
        icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (image.size() != QSize(size, size)) return 1;
    QFile out(QStringLiteral("%1/ringwerk-%2.rgba").arg(QString::fromLocal8Bit(argv[2])).arg(size));
    if (!out.open(QIODevice::WriteOnly)) return 1;
    for (int y = 0; y < size; ++y)
      if (out.write(reinterpret_cast<const char*>(image.constScanLine(y)), size * 4) != size * 4) return 1;
    if (!out.flush()) return 1;
    std::printf("ringwerk-%d.rgba\n", size);
  }
  return 0;
}
CPP
# shellcheck disable=SC2046
g++ -std=c++20 -fPIC -o "$work/render" "$work/render.cpp" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/render" "$here/ringwerk.svg" "$here"
