// The window's font among the fonts Windows has, on Qt's Windows platform:
// the layout's bitmap face is installed, and must not be taken at a strike
// that no caption fits.

#include <windows.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include "app/window/window_font.h"

namespace {

TEST(WindowFont, IsAnOutlineFaceAtTheLayoutsSizeWhereTheBitmapFaceIsInstalled) {
  ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("MS Sans Serif")))
      << "the bitmap face is not installed";
  ASSERT_FALSE(QFontDatabase::isScalable(QStringLiteral("MS Sans Serif"))) << "the face installed is no bitmap";
  const QFontInfo info(ringwerk::WindowFont());
  EXPECT_EQ(info.pixelSize(), 11) << info.family().toStdString();
  EXPECT_TRUE(QFontDatabase::isScalable(info.family())) << info.family().toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  // Windows has the bitmap face in its fonts folder; Wine keeps its copy
  // beside itself, and it is given to this process alone.
  AddFontResourceExW(L"Z:\\usr\\share\\wine\\fonts\\sserife.fon", FR_PRIVATE, nullptr);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
