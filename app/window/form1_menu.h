#pragma once
// The ways from the main window to what Ringwerk offers beyond the estimate
// (the planning window, what Ringwerk is): a context menu on every place of
// the window that has no menu of its own, a key for the planning window, the
// result boxes' tooltips and, where the system lets a program add to it, the
// window's system menu. Each calls the form's hook (OnPlanningAsked,
// OnAboutAsked).

#include <QKeySequence>
#include <QString>

namespace ringwerk {

class TForm1;

// The key for "Planung…": Ctrl+P, P as in Planung. No control of the window
// has it as a mnemonic (only "&Berechnen" has one, Alt+B), and neither Qt's
// fields nor its lists take it as an edit key on Linux or Windows; the one
// standard meaning it has, printing (QKeySequence::Print), the window does
// not offer, and the planning window's sheet is what it would print.
QKeySequence PlanningKey();

// What the result boxes' tooltips say of the way to the planning window,
// with the key as the menu shows it.
QString PlanningHint();

// Gives `form` its menu, key, tooltips and system menu entries. Only the
// key's action is made now; the menu is made when first asked for, the
// system menu's entries when the window is first shown.
void AddFormMenu(TForm1& form);

}  // namespace ringwerk
