#pragma once
// The main window: every input of a mail-shirt estimate, the button that runs
// it and the three boxes that show its outcome.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <span>
#include <variant>
#include <vector>

#include "app/window/window_library.h"
#include "estimate/extended.h"
#include "estimate/input.h"

namespace ringwerk {

using TLabel = QLabel;
using TEdit = window::TEdit;
using TComboBox = window::TCompletingList;
using TStaticText = window::TStaticText;
using TButton = QPushButton;
using TRadioButton = window::TRadioButton;
using TCheckBox = window::TCheckBox;
using TGroupBox = QGroupBox;
using TBevel = window::TBevel;

struct TControlLayout;

class TForm1 : public QWidget {
 public:
  // Where the decimal separator comes from: read at start and again on every
  // locale change.
  using TSeparatorSource = std::function<char32_t()>;

  explicit TForm1(TSeparatorSource separator_source);
  ~TForm1() override;

  // Made from the layout table (form1_layout.h), which names each of them.
  TGroupBox* GroupBox1{};
  TLabel *Label1{}, *Label2{}, *Label3{}, *Label4{};
  TEdit *txtBU{}, *txtAU{}, *txtBUp{}, *txtAUp{};
  TLabel *Label5{}, *Label6{}, *Label7{}, *Label8{}, *Label9{};
  TComboBox* cmbMat{};
  TLabel* Label10{};
  TEdit* txtGamma{};
  TLabel *Label11{}, *Label12{};
  TEdit* txtDi{};
  TLabel* Label13{};
  TLabel* Label14{};
  TEdit* txtDd{};
  TLabel* Label15{};
  TEdit* txtAL{};
  TLabel *Label16{}, *Label17{};
  TEdit* txtTL{};
  TLabel *Label18{}, *Label19{}, *Label20{};
  TEdit* txtTLp{};
  TLabel* Label21{};
  TGroupBox* GroupBox2{};
  TButton* Button1{};
  TStaticText* txtWeight{};
  TLabel *Label22{}, *Label23{}, *Label24{};
  TStaticText* txtRingCount{};
  TLabel *Label25{}, *Label26{};
  TStaticText* txtLength{};
  TGroupBox* GroupBox3{};
  TRadioButton *opt4in1{}, *opt6in1{}, *opt8in1{}, *optSarPat{}, *optItaPat{};
  TCheckBox *chkKngPat{}, *chkDrgScl{};
  TEdit* txtDi2{};
  TLabel* Label27{};
  TEdit* txtDd2{};
  TLabel* Label28{};
  TComboBox* cmbMat2{};
  TLabel *Label29{}, *Label30{};
  TBevel *Bevel1{}, *Bevel2{};

  // The density of the second ring set; only cmbMat2Change sets it.
  TExtended Gamma2 = kStartingGamma2;

  void Button1Click(QObject* Sender);
  void cmbMatChange(QObject* Sender);
  void cmbMat2Change(QObject* Sender);
  void chkDrgSclClick(QObject* Sender);

  char32_t DecimalSeparator() const { return separator_; }

  // What "Berechnen" reads, as the window holds it now: the twelve field
  // texts as typed, the weave, King's, Dragonscale and Gamma2.
  TEstimateInput CurrentInput() const;
  // The material the second ring set's density (Gamma2) comes from.
  const QString& Gamma2Material() const { return gamma2_material_; }
  // Sets the weave and King's as if the user had chosen them; runs nothing.
  void ChooseWeave(TWeave weave, bool kings);

  // Told after each estimate "Berechnen" ran, whether it completed or not
  // (before the error box of a failure).
  std::function<void()> OnEstimate;
  // The user asked for the planning window, or for what Ringwerk is.
  std::function<void()> OnPlanningAsked;
  std::function<void()> OnAboutAsked;

  // The window as designed: one row per control, which also names the
  // member that holds it.
  static std::span<const TControlLayout> Layout();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void CreateControls();
  void SetStartingStates();
  // The control a row of the layout describes.
  QWidget* TControl(const TControlLayout& row) const;
  void SetTabOrder();
  void SetAccessibleNames();
  void DescribeResults(bool completed);
  void ShowSecondDensity();
  void BindEvents();
  void SetWindowSettings();

  // The material whose density Gamma2 holds, for the second list to show.
  QString gamma2_material_;
  bool second_text_marked_ = false;  // drawn in the disabled colour
  TSeparatorSource separator_source_;
  char32_t separator_;
  std::vector<QMetaObject::Connection> bindings_;
  QScrollArea* scroll_;
  window::TAnnouncement* announcement_ = nullptr;
  QWidget* client_;
};

// One control of the window, in pixels at 96 dpi: its position is relative
// to its group box (a group box's to the window's client area). The member
// pointer says which member of TForm1 holds it and, by its type, what kind of
// control it is.
struct TControlLayout {
  using TMember = std::variant<TGroupBox* TForm1::*, TLabel* TForm1::*, TEdit* TForm1::*, TComboBox* TForm1::*,
                              TStaticText* TForm1::*, TButton* TForm1::*, TRadioButton* TForm1::*,
                              TCheckBox* TForm1::*, TBevel* TForm1::*>;
  const char* Name;
  TMember Member;
  TGroupBox* TForm1::*Parent;  // nullptr: the client area
  const char* Caption;         // a list's starting text
  int Left, Top, Width, Height;
  int Tab = 0;                  // where Tab takes the focus: 1 first, then on; 0 never
  // What assistive tools call a field, the label that captions it, the label
  // that gives its unit (the start of its description) and the rest of its
  // description.
  const char* Spoken = nullptr;
  TLabel* TForm1::*Label = nullptr;
  TLabel* TForm1::*Unit = nullptr;
  const char* More = nullptr;
};

}  // namespace ringwerk
