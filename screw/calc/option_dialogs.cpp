/*
 * Holds the logic of the option dialogs apart from any window. Constructors read ScrewState into
 * boxes, option indexes and held copies, the handlers for typed numbers update those copies, and
 * Ok() carries them to the state. Boxes show display units while the held values stay in the
 * program's own units, so a conversion runs at loading and at each accepted number. A handler that
 * gets no number marks its box red and keeps the last good value. Ok() does not look at the red
 * marks, so the caller consults OkEnabled() or okEnabled first.
 */
#include "screw/calc/option_dialogs.h"

#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/formatting.h"
#include "screw/calc/input_checks.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/rilo_calls.h"
#include "screw/calc/units.h"

namespace verko::screw {

namespace {

// Green marks a value equal to its neutral one, factor 1 or drop 0. The comparison is exact, so a
// factor of 1.0001 shows black even if its text is rounded to zero.
std::int32_t Equality(double a, double b) {
    return a == b ? kColourGreen : kColourBlack;
}

}  // namespace

// The four characters start at offset 5, so the line needs 9 of them. The size test comes first
// because substr throws when the offset lies past the end.
bool DisplayLanguageIsWusa(const ScrewState& s) {
    return s.gEnvLine.size() >= 9 && s.gEnvLine.substr(5, 4) == "Wusa";
}

// ---- Correction factors ----------------------------------------------------------------

FactorDialogModel::FactorDialogModel(ScrewState& s) : s_(s) {
    // The order has to match the Box enum, whose values index both `factors` and `boxes`.
    factors = {s.gEvFactorH, s.gPowerFactorH, s.gEvFactorL, s.gPowerFactorL};
    for (std::size_t i = 0; i < kBoxCount; ++i) {
        // A factor is shown as its deviation from 1 in percent: 1.05 gives 5 and 0.97 gives -3.
        boxes[i].text = FormatResultValue(Convert(&engutil::_UnitConv::RatioToPercent, factors[i] - 1), "-");
        boxes[i].foreColor = Equality(factors[i], 1);
    }
    const bool single = s.gCalcKind == 3;
    frameCaption = single ? 0 : 43;
    lowStageVisible = !single;
    UpdateIndicateEnabled();
    ticked = s.gIndicateFactors == -1;
    helpVisible = !DisplayLanguageIsWusa(s);
}

// Starts from disabled and enables the box as soon as one factor differs from 1. All four count,
// also the low-stage pair that a single-stage screen hides.
void FactorDialogModel::UpdateIndicateEnabled() {
    chkFactor.enabled = false;
    for (const double f : factors)
        if (f != 1) chkFactor.enabled = true;
}

bool FactorDialogModel::OkEnabled() const {
    for (const DialogBox& b : boxes)
        if (b.redBack) return false;
    return true;
}

// The reverse of the loading step: 5 percent becomes 1.05. Without a number the old factor stays,
// and the enabling of the indication box still rests on it.
void FactorDialogModel::Change(Box box, std::optional<double> percent) {
    boxes[box].redBack = !percent;
    if (percent) factors[box] = 1 + Convert(&engutil::_UnitConv::PercentToRatio, *percent);
    UpdateIndicateEnabled();
}

bool FactorDialogModel::Ok() {
    s_.gEvFactorH = factors[kEvH];
    s_.gPowerFactorH = factors[kPowerH];
    // The single-stage screen has no low stage: its factors stay as they are.
    if (s_.gCalcKind != 3) {
        s_.gEvFactorL = factors[kEvL];
        s_.gPowerFactorL = factors[kPowerL];
    }
    s_.gIndicateFactors = ticked ? -1 : 0;
    // With all factors at 1 there is nothing to choose, so the flag goes back to -1 and the next
    // opening starts ticked.
    if (!chkFactor.enabled) s_.gIndicateFactors = -1;
    // Tests the stored values, so low-stage factors kept from earlier count here even on the
    // single-stage screen.
    return s_.gEvFactorH != 1 || s_.gPowerFactorH != 1 || s_.gEvFactorL != 1 || s_.gPowerFactorL != 1;
}

// ---- Pressure drops ----------------------------------------------------------------------

DropDialogModel::DropDialogModel(ScrewState& s, std::string suctionUnit, std::string dischargeUnit)
    : units{std::move(suctionUnit), std::move(dischargeUnit)}, s_(s) {
    // The copies hold the program's pressure unit. Each box converts with its own entry of
    // `units`, since suction and discharge may be shown in different ones.
    mDropSuction = s.gDropSuction;
    mDropDischarge = s.gDropDischarge;
    const double drops[] = {mDropSuction, mDropDischarge};
    for (std::size_t i = 0; i < kBoxCount; ++i) {
        boxes[i].text = FormatResultValue(PressureToDisplay(units[i], drops[i]), units[i]);
        boxes[i].foreColor = Equality(drops[i], 0);
    }
    helpVisible = !DisplayLanguageIsWusa(s);
}

bool DropDialogModel::OkEnabled() const {
    return !boxes[kSuction].redBack && !boxes[kDischarge].redBack;
}

void DropDialogModel::Change(Box box, std::optional<double> number) {
    boxes[box].redBack = !number;
    // The red mark is already set at this point; leaving here keeps the last accepted drop.
    if (!number) return;
    const double drop = PressureFromInput(units[box], *number);
    (box == kSuction ? mDropSuction : mDropDischarge) = drop;
}

void DropDialogModel::Ok() {
    std::string flag;
    // Runs on the dialog's copies before the store, so the state receives the corrected drops.
    // "Ysd" stands for both sides and passes both tests below, giving warning 41 and then 42.
    CheckNegativeSuctionDischarge(flag, mDropSuction, mDropDischarge);
    if (flag == "Ys" || flag == "Ysd") ShowMessage(s_, 41);
    if (flag == "Yd" || flag == "Ysd") ShowMessage(s_, 42);
    s_.gDropSuction = mDropSuction;
    s_.gDropDischarge = mDropDischarge;
}

}  // namespace verko::screw

namespace verko::screw {

VersionDialogModel::VersionDialogModel(const ScrewState& s) {
    labels[0] = CaptionText(s, 175);
    labels[1] = kVersionNumber;
    labels[2] = CaptionText(s, 172);
    labels[3] = kVersionDate;
    labels[4] = s.gEnvTitleLine;
    if (DisplayLanguageIsWusa(s))
        bannerMessage = "Welcome to Halvik, the screw compressor selection program.";
}

}  // namespace verko::screw

namespace verko::screw {

SuperheatDialogModel::SuperheatDialogModel(ScrewState& s, std::string unitText)
    : unit(std::move(unitText)), s_(s) {
    // Shows the present suction superheat between two captions; it is also the limit that Ok()
    // applies.
    comment = CaptionText(s, 54) + FormatResultValue(TempDiffToDisplay(unit, s.gSh), unit) + " " + unit +
              CaptionText(s, 55);
    // `held` has to be set before OptionClick, which formats it into the box when option 1 is
    // chosen.
    held = s.gShAdded;
    OptionClick(s.gShAddedOn == "Y" ? 1 : 0);
    // OptionClick(0) leaves the text alone, so the box is filled here for that case.
    ShowHeld();
    txtSh.foreColor = s.gShAdded == 0 ? kColourGreen : kColourBlack;
    helpVisible = !DisplayLanguageIsWusa(s);
}

void SuperheatDialogModel::ShowHeld() {
    txtSh.text = FormatResultValue(TempDiffToDisplay(unit, held), unit);
}

void SuperheatDialogModel::OptionClick(std::int16_t index) {
    selected = index;
    rowEnabled = index == 1;
    // Without added superheat the typed text no longer matters: a red mark is lifted and OK is
    // possible again.
    if (index == 0) {
        txtSh.redBack = false;
        okEnabled = true;
    } else {
        ShowHeld();
    }
}

void SuperheatDialogModel::Change(std::optional<double> number) {
    txtSh.redBack = !number;
    okEnabled = number.has_value();
    if (number) held = TempDiffFromInput(unit, *number);
}

void SuperheatDialogModel::Ok() {
    // Only the switch changes. gShAdded keeps its amount, which the next opening loads into the
    // box.
    if (selected == 0) {
        s_.gShAddedOn = "N";
        return;
    }
    s_.gShAdded = held;
    std::string flag;
    // The range check works on the stored value in place, against gSh as the limit, so the amount
    // is written first. Any flag but "N" brings the warning.
    ClampToRange(s_.gSh, flag, s_.gShAdded);
    if (flag != "N") ShowMessage(s_, 40);
    s_.gShAddedOn = "Y";
}

}  // namespace verko::screw

namespace verko::screw {

SideLoadDialogModel::SideLoadDialogModel(ScrewState& s) : s_(s) {
    held = s.gPortLoad;
    // Item 0 of the unit list is the number of units as text, and the units follow from 1. The
    // combo counts from 0, so unit n lands at n - 1.
    const int count = std::stoi(appdata::CapacityUnitItem(0));
    for (int n = 1; n <= count; ++n)
        cboSL.items.push_back(appdata::CapacityUnitItem(static_cast<std::int16_t>(n)));
    const std::int16_t index = OptionListIndex(HeatUnitOfSystem(s), kCapacityList);
    // An index past the end of the list becomes -1, no selection, for which Unit() returns an
    // empty string.
    UnitChange(index < static_cast<std::int16_t>(cboSL.items.size()) ? index : -1);
    helpVisible = !DisplayLanguageIsWusa(s);
}

std::string SideLoadDialogModel::Unit() const {
    return cboSL.listIndex >= 0 ? cboSL.items[static_cast<std::size_t>(cboSL.listIndex)] : std::string();
}

// Changes only the presentation: the held load stays the same and is formatted again in the new
// unit.
void SideLoadDialogModel::UnitChange(std::int16_t index) {
    cboSL.listIndex = index;
    txtSL.text = FormatResultValue(CapacityToDisplay(Unit(), held), Unit());
}

void SideLoadDialogModel::Change(std::optional<double> number) {
    txtSL.redBack = !number;
    okEnabled = number.has_value();
    // The unit is locked while the text is no number, because UnitChange would replace that text
    // with the held load and leave the red mark standing.
    cboSL.enabled = number.has_value();
    if (number) held = CapacityFromInput(Unit(), *number);
}

void SideLoadDialogModel::Ok(MenuEntryModel& sideLoadEntry) {
    std::string flag;
    ClampNegativeToZero(flag, held);
    if (flag == "Y") ShowMessage(s_, 30);
    s_.gPortLoad = held;
    if (s_.gPortLoad > 0) {
        if (!sideLoadEntry.checked) {
            // gShm is cleared only when the load is newly switched on and gEconomizer is "N".
            // Confirming a load whose entry is already ticked leaves it alone.
            if (s_.gEconomizer == "N") s_.gShm = 0;
            sideLoadEntry.checked = true;
        }
    } else {
        sideLoadEntry.checked = false;
    }
}

}  // namespace verko::screw

namespace verko::screw {

namespace {
// A position in these tables is the option index, and the string is what gCustomTexts stores.
constexpr const char* kUnitSystems[] = {"SI", "GI", "FI"};
constexpr const char* kSpeeds[] = {"2950", "3550"};
}  // namespace

CustomizeDialogModel::CustomizeDialogModel(ScrewState& s, bool menuBShown, bool menuCShown) : s_(s) {
    // The flags in the state are used from 1 to 5, the ticks from 0 to 4; -1 means set.
    for (std::size_t n = 1; n <= 5; ++n) ticked[n - 1] = s.gCustomFlags[n] == -1;
    checks[0].visible = menuBShown;
    checks[1].visible = menuCShown;
    // Items 3 and 4 are hidden, but their ticks are still loaded above and written back by Ok().
    checks[3].visible = false;
    checks[4].visible = false;
    // A stored text that matches no entry leaves the option at -1, and Ok() then keeps that text.
    for (std::int16_t i = 0; i < 3; ++i)
        if (s.gCustomTexts[1] == kUnitSystems[i]) unitOption = i;
    for (std::int16_t i = 0; i < 2; ++i)
        if (s.gCustomTexts[2] == kSpeeds[i]) frequencyOption = i;
    helpVisible = !DisplayLanguageIsWusa(s);
}

bool CustomizeDialogModel::Ok(rt::Reason& why) {
    appdata::CustomizeSettings shown;
    shown.texts = s_.gCustomTexts;
    shown.flags = s_.gCustomFlags;
    shown.values = s_.gCustomValues;
    // `shown` stays as the baseline and only `settings` takes the choices, so the update can
    // compare the two.
    appdata::CustomizeSettings settings = shown;
    for (std::size_t n = 1; n <= 5; ++n) settings.flags[n] = ticked[n - 1] ? -1 : 0;
    if (unitOption >= 0) settings.texts[1] = kUnitSystems[unitOption];
    if (frequencyOption >= 0) settings.texts[2] = kSpeeds[frequencyOption];
    // The file keeps what the other program changed since this one read it.
    if (!appdata::UpdateCustomizeFile(appdata::ProgramFile(appdata::kCustomizeFileName), shown, settings,
                                      &why))
        return false;
    s_.gCustomTexts = settings.texts;
    s_.gCustomFlags = settings.flags;
    s_.gCustomValues = settings.values;
    return true;
}

}  // namespace verko::screw

namespace verko::screw {

// The function-local static is created at the first call, and every dialog object shares it
// through the reference.
RotorChoices& LastRotorChoices() {
    static RotorChoices choices;
    return choices;
}

RotorDialogModel::RotorDialogModel(ScrewState& s) : s_(s) {
    const bool separate = s.gCalcKind == 2;
    highCaption = separate ? 43 : 0;
    lowStageVisible = separate;
    auto isOneOf = [](const std::string& series) {
        return series == "TDZ" || series == "V" || series == "RW";
    };
    if (!separate) {
        Choose(false, s.gOldRotorH == "Y" ? 1 : 0);
    } else {
        // With separate stages only series "PN/R" preselects an option from the state. Any other
        // series shows none, and the shared index keeps its earlier value, which Ok() reads.
        if (s.gSeriesH == "PN/R") Choose(false, s.gOldRotorH == "Y" ? 1 : 0);
        if (isOneOf(s.gSeriesH)) high[0].enabled = high[1].enabled = false;
        if (s.gSeriesL == "PN/R") Choose(true, s.gOldRotorL == "Y" ? 1 : 0);
        if (isOneOf(s.gSeriesL)) low[0].enabled = low[1].enabled = false;
    }
    helpVisible = !DisplayLanguageIsWusa(s);
}

// Sets the option shown and the shared index together, because Ok() looks only at the shared one.
void RotorDialogModel::Choose(bool lowStage, std::int16_t index) {
    (lowStage ? lowShown : highShown) = index;
    (lowStage ? LastRotorChoices().low : LastRotorChoices().high) = index;
}

void RotorDialogModel::Ok() {
    const RotorChoices& c = LastRotorChoices();
    s_.gOldRotorH = c.high == 1 ? "Y" : "N";
    // Kind 1 gives the low stage the high-stage choice, kind 2 gives it its own; for other kinds
    // gOldRotorL stays untouched.
    if (s_.gCalcKind == 1) s_.gOldRotorL = s_.gOldRotorH;
    if (s_.gCalcKind == 2) s_.gOldRotorL = c.low == 1 ? "Y" : "N";
}

}  // namespace verko::screw

namespace verko::screw {

AnyViDialogModel::AnyViDialogModel(ScrewState& s, bool portComboEnabled) : s_(s) {
    held = s.gViH;
    // A disabled port combo means a typed ratio is in force, the state Ok() leaves behind when it
    // ticks the Vi entry.
    OptionClick(portComboEnabled ? 0 : 1);
    // Exact comparison with three fixed ratios; any other value keeps the box's own colour.
    if (held == 2.63 || held == 3.65 || held == 5.8) txtVi.foreColor = kColourGreen;
    txtVi.text = FormatResultValue(held, "-");
    helpVisible = !DisplayLanguageIsWusa(s);
}

void AnyViDialogModel::OptionClick(std::int16_t index) {
    selected = index;
    rowEnabled = index == 1;
    if (index == 0) {
        txtVi.redBack = false;
        okEnabled = true;
    } else {
        // Puts the last accepted ratio back in place of whatever text stood there.
        txtVi.text = FormatResultValue(held, "-");
    }
}

void AnyViDialogModel::Change(std::optional<double> number) {
    txtVi.redBack = !number;
    okEnabled = number.has_value();
    if (number) held = *number;
}

void AnyViDialogModel::Ok(CalcScreenModel* screen) {
    bool tick = false;
    if (selected == 0) {
        s_.gAnyVi = "N";
    } else {
        s_.gAnyVi = "Y";
        s_.gViH = held;
        std::string flag;
        // Checks the stored ratio in place, so gViH is set first; flag "Y" reports that the
        // warning is due.
        Rilo2Calls(s_).Vi(flag, s_.gViH);
        if (flag == "Y") ShowMessage(s_, 5);
        tick = true;
    }
    // When the entry already matches the choice, the combo is left alone and the port selected
    // there survives.
    if (!screen || screen->mnuVi.checked == tick) return;
    screen->cboPort.enabled = !tick;
    // The combo items are compared whole, so the two trailing blanks are needed. If no item
    // matches, the selection stays.
    const std::string port = tick ? "V  " : "M  ";
    for (std::size_t i = 0; i < screen->cboPort.items.size(); ++i)
        if (screen->cboPort.items[i] == port) screen->cboPort.listIndex = static_cast<std::int16_t>(i);
    screen->mnuVi.checked = tick;
}

}  // namespace verko::screw
