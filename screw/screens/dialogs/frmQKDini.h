#pragma once
// The package configuration dialog: Setup menu of both screens for 10T/11T machines and the
// large compound models, and the package rules of the model choice.

#include <array>
#include <memory>

#include "screw/calc/package_dialog.h"
#include "screw/screens/dialogs/screw_dialog.h"

class QCheckBox;
class QRadioButton;

namespace verko::screw {

class frmQKDini final : public ScrewDialog {
    Q_OBJECT

  public:
    frmQKDini(ScrewState& s, QWidget* parent);
    PackageDialogModel& Model() { return *model_; }
    std::array<QRadioButton*, 2> optKeisiki{};
    std::array<QRadioButton*, 3> optMotor{}, optJacket{};
    std::array<QRadioButton*, 2> optFrequency{};

  private:
    void Render();
    std::unique_ptr<PackageDialogModel> model_;
};

// Opens the dialog modally; true after OK. For the large compound models OK goes on to the
// oil-cooling method dialog, preselected from the jacket code; the caller redraws its cycle
// diagram.
bool ShowPackageDialog(ScrewState& s, QWidget* parent);

}  // namespace verko::screw
