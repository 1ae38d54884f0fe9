#include "app/window/form1_menu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QObject>
#include <array>
#include <cstddef>
#include <functional>
#include <variant>
#include <vector>

#include "app/window/form1.h"
#include "app/window/form1_layout.h"
#include "app/window/system_menu.h"
#include "app/window/window_library.h"

namespace ringwerk {

namespace {

// One row per entry, in the order the menus list them; the context menu and
// the system menu both loop over it.
struct TFormEntry {
  const char* Text;
  std::function<void()> TForm1::*Hook;
  bool Keyed;  // has PlanningKey()
};
constexpr TFormEntry kFormEntries[] = {
    {"Planung…", &TForm1::OnPlanningAsked, true},
    {"Über Ringwerk…", &TForm1::OnAboutAsked, false},
};
constexpr std::size_t kEntryCount = std::size(kFormEntries);

// Calls the hook of `entry`, if the program has set one.
void Ask(TForm1& form, const TFormEntry& entry) {
  if (const std::function<void()>& hook = form.*entry.Hook) window::DispatchHandler(hook);
}

// Lives as the form's child: hears the context menu requests that no control
// took, and the form's first showing.
class TFormMenu : public QObject {
 public:
  explicit TFormMenu(TForm1& form) : QObject(&form), form_(form) {
    for (std::size_t i = 0; i < kEntryCount; ++i)
      if (kFormEntries[i].Keyed) form_.addAction(Action(i));
    form_.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &form_) return false;
    if (event->type() == QEvent::ContextMenu) {
      // A control with a menu of its own (fields, lists) took the request;
      // one without passed it on to here.
      Menu().popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      event->accept();
      return true;
    }
    if (event->type() == QEvent::Show && !system_menu_done_) {
      system_menu_done_ = true;
      std::vector<window::TSystemMenuEntry> entries;
      // Windows menus give an entry's key after a tab, as the context menu does.
      for (const TFormEntry& entry : kFormEntries)
        entries.push_back({QString::fromUtf8(entry.Text) +
                               (entry.Keyed ? QLatin1Char('\t') + PlanningKey().toString(QKeySequence::NativeText)
                                            : QString()),
                           [this, &entry] { Ask(form_, entry); }});
      window::AddToSystemMenu(form_, entries);
    }
    return false;
  }

 private:
  QAction* Action(std::size_t i) {
    if (!actions_[i]) {
      const TFormEntry& entry = kFormEntries[i];
      actions_[i] = new QAction(QString::fromUtf8(entry.Text), &form_);
      if (entry.Keyed) {
        actions_[i]->setShortcut(PlanningKey());
        actions_[i]->setShortcutContext(Qt::WindowShortcut);
      }
      connect(actions_[i], &QAction::triggered, this, [this, &entry] { Ask(form_, entry); });
    }
    return actions_[i];
  }

  QMenu& Menu() {
    if (!menu_) {
      menu_ = new QMenu(&form_);
      for (std::size_t i = 0; i < kEntryCount; ++i) menu_->addAction(Action(i));
    }
    return *menu_;
  }

  TForm1& form_;
  std::array<QAction*, kEntryCount> actions_{};
  QMenu* menu_ = nullptr;
  bool system_menu_done_ = false;
};

}  // namespace

QKeySequence PlanningKey() { return QKeySequence(Qt::CTRL | Qt::Key_P); }

QString PlanningHint() {
  return QStringLiteral("Alle Muster, Material, Reserve und Kosten: Rechtsklick → Planung… (") +
         PlanningKey().toString(QKeySequence::NativeText) + QStringLiteral(")");
}

void AddFormMenu(TForm1& form) {
  new TFormMenu(form);
  const QString hint = PlanningHint();
  for (const TControlLayout& row : TForm1::Layout())
    if (TStaticText* TForm1::* const* box = std::get_if<TStaticText* TForm1::*>(&row.Member)) (form.**box)->SetHint(hint);
}

}  // namespace ringwerk
