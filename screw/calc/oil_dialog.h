#pragma once
// The oil conditions dialog (frmOil) without a window: five working values in internal
// units, the boxes and unit combos as the form shows them, and OK that writes the working
// values back. Loading never changes the held values: the range checks that colour the
// boxes run on copies, so a Cancel leaves every value as it was.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "screw/calc/program_state.h"
#include "screw/calc/screen_model.h"

namespace verko::screw {

// An input box of a dialog: its text, text colour, red background and enabling.
struct DialogBox {
    std::string text;
    std::int32_t foreColor = kColourBlack;
    bool redBack = false;
    bool enabled = true;
};

class OilDialogModel {
  public:
    enum Box : std::size_t { kToil, kPoil, kDPoil, kSpecHeat, kDensity, kBoxCount };

    // The load: fills the combos with the units of the unit system, shows the held values,
    // colours them against their defaults and limits.
    explicit OilDialogModel(ScrewState& s);

    // A box's text changed: `number` is its text read as a number, nothing when it is none.
    void Change(Box box, std::optional<double> number);
    // A unit combo chose the item at `index`: its box shows the working value in that unit.
    void UnitChange(Box box, std::int16_t index);
    // OK: the working values become the held values.
    void Ok();

    bool OkEnabled() const;

    std::array<DialogBox, kBoxCount> boxes;
    std::array<ComboModel, kBoxCount> combos;
    ControlModel chkOil;
    bool oilTicked = false;
    bool helpVisible = true;

    double mToil = 0, mPoil = 0, mDPoil = 0, mSpecHeat = 0, mDensity = 0;

  private:
    std::string UnitOf(Box box) const;
    double Working(Box box) const;
    void Show(Box box);

    ScrewState& s_;
};

// Help topic of F1 on the dialog's boxes and combos (`name` is the given control name).
std::int16_t OilDialogHelpTopic(std::string_view name);

}  // namespace verko::screw
