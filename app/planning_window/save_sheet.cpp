#include "app/planning_window/save_sheet.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <array>

#include "app/planning_window/sheet_pdf.h"
#include "app/window/error_box.h"
#include "planning/sheet_csv.h"

namespace ringwerk::planning_window {
namespace {

struct TFileKind {
  const char* Filter;
  const char* Suffix;
};

// The kinds offered, the first the default.
constexpr std::array kFileKinds{
    TFileKind{"CSV-Datei (*.csv)", "csv"},
    TFileKind{"PDF-Dokument (*.pdf)", "pdf"},
};
constexpr const char* kDefaultBaseName = "Ringwerk-Planung";

bool IsPdf(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

QString CannotWrite(const QString& path, const QString& reason) {
  return QStringLiteral("Die Datei \u201E%1\u201C kann nicht gespeichert werden: %2")
      .arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace

QString WriteSheetFile(const QString& path, const planning::TSheet& sheet, const TSeparator& separator) {
  // Written beside the target and renamed over it at the end: a failure
  // half-way leaves the old file, or none, never half a sheet.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return CannotWrite(path, file.errorString());
  if (IsPdf(path)) {
    if (const QString error = WriteSheetPdf(sheet, file); !error.isEmpty()) {
      file.cancelWriting();
      return CannotWrite(path, error);
    }
  } else {
    const std::string csv = planning::SheetCsv(sheet, separator);
    if (file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size())) {
      const QString reason = file.errorString();
      file.cancelWriting();
      return CannotWrite(path, reason);
    }
  }
  // Commit fails too when any write before it did.
  if (!file.commit()) return CannotWrite(path, file.errorString());
  return {};
}

void SaveSheet(QWidget* parent, const planning::TSheet& sheet, const TSeparator& separator) {
  QStringList filters;
  for (const auto& kind : kFileKinds) filters << QString::fromUtf8(kind.Filter);
  QFileDialog dialog(parent, QStringLiteral("Planung speichern"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(QString::fromUtf8(kFileKinds[0].Suffix));
  dialog.selectFile(QString::fromUtf8(kDefaultBaseName) + QLatin1Char('.') + kFileKinds[0].Suffix);
  // Switching the kind switches the suffix the offered name gets.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
    const auto index = filters.indexOf(filter);
    if (index < 0) return;
    const QString suffix = QString::fromUtf8(kFileKinds[static_cast<std::size_t>(index)].Suffix);
    dialog.setDefaultSuffix(suffix);
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty()) {
      const QFileInfo name(chosen.first());
      if (!name.completeBaseName().isEmpty()) dialog.selectFile(name.completeBaseName() + QLatin1Char('.') + suffix);
    }
  });
  if (dialog.exec() != QDialog::Accepted) return;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return;
  if (const QString error = WriteSheetFile(chosen.first(), sheet, separator); !error.isEmpty())
    window::ShowErrorBox(error.toStdString());
}

}  // namespace ringwerk::planning_window
