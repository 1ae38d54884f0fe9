// Start-up: the application object, the one main window, the message loop.

#include "app/run_window.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>

#include "platform/platform.h"
#include "app/window/window_library.h"
#include "app/window/about.h"
#include "app/window/form1.h"
#include "app/planning_window/planning_window.h"
#include "app/window/window_font.h"
#include "app/running_mark.h"
#include "app/window_icon.h"

namespace ringwerk {

int RunWindow(int argc, char** argv, void (*await_font_configuration)()) {
  MarkRunning();
  // Fractional scale factors (125 %, 150 %) scale the whole window as one.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication app(argc, argv);
  window::UseClassicStyle();
  window::UseGermanQtTexts();
  window::UseScreenPixelsForAssistiveTools();

  if (await_font_configuration) await_font_configuration();  // before the first font
  // Every edit box lays out its empty text in the application's font before
  // it takes the window's, which would load a second font only for that.
  const QFont system_font = QGuiApplication::font();
  QGuiApplication::setFont(WindowFont());
  TForm1 form(platform::UserDecimalSeparator);
  QGuiApplication::setFont(system_font);
  form.OnAboutAsked = [&form] { ShowAbout(&form); };
  platform::ForwardLocaleChanges(&form);
  OfferPlanningWindow(form);
  window::CenterOnScreen(&form);
  form.show();
  SetWindowIconOncePainted(*form.windowHandle());
  return app.exec();
}

}  // namespace ringwerk
