#pragma once
// The package configuration dialog (frmQKDini) without a window: package type, motor,
// jacket cooling and supply frequency of a 10T/11T package or of one of the two large
// compound models. The dialog keeps four choice indexes of its own, fresh at every
// opening; OK turns them into the four package codes, Cancel stores nothing. Choosing an
// option runs its handler whether the user or the load chose it, and the load relies on
// that cascade (a type chosen at load sets the motor, jacket and frequency defaults).
// Also the package rule that opens the dialog when the refrigerant or the size changes.

#include <array>
#include <cstdint>
#include <string>

#include "screw/calc/program_state.h"

namespace verko::screw {

// An option button or check box of the dialog.
struct PackageOption {
    bool enabled = true;
    bool visible = true;
    bool checked = false;
};

class PackageDialogModel {
  public:
    // The load: captions chosen, the present codes shown as choices.
    explicit PackageDialogModel(const ScrewState& s);

    void TypeClick(std::int16_t index);  // optKeisiki(0) or (1)
    void TypeCheck(bool ticked);         // chkKeisiki changed
    void MotorClick(std::int16_t index);
    void JacketClick(std::int16_t index);
    void FrequencyClick(std::int16_t index);
    // Stores the four codes. True when the oil-cooling method dialog follows (the two
    // large compound models), to be shown with gQKDPackage at -1.
    bool Ok(ScrewState& s) const;
    // Help topic of the series, 0 for none.
    std::int16_t HelpTopic() const;

    std::int16_t caption = 0;  // window caption number, 0 none
    std::array<PackageOption, 2> optKeisiki;
    PackageOption chkKeisiki;
    std::array<PackageOption, 3> optMotor, optJacket;
    std::array<PackageOption, 2> optFrequency;
    bool helpVisible = true;

    // The choice indexes OK translates: type 0..2; motor, jacket 0..2 or 9; frequency 0, 1
    // or 9 (9: none chosen).
    std::int16_t typeIndex = 0, motorIndex = 0, jacketIndex = 0, frequencyIndex = 0;

  private:
    // Chooses the option of a frame and runs its handler.
    void ChooseMotor(std::int16_t index);
    void ChooseJacket(std::int16_t index);
    void ChooseFrequency(std::int16_t index);
    void ChooseFrequencyOfDefaultSpeed();
    void SetTypeCheck(bool ticked);

    std::string series_, size_, speedText_;
};

// The package rule of the 10T/11T machines, run by the screens' model rules while the
// single or high stage is one: `previousSize` and `previousRef` are those of the screen's
// previous pass. Returns true when the package dialog is to be opened; the codes are reset
// to "O" first where the rule says so.
bool ResetOptionsOnRefrigerantChange(ScrewState& s, const std::string& previousSize,
                                     const std::string& previousRef);

}  // namespace verko::screw
