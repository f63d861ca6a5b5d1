#pragma once
// The correction-factor dialog (option menu B) and the pressure-drop dialog (option menu A)
// of both calculation screens.

#include <memory>

#include "screw/calc/option_dialogs.h"
#include "screw/screens/dialogs/screw_dialog.h"

namespace verko::screw {

class frmOptionFactor final : public ScrewDialog {
    Q_OBJECT

  public:
    frmOptionFactor(ScrewState& s, QWidget* parent);
    FactorDialogModel& Model() { return *model_; }
    bool menuTicked = false;

  private:
    void Render();
    std::unique_ptr<FactorDialogModel> model_;
};

class frmDropPress final : public ScrewDialog {
    Q_OBJECT

  public:
    frmDropPress(ScrewState& s, QWidget* parent, const std::string& suctionUnit,
                 const std::string& dischargeUnit);
    DropDialogModel& Model() { return *model_; }

  private:
    void Render();
    std::unique_ptr<DropDialogModel> model_;
};

// Opens the correction-factor dialog; true after OK. `menuTicked` is then whether the
// menu entry is to carry its check (some factor in force).
bool ShowFactorDialog(ScrewState& s, QWidget* parent, bool& menuTicked);
// Opens the pressure-drop dialog with the units the screen shows for the suction and the
// discharge pressure; true after OK.
bool ShowDropDialog(ScrewState& s, QWidget* parent, const std::string& suctionUnit,
                    const std::string& dischargeUnit);

}  // namespace verko::screw
