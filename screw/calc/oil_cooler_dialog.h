#pragma once
// The oil-cooling method dialog (frmOilCooler) without a window. Methods w, t, d and, on
// the single-stage screen, a (liquid injection with its discharge superheat). OK switches
// the chosen method on and clears what belongs to the others; the close resolves the
// "YR" marker of a forced opening. Clicking method a checks the superheat at once, and
// that check may lower the held condensing temperature even if the dialog is cancelled.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "screw/calc/oil_dialog.h"
#include "screw/calc/program_state.h"
#include "screw/calc/screen_model.h"

namespace verko::screw {

class OilCoolerMethodModel {
  public:
    // The load, with the preselection (a preselected method a runs its check).
    explicit OilCoolerMethodModel(ScrewState& s);

    void OptionClick(std::int16_t index);
    void SuperheatChange(std::optional<double> number);
    void UnitChange(std::int16_t index);
    void Ok();
    // After OK, Cancel or any other close: the forced-opening marker is resolved.
    void Unload();

    bool OkEnabled() const { return okEnabled; }
    std::int16_t HelpTopic() const;

    std::array<ControlModel, 4> options;
    std::int16_t selected = -1;  // the option shown selected, -1 none
    OilCoolerDialogModel row;    // lblShh, cboShh, txtShh
    DialogBox txtShh;
    ComboModel cboShh;
    bool okEnabled = true;
    bool helpVisible = true;
    double mRise = 0;
    std::int16_t mMethod = 0;

  private:
    void ShowRise();
    ScrewState& s_;
};

}  // namespace verko::screw
