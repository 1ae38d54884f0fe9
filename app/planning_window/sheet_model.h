#pragma once
// A planning table for a QTableView: the sheet's cells as they are, sorted
// by a heading's click through the keys planning/ gives each cell, and the
// row of the main window's current choice marked.

#include <QAbstractTableModel>
#include <cstddef>
#include <vector>

#include "planning/sheet.h"
#include "planning/sheet_order.h"

namespace ringwerk {

class TSheetModel : public QAbstractTableModel {
 public:
  explicit TSheetModel(QObject* parent) : QAbstractTableModel(parent) {}

  // New cells; the order the user chose stays. `marked`: a row index of
  // `table`, or -1.
  void SetTable(planning::TSheetTable table, std::vector<std::vector<planning::TSortKey>> keys, int marked);

  const planning::TSheetTable& Table() const { return table_; }
  // The table's row indices in the order shown.
  const std::vector<std::size_t>& Order() const { return order_; }

  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

 private:
  void Reorder();

  planning::TSheetTable table_;
  std::vector<std::vector<planning::TSortKey>> keys_;
  std::vector<std::size_t> order_;
  int marked_ = -1;
  int sort_column_ = -1;  // -1: as computed
  bool descending_ = false;
};

}  // namespace ringwerk
