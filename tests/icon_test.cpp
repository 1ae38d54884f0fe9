// The window icon: its pre-rendered pictures must be exactly what the SVG
// draws, or the icon would change look between a plain and a scaled screen.
// After an edit of app/resources/ringwerk.svg, app/resources/render_icon.sh
// renders them anew.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>

#include "app/window_icon.h"

namespace ringwerk {
namespace {

QImage Pixels(const QIcon& icon, int size) {
  return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(WindowIcon, IsBuiltFromThePicturesAtOnePixelPerPixel) {
  ASSERT_EQ(qApp->devicePixelRatio(), 1.0);
  QList<QSize> expected;
  for (const int size : kIconSizes) expected << QSize(size, size);
  // The SVG engine offers no fixed sizes; the pictures offer theirs.
  EXPECT_EQ(WindowIcon().availableSizes(), expected);
  EXPECT_TRUE(QIcon(QStringLiteral(":/ringwerk/ringwerk.svg")).availableSizes().isEmpty());
}

TEST(WindowIcon, PicturesAreTheSvgsPixels) {
  const QIcon pictures = WindowIcon();
  const QIcon svg(QStringLiteral(":/ringwerk/ringwerk.svg"));
  for (const int size : kIconSizes) {
    SCOPED_TRACE(size);
    const QImage drawn = Pixels(svg, size);
    ASSERT_EQ(drawn.size(), QSize(size, size)) << "the SVG icon engine (libqt6svg6) is missing";
    EXPECT_EQ(Pixels(pictures, size), drawn);
  }
}

}  // namespace
}  // namespace ringwerk

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
