#include "app/window/about.h"

namespace ringwerk {

// The Debian package installs both pages into the manual's own place.
QString ManualPlace() {
  return QStringLiteral("Handbuch: „man ringwerk“ (das Fenster) und „man ringwerk-estimate“ (die Befehlszeile, "
                        "mit den Planungswerkzeugen).");
}

}  // namespace ringwerk
