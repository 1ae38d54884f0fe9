#pragma once
// "Speichern…" of the planning window: the shown sheet as CSV for a
// spreadsheet or as a PDF page for the supplier, to a file the user names in
// a German file dialog. Nothing of it is remembered for the next run.

#include <QString>
#include <QWidget>

#include "estimate/separator.h"
#include "planning/sheet.h"

namespace ringwerk::planning_window {

// Asks for the file (CSV or PDF, "Ringwerk-Planung.csv" offered; a name
// that ends in neither ".csv" nor ".pdf" gets the chosen kind's suffix) and
// writes the sheet there. A
// file that cannot be written is said in the error box, and whatever stood
// under that name before is left as it was.
void SaveSheet(QWidget* parent, const planning::TSheet& sheet, const TSeparator& separator);

// Writes the sheet to `path`, as PDF when its suffix is ".pdf" and as CSV
// otherwise, whole or not at all. Returns an empty text, or in German what
// went wrong.
QString WriteSheetFile(const QString& path, const planning::TSheet& sheet, const TSeparator& separator);

}  // namespace ringwerk::planning_window
