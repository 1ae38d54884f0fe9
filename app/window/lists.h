#pragma once
// The window's editable drop-down lists: the user's text kept exactly,
// completed inline, stepped and opened from the item it names.

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QStringList>
#include <QWheelEvent>
#include <QWidget>

namespace ringwerk::window {

// An editable drop-down list whose text is exactly what the user typed or
// picked: leaving the list or pressing Enter matches nothing, inserts no item
// and folds no case. Typing at the end of the text completes it inline: when
// the typed letters begin an item (ignoring case), the rest of the first such
// item is filled in after them and selected; the typed letters keep their
// case. A typed key that completes changes the text once.
//
// The item the list stands on is the one its text equals exactly, whatever
// was picked before: Up and Down (and Page Up, Page Down) pick its
// neighbours, or from a text that names no item Down picks the first; F4,
// Alt+Down and Alt+Up open the list with that item highlighted, or nothing
// highlighted, and close it again; Enter in the open list picks the
// highlighted item or, with none, just closes it. The wheel steps as Up and
// Down only while the list has the focus; otherwise it goes on to the window,
// which scrolls. So a list changes only when the user picks or types.
class TCompletingList : public QComboBox {
 public:
  explicit TCompletingList(QWidget* parent);

  // Fills the list, which shows `visible_items` at a time; its text stays and
  // no item is selected.
  void SetItems(const QStringList& items, int visible_items);

  // The item the text equals (same characters, same case), or -1.
  int ShownItem() const;

  void showPopup() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Picks the item `steps` away from the shown one, as a pick with the arrow
  // keys does; nothing past either end.
  void Step(int steps);
  // Picks item `index`: its text into the list, and a change all the same
  // when the list already showed it.
  void Pick(int index);

  bool popup_keys_watched_ = false;
};

}  // namespace ringwerk::window
