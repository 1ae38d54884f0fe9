#pragma once
// The window's other controls as a classic desktop has them: buttons that
// react to a click anywhere on them, read-only text boxes, bevel lines, and a
// message for assistive tools only.

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace ringwerk::window {

// A radio button or check box that reacts to a click anywhere in its
// rectangle, not only on its indicator and caption.
class TRadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  bool hitButton(const QPoint& pos) const override;
};

class TCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  bool hitButton(const QPoint& pos) const override;
};

// A read-only text box: sunken, left-aligned, never focused, its size fixed.
// Its text is broken into lines at blanks only, never after a comma or
// inside a number, and always drawn whole: a text too wide for the box (a
// wider font, another dpi) is drawn condensed, and beyond kMinCondense
// smaller as well, until it fits; the tooltip then gives it at full size.
// Assistive tools read its caption and text together ("Ringanzahl: 22353",
// the caption being its accessible name) and its text as value and through
// the text interface. A hint, when set, is its tooltip, after the text when
// that is condensed.
class TStaticText : public QLabel {
 public:
  explicit TStaticText(QWidget* parent);

  // Shows `text` and tells assistive tools about the change.
  void SetText(const QString& text);
  void SetHint(const QString& hint);

  // How the text is drawn: its lines (the text's words, split at blanks
  // only) and the scale, at most 1, to which their width is drawn.
  struct TShown {
    QStringList Lines;
    qreal Scale = 1;
  };
  static constexpr qreal kMinCondense = 0.7;
  TShown Shown() const;
  // Where the lines are drawn: the inside of the frame less an indent on
  // either side.
  QRectF TextRoom() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void UpdateToolTip();

  QString hint_;
};

// A message for assistive tools only, never drawn. Announce() shows it anew
// as a notification, which a screen reader speaks as it appears, wherever
// the focus is (Qt 6.4 has no announcement event for AT-SPI, and the new
// description it reports for a control reaches Orca as an object, not as
// text). Hidden until the first message.
class TAnnouncement : public QWidget {
 public:
  explicit TAnnouncement(QWidget* parent);
  void Announce(const QString& text);
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

// An etched horizontal line; decoration only, so assistive tools pass it by.
class TBevel : public QFrame {
 public:
  explicit TBevel(QWidget* parent);
};

// `text` as a tooltip that shows exactly these characters, markup included.
QString PlainToolTip(const QString& text);

}  // namespace ringwerk::window
