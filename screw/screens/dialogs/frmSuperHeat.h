#pragma once
// The added-superheat dialog of both calculation screens (Setup menu).

#include <array>
#include <memory>

#include "screw/calc/option_dialogs.h"
#include "screw/screens/dialogs/screw_dialog.h"

class QRadioButton;

namespace verko::screw {

class frmSuperHeat final : public ScrewDialog {
    Q_OBJECT

  public:
    // `unit`: the superheat unit the calling screen shows.
    frmSuperHeat(ScrewState& s, QWidget* parent, const std::string& unit);
    SuperheatDialogModel& Model() { return *model_; }
    std::array<QRadioButton*, 2> optSh{};

  private:
    void Render();
    std::unique_ptr<SuperheatDialogModel> model_;
};

bool ShowSuperheatDialog(ScrewState& s, QWidget* parent, const std::string& unit);

}  // namespace verko::screw
