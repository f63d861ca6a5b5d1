#pragma once
// The option dialogs of the calculation screens without their windows: the superheat
// split, the pressure drops, the correction factors and the side load. Each works on its
// boxes' texts and the exchange values it was opened with; the window shows the texts,
// passes the user's events on and shows the message an event answers with.

#include <cstdint>
#include <optional>
#include <string>

#include "recip/calc/points/apply_inputs.h"

namespace verko::recip {

// A numbered text of the sub words file to show in a message box with an OK button;
// title 0: no title.
struct DialogMessage {
    std::int16_t text = 0;
    std::int16_t title = 0;
    bool operator==(const DialogMessage&) const = default;
};

// What a button or an Enter answers: a message to show, and whether the dialog closes.
struct DialogAnswer {
    std::optional<DialogMessage> message;
    bool closes = false;
};

// ---- Superheat split --------------------------------------------------------------------

class SuperheatSplitDialog {
  public:
    // total, evaporatorPart: K; unit: "degC" or "F". Fills the boxes and the bar.
    SuperheatSplitDialog(float total, float evaporatorPart, std::string unit);

    std::string TxtTtlDeg, TxtEvaDeg, TxtPipDeg, TxtEvaPct, TxtPipPct;
    int Bar() const { return bar_; }
    const std::string& Unit() const { return unit_; }
    float Total() const { return total_; }
    float EvaporatorPart() const { return evaporator_; }

    // The scroll bar moved to v (0-100).
    void Scroll(int v);
    // Enter in a box.
    DialogAnswer EnterTotal();
    DialogAnswer EnterEvaporatorDegrees();
    DialogAnswer EnterPipeDegrees();
    DialogAnswer EnterEvaporatorPercent();
    DialogAnswer EnterPipePercent();
    // A unit chosen in the unit list (blanks are trimmed); kept even when the dialog is
    // cancelled.
    void ChangeUnit(const std::string& unit);
    // Set: the checks of the Enter rules, then the total and the evaporator part in K.
    // A refusal leaves the dialog open.
    DialogAnswer Set();

  private:
    std::string Degrees(float kelvinOrShown, bool convert, bool percentRule) const;
    void ShowSplitFromBar();
    void SetBar(double evaporatorPercent);
    DialogAnswer EnterDegreeBox(bool evaporatorBox);

    float total_;
    float evaporator_;
    std::string unit_;
    int bar_ = 0;
};

// ---- Pressure drops ---------------------------------------------------------------------

class PressureDropDialog {
  public:
    // Drops in kgf/cm2; the units of the screen's Pc and Pe boxes.
    PressureDropDialog(float dischargeDrop, float suctionDrop, std::string pdUnit, std::string psUnit);

    std::string txtDrPd, txtDrPs;
    const std::string& PdUnit() const { return pdUnit_; }
    const std::string& PsUnit() const { return psUnit_; }
    float DischargeDrop() const { return discharge_; }
    float SuctionDrop() const { return suction_; }

    // A unit chosen for a drop: its box shows the same drop in the new unit, and the unit
    // is handed back to the screen.
    void ChangePdUnit(const std::string& unit);
    void ChangePsUnit(const std::string& unit);
    // Set: empty boxes become "0"; a negative drop is refused (message 151 titled 150, the
    // box becomes "0"); otherwise both drops in kgf/cm2. Text after a number is ignored.
    DialogAnswer Set();

  private:
    float discharge_;
    float suction_;
    std::string pdUnit_;
    std::string psUnit_;
};

// ---- Correction factors -----------------------------------------------------------------

class CorrectionFactorDialog {
  public:
    // Fractions, 1 = no correction; the boxes show percent.
    CorrectionFactorDialog(float volEffFactor, float powerFactor);

    std::string txtEvF, txtBKWF;
    float VolEffFactor() const { return volEff_; }
    float PowerFactor() const { return power_; }

    // Set: a negative factor is refused with message 706, a value out of range with 721;
    // both boxes show the opening values again and the dialog stays open.
    DialogAnswer Set();

  private:
    void ShowOpeningValues();
    float volEff_;
    float power_;
};

// ---- Side load --------------------------------------------------------------------------

class SideLoadDialog {
  public:
    // Side load in kcal/h; the program's capacity display unit.
    SideLoadDialog(float sideLoad, std::string capacityUnit);

    std::string txtSideLoad;
    float SideLoad() const { return sideLoad_; }
    // The program's capacity display unit as the dialog leaves it.
    const std::string& CapacityUnit() const { return unit_; }

    // A unit chosen in the unit list: the box's value in the new unit. A box that does not
    // hold a number answers message 451 titled 450 and shows the side load in the new unit.
    DialogAnswer ChangeUnit(const std::string& unit);
    // Set: empty becomes "0"; not a number: 451 titled 450; negative: 452 titled 450; both
    // show the opening value again and the dialog stays open.
    DialogAnswer Set();

  private:
    void ShowHeld();
    float sideLoad_;
    std::string unit_;
};

// ---- Screen marks after a dialog ----------------------------------------------------------

// The superheat menu item and box after the split dialog: checked while the evaporator
// part is not 0 (box blue); a total of 0 as well turns the box green and disables the item;
// otherwise the box keeps its colour (nullopt).
struct SuperheatMarks {
    bool checked = false;
    bool disable = false;
    std::optional<BoxColour> colour;
};
SuperheatMarks SuperheatSplitMarks(float total, float evaporatorPart);
// The pressure-drop item is checked while either drop is not 0.
bool PressureDropChecked(float dischargeDrop, float suctionDrop);
// The correction-factor item is checked while either factor is not 1.
bool CorrectionFactorChecked(float volEffFactor, float powerFactor);
// The side-load item is checked while the side load is not 0.
bool SideLoadChecked(float sideLoad);

}  // namespace verko::recip
