#include "platform/platform.h"

#include <QFileInfo>
#include <QList>

namespace ringwerk::platform {

char32_t SeparatorFromDecimalSymbol(QStringView symbol) {
  const QList<uint> chars = symbol.toUcs4();
  return chars.size() == 1 ? static_cast<char32_t>(chars.front()) : U'.';
}

QString ApplicationTitle(const QString& executable_path) {
  QString name = QFileInfo(executable_path).fileName();
  const qsizetype dot = name.indexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name;
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Compared as bytes: the trailing byte of a multi-byte UTF-8 character is
  // above '.', just as the character's code is.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace ringwerk::platform
