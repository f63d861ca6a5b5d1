#pragma once
// The option dialogs of the calculation screens: superheat split, pressure drops,
// correction factors, side load and the ranges of the repeat calculation. Each window shows its dialog
// model's boxes, passes the user's events to it and shows the messages it answers with; the hand-offs
// (dialog_handoffs.h) open them modally and take the values back.

#include <QDialog>
#include <array>
#include <optional>

#include "recip/calc/dialogs/option_dialogs.h"
#include "recip/calc/dialogs/repeat_dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace verko::recip {

class frmShSetting final : public QDialog {
    Q_OBJECT

  public:
    // Opens on `gTotalSuperheat`, `gEvaporatorSuperheat`, `gSuperheatUnit`; Set writes the
    // first two, a unit change the third at once.
    explicit frmShSetting(QWidget* parent = nullptr);

    QLabel *lbl1 = nullptr, *Lbl2 = nullptr, *Lbl3 = nullptr, *lbl4 = nullptr, *lbl5 = nullptr;
    QLineEdit *TxtTtlDeg = nullptr, *TxtEvaDeg = nullptr, *TxtPipDeg = nullptr, *TxtEvaPct = nullptr,
              *TxtPipPct = nullptr;
    QComboBox* cboSh = nullptr;
    QScrollBar* SclShPct = nullptr;
    QPushButton *BtnOK = nullptr, *BtnCncl = nullptr, *BtnHelp = nullptr;

  private:
    void Take();
    void Show();
    void Answer(const DialogAnswer& answer);
    void OnEnter(DialogAnswer (SuperheatSplitDialog::*rule)());
    void BtnOK_Click();

    SuperheatSplitDialog model_;
};

class frmDropPress final : public QDialog {
    Q_OBJECT

  public:
    // Opens on `gDischargeDrop`, `gSuctionDrop` in `gPdUnit`, `gPsUnit`; Set writes the
    // drops, and a unit chosen here is handed back in the unit globals.
    explicit frmDropPress(QWidget* parent = nullptr);

    QLabel *lblDrPd = nullptr, *lblDrPs = nullptr;
    QLineEdit *txtDrPd = nullptr, *txtDrPs = nullptr;
    QComboBox *cboPd = nullptr, *cboPs = nullptr;
    std::array<QPushButton*, 3> cmdAction{};

  private:
    void Take();
    void Show();
    void cmdAction_Click(int index);

    PressureDropDialog model_;
};

class frmOptionFactor final : public QDialog {
    Q_OBJECT

  public:
    // Opens on `gVolEffFactor`, `gPowerFactor` in percent; Set writes them.
    explicit frmOptionFactor(QWidget* parent = nullptr);

    QLabel *lblEv = nullptr, *lblBKW = nullptr, *lblEvU = nullptr, *lblBKWU = nullptr;
    QLineEdit *txtEvF = nullptr, *txtBKWF = nullptr;
    std::array<QPushButton*, 3> cmdFactor{};

  private:
    void cmdFactor_Click(int index);

    CorrectionFactorDialog model_;
};

class frmSideLoad final : public QDialog {
    Q_OBJECT

  public:
    // Opens on `gSideLoad` in `gCapacityUnit`; Set writes the load, a unit change the
    // program's capacity unit at once.
    explicit frmSideLoad(QWidget* parent = nullptr);

    QLabel* lblSideLoad = nullptr;
    QLineEdit* txtSideLoad = nullptr;
    QComboBox* cboSideLoad = nullptr;
    std::array<QPushButton*, 3> btnAct{};

  private:
    void btnAct_Click(int index);

    SideLoadDialog model_;
};

class frmRepeat final : public QDialog {
    Q_OBJECT

  public:
    // Opens on `gRepeatTcStart`, `gRepeatTeStart` (degC) in `gTcUnit`, `gTeUnit`, and
    // `gRepeatRpmStart`; the stage frame shows when `gRepeatStage` is not 0. Calculate writes
    // the ranges, the unload flag, the stage and `gRepeatAccepted` -1; Cancel writes
    // `gRepeatAccepted` 0. A unit chosen for a row is the row's unit in `gTcUnit`, `gTeUnit`.
    // A temperature `refrigerant` cannot work with is refused (without a name, only one at
    // or below absolute zero).
    explicit frmRepeat(QWidget* parent = nullptr, const std::string& refrigerant = {});

    QLabel *lblStat = nullptr, *lblEnd = nullptr, *lblDist = nullptr;
    QLabel *lblTc = nullptr, *lblTe = nullptr, *lblRpm = nullptr, *lblRpmUnit = nullptr;
    QLineEdit *txtTcS = nullptr, *txtTcE = nullptr, *txtTcD = nullptr;
    QLineEdit *txtTeS = nullptr, *txtTeE = nullptr, *txtTeD = nullptr;
    QLineEdit *txtRpmS = nullptr, *txtRpmE = nullptr, *txtRpmD = nullptr;
    QComboBox *cboTc = nullptr, *cboTe = nullptr;
    QCheckBox* chkUnload = nullptr;
    QGroupBox* fraUnload = nullptr;
    std::array<QRadioButton*, 2> optHorL{};
    std::array<QPushButton*, 3> btnAct{};

    // A right click in the band just right of a box (300 twips wide, the box's height)
    // opens the input calculator on that box; a click on the box itself does not.
    void Form_MouseDown(Qt::MouseButton button, QPoint at);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void Take();
    void Show();
    QLineEdit* Box(RepeatBox box) const;
    void btnAct_Click(int index);

    RepeatDialog model_;
};

}  // namespace verko::recip
