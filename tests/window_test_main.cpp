// The start of a window test program: offscreen unless another platform is
// asked for, with the window's style and Qt's German texts, as the program
// starts.

#include <gtest/gtest.h>

#include <QApplication>

#include "app/window/window_library.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ringwerk::window::UseClassicStyle();
  ringwerk::window::UseGermanQtTexts();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
