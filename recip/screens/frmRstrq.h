#pragma once
// The starting-torque window: the shaft torques the motor must overcome when the
// compressor starts, for a start at the lowest load step and a start with equalised
// pressures, beside a torque-over-speed sketch, in kgf.m, N.m or lbf.ft. It also switches
// the torque block of the report on or off. Modeless, one at a time; it closes itself as
// soon as another window of this program becomes active.

#include <QMainWindow>
#include <array>
#include <string>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QFrame;

namespace verko::recip {

// What the torque command hands to the window besides the six torques of the program
// state: the point it calculated, in internal units.
struct TorqueHandOff {
    std::string gTorqueModel;
    std::string gTorqueRefrigerant;
    float gTorqueTc = 0;  // degC
    float gTorqueTe = 0;  // degC
    float gTorqueRpm = 0;
    std::string gTcUnit;      // temperature unit of the screen's condensing box
    std::string gUnitSystem;  // "SI", "GI" or "FI"
};

// The series the torque command refuses on each screen, with the message the user sees;
// empty when the series is calculated.
std::string SingleStageTorqueRefusal(const std::string& series, const std::string& environmentText);
std::string UnitTwoStageTorqueRefusal(const std::string& series);

// Shows the torque window on the hand-off (the one window, re-shown when it is open).
void ShowTorqueWindow(const TorqueHandOff& handOff);
// The torque window open now, or nullptr.
class frmRstrq;
frmRstrq* OpenTorqueWindow();

class frmRstrq final : public QMainWindow {
    Q_OBJECT

  public:
    explicit frmRstrq(const TorqueHandOff& handOff);
    ~frmRstrq() override;

    void ShowTorqueValues();
    void mnuDetail_Click();
    void mnuPrint_Click();
    void mnuRemark_Click();
    void lblTrq_Click(int index);

    QLabel* lblRef = nullptr;
    QLabel* lblRefIndi = nullptr;
    QLabel* lblModel = nullptr;
    QLabel* lblModelIndi = nullptr;
    QLabel* lblRpm = nullptr;
    QLabel* lblRpmIndi = nullptr;
    QLabel* lblTc = nullptr;
    QLabel* lblTcIndi = nullptr;
    QLabel* lblTe = nullptr;
    QLabel* lblTeIndi = nullptr;
    QLabel* lblTempUnit = nullptr;  // beside the condensing temperature
    QLabel* lblTeUnit = nullptr;    // the same unit beside the evaporating temperature
    QLabel* lblEdition = nullptr;
    QLabel* lblComment = nullptr;
    QLineEdit* txtComment = nullptr;
    QLabel* lblCondition = nullptr;
    QLabel* lblUnloadStat = nullptr;
    QLabel* lblEqStat = nullptr;
    std::array<QLabel*, 5> lblSpeed{};
    std::array<QLabel*, 14> lblTrq{};
    QLabel* lblTo = nullptr;
    QLabel* lblTb = nullptr;
    QLabel* lblToL = nullptr;
    QLabel* lblTbL = nullptr;
    QLabel* lblTu = nullptr;
    QLabel* lblTf = nullptr;
    QComboBox* cboTrq = nullptr;
    QFrame* fraLine0 = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line14 = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuDisplay = nullptr;
    QAction* mnuDetail = nullptr;
    QAction* mnuRemark = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void ApplyTorqueCaptionsAndValues();
    void FillTorqueUnitList();
    // Another window of this program took the focus: the window goes. Popups (menus, the
    // open unit list), message boxes and dialogs, other programs and the window itself
    // leave it open.
    void OnFocusWindowChanged();

    TorqueHandOff handOff_;
    bool remarkShown_ = false;
    bool wasActive_ = false;
};

}  // namespace verko::recip
