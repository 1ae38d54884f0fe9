// Start-up: the application object, the one main window, the message loop.

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <thread>

#include "platform/platform.h"
#include "app/window/window_library.h"
#include "app/window/about.h"
#include "app/window/form1.h"
#include "app/planning_window/planning_window.h"
#include "app/window/window_font.h"
#include "app/running_mark.h"
#include "app/window_icon.h"

int main(int argc, char** argv) {
  ringwerk::MarkRunning();
  std::jthread font_configuration = ringwerk::StartReadingFontConfiguration();
  // Fractional scale factors (125 %, 150 %) scale the whole window as one.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication app(argc, argv);
  ringwerk::window::UseClassicStyle();
  ringwerk::window::UseGermanQtTexts();
  ringwerk::window::UseScreenPixelsForAssistiveTools();

  if (font_configuration.joinable()) font_configuration.join();  // before the first font
  // Every edit box lays out its empty text in the application's font before
  // it takes the window's, which would load a second font only for that.
  const QFont system_font = QGuiApplication::font();
  QGuiApplication::setFont(ringwerk::WindowFont());
  ringwerk::TForm1 form(ringwerk::platform::UserDecimalSeparator);
  QGuiApplication::setFont(system_font);
  form.OnAboutAsked = [&form] { ringwerk::ShowAbout(&form); };
  ringwerk::platform::ForwardLocaleChanges(&form);
  ringwerk::OfferPlanningWindow(form);
  ringwerk::window::CenterOnScreen(&form);
  form.show();
  ringwerk::SetWindowIconOncePainted(*form.windowHandle());
  return app.exec();
}
