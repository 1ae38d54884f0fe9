#include "app/window/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <utility>

#include "app/window/accessible_extents.h"
#include "app/window/controls.h"
#include "app/window/lists.h"

namespace ringwerk::window {

namespace {

// Every interface of the window's own controls stands on this one.
using TOwnInterface = TInScreenPixels<QAccessibleWidget>;

// A static text box: its caption and text as name, its text as value and
// through the text interface, so a screen reader reads the result itself.
class TStaticTextAccessible : public TOwnInterface, public QAccessibleTextInterface {
 public:
  explicit TStaticTextAccessible(TStaticText* box) : TInScreenPixels(box, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    const QString value = Box()->text();
    if (t == QAccessible::Value) return value;
    if (t == QAccessible::Name) {
      const QString caption = widget()->accessibleName();
      return value.isEmpty() ? caption : caption + QStringLiteral(": ") + value;
    }
    return QAccessibleWidget::text(t);
  }

  // The text interface: read-only, no caret, no selection.
  QString text(int start, int end) const override { return Box()->text().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(Box()->text().size()); }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

 private:
  const TStaticText* Box() const { return static_cast<const TStaticText*>(widget()); }
};

// Qt names an editable combo box after its text on some desktops; ours are
// named for what they hold (the accessible name), their text is the value.
class TListAccessible : public TOwnInterface {
 public:
  explicit TListAccessible(TCompletingList* list) : TInScreenPixels(list, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return List()->currentText();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.expandable = true;
    s.expanded = List()->view()->isVisible();
    return s;
  }
  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << QAccessibleActionInterface::showMenuAction();
  }
  void doAction(const QString& name) override {
    if (name == QAccessibleActionInterface::showMenuAction()) List()->showPopup();
    else QAccessibleWidget::doAction(name);
  }
  // The opened list is a child, with its items and the highlighted one, as
  // Qt's own combo box has it; Qt builds it when the list first opens.
  int childCount() const override { return QAccessibleWidget::childCount() + (Items() ? 1 : 0); }
  QAccessibleInterface* child(int index) const override {
    const int own = QAccessibleWidget::childCount();
    if (index < own) return QAccessibleWidget::child(index);
    return index == own && Items() ? QAccessible::queryAccessibleInterface(Items()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child && Items() && child->object() == Items()) return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
  }
  // The list's own name says what it is for; the caption of the group box
  // around it does not.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto found = QAccessibleWidget::relations(match);
    found.removeIf([](const auto& r) { return qobject_cast<QGroupBox*>(r.first->object()) != nullptr; });
    return found;
  }

 private:
  TCompletingList* List() const { return static_cast<TCompletingList*>(widget()); }
  QAbstractItemView* Items() const { return List()->findChild<QAbstractItemView*>(); }
};

// A bevel line is decoration: no name, and not shown to assistive tools
// (without this, Qt presents it as a frame named after its group box).
class TBevelAccessible : public TOwnInterface {
 public:
  explicit TBevelAccessible(TBevel* line) : TInScreenPixels(line, QAccessible::Separator) {}
  QString text(QAccessible::Text) const override { return {}; }
  QAccessible::State state() const override {
    QAccessible::State s = TInScreenPixels::state();
    s.invisible = true;
    return s;
  }
};

// An announcement is a notification whose name is its message.
class TAnnouncementAccessible : public TOwnInterface {
 public:
  explicit TAnnouncementAccessible(TAnnouncement* message) : TInScreenPixels(message, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? static_cast<const TAnnouncement*>(widget())->Text() : QString();
  }
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
  if (auto* box = dynamic_cast<TStaticText*>(object)) return new TStaticTextAccessible(box);
  if (auto* list = dynamic_cast<TCompletingList*>(object)) return new TListAccessible(list);
  if (auto* line = dynamic_cast<TBevel*>(object)) return new TBevelAccessible(line);
  if (auto* message = dynamic_cast<TAnnouncement*>(object)) return new TAnnouncementAccessible(message);
  // The drop-down of one of the lists (in its popup frame), whose items are
  // seen through SeenInScreenPixels also unscaled.
  const auto* items = qobject_cast<QAbstractItemView*>(object);
  const bool list_items = items && items->parentWidget() &&
                          dynamic_cast<TCompletingList*>(items->parentWidget()->parentWidget());
  if (!list_items && (!ScreenPixelsForAssistiveTools() || !object->isWidgetType())) return nullptr;
  // Qt's own interface first: asked again for the same object, this factory
  // steps aside and Qt's built-in one answers.
  // Qt may ask for other controls' interfaces while it builds one.
  static QObject* building = nullptr;
  if (object == building) return nullptr;
  QObject* const outer = std::exchange(building, object);
  QAccessibleInterface* qt_own = QAccessible::queryAccessibleInterface(object);
  building = outer;
  return qt_own ? SeenInScreenPixels(qt_own) : nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
  static const bool installed = (QAccessible::installFactory(&AccessibleFor), true);
  (void)installed;
}

void UseOwnAccessible(QWidget* widget) {
  InstallAccessibleFactory();
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  if (iface && !dynamic_cast<TOwnInterface*>(iface)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    QAccessible::queryAccessibleInterface(widget);
  }
}

}  // namespace ringwerk::window
