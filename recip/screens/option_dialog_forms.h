#pragma once
// The option dialogs of the calculation screens: superheat split, pressure drops,
// correction factors and side load. Each window shows its dialog model's boxes, passes the
// user's events to it and shows the messages it answers with; the hand-offs
// (dialog_handoffs.h) open them modally and take the values back.

#include <QDialog>
#include <array>
#include <optional>

#include "recip/calc/dialogs/option_dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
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

}  // namespace verko::recip
