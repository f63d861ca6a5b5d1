#pragma once
// The correction-factor dialog (frmOptionFactor) and the pressure-drop dialog
// (frmDropPress) without a window. Both work on copies of the held values; only Ok()
// writes them back.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/reason.h"
#include "screw/calc/oil_dialog.h"
#include "screw/calc/program_state.h"

namespace verko::screw {

class FactorDialogModel {
  public:
    // Boxes in percent: volumetric efficiency and shaft power, single or high stage, then
    // low stage.
    enum Box : std::size_t { kEvH, kPowerH, kEvL, kPowerL, kBoxCount };

    explicit FactorDialogModel(ScrewState& s);

    void Change(Box box, std::optional<double> percent);
    // Stores the factors and the indication; true when the menu entry is to be ticked
    // (some factor is in force).
    bool Ok();

    bool OkEnabled() const;

    std::array<DialogBox, kBoxCount> boxes;
    std::array<double, kBoxCount> factors{};
    std::int16_t frameCaption = 0;  // caption of the first frame, 0 none
    bool lowStageVisible = true;
    ControlModel chkFactor;
    bool ticked = true;
    bool helpVisible = true;

  private:
    void UpdateIndicateEnabled();
    ScrewState& s_;
};

class DropDialogModel {
  public:
    enum Box : std::size_t { kSuction, kDischarge, kBoxCount };

    // `suctionUnit` and `dischargeUnit`: the pressure units the calling screen shows.
    DropDialogModel(ScrewState& s, std::string suctionUnit, std::string dischargeUnit);

    void Change(Box box, std::optional<double> number);
    // A negative drop becomes 0 with warning 41 (suction) or 42 (discharge); then both are
    // stored.
    void Ok();

    bool OkEnabled() const;

    std::array<DialogBox, kBoxCount> boxes;
    std::array<std::string, kBoxCount> units;
    double mDropSuction = 0, mDropDischarge = 0;
    bool helpVisible = true;

  private:
    ScrewState& s_;
};

bool DisplayLanguageIsWusa(const ScrewState& s);

}  // namespace verko::screw

namespace verko::screw {

// The version window (frmVersion): its five labels and the banner's welcome line.
struct VersionDialogModel {
    explicit VersionDialogModel(const ScrewState& s);
    std::array<std::string, 5> labels;  // lblVer(0)..lblVer(4)
    // The welcome line a click on the banner shows (English display only), else empty.
    std::string bannerMessage;
};
inline constexpr std::string_view kVersionNumber = "4.11";
inline constexpr std::string_view kVersionDate = "2000-10-31";

}  // namespace verko::screw

namespace verko::screw {

// The added-superheat dialog (frmSuperHeat): whether part of the suction superheat is
// added superheat, and how much, in the superheat unit the calling screen shows.
class SuperheatDialogModel {
  public:
    SuperheatDialogModel(ScrewState& s, std::string unit);

    void OptionClick(std::int16_t index);
    void Change(std::optional<double> number);
    // Warning 40 and the suction superheat in its place when the added superheat exceeds
    // it or is negative.
    void Ok();

    std::int16_t selected = 0;
    bool rowEnabled = false;  // the three labels and the box
    DialogBox txtSh;
    bool okEnabled = true;
    bool helpVisible = true;
    std::string comment;  // lblSh(1)
    std::string unit;     // lblSh(2)
    double held = 0;

  private:
    void ShowHeld();
    ScrewState& s_;
};

}  // namespace verko::screw

namespace verko::screw {

// The side-load dialog (frmSideLoad): an extra heat load at the intermediate port in any
// capacity unit.
class SideLoadDialogModel {
  public:
    explicit SideLoadDialogModel(ScrewState& s);

    void UnitChange(std::int16_t index);
    void Change(std::optional<double> number);
    // A negative load becomes 0 with warning 30; then it is stored and `sideLoadEntry`
    // (the screen's menu entry) is ticked for a positive load, unticked otherwise.
    void Ok(MenuEntryModel& sideLoadEntry);

    ComboModel cboSL;
    DialogBox txtSL;
    bool okEnabled = true;
    bool helpVisible = true;
    double held = 0;

  private:
    std::string Unit() const;
    ScrewState& s_;
};

}  // namespace verko::screw

namespace verko::screw {

// The customize dialog (frmCustomize): start-up preferences kept in datascus.dat.
class CustomizeDialogModel {
  public:
    // `menuBShown`, `menuCShown`: whether the calling screen shows option menus B and C.
    CustomizeDialogModel(ScrewState& s, bool menuBShown, bool menuCShown);

    // Takes the choices into the program's copy and writes the whole file. When the file
    // cannot be written the copy is left as it was and `why` names the fault.
    bool Ok(rt::Reason& why);

    std::array<ControlModel, 5> checks;  // chkItem(0..4)
    std::array<bool, 5> ticked{};
    std::int16_t unitOption = -1;       // optUnit: 0 SI, 1 GI, 2 FI, -1 none
    std::int16_t frequencyOption = -1;  // optFrequency: 0 "2950", 1 "3550", -1 none
    bool helpVisible = true;

  private:
    ScrewState& s_;
};

}  // namespace verko::screw

namespace verko::screw {

// The rotor dialog (frmRotor): standard or old rotor per stage. The two choice indexes
// (0 standard, 1 old) outlive the dialog for the rest of the run.
struct RotorChoices {
    std::int16_t high = 0;
    std::int16_t low = 0;
};
RotorChoices& LastRotorChoices();

class RotorDialogModel {
  public:
    explicit RotorDialogModel(ScrewState& s);
    void Choose(bool lowStage, std::int16_t index);
    void Ok();

    std::int16_t highCaption = 0;  // caption of the first frame, 0 none
    bool lowStageVisible = false;
    std::array<ControlModel, 2> high, low;
    std::int16_t highShown = -1, lowShown = -1;  // option shown chosen, -1 none
    bool helpVisible = true;

  private:
    ScrewState& s_;
};

}  // namespace verko::screw

namespace verko::screw {

// The port and Vi dialog (frmAnyVi): the port's built-in volume ratio or any typed one.
class AnyViDialogModel {
  public:
    // `portComboEnabled`: the calling screen's port combo is enabled (no combo: enabled).
    AnyViDialogModel(ScrewState& s, bool portComboEnabled);
    void OptionClick(std::int16_t index);
    void Change(std::optional<double> number);
    // Stores the choice; a typed ratio outside the library's range is clamped with warning 5.
    // `screen` holds the calling screen's port combo and Vi entry, nullptr when it has none:
    // they switch only when the choice really switches.
    void Ok(CalcScreenModel* screen);

    std::int16_t selected = 0;
    bool rowEnabled = false;
    DialogBox txtVi;
    bool okEnabled = true;
    bool helpVisible = true;
    double held = 0;

  private:
    ScrewState& s_;
};

}  // namespace verko::screw
