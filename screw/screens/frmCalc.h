#pragma once
// The loop-range dialog: ranges of condensing temperature, evaporating temperature and the
// load indicators, each maximum, minimum and interval. OK checks every corner against the
// operating envelope, turns the ranges into counts and steps (at most 121 points) and arms
// the loop that the screen's next calculation runs.

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace verko::screw {

struct ScrewState;

// The held values, in internal units (degC, K, load fractions); they last while the program
// runs and the next opening shows them again.
struct LoopRanges {
    double mTcMax = 0, mTcMin = 0, mTcInt = 0;
    double mTeMax = 0, mTeMin = 0, mTeInt = 0;
    double mIndiMax = 0, mIndiMin = 0, mIndiInt = 0;
    double mIndiMaxH = 0, mIndiMinH = 0, mIndiIntH = 0;
    std::int16_t mTcMaxMarked = 0, mTcMinMarked = 0, mTeMaxMarked = 0, mTeMinMarked = 0;
};
LoopRanges& HeldLoopRanges();

// The most points one loop may run.
inline constexpr int kMaxLoopPoints = 121;

// Counts, steps, start values and gPointNo from the held ranges.
void ComputeLoopSteps(ScrewState& s, const LoopRanges& r);

class frmCalc;
// Runs the loop-range dialog modally. Tests install a driver that works the open dialog
// instead of waiting for a user; an empty one restores the modal run. Returns the driver it
// replaces.
using LoopDialogDriver = std::function<void(frmCalc&)>;
LoopDialogDriver SetLoopDialogDriver(LoopDialogDriver driver);
void RunLoopDialog(frmCalc& dialog);

class frmCalc final : public QDialog {
    Q_OBJECT

  public:
    explicit frmCalc(ScrewState& s, QWidget* parent = nullptr);

    void cmdOk_Click();
    void ValidateLoopRanges();
    void ShowLoopRanges();

    QLineEdit* Box(const std::string& name) const { return boxes_.at(name); }
    QComboBox* Combo(const std::string& name) const { return name == "cboTc" ? cboTc_ : cboTe_; }
    QPushButton* Button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
    bool corrected() const { return mCorrected == -1; }

  private:
    void BoxChanged(const std::string& name);
    void UnitChanged(const std::string& row);
    void UpdateUnitEnabled();
    void UpdateOkEnabled();
    bool IsRed(const std::string& name) const;
    void SetRedText(const std::string& name, bool red);
    void DisableIndicatorRow(bool high);
    bool eventFilter(QObject* watched, QEvent* event) override;

    ScrewState& s_;
    LoopRanges& r_;
    std::map<std::string, QLineEdit*> boxes_;
    std::map<std::string, QLabel*> labels_;
    QComboBox* cboTc_ = nullptr;
    QComboBox* cboTe_ = nullptr;
    std::array<QPushButton*, 3> buttons_{};
    std::int16_t mBoxesReady = 0;
    std::int16_t mCorrected = 0;
};

}  // namespace verko::screw
