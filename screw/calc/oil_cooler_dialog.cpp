/*
 * Offers the oil-cooling methods and, on OK, turns the choice into the gOilCoolW, gOilCoolT,
 * gOilCoolD and gOilCoolA flags of the state. The load preselects through OptionClick, so it has
 * the same effects as a click by the user. mRise holds the rise in internal units, and the box
 * text is made from it for the chosen unit. Unload has to come after Ok, because it judges the
 * flags that Ok has left.
 */
#include "screw/calc/oil_cooler_dialog.h"

#include "platform/appdata/units.h"
#include "screw/calc/formatting.h"
#include "screw/calc/input_checks.h"
#include "screw/calc/option_dialogs.h"
#include "screw/calc/units.h"

namespace verko::screw {

OilCoolerMethodModel::OilCoolerMethodModel(ScrewState& s) : s_(s) {
    mRise = s.gOilTempRise;
    const bool single = s.gCalcKind == 3;
    if (!single) {
        options[3].visible = false;
        row.lblShh.visible = row.cboShh.visible = row.txtShh.visible = false;
    } else {
        if (RefrigerantKind(s, s.gRef) == "RI") options[3].enabled = false;
        // Item 0 of the unit list is the number of units as text; the units follow from 1, so unit
        // n stands at combo index n - 1.
        const int count = std::stoi(appdata::TempUnitItem(0));
        for (int n = 1; n <= count; ++n)
            cboShh.items.push_back(appdata::TempUnitItem(static_cast<std::int16_t>(n)));
        const std::int16_t index = OptionListIndex(TempUnitOfSystem(s), kTempList);
        // An index beyond the list becomes -1, which ShowRise treats as an empty unit.
        cboShh.listIndex = index < static_cast<std::int16_t>(cboShh.items.size()) ? index : -1;
        ShowRise();
    }
    // With a package the jacket letter decides, and "O" and "W" lead to the same method. When no
    // letter or flag matches, selected stays -1 while mMethod keeps its 0.
    if (s.gQKDPackage == -1) {
        const std::string& jacket = s.gQKDJacket;
        if (jacket == "O" || jacket == "W") OptionClick(0);
        if (jacket == "H") OptionClick(1);
        if (jacket == "D") OptionClick(2);
    } else {
        // Only the first letter is tested, so the marker "YR" preselects method 0 as well. Each
        // later match overrides the earlier one: "YR" together with gOilCoolT "Y" ends at method
        // 1.
        if (!s.gOilCoolW.empty() && s.gOilCoolW[0] == 'Y') OptionClick(0);
        if (s.gOilCoolT == "Y") OptionClick(1);
        if (s.gOilCoolD == "Y") OptionClick(2);
        if (s.gOilCoolA == "Y" && single && options[3].enabled) OptionClick(3);
    }
    helpVisible = !DisplayLanguageIsWusa(s);
}

std::int16_t OilCoolerMethodModel::HelpTopic() const {
    return s_.gCalcKind == 3 ? 26 : 31;
}

void OilCoolerMethodModel::ShowRise() {
    const std::string unit =
        cboShh.listIndex >= 0 ? cboShh.items[static_cast<std::size_t>(cboShh.listIndex)] : std::string();
    txtShh.text = FormatResultValue(TempDiffToDisplay(unit, mRise), unit);
}

void OilCoolerMethodModel::OptionClick(std::int16_t index) {
    selected = index;
    mMethod = index;
    // The rise counts only for method 3, so leaving that method also lifts a block caused by an
    // unreadable rise.
    if (index != 3) {
        row.lblShh.enabled = row.cboShh.enabled = row.txtShh.enabled = false;
        txtShh.redBack = false;
        okEnabled = true;
        return;
    }
    row.lblShh.enabled = row.cboShh.enabled = row.txtShh.enabled = true;
    std::string flag;
    // The check comes before ShowRise, so the box shows mRise as the check leaves it.
    CheckOilTempRise(s_, flag, mRise, s_.gTc);
    txtShh.foreColor = flag == "RCharc" ? kColourRed : kColourBlack;
    ShowRise();
}

void OilCoolerMethodModel::SuperheatChange(std::optional<double> number) {
    txtShh.redBack = false;
    okEnabled = true;
    row.cboShh.enabled = true;
    // mRise keeps its last readable value. The unit combo is locked because a unit change would
    // write that value over the typed text.
    if (!number) {
        txtShh.redBack = true;
        okEnabled = false;
        row.cboShh.enabled = false;
        return;
    }
    const std::string unit =
        cboShh.listIndex >= 0 ? cboShh.items[static_cast<std::size_t>(cboShh.listIndex)] : std::string();
    mRise = TempDiffFromInput(unit, *number);
}

void OilCoolerMethodModel::UnitChange(std::int16_t index) {
    // Only the display changes; mRise stays in internal units.
    cboShh.listIndex = index;
    ShowRise();
}

void OilCoolerMethodModel::Ok() {
    ScrewState& s = s_;
    // Other methods are cleared only where their flag is exactly "Y". A gOilCoolW of "YR"
    // therefore passes through cases 1 and 2 untouched and is left for Unload, while case 0
    // overwrites it with "Y".
    switch (mMethod) {
        case 0:
            if (s.gOilCoolT == "Y") ClearOilCoolerFlagB(s);
            if (s.gOilCoolD == "Y") ClearOilCoolerInputs(s);
            if (s.gOilCoolA == "Y") ClearOilCoolerOption(s, &row);
            s.gOilCoolW = "Y";
            break;
        case 1:
            if (s.gOilCoolW == "Y") ClearOilCoolerFlagA(s);
            if (s.gOilCoolD == "Y") ClearOilCoolerInputs(s);
            if (s.gOilCoolA == "Y") ClearOilCoolerOption(s, &row);
            s.gOilCoolT = "Y";
            break;
        case 2:
            if (s.gOilCoolW == "Y") ClearOilCoolerFlagA(s);
            if (s.gOilCoolT == "Y") ClearOilCoolerFlagB(s);
            if (s.gOilCoolA == "Y") ClearOilCoolerOption(s, &row);
            s.gOilCoolD = "Y";
            if (s.gEconomizer == "N") s.gShm = 0;
            break;
        default:
            if (s.gOilCoolW == "Y") ClearOilCoolerFlagA(s);
            if (s.gOilCoolT == "Y") ClearOilCoolerFlagB(s);
            if (s.gOilCoolD == "Y") ClearOilCoolerInputs(s);
            s.gOilCoolA = "Y";
            // The edited rise is stored for this method alone; choosing another one discards it.
            s.gOilTempRise = mRise;
            break;
    }
}

void OilCoolerMethodModel::Unload() {
    ScrewState& s = s_;
    // After a cancelled forced opening with gOilCoolT and gOilCoolD both "N", the marker becomes
    // "Y". After OK on method 2, gOilCoolD is "Y" and the marker becomes "N". OK on method 0 has
    // already replaced the marker, so nothing is left to do.
    if (s.gOilCoolW != "YR") return;
    if (s.gOilCoolT == "N" && s.gOilCoolD == "N") {
        if (s.gOilCoolA == "Y") ClearOilCoolerOption(s, &row);
        s.gOilCoolW = "Y";
    }
    if (s.gOilCoolT == "Y" || s.gOilCoolD == "Y") s.gOilCoolW = "N";
}

}  // namespace verko::screw
