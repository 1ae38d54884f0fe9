#include "app/window/controls.h"

#include <QAccessible>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>

#include "app/window/accessibility.h"
#include "app/window/announcement_system.h"

namespace ringwerk::window {

bool TRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }
bool TCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

TStaticText::TStaticText(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
  UseOwnAccessible(this);
}

void TStaticText::SetText(const QString& new_text) {
  const QString old_text = text();
  setText(new_text);
  UpdateToolTip();
  // Qt builds an accessible object for every event sent, listened to or
  // not; without assistive tools there is nobody to tell.
  if (old_text == new_text || !QAccessible::isActive()) return;
  QAccessibleTextUpdateEvent changed_text(this, 0, old_text, new_text);
  QAccessible::updateAccessibility(&changed_text);
  QAccessibleEvent changed_name(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed_name);
}

void TStaticText::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  UpdateToolTip();
}

void TStaticText::SetHint(const QString& hint) {
  hint_ = hint;
  UpdateToolTip();
}

void TStaticText::UpdateToolTip() {
  QStringList lines;
  if (Shown().Scale < 1) lines << text();
  if (!hint_.isEmpty()) lines << hint_;
  setToolTip(PlainToolTip(lines.join(QLatin1Char('\n'))));
}

QRectF TStaticText::TextRoom() const {
  // As QLabel places its text in a frame: half an "x" in from the left; and
  // as much room on the right, so that a condensed text never runs into the
  // frame, where it would look cut.
  const int in = indent() >= 0 ? indent()
                 : frameWidth() > 0 ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin()
                                    : 0;
  return QRectF(contentsRect()).adjusted(in, 0, -in, 0);
}

TStaticText::TShown TStaticText::Shown() const {
  const QRectF room = TextRoom();
  const QFontMetricsF m(font());
  const int max_lines = std::max(1, static_cast<int>(room.height() / m.height()));
  const QStringList words = text().split(QLatin1Char(' '));
  // The largest scale, in steps of 1 %, at which the words, filled into lines
  // as wide as the box at that scale, give lines that fit it and no more of
  // them than it holds. A fifth is the least: no result text comes near it.
  constexpr int kLeast = 20;
  for (int percent = 100;; --percent) {
    const qreal width = room.width() * 100 / percent;
    TShown shown{{}, percent / 100.0};
    bool fits = true;
    for (const QString& word : words) {
      if (!shown.Lines.isEmpty() && m.horizontalAdvance(shown.Lines.last() + QLatin1Char(' ') + word) <= width)
        shown.Lines.last() += QLatin1Char(' ') + word;
      else
        shown.Lines << word;
      fits = fits && m.horizontalAdvance(shown.Lines.last()) <= width;
    }
    if ((fits && shown.Lines.size() <= max_lines) || percent == kLeast) return shown;
  }
}

void TStaticText::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);  // the sunken frame; the text is drawn here
  const TShown shown = Shown();
  const QRectF room = TextRoom();
  QPainter painter(this);
  painter.setClipRect(contentsRect());
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  painter.translate(room.topLeft());
  // Condensed first, then smaller too, keeping its proportions from there.
  painter.scale(shown.Scale, std::min<qreal>(1, shown.Scale / kMinCondense));
  const QFontMetricsF m(font());
  for (qsizetype i = 0; i < shown.Lines.size(); ++i)
    painter.drawText(QPointF(0, m.ascent() + static_cast<qreal>(i) * m.height()), shown.Lines[i]);
}

TAnnouncement::TAnnouncement(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 1, 1);  // paints nothing
  setVisible(false);
  UseOwnAccessible(this);
}

void TAnnouncement::Announce(const QString& text) {
  text_ = text;
  // Shown anew, so the same message once more is heard again.
  setVisible(false);
  setVisible(true);
  TellSystemOfAnnouncement(this, text);
}

TBevel::TBevel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::HLine | QFrame::Sunken);
  setLineWidth(1);
  UseOwnAccessible(this);
}

QString PlainToolTip(const QString& text) {
  // Qt shows a tooltip that looks like markup as rich text.
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
}

}  // namespace ringwerk::window
