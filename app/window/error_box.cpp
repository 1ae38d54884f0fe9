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
  return KeepBothEnds(message, kBoxMessageLimit, kBoxMessageHead, kBoxMessageTail,
                      QStringLiteral(" [\u2026 %1 characters left out \u2026] "));
}

QString KeepBothEnds(const QString& text, qsizetype limit, qsizetype head, qsizetype tail, const QString& note) {
  // Cut in UTF-16 units, never inside a character of two; the count says
  // how many characters went.
  if (text.size() <= limit) return text;
  if (text.at(head).isLowSurrogate()) --head;
  qsizetype from = text.size() - tail;
  if (text.at(from).isLowSurrogate()) ++from;
  const qsizetype left_out = QStringView(text).mid(head, from - head).toUcs4().size();
  return text.left(head) + note.arg(left_out) + text.mid(from);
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
