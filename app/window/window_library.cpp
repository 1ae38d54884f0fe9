#include "app/window/window_library.h"

#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <exception>

#include "platform/platform.h"

namespace ringwerk::platform {

void ShowErrorBox(const std::string& message) {
  QPointer<QWidget> focus = QApplication::focusWidget();
  QMessageBox box(QMessageBox::Critical, ApplicationTitle(QCoreApplication::applicationFilePath()),
                  QString::fromStdString(ErrorBoxText(message)), QMessageBox::Ok, QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  if (focus) {
    focus->activateWindow();
    focus->setFocus(Qt::OtherFocusReason);
  }
}

void DispatchHandler(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowErrorBox(e.what());
  } catch (...) {
    ShowErrorBox("Unknown error");
  }
}

void MakeCompletingList(QComboBox* list, const QStringList& items, int visible_items, const QString& text) {
  list->setEditable(true);
  list->setInsertPolicy(QComboBox::NoInsert);
  list->addItems(items);
  list->setMaxVisibleItems(visible_items);
  list->setCompleter(new QCompleter(items, list));
  list->completer()->setCompletionMode(QCompleter::InlineCompletion);
  list->completer()->setCaseSensitivity(Qt::CaseInsensitive);
  list->completer()->setModelSorting(QCompleter::UnsortedModel);
  list->setCurrentIndex(-1);
  list->setEditText(text);
}

void UseClassicStyle() { QApplication::setStyle(QStringLiteral("Windows")); }

void CenterOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

void SetTabChain(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* w : widgets) {
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

}  // namespace ringwerk::platform
