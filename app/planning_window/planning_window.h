#pragma once
// The planning window beside the main window: every weave and every
// material side by side for the main window's inputs, with the fit, spare
// rings and cost, in German. Its figures come from planning/, the same
// functions as `ringwerk-estimate compare`, so its cells are that
// command's cells; this layer only shows them and takes them along.

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>
#include <string>
#include <vector>

#include "app/planning_window/sheet_model.h"
#include "estimate/separator.h"
#include "planning/plan.h"
#include "planning/report.h"
#include "planning/sheet.h"

namespace ringwerk {

class TForm1;

class TPlanningWindow : public QWidget {
 public:
  explicit TPlanningWindow(TForm1& form);

  // Takes the main window's inputs as they are now and computes again.
  void TakeInputs();

  // The shown table with its headings as tab-separated values, rows in the
  // order shown: what "Kopieren" puts on the clipboard.
  std::string ShownTsv() const;
  // The shown table with what it was computed from, for saving.
  planning::TSheet ShownSheet() const;

  // One gauge choice: a system (or the thickness as typed) and its number,
  // and the diameter the rows use.
  struct TGaugeControls {
    QComboBox* System;
    QSpinBox* Number;
    QLabel* Diameter;
  };

  QLabel* Header;
  QPushButton* Take;
  QLineEdit *Spare, *PricePerKg, *PricePerRing;
  QLabel *SpareProblem, *PricePerKgProblem, *PricePerRingProblem;
  TGaugeControls Gauge1, Gauge2;
  QTabWidget* Tabs;
  QTableView *WeaveView, *MaterialView;
  QLabel* MaterialTitle;
  QPushButton *Copy, *Save, *Close;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Compute();
  void FitToTable();
  void ChooseRow(const QModelIndex& index);
  void CopyShown() const;
  void ShowTableMenu(QTableView* view, const QPoint& at);
  TGaugeControls AddGauge(QGridLayout* grid, int row, const QString& caption);

  TForm1& form_;
  TSeparator separator_{U','};
  // As taken from the main window.
  TEstimateInput input_;
  std::string material1_, material2_;
  // As computed from it with this window's fields.
  planning::TReport report_;
  std::vector<planning::TPlanRow> weaves_, materials_;
  std::vector<std::string> input_lines_;
  TSheetModel *weave_model_, *material_model_;
};

// Builds the planning window when the main window first asks for it, and
// has it take the inputs again after each estimate there.
void OfferPlanningWindow(TForm1& form);

}  // namespace ringwerk
