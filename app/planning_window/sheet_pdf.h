#pragma once
// A sheet as a PDF document to print or send: one A4 page, landscape, with
// the title, the date, the inputs, the table and the notes, as text that can
// be selected and searched, its fonts embedded so that it reads the same on
// every computer. Qt Gui's PDF writer alone, without the print support.

#include <QIODevice>
#include <QString>

#include "planning/sheet.h"

namespace ringwerk::planning_window {

// Writes the page into `device` (opened for writing, or opened here).
// Returns an empty text, or in German why no page could be written. The font
// shrinks until the widest table (twelve columns, 26 material rows) fits the
// page; a row that could not be computed has its message across the cells
// whose figures are missing, wrapped where it is longer.
QString WriteSheetPdf(const planning::TSheet& sheet, QIODevice& device);

}  // namespace ringwerk::planning_window
