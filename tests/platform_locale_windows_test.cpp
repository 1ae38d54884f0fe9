// The user's decimal separator as Windows has it: the user locale's decimal
// symbol, read again when Windows announces a change of the regional
// settings.

#include <windows.h>

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <iterator>

#include "platform/platform.h"

namespace ringwerk::platform {
namespace {

// Sets the user's decimal symbol for one test and puts the old one back.
class DecimalSymbol {
 public:
  DecimalSymbol() { GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, before_, 16); }
  ~DecimalSymbol() { Set(before_); }
  static bool Set(const wchar_t* symbol) {
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol) != 0;
  }

 private:
  wchar_t before_[16] = {};
};

TEST(UserDecimalSeparator, TheUserLocalesDecimalSymbolEachTimeItIsAsked) {
  DecimalSymbol restore;
  const struct {
    const wchar_t* symbol;
    char32_t separator;
  } cases[] = {{L",", U','}, {L".", U'.'}, {L";", U';'}, {L"\u066B", U'\u066B'}, {L",,", U'.'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.separator));
    ASSERT_TRUE(DecimalSymbol::Set(c.symbol));
    EXPECT_EQ(UserDecimalSeparator(), c.separator);
  }
}

// Counts the LocaleChange events it is sent.
class Receiver : public QObject {
 public:
  int changes = 0;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::LocaleChange) ++changes;
    return QObject::event(e);
  }
};

TEST(ForwardLocaleChanges, OnlyTheRegionalSettingsAnnouncementIsForwarded) {
  int argc = 1;
  char name[] = "platform_test";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  Receiver receiver;
  ForwardLocaleChanges(&receiver);
  const struct {
    const wchar_t* area;
    int changes;
  } cases[] = {{L"intl", 1}, {L"ImmersiveColorSet", 0}, {nullptr, 0}, {L"intl", 1}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(i);
    receiver.changes = 0;
    // Windows sends the broadcast to the program's top-level windows, whose
    // window procedure hands every message to the native event filters
    // first, as here; the forwarded event comes on the next turn of the loop.
    MSG msg{};
    msg.message = WM_SETTINGCHANGE;
    msg.lParam = reinterpret_cast<LPARAM>(c.area);
    qintptr result = 0;
    EXPECT_FALSE(QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG", &msg, &result))
        << "Qt must still see the message";
    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.changes, c.changes);
  }
  ForwardLocaleChanges(nullptr);
}

}  // namespace
}  // namespace ringwerk::platform
