#include "app/window/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <exception>

#include "platform/platform.h"

namespace ringwerk::window {

void ShowErrorBox(const std::string& message) {
  QPointer<QWidget> focus = QApplication::focusWidget();
  QMessageBox box(QMessageBox::Critical, platform::ApplicationTitle(QCoreApplication::applicationFilePath()), QString(),
                  QMessageBox::Ok, QApplication::activeWindow());
  // The message quotes the user's own text, which is shown as typed, never
  // read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(BoxMessage(QString::fromStdString(platform::ErrorBoxText(message))));
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  if (focus) {
    focus->activateWindow();
    focus->setFocus(Qt::OtherFocusReason);
  }
}

QString BoxMessage(const QString& message) {
  // Cut in UTF-16 units, never inside a character of two; the count says
  // how many characters went.
  if (message.size() <= kBoxMessageLimit) return message;
  qsizetype head = kBoxMessageHead;
  if (message.at(head).isLowSurrogate()) --head;
  qsizetype tail = message.size() - kBoxMessageTail;
  if (message.at(tail).isLowSurrogate()) ++tail;
  const qsizetype left_out = QStringView(message).mid(head, tail - head).toUcs4().size();
  return message.left(head) + QStringLiteral(" [\u2026 %1 characters left out \u2026] ").arg(left_out) +
         message.mid(tail);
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

}  // namespace ringwerk::window
