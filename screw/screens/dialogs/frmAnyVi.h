#pragma once
// The port and Vi dialog (Setup menu of the single-stage screen and of separate machines).

#include <array>
#include <memory>

#include "screw/calc/option_dialogs.h"
#include "screw/screens/dialogs/screw_dialog.h"

class QRadioButton;

namespace verko::screw {

class frmAnyVi final : public ScrewDialog {
    Q_OBJECT

  public:
    // `screen`: the calling screen's port combo and Vi entry; nullptr when it has none.
    frmAnyVi(ScrewState& s, QWidget* parent, CalcScreenModel* screen);
    AnyViDialogModel& Model() { return *model_; }
    std::array<QRadioButton*, 2> optVi{};

  private:
    void Render();
    std::unique_ptr<AnyViDialogModel> model_;
    CalcScreenModel* screen_;
};

// The calculation screens have no port combo: `screen` is nullptr there, and the look-ups
// of the combo and its entry do nothing.
bool ShowAnyViDialog(ScrewState& s, QWidget* parent, CalcScreenModel* screen = nullptr);

}  // namespace verko::screw
