#include "app/planning_window/save_sheet.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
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

constexpr std::size_t kPdfKind = 1;

bool IsPdf(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String(kFileKinds[kPdfKind].Suffix), Qt::CaseInsensitive) == 0;
}

QString CannotWrite(const QString& path, const QString& reason) {
  return QStringLiteral("Die Datei \u201E%1\u201C kann nicht gespeichert werden: %2")
      .arg(QDir::toNativeSeparators(path), reason);
}

// Qt's file dialog writes the folder last visited, its history and its view
// into Qt's own settings when it closes (QtProject.conf; the registry on
// Windows), and would open there on the next run. The program keeps nothing
// between runs: what stood there before the dialog is put back after it.
class TQtDialogSettingsKept {
 public:
  TQtDialogSettingsKept() {
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    existed_ = QFileInfo::exists(settings.fileName());
    settings.beginGroup(kGroup);
    for (const QString& key : settings.allKeys()) saved_.insert(key, settings.value(key));
  }
  ~TQtDialogSettingsKept() {
    QString file;
    {
      QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
      file = settings.fileName();
      settings.beginGroup(kGroup);
      settings.remove(QString());
      for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) settings.setValue(it.key(), it.value());
      settings.endGroup();
      settings.sync();
      if (existed_ || !settings.allKeys().isEmpty()) return;
    }
    // Left empty where there was none: gone again.
    QFile::remove(file);
  }
  TQtDialogSettingsKept(const TQtDialogSettingsKept&) = delete;
  TQtDialogSettingsKept& operator=(const TQtDialogSettingsKept&) = delete;

 private:
  static constexpr const char* kGroup = "FileDialog";
  bool existed_ = false;
  QVariantMap saved_;
};

// Every time the same folder: the documents folder where there is one.
QString StartFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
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
  const auto suffix_of = [&filters](const QString& filter) {
    return QString::fromUtf8(kFileKinds[static_cast<std::size_t>(std::max<qsizetype>(filters.indexOf(filter), 0))].Suffix);
  };
  const TQtDialogSettingsKept kept;  // outlives the dialog
  QFileDialog dialog(parent, QStringLiteral("Planung speichern"), StartFolder());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.selectFile(QString::fromUtf8(kDefaultBaseName) + QLatin1Char('.') + kFileKinds[0].Suffix);
  // Choosing the other kind gives the offered name that kind's suffix.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, suffix_of](const QString& filter) {
    const QFileInfo name(dialog.selectedFiles().value(0));
    if (!name.completeBaseName().isEmpty())
      dialog.selectFile(name.completeBaseName() + QLatin1Char('.') + suffix_of(filter));
  });
  if (dialog.exec() != QDialog::Accepted) return;
  QString path = dialog.selectedFiles().value(0);
  if (path.isEmpty()) return;
  // A name that does not end in a kind's suffix gets the chosen kind's, so
  // that what is written is always what the name says.
  const QString suffix = QFileInfo(path).suffix();
  const bool known = std::any_of(kFileKinds.begin(), kFileKinds.end(), [&suffix](const TFileKind& kind) {
    return suffix.compare(QLatin1String(kind.Suffix), Qt::CaseInsensitive) == 0;
  });
  if (!known) path += QLatin1Char('.') + suffix_of(dialog.selectedNameFilter());
  if (const QString error = WriteSheetFile(path, sheet, separator); !error.isEmpty())
    window::ShowErrorBox(error.toStdString());
}

}  // namespace ringwerk::planning_window
