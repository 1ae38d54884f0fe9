// The window icon: its pre-rendered pictures must be exactly what the SVG
// draws, or the icon would change look between a plain and a scaled screen.
// After an edit of app/resources/ringwerk.svg, app/resources/render_icon.sh
// renders them anew.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <QWindow>

#include "app/window_icon.h"

namespace ringwerk {
namespace {

QImage Pixels(const QIcon& icon, int size) {
  return icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Run once as is and once with QT_SCALE_FACTOR=1.5.
TEST(WindowIcon, PicturesAtOnePixelPerPixelTheSvgOnAScaledScreen) {
  // The SVG engine offers no fixed sizes; the pictures offer theirs.
  ASSERT_TRUE(QIcon(QStringLiteral(":/ringwerk/ringwerk.svg")).availableSizes().isEmpty());
  QList<QSize> pictures;
  for (const int size : kIconSizes) pictures << QSize(size, size);
  if (qApp->devicePixelRatio() == 1.0) {
    EXPECT_EQ(WindowIcon().availableSizes(), pictures);
  } else {
    EXPECT_TRUE(WindowIcon().availableSizes().isEmpty());
    EXPECT_FALSE(WindowIcon().isNull());
  }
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

// The icon waits for the window's first paint, but it does come: right
// after that paint, or at once for a window that starts minimized.
TEST(WindowIcon, SetOnceTheWindowIsPaintedOrAtOnceWhenMinimized) {
  for (const bool minimized : {false, true}) {
    SCOPED_TRACE(minimized ? "minimized" : "normal");
    QGuiApplication::setWindowIcon(QIcon());
    QWindow window;
    window.resize(100, 100);
    if (minimized) window.showMinimized();
    else window.show();
    SetWindowIconOncePainted(window);
    if (!minimized) {
      EXPECT_TRUE(QGuiApplication::windowIcon().isNull()) << "not before the window is painted";
      for (QDeadlineTimer deadline(5000); !window.isExposed() && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      ASSERT_TRUE(window.isExposed());
      QCoreApplication::processEvents();
    }
    EXPECT_FALSE(window.icon().isNull());
    EXPECT_EQ(window.icon().availableSizes(), WindowIcon().availableSizes());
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
