#include <QCoreApplication>
#include <QDir>

#include "app/window/about.h"

namespace ringwerk {

// The installer and the zip put the manual pages as text beside the
// programs (packaging/windows).
QString ManualPlace() {
  return QStringLiteral("Handbuch: ringwerk.txt (das Fenster) und ringwerk-estimate.txt (die Befehlszeile, mit "
                        "den Planungswerkzeugen) im Programmordner ") +
         QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QStringLiteral(".");
}

}  // namespace ringwerk
