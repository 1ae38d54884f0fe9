#include "app/window/accessible_extents.h"

#include <QGuiApplication>
#include <QHash>
#include <QWidget>
#include <utility>

namespace ringwerk::window {

const QScreen* ScreenOf(const QAccessibleInterface& iface) {
  const auto* widget = qobject_cast<const QWidget*>(iface.object());
  return widget ? widget->screen() : QGuiApplication::primaryScreen();
}

QAccessibleInterface* ChildAtScreenPixel(const QAccessibleInterface& parent, TChildAtUnscaled unscaled_child_at, int x,
                                         int y) {
  for (int i = 0; i < parent.childCount(); ++i) {
    QAccessibleInterface* child = parent.child(i);
    if (child && child->object() && child->isValid() && child->rect().contains(x, y)) return child;
  }
  return unscaled_child_at(parent, FromScreenPixels({x, y}, ScreenOf(parent)));
}

namespace {

// An item of a drop-down list, which has no object of its own, seen in
// screen pixels. Qt's list owns the item's own interface and drops it when
// the list changes or goes; so the item is found by its id each time, and is
// invalid once it is gone.
//
// Qt reports the items of a closed drop-down list as showing, and its
// current item as focused, wherever the focus is: a screen reader then meets
// two focused objects, and items nobody sees. An item is shown and may be
// focused only while its list is open.
class TScreenPixelsItem : public QAccessibleInterface {
 public:
  explicit TScreenPixelsItem(QAccessible::Id qt_own) : own_id_(qt_own) {}

  QAccessibleInterface* Own() const { return QAccessible::accessibleInterface(own_id_); }

  QRect rect() const override {
    QAccessibleInterface* own = Own();
    QAccessibleInterface* list = own ? own->parent() : nullptr;
    return own && list ? ToScreenPixels(own->rect(), ScreenOf(*list)) : QRect();
  }
  bool isValid() const override { return Own() && Own()->isValid(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return Own() ? Own()->window() : nullptr; }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return Own() ? Own()->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return Own() ? Own()->parent() : nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override { return Own() ? Own()->text(t) : QString(); }
  void setText(QAccessible::Text t, const QString& text) override {
    if (QAccessibleInterface* own = Own()) own->setText(t, text);
  }
  QAccessible::Role role() const override { return Own() ? Own()->role() : QAccessible::NoRole; }
  QAccessible::State state() const override {
    QAccessibleInterface* own = Own();
    if (!own) {
      QAccessible::State gone;
      gone.invalid = true;
      return gone;
    }
    QAccessible::State s = own->state();
    const QAccessibleInterface* list = own->parent();
    const auto* shown = qobject_cast<const QWidget*>(list ? list->object() : nullptr);
    if (shown && !shown->isVisible()) {
      s.invisible = true;
      s.focused = false;
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return Own() ? Own()->interface_cast(type) : nullptr;
  }

 private:
  QAccessible::Id own_id_;
};

// Qt's own interface of any other control, built by Qt and kept in its cache
// as usual, seen through one that reports its extents in screen pixels and
// passes everything else on. Its children, parent and focus that are
// controls are found through Qt's cache and so are seen the same way; the
// items of a list through TScreenPixelsItem, one for each item. Scaled, every
// control is seen so; unscaled, the drop-down of the lists.
class TScreenPixelsView : public QAccessibleInterface {
 public:
  explicit TScreenPixelsView(QAccessibleInterface* qt_own) : own_(qt_own), own_id_(QAccessible::uniqueId(qt_own)) {}
  ~TScreenPixelsView() override {
    for (const QAccessible::Id item : std::as_const(items_)) QAccessible::deleteAccessibleInterface(item);
    QAccessible::deleteAccessibleInterface(own_id_);
  }

  QRect rect() const override { return ToScreenPixels(own_->rect(), ScreenOf(*this)); }
  QAccessibleInterface* childAt(int x, int y) const override {
    return ChildAtScreenPixel(*this, [](const QAccessibleInterface& self, QPoint at) {
      // Qt's lists find their items from the point in Qt's units.
      const auto& view = static_cast<const TScreenPixelsView&>(self);
      QAccessibleInterface* child = view.own_->childAt(at.x(), at.y());
      return child && !child->object() ? view.Seen(child) : nullptr;
    }, x, y);
  }

  bool isValid() const override { return own_->isValid(); }
  QObject* object() const override { return own_->object(); }
  QWindow* window() const override { return own_->window(); }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    return own_->relations(match);
  }
  QAccessibleInterface* focusChild() const override { return Seen(own_->focusChild()); }
  QAccessibleInterface* parent() const override { return own_->parent(); }
  QAccessibleInterface* child(int index) const override { return Seen(own_->child(index)); }
  int childCount() const override { return own_->childCount(); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* item = dynamic_cast<const TScreenPixelsItem*>(child);
    return own_->indexOfChild(item ? item->Own() : child);
  }
  QString text(QAccessible::Text t) const override { return own_->text(t); }
  void setText(QAccessible::Text t, const QString& text) override { own_->setText(t, text); }
  QAccessible::Role role() const override { return own_->role(); }
  QAccessible::State state() const override { return own_->state(); }
  QColor foregroundColor() const override { return own_->foregroundColor(); }
  QColor backgroundColor() const override { return own_->backgroundColor(); }
  void* interface_cast(QAccessible::InterfaceType type) override { return own_->interface_cast(type); }

 private:
  // A child as the bus sees it: a control through the cache, an item through
  // the one TScreenPixelsItem kept for it.
  QAccessibleInterface* Seen(QAccessibleInterface* child) const {
    if (!child || child->object()) return child;
    const QAccessible::Id item = QAccessible::uniqueId(child);
    if (QAccessibleInterface* seen = QAccessible::accessibleInterface(items_.value(item))) return seen;
    auto* seen = new TScreenPixelsItem(item);
    items_.insert(item, QAccessible::registerAccessibleInterface(seen));
    return seen;
  }

  QAccessibleInterface* own_;
  QAccessible::Id own_id_;
  mutable QHash<QAccessible::Id, QAccessible::Id> items_;  // Qt's item -> the item seen in screen pixels
};

}  // namespace

QAccessibleInterface* SeenInScreenPixels(QAccessibleInterface* qt_own) { return new TScreenPixelsView(qt_own); }

}  // namespace ringwerk::window
