#pragma once
// The rotor dialog (Setup menu of both calculation screens).

#include <array>
#include <memory>

#include "screw/calc/option_dialogs.h"
#include "screw/screens/dialogs/screw_dialog.h"

class QRadioButton;

namespace verko::screw {

class frmRotor final : public ScrewDialog {
    Q_OBJECT

  public:
    frmRotor(ScrewState& s, QWidget* parent);
    RotorDialogModel& Model() { return *model_; }
    std::array<QRadioButton*, 2> optRotor{}, optRotorL{};

  private:
    std::unique_ptr<RotorDialogModel> model_;
};

bool ShowRotorDialog(ScrewState& s, QWidget* parent);

}  // namespace verko::screw
