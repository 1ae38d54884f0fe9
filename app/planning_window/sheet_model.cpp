#include "app/planning_window/sheet_model.h"

#include <QFont>
#include <QString>

namespace ringwerk {

namespace {

// What the mark of the main window's choice is called where bold type
// cannot be seen.
const char* const kMarkedText = "im Hauptfenster gewählt";
const char* const kMarkedWord = "gewählt";

}  // namespace

void TSheetModel::SetTable(planning::TSheetTable table, std::vector<std::vector<planning::TSortKey>> keys,
                           int marked) {
  beginResetModel();
  table_ = std::move(table);
  keys_ = std::move(keys);
  marked_ = marked;
  order_ = planning::SortedOrder(keys_, sort_column_, descending_);
  endResetModel();
}

int TSheetModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.Rows.size());
}

int TSheetModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(table_.Headings.size());
}

QVariant TSheetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= order_.size()) return {};
  const std::size_t row = order_[static_cast<std::size_t>(index.row())];
  const auto column = static_cast<std::size_t>(index.column());
  const bool marked = static_cast<int>(row) == marked_;
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(table_.Rows[row][column]);
    case Qt::TextAlignmentRole: {
      // A failure's message is read as text, from the left, in any column.
      const bool message = keys_[row][column].Rank == planning::TSortKey::TRank::Message;
      const bool right = table_.RightAligned[column] && !message;
      return static_cast<int>(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::FontRole:
      if (marked) {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      return {};
    case Qt::ToolTipRole: {
      // The whole text, which a narrow column may cut.
      QString tip = QString::fromStdString(table_.Rows[row][column]);
      if (marked) tip += QString::fromUtf8(" (") + QString::fromUtf8(kMarkedText) + ")";
      return tip;
    }
    case Qt::AccessibleDescriptionRole:
      return marked ? QString::fromUtf8(kMarkedText) : QVariant();
    default:
      return {};
  }
}

QVariant TSheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || section < 0) return {};
  if (orientation == Qt::Horizontal) {
    if (static_cast<std::size_t>(section) >= table_.Headings.size()) return {};
    return QString::fromStdString(table_.Headings[static_cast<std::size_t>(section)]);
  }
  // The row header carries the mark as a word, which screen readers read
  // with the row and which needs no bold type to be seen; the others stay blank.
  if (static_cast<std::size_t>(section) >= order_.size()) return {};
  return static_cast<int>(order_[static_cast<std::size_t>(section)]) == marked_ ? QString::fromUtf8(kMarkedWord) : QString();
}

void TSheetModel::sort(int column, Qt::SortOrder order) {
  sort_column_ = column;
  descending_ = order == Qt::DescendingOrder;
  Reorder();
}

void TSheetModel::Reorder() {
  Q_EMIT layoutAboutToBeChanged();
  order_ = planning::SortedOrder(keys_, sort_column_, descending_);
  Q_EMIT layoutChanged();
}

}  // namespace ringwerk
