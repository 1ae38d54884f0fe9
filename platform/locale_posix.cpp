#include "platform/platform.h"

#include <QLocale>
#include <QtGlobal>

namespace ringwerk::platform {

char32_t UserDecimalSeparator() {
  // Qt reads these once per process; reading them here again lets a locale
  // change event take effect.
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const QString name = qEnvironmentVariable(variable);
    if (!name.isEmpty()) return SeparatorFromDecimalSymbol(QLocale(name).decimalPoint());
  }
  return SeparatorFromDecimalSymbol(QLocale::system().decimalPoint());
}

// The desktop announces no change of the locale variables to a running
// program; a LocaleChange event sent to the window is the only path.
void ForwardLocaleChanges(QObject* /*receiver*/) {}

}  // namespace ringwerk::platform
