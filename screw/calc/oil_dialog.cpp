/*
 * Edits oil temperature, pressure, pressure difference, specific heat and density, each shown in a
 * unit of its own choice. The working values in internal units are the source: Show makes the
 * texts from them, Change writes them, and Ok copies them to the state. Small switches map a box
 * to its unit list, system unit and conversion, so one loop can load all boxes. The two pressures
 * describe one quantity, tied together by gPd, so an edit of either recalculates the other.
 */
#include "screw/calc/oil_dialog.h"

#include "platform/appdata/units.h"
#include "screw/calc/formatting.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/rilo_calls.h"
#include "screw/calc/units.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {

namespace {

using ItemFn = std::string (*)(std::int16_t);

// Item 0 of each list returned here is its count as text. In this switch and the ones below,
// density is the default case, so a box added to the enum would be treated as density until it
// gets a case of its own.
ItemFn ListOf(OilDialogModel::Box box) {
    switch (box) {
        case OilDialogModel::kToil:
            return appdata::TempUnitItem;
        case OilDialogModel::kPoil:
        case OilDialogModel::kDPoil:
            return appdata::PressureUnitItem;
        case OilDialogModel::kSpecHeat:
            return SpecHeatUnitItem;
        default:
            return DensityUnitItem;
    }
}

std::int16_t ListKind(OilDialogModel::Box box) {
    switch (box) {
        case OilDialogModel::kToil:
            return kTempList;
        case OilDialogModel::kPoil:
        case OilDialogModel::kDPoil:
            return kPressureList;
        case OilDialogModel::kSpecHeat:
            return kSpecHeatList;
        default:
            return kDensityList;
    }
}

std::string SystemUnit(const ScrewState& s, OilDialogModel::Box box) {
    switch (box) {
        case OilDialogModel::kToil:
            return TempUnitOfSystem(s);
        case OilDialogModel::kPoil:
        case OilDialogModel::kDPoil:
            return PressureUnitOfSystem(s);
        case OilDialogModel::kSpecHeat:
            return SpecHeatUnitOfSystem(s);
        default:
            return DensityUnitOfSystem(s);
    }
}

double ToDisplay(OilDialogModel::Box box, std::string_view unit, double value) {
    switch (box) {
        case OilDialogModel::kToil:
            return TempToDisplay(unit, value);
        case OilDialogModel::kPoil:
        case OilDialogModel::kDPoil:
            return PressureToDisplay(unit, value);
        case OilDialogModel::kSpecHeat:
            return SpecHeatToDisplay(unit, value);
        default:
            return DensityToDisplay(unit, value);
    }
}

// The comparison is exact: a value that differs from the default only by rounding shows black.
std::int32_t Equality(double a, double b) {
    return a == b ? kColourGreen : kColourBlack;
}

// The language stands at positions 5 to 8, hence the length of 9. The length is tested first
// because substr throws when the line is shorter than its start position.
bool IsWusa(const ScrewState& s) {
    return s.gEnvLine.size() >= 9 && s.gEnvLine.substr(5, 4) == "Wusa";
}

}  // namespace

OilDialogModel::OilDialogModel(ScrewState& s) : s_(s) {
    mToil = s.gToil;
    mPoil = s.gPoil;
    mDPoil = s.gDPoil;
    mSpecHeat = s.gOilSpecHeat;
    mDensity = s.gOilDensity;

    // Only R134a leaves a choice of oil. For other refrigerants the box is locked and unticked,
    // and Ok leaves gOilKind alone.
    if (s.gRef != "R134a") {
        chkOil.enabled = false;
        oilTicked = false;
    } else {
        oilTicked = s.gOilKind == "MO";
    }
    // For these models both pressures are locked while gInputProtect is -1, and open otherwise.
    if (IsLargeCompoundModel(s.gSizeH)) {
        boxes[kPoil].enabled = s.gInputProtect != -1;
        boxes[kDPoil].enabled = s.gInputProtect != -1;
    }
    for (std::size_t i = 0; i < kBoxCount; ++i) {
        const Box box = static_cast<Box>(i);
        ComboModel& combo = combos[i];
        const ItemFn item = ListOf(box);
        const int count = std::stoi(item(0));
        for (int n = 1; n <= count; ++n) combo.items.push_back(item(static_cast<std::int16_t>(n)));
        const std::int16_t index = OptionListIndex(SystemUnit(s, box), ListKind(box));
        // The index must be set before Show, which reads the unit from it. An index beyond the
        // list becomes -1 and gives an empty unit.
        combo.listIndex = index < static_cast<std::int16_t>(combo.items.size()) ? index : -1;
        Show(box);
    }

    // The range checks pull a value beyond its limit back while input protection is on;
    // they get copies here so that the held values change only through OK.
    boxes[kToil].foreColor = Equality(s.gToil, DefaultOilTemperature(s, s.gSeriesH, s.gSizeH));
    // In this case the oil temperature follows the condensing temperature, so its box is locked
    // and the limit check is skipped.
    if (s.gCalcKind == 3 && s.gOilCoolA == "Y") {
        boxes[kToil].enabled = false;
    } else {
        std::string flag;
        double toil = s.gToil;
        Rilo2Calls(s).O_KY_KK(s.gInputProtect, s.gSizeH, flag, toil);
        // Set after the comparison with the default, so red wins over green for a value that is
        // both the default and out of limits.
        if (flag == "RCharc") boxes[kToil].foreColor = kColourRed;
    }
    // A difference below zero is compared with -0.5 instead of the model's default: -0.5 shows
    // green and -0.3 black.
    boxes[kDPoil].foreColor =
        Equality(s.gDPoil, s.gDPoil >= 0 ? DefaultOilPressureDiff(s.gSeriesH, s.gSizeH) : -0.5);
    {
        std::string flag;
        double dpoil = s.gDPoil;
        const double kappa = VelmicCalls(s).Akappa(s.gRef);
        Rilo2Calls(s).S_KY_KK(s.gInputProtect, kappa, s.gSeriesH, s.gSizeH, s.gVariantH, s.gPortH, s.gPd,
                              s.gPs, flag, dpoil);
        if (flag == "RCharc") boxes[kDPoil].foreColor = kColourRed;
    }
    // The pressure takes over the verdict on the difference. It must be copied after the limit
    // check, or it would miss the red.
    boxes[kPoil].foreColor = boxes[kDPoil].foreColor;
    boxes[kSpecHeat].foreColor = Equality(s.gOilSpecHeat, kDefaultOilSpecificHeat);
    boxes[kDensity].foreColor = Equality(s.gOilDensity, kDefaultOilDensity);
    helpVisible = !IsWusa(s);
}

std::string OilDialogModel::UnitOf(Box box) const {
    const ComboModel& combo = combos[box];
    if (combo.listIndex < 0 || combo.listIndex >= static_cast<std::int16_t>(combo.items.size())) return {};
    return combo.items[static_cast<std::size_t>(combo.listIndex)];
}

double OilDialogModel::Working(Box box) const {
    switch (box) {
        case kToil:
            return mToil;
        case kPoil:
            return mPoil;
        case kDPoil:
            return mDPoil;
        case kSpecHeat:
            return mSpecHeat;
        default:
            return mDensity;
    }
}

void OilDialogModel::Show(Box box) {
    const std::string unit = UnitOf(box);
    // The text is always made afresh from the working value, so switching units back and forth
    // does not gather rounding errors.
    boxes[box].text = FormatResultValue(ToDisplay(box, unit, Working(box)), unit);
}

bool OilDialogModel::OkEnabled() const {
    // One box with an unreadable number is enough to block OK.
    for (const DialogBox& b : boxes)
        if (b.redBack) return false;
    return true;
}

void OilDialogModel::Change(Box box, std::optional<double> number) {
    // Both pressures are released together, because a readable number in one rewrites the text of
    // the other and so ends an error there too.
    if (box == kPoil || box == kDPoil) {
        boxes[kPoil].redBack = false;
        boxes[kDPoil].redBack = false;
        combos[kPoil].enabled = true;
        combos[kDPoil].enabled = true;
    } else {
        boxes[box].redBack = false;
        combos[box].enabled = true;
    }
    if (!number) {
        // The working value keeps its last readable state. The unit combo is locked because a unit
        // change would replace the typed text with that value.
        boxes[box].redBack = true;
        combos[box].enabled = false;
        // The partner of a pressure keeps showing the unchanged pair.
        if (box == kPoil) Show(kDPoil);
        if (box == kDPoil) Show(kPoil);
        return;
    }
    const std::string unit = UnitOf(box);
    switch (box) {
        case kToil:
            mToil = TempFromInput(unit, *number);
            break;
        case kPoil:
            mPoil = PressureFromInput(unit, *number);
            // With gPd at 12, an entered pressure of 14.5 gives a difference of 2.5, all in
            // internal units. The edited box itself is not shown again, so the text being typed is
            // not reformatted.
            mDPoil = mPoil - s_.gPd;
            Show(kDPoil);
            break;
        case kDPoil:
            mDPoil = PressureFromInput(unit, *number);
            // The reverse of the case above: a difference of 2.5 over a gPd of 12 gives 14.5.
            mPoil = mDPoil + s_.gPd;
            Show(kPoil);
            break;
        case kSpecHeat:
            mSpecHeat = SpecHeatFromInput(unit, *number);
            break;
        default:
            mDensity = DensityFromInput(unit, *number);
            break;
    }
}

void OilDialogModel::UnitChange(Box box, std::int16_t index) {
    // The new unit must be in place before Show, which both converts and formats with it.
    combos[box].listIndex = index;
    Show(box);
}

void OilDialogModel::Ok() {
    // With the oil temperature following the condensing temperature it is not stored here.
    if (s_.gOilCoolA == "N") s_.gToil = mToil;
    // Both pressures are stored as a pair, since Change keeps them apart by exactly gPd whichever
    // of them was edited.
    s_.gPoil = mPoil;
    s_.gDPoil = mDPoil;
    // The tick has a meaning only for R134a; for other refrigerants the held oil kind survives an
    // OK.
    if (s_.gRef == "R134a") s_.gOilKind = oilTicked ? "MO" : "EO";
    s_.gOilSpecHeat = mSpecHeat;
    s_.gOilDensity = mDensity;
}

// Names are matched exactly, including case and index, and a control without a topic gives 0.
std::int16_t OilDialogHelpTopic(std::string_view name) {
    if (name == "txtToil") return 20;
    if (name == "txtPoil") return 39;
    if (name == "txtdPoil") return 36;
    if (name == "txtProp(0)" || name == "txtProp(1)") return 51;
    if (name == "cboToil" || name == "cboProp(0)" || name == "cboProp(1)") return 6;
    if (name == "cboPoil" || name == "cbodPoil") return 5;
    if (name == "chkOil") return 4;
    return 0;
}

}  // namespace verko::screw
