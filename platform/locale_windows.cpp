#include "platform/platform.h"

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <cwchar>

namespace ringwerk::platform {

namespace {

// Windows broadcasts WM_SETTINGCHANGE with "intl" when the user changes the
// regional settings; Qt passes it on to no one.
class TIntlChangeFilter : public QAbstractNativeEventFilter {
 public:
  explicit TIntlChangeFilter(QObject* receiver) : receiver_(receiver) {}

  bool nativeEventFilter(const QByteArray& /*type*/, void* message, qintptr* /*result*/) override {
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_SETTINGCHANGE && msg->lParam != 0 &&
        std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") == 0 && receiver_)
      QCoreApplication::postEvent(receiver_, new QEvent(QEvent::LocaleChange));
    return false;  // Qt goes on with it as before
  }

 private:
  QPointer<QObject> receiver_;
};

}  // namespace

char32_t UserDecimalSeparator() {
  // Asked anew each time: Qt's QLocale::system() keeps what it read first.
  wchar_t symbol[16] = {};
  const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 16);
  if (n <= 1) return U'.';  // unreadable or empty; n counts the final zero
  return SeparatorFromDecimalSymbol(QStringView(symbol, n - 1));
}

void ForwardLocaleChanges(QObject* receiver) {
  // One filter for the program's life; the application owns none of it.
  static TIntlChangeFilter* filter = nullptr;
  if (filter != nullptr) QCoreApplication::instance()->removeNativeEventFilter(filter);
  delete filter;
  filter = new TIntlChangeFilter(receiver);
  QCoreApplication::instance()->installNativeEventFilter(filter);
}

}  // namespace ringwerk::platform
