#pragma once
// "Über Ringwerk…": the version, the licence, where the manual is, and how
// Ringwerk counts, so that a maker knows what the figures mean before buying
// wire by them.

#include <QDialog>
#include <QString>
#include <QWidget>
#include <memory>

namespace ringwerk {

// The dialog, not yet shown: modal to `parent`'s window, closed by Esc or
// its button.
std::unique_ptr<QDialog> MakeAboutDialog(QWidget* parent);

// Makes the dialog and shows it until it is closed.
void ShowAbout(QWidget* parent);

// Where this system's user finds the manual pages (about_<system>.cpp).
QString ManualPlace();

}  // namespace ringwerk
