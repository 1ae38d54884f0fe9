#pragma once
// What the operating system and the desktop decide for the program, in the
// few forms the program needs.

#include <QObject>
#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace ringwerk::platform {

// The separator for a locale's decimal symbol: that symbol when it is exactly
// one character, "." otherwise (empty, unreadable or longer).
char32_t SeparatorFromDecimalSymbol(QStringView symbol);

// The decimal separator of the user's locale as the system reports it now:
// on Windows the user locale's decimal symbol, elsewhere that of LC_ALL,
// LC_NUMERIC or LANG.
char32_t UserDecimalSeparator();

// Sends `receiver` a QEvent::LocaleChange whenever the system announces a
// change of the regional settings (on Windows WM_SETTINGCHANGE with "intl");
// where there is no such announcement, nothing. Replaces an earlier receiver.
void ForwardLocaleChanges(QObject* receiver);

// The title the program goes by in error boxes and the task bar: the
// executable's file name without its directory and without everything from
// its first "." on, every character after the first in lower case.
//   ApplicationTitle("/usr/bin/Ring.Werk.exe") -> "Ring"
QString ApplicationTitle(const QString& executable_path);

// The error box's text: the message with a "." added, unless it is empty or
// already ends in a character whose code is at most that of "." (such as
// ".", ")" or "!").
std::string ErrorBoxText(std::string_view message);

}  // namespace ringwerk::platform
