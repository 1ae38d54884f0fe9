/*
 * Builds the modal "Über Ringwerk" dialog as one column of labels above a close button, then runs
 * it. The version and the counting text are fixed at build time, while ManualPlace gives the
 * system's own sentence about the manual.
 */
#include "app/window/about.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/window/about_counting.h"

namespace ringwerk {

namespace {

QLabel* Paragraph(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  // Plain text keeps a "<" or "&" in a formula from being read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setWordWrap(true);
  // Selectable, so that a formula can be copied; read by the keyboard too.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return label;
}

}  // namespace

// The dialog owns its labels, layout and buttons. Destroy the returned pointer before `parent`,
// which would otherwise delete the dialog too.
std::unique_ptr<QDialog> MakeAboutDialog(QWidget* parent) {
  auto dialog = std::make_unique<QDialog>(parent);
  dialog->setWindowTitle(QStringLiteral("Über Ringwerk"));
  dialog->setModal(true);
  auto* layout = new QVBoxLayout(dialog.get());
  QLabel* title = Paragraph(QStringLiteral("Ringwerk " RINGWERK_VERSION), dialog.get());
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  layout->addWidget(Paragraph(QStringLiteral("Lizenz: GNU General Public License, Version 3 oder neuer "
                                             "(GPL-3.0-or-later); ohne jede Gewährleistung."),
                              dialog.get()));
  layout->addWidget(Paragraph(ManualPlace(), dialog.get()));
  auto* counting = new QLabel(QStringLiteral("So zählt Ringwerk"), dialog.get());
  counting->setFont(bold);
  layout->addWidget(counting);
  layout->addWidget(Paragraph(QString::fromUtf8(kCountingText), dialog.get()));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog.get());
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
  // Close has the reject role, so its click arrives as rejected().
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
  layout->addWidget(buttons);
  // Wide enough for a formula on few lines, as narrow as a page of text.
  dialog->setMinimumWidth(dialog->fontMetrics().averageCharWidth() * 70);
  return dialog;
}

// The temporary pointer lives until exec() returns, then frees the dialog.
void ShowAbout(QWidget* parent) { MakeAboutDialog(parent)->exec(); }

}  // namespace ringwerk
