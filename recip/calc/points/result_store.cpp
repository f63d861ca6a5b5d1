/*
 * Copies a calculated point from a screen's state into one column of that screen's result array,
 * and gives readers tables that name each row and its unit. A run of one point first dimensions
 * the array to one column, then the store fills column 1; storing into a column the array does not
 * have throws. The row constants tie both sides together: the tables are checked against them at
 * compile time, and the stores write through them. Torques are not part of the screen state but
 * come from the shared program state. The last part settles the oil-cooler flags of the two-stage
 * screens, table first and menu second.
 */
#include "recip/calc/points/result_store.h"

#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/points/program_state.h"

namespace verko::recip {

namespace {

using U = ResultUnit;

// The entry at index i describes row i + 1, so a new row belongs at the place its number gives it.
// The asserts below catch a wrong count or order here, but nothing at compile time checks that
// StoreSingleStageResult fills the row, so a new row needs its assignment there as well.
constexpr ResultRow kSingleStageRows[] = {
    {SingleStageRow::kCapacity, "capacity", U::kCapacity},
    {SingleStageRow::kShaftPower, "shaft power", U::kPower},
    {SingleStageRow::kSpeed, "speed", U::kSpeed},
    {SingleStageRow::kLoad, "load step", U::kLoad},
    {SingleStageRow::kTc, "condensing temperature Tc", U::kTemperature},
    {SingleStageRow::kTe, "evaporating temperature Te", U::kTemperature},
    {SingleStageRow::kTs, "suction temperature Ts", U::kTemperature},
    {SingleStageRow::kPs, "suction pressure Ps (after the suction drop)", U::kPressure},
    {SingleStageRow::kPd, "discharge pressure Pd (after the discharge drop)", U::kPressure},
    {SingleStageRow::kDisplacement, "theoretical displacement of the working cylinders", U::kVolumeFlow},
    {SingleStageRow::kTd, "discharge temperature Td", U::kTemperature},
    {SingleStageRow::kMassFlow, "mass flow", U::kMassFlow},
    {SingleStageRow::kOilCoolerHeat, "oil-cooler heat", U::kCapacity},
    {SingleStageRow::kVolEff, "volumetric efficiency", U::kFraction},
    {SingleStageRow::kSuctionVolume, "suction volume flow", U::kVolumeFlow},
    {SingleStageRow::kDischargeVolume, "discharge volume flow", U::kVolumeFlow},
    {SingleStageRow::kDischargeMassFlow, "discharge mass flow", U::kMassFlow},
    {SingleStageRow::kCop, "COP", U::kRatio},
    {SingleStageRow::kTorqueTo, "starting torque To", U::kTorque},
    {SingleStageRow::kTorqueTb, "starting torque Tb", U::kTorque},
    {SingleStageRow::kTorqueToL, "starting torque ToL", U::kTorque},
    {SingleStageRow::kTorqueTbL, "starting torque TbL", U::kTorque},
    {SingleStageRow::kTorqueTu, "torque Tu", U::kTorque},
    {SingleStageRow::kTorqueTf, "running torque Tf", U::kTorque},
};

// Row numbers do not carry over between the layouts: row 5 is Tc here and in the single-stage
// table, but the low-stage speed in the compound table. Always pair an array with the row
// constants of its own screen.
constexpr ResultRow kUnitTwoStageRows[] = {
    {UnitTwoStageRow::kCapacity, "capacity", U::kCapacity},
    {UnitTwoStageRow::kShaftPower, "shaft power of both stages", U::kPower},
    {UnitTwoStageRow::kSpeed, "speed", U::kSpeed},
    {UnitTwoStageRow::kLoad, "load step", U::kLoad},
    {UnitTwoStageRow::kTc, "Tc", U::kTemperature},
    {UnitTwoStageRow::kTe, "Te", U::kTemperature},
    {UnitTwoStageRow::kTs, "Ts", U::kTemperature},
    {UnitTwoStageRow::kPs, "Ps", U::kPressure},
    {UnitTwoStageRow::kPd, "Pd", U::kPressure},
    {UnitTwoStageRow::kDisplacementHigh, "displacement of the high stage", U::kVolumeFlow},
    {UnitTwoStageRow::kDisplacementLow, "displacement of the low stage", U::kVolumeFlow},
    {UnitTwoStageRow::kTm, "intermediate temperature Tm", U::kTemperature},
    {UnitTwoStageRow::kTsh, "high-stage suction temperature (mixed gas)", U::kTemperature},
    {UnitTwoStageRow::kTdHigh, "discharge temperature of the high stage", U::kTemperature},
    {UnitTwoStageRow::kTdLow, "discharge temperature of the low stage", U::kTemperature},
    {UnitTwoStageRow::kPm, "intermediate pressure Pm", U::kPressure},
    {UnitTwoStageRow::kFlowLow, "low-stage mass flow", U::kMassFlow},
    {UnitTwoStageRow::kFlowInter, "intercooler mass flow", U::kMassFlow},
    {UnitTwoStageRow::kFlowHigh, "high-stage mass flow", U::kMassFlow},
    {UnitTwoStageRow::kOilCoolerHeat, "oil-cooler heat of both stages", U::kCapacity},
    {UnitTwoStageRow::kInterHeat, "intercooler heat", U::kCapacity},
    {UnitTwoStageRow::kVolEffHigh, "volumetric efficiency of the high stage", U::kFraction},
    {UnitTwoStageRow::kVolEffLow, "volumetric efficiency of the low stage", U::kFraction},
    {UnitTwoStageRow::kSuctionVolume, "low-stage suction volume flow", U::kVolumeFlow},
    {UnitTwoStageRow::kInterVolume, "intercooler vapour volume flow", U::kVolumeFlow},
    {UnitTwoStageRow::kDischargeVolume, "high-stage discharge volume flow", U::kVolumeFlow},
    {UnitTwoStageRow::kPowerPerCapacity, "shaft power per capacity (kW per kW)", U::kRatio},
    {UnitTwoStageRow::kSubcoolHeat, "liquid subcooling heat", U::kCapacity},
    {UnitTwoStageRow::kGasCoolHeat, "desuperheating heat", U::kCapacity},
    {UnitTwoStageRow::kSubcoolFlow, "intercooler mass flow for the subcooling", U::kMassFlow},
    {UnitTwoStageRow::kGasCoolFlow, "intercooler mass flow for the desuperheating", U::kMassFlow},
    {UnitTwoStageRow::kOilCoolerFlow, "intercooler mass flow for a direct-expansion oil cooler",
     U::kMassFlow},
    {UnitTwoStageRow::kSideLoadFlow, "intercooler mass flow for the side load", U::kMassFlow},
    {UnitTwoStageRow::kSubcoolVolume, "subcooling flow as volume", U::kVolumeFlow},
    {UnitTwoStageRow::kGasCoolVolume, "desuperheating flow as volume", U::kVolumeFlow},
    {UnitTwoStageRow::kOilCoolerVolume, "oil-cooler flow as volume", U::kVolumeFlow},
    {UnitTwoStageRow::kSideLoadVolume, "side-load flow as volume", U::kVolumeFlow},
    {UnitTwoStageRow::kTorqueTo, "starting torque To", U::kTorque},
    {UnitTwoStageRow::kTorqueTb, "starting torque Tb", U::kTorque},
    {UnitTwoStageRow::kTorqueToL, "starting torque ToL", U::kTorque},
    {UnitTwoStageRow::kTorqueTbL, "starting torque TbL", U::kTorque},
    {UnitTwoStageRow::kTorqueTu, "torque Tu", U::kTorque},
    {UnitTwoStageRow::kTorqueTf, "running torque Tf", U::kTorque},
};

// Six quantities that have one row in the unit table have a high and a low row here: shaft power,
// speed, load, oil-cooler heat, oil-cooler flow and oil-cooler volume. They take the room of the
// six torque rows, which is why both layouts come to the same 43 rows.
constexpr ResultRow kCompoundRows[] = {
    {CompoundRow::kCapacity, "capacity", U::kCapacity},
    {CompoundRow::kShaftPowerHigh, "shaft power of the high-stage machine", U::kPower},
    {CompoundRow::kShaftPowerLow, "shaft power of the low-stage machine", U::kPower},
    {CompoundRow::kSpeedHigh, "speed of the high-stage machine", U::kSpeed},
    {CompoundRow::kSpeedLow, "speed of the low-stage machine", U::kSpeed},
    {CompoundRow::kLoadHigh, "load step of the high-stage machine", U::kLoad},
    {CompoundRow::kLoadLow, "load step of the low-stage machine", U::kLoad},
    {CompoundRow::kTc, "Tc", U::kTemperature},
    {CompoundRow::kTe, "Te", U::kTemperature},
    {CompoundRow::kTs, "Ts", U::kTemperature},
    {CompoundRow::kPs, "Ps", U::kPressure},
    {CompoundRow::kPd, "Pd", U::kPressure},
    {CompoundRow::kDisplacementHigh, "displacement of the high-stage machine", U::kVolumeFlow},
    {CompoundRow::kDisplacementLow, "displacement of the low-stage machine", U::kVolumeFlow},
    {CompoundRow::kTm, "Tm", U::kTemperature},
    {CompoundRow::kTsh, "high-stage suction temperature (mixed gas)", U::kTemperature},
    {CompoundRow::kTdHigh, "discharge temperature of the high stage", U::kTemperature},
    {CompoundRow::kTdLow, "discharge temperature of the low stage", U::kTemperature},
    {CompoundRow::kPm, "Pm", U::kPressure},
    {CompoundRow::kFlowLow, "low-stage mass flow", U::kMassFlow},
    {CompoundRow::kFlowInter, "intercooler mass flow", U::kMassFlow},
    {CompoundRow::kFlowHigh, "high-stage mass flow", U::kMassFlow},
    {CompoundRow::kOilCoolerHeatHigh, "oil-cooler heat of the high stage", U::kCapacity},
    {CompoundRow::kOilCoolerHeatLow, "oil-cooler heat of the low stage", U::kCapacity},
    {CompoundRow::kInterHeat, "intercooler heat", U::kCapacity},
    {CompoundRow::kVolEffHigh, "volumetric efficiency of the high stage", U::kFraction},
    {CompoundRow::kVolEffLow, "volumetric efficiency of the low stage", U::kFraction},
    {CompoundRow::kSuctionVolume, "low-stage suction volume flow", U::kVolumeFlow},
    {CompoundRow::kInterVolume, "intercooler vapour volume flow", U::kVolumeFlow},
    {CompoundRow::kDischargeVolume, "high-stage discharge volume flow", U::kVolumeFlow},
    {CompoundRow::kPowerPerCapacity, "shaft power per capacity (kW per kW)", U::kRatio},
    {CompoundRow::kSubcoolHeat, "liquid subcooling heat", U::kCapacity},
    {CompoundRow::kGasCoolHeat, "desuperheating heat", U::kCapacity},
    {CompoundRow::kSubcoolFlow, "intercooler mass flow for the subcooling", U::kMassFlow},
    {CompoundRow::kGasCoolFlow, "intercooler mass flow for the desuperheating", U::kMassFlow},
    {CompoundRow::kOilCoolerFlowHigh, "intercooler mass flow for the high-stage oil-cooler heat",
     U::kMassFlow},
    {CompoundRow::kOilCoolerFlowLow, "intercooler mass flow for the low-stage oil-cooler heat", U::kMassFlow},
    {CompoundRow::kSideLoadFlow, "intercooler mass flow for the side load", U::kMassFlow},
    {CompoundRow::kSubcoolVolume, "subcooling flow as volume", U::kVolumeFlow},
    {CompoundRow::kGasCoolVolume, "desuperheating flow as volume", U::kVolumeFlow},
    {CompoundRow::kOilCoolerVolumeHigh, "high-stage oil-cooler flow as volume", U::kVolumeFlow},
    {CompoundRow::kOilCoolerVolumeLow, "low-stage oil-cooler flow as volume", U::kVolumeFlow},
    {CompoundRow::kSideLoadVolume, "side-load flow as volume", U::kVolumeFlow},
};

// These compare only the number of entries. Both two-stage tables share one constant, which is
// also the bound of the loops that clear a failed column, so one of these layouts cannot grow
// without the other.
static_assert(std::size(kSingleStageRows) == kSingleStageResultRows);
static_assert(std::size(kUnitTwoStageRows) == kTwoStageResultRows);
static_assert(std::size(kCompoundRows) == kTwoStageResultRows);

// Each table lists its rows in order, row 1 first: the position is the row number.
template <std::size_t N>
constexpr bool InRowOrder(const ResultRow (&rows)[N]) {
    // Index 0 must hold row 1, index 9 row 10, and so on. A gap, a duplicate or two swapped
    // entries makes the first misplaced index return false.
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].row != static_cast<int>(i) + 1) return false;
    return true;
}
// Together with the size checks this pins each table to exactly the rows 1 to N. A renumbered
// constant then stops the build instead of putting a label on the wrong quantity.
static_assert(InRowOrder(kSingleStageRows));
static_assert(InRowOrder(kUnitTwoStageRows));
static_assert(InRowOrder(kCompoundRows));

// The oil-cooler type menu over the flags the table gave: item 1 direct expansion,
// item 2 water-cooled; item 0 keeps the table's flags.
void ApplyOilCoolerTypeMenu(const std::array<bool, 3>& mnuOilCoolerType, std::int16_t& directExpansion,
                            std::int16_t& waterCooled) {
    // Each choice writes both flags, because the table may have set the other type and that has to
    // be cleared. True is -1 here, the value the later comparisons look for. Item 0 is not read at
    // all: with items 1 and 2 unchecked the flags pass through unchanged.
    if (mnuOilCoolerType[1]) {
        directExpansion = -1;
        waterCooled = 0;
    }
    // Tested after item 1 and not as an alternative to it, so if both items were checked the
    // water-cooled type would win.
    if (mnuOilCoolerType[2]) {
        directExpansion = 0;
        waterCooled = -1;
    }
}

}  // namespace

// The names are string literals, so the returned view stays valid for the whole run. The switch
// has no default label, which lets a compiler that checks switches over enumerations report a unit
// added without a name.
std::string_view ResultUnitName(ResultUnit unit) {
    switch (unit) {
        case U::kCapacity:
            return "kcal/h";
        case U::kPower:
            return "kW";
        case U::kSpeed:
            return "rpm";
        case U::kLoad:
            return "%";
        case U::kTemperature:
            return "degC";
        case U::kPressure:
            return "kgf/cm2 abs";
        case U::kVolumeFlow:
            return "m3/h";
        case U::kMassFlow:
            return "kg/h";
        case U::kFraction:
            return "fraction";
        case U::kRatio:
            return "-";
        case U::kTorque:
            return "kgf.m";
    }
    // Reached only by a value that is none of the enumerators above; the caller then gets an empty
    // name.
    return {};
}

// The span refers to the constant table itself, without a copy, and stays valid for the whole run.
// Entry i of the span belongs to row i + 1 of the array.
std::span<const ResultRow> SingleStageResultRows() {
    return kSingleStageRows;
}
std::span<const ResultRow> UnitTwoStageResultRows() {
    return kUnitTwoStageRows;
}
std::span<const ResultRow> CompoundResultRows() {
    return kCompoundRows;
}

// ---- Storing a point ----------------------------------------------------------------------

void StoreSingleStageResult(SingleStageState& s, std::int16_t n) {
    using R = SingleStageRow;
    // A reference, not a copy: At returns a reference to the cell, so the assignments below write
    // straight into the array the state owns.
    ResultArray& a = s.SingleStageResultArray;
    // The column keeps whether its point could be computed; its rows are the point as it
    // stands (a failed single-stage point holds zeros already).
    a.SetPointValid(n, s.PointValid);
    a.At(R::kCapacity, n) = s.Capacity;
    a.At(R::kShaftPower, n) = s.ShaftPower;
    a.At(R::kSpeed, n) = s.Rpm;
    a.At(R::kLoad, n) = s.Load;
    a.At(R::kTc, n) = s.Tc;
    a.At(R::kTe, n) = s.Te;
    a.At(R::kTs, n) = s.Ts;
    a.At(R::kPs, n) = s.Ps;
    a.At(R::kPd, n) = s.Pd;
    a.At(R::kDisplacement, n) = s.Vth;
    a.At(R::kTd, n) = s.Td;
    // The mass flow here and the discharge mass flow in row 17 are separate quantities of the
    // state, and neither is derived from the other at this point.
    a.At(R::kMassFlow, n) = s.Flow;
    a.At(R::kOilCoolerHeat, n) = s.OilCoolerHeat;
    a.At(R::kVolEff, n) = s.Ev;
    a.At(R::kSuctionVolume, n) = s.SuctionVolume;
    a.At(R::kDischargeVolume, n) = s.DischargeVolume;
    a.At(R::kDischargeMassFlow, n) = s.DischargeFlow;
    a.At(R::kCop, n) = s.Cop;
    // The torques are read from the program state at the moment of storing. The point therefore
    // has to be stored before anything else changes them, or the column would mix one point's
    // results with another's torques.
    a.At(R::kTorqueTo, n) = Program().gTorqueTo;
    a.At(R::kTorqueTb, n) = Program().gTorqueTb;
    a.At(R::kTorqueToL, n) = Program().gTorqueToL;
    a.At(R::kTorqueTbL, n) = Program().gTorqueTbL;
    a.At(R::kTorqueTu, n) = Program().gTorqueTu;
    a.At(R::kTorqueTf, n) = Program().gTorqueTf;
}

void StoreUnitTwoStageResult(UnitTwoStageState& s, std::int16_t n) {
    using R = UnitTwoStageRow;
    ResultArray& a = s.UnitTwoStageResultArray;
    // The flag goes in before the early return so that a failed column is marked as failed too. As
    // the first access it also checks n: a column outside the array throws before any cell has
    // been written.
    a.SetPointValid(n, s.PointValid);
    // Only -1 counts as a computed point; any other value, not just 0, takes the clearing branch.
    if (s.PointValid != -1) {
        // The column is cleared explicitly because it may still hold an earlier point, and the
        // state may hold leftovers of the failed calculation. Rows count from 1, so the unused row
        // 0 is left alone.
        for (int row = 1; row <= kTwoStageResultRows; ++row) a.At(row, n) = 0;
        return;
    }
    a.At(R::kCapacity, n) = s.Capacity;
    a.At(R::kShaftPower, n) = s.ShaftPower;
    a.At(R::kSpeed, n) = s.Rpm;
    a.At(R::kLoad, n) = s.Load;
    a.At(R::kTc, n) = s.Tc;
    a.At(R::kTe, n) = s.Te;
    a.At(R::kTs, n) = s.Ts;
    a.At(R::kPs, n) = s.Ps;
    a.At(R::kPd, n) = s.Pd;
    // Paired quantities go high stage first, then low stage: rows 10 and 11 here, and likewise the
    // discharge temperatures and volumetric efficiencies.
    a.At(R::kDisplacementHigh, n) = s.VthHigh;
    a.At(R::kDisplacementLow, n) = s.VthLow;
    a.At(R::kTm, n) = s.Tm;
    a.At(R::kTsh, n) = s.Tsh;
    a.At(R::kTdHigh, n) = s.TdHigh;
    a.At(R::kTdLow, n) = s.TdLow;
    a.At(R::kPm, n) = s.Pm;
    // The mass flows break the high-before-low order: row 17 is the low stage, 18 the intercooler
    // and 19 the high stage.
    a.At(R::kFlowLow, n) = s.FlowLow;
    a.At(R::kFlowInter, n) = s.FlowInter;
    a.At(R::kFlowHigh, n) = s.FlowHigh;
    a.At(R::kOilCoolerHeat, n) = s.OilCoolerHeat;
    a.At(R::kInterHeat, n) = s.InterHeat;
    a.At(R::kVolEffHigh, n) = s.EvHigh;
    a.At(R::kVolEffLow, n) = s.EvLow;
    a.At(R::kSuctionVolume, n) = s.SuctionVolume;
    a.At(R::kInterVolume, n) = s.InterVolume;
    a.At(R::kDischargeVolume, n) = s.DischargeVolume;
    // The two-stage arrays keep power per capacity where the single-stage array keeps a COP, so
    // here the smaller figure is the better one.
    a.At(R::kPowerPerCapacity, n) = s.PowerPerCapacity;
    a.At(R::kSubcoolHeat, n) = s.SubcoolHeat;
    a.At(R::kGasCoolHeat, n) = s.GasCoolHeat;
    // Four parts of the intercooler flow follow, first as mass in rows 30 to 33 and then as volume
    // in rows 34 to 37, in the same order. The volume of a part thus lies four rows after its mass
    // flow: subcooling is 30 and 34.
    a.At(R::kSubcoolFlow, n) = s.SubcoolFlow;
    a.At(R::kGasCoolFlow, n) = s.GasCoolFlow;
    a.At(R::kOilCoolerFlow, n) = s.OilCoolerFlow;
    a.At(R::kSideLoadFlow, n) = s.SideLoadFlow;
    a.At(R::kSubcoolVolume, n) = s.SubcoolVolume;
    a.At(R::kGasCoolVolume, n) = s.GasCoolVolume;
    a.At(R::kOilCoolerVolume, n) = s.OilCoolerVolume;
    a.At(R::kSideLoadVolume, n) = s.SideLoadVolume;
    // The same six program values as in the single-stage store, in the same order but 19 rows
    // further down: To is row 19 there and row 38 here.
    a.At(R::kTorqueTo, n) = Program().gTorqueTo;
    a.At(R::kTorqueTb, n) = Program().gTorqueTb;
    a.At(R::kTorqueToL, n) = Program().gTorqueToL;
    a.At(R::kTorqueTbL, n) = Program().gTorqueTbL;
    a.At(R::kTorqueTu, n) = Program().gTorqueTu;
    a.At(R::kTorqueTf, n) = Program().gTorqueTf;
}

void StoreCompoundResult(CompoundState& s, std::int16_t n) {
    using R = CompoundRow;
    ResultArray& a = s.CompoundResultArray;
    // Works as in the unit two-stage store: mark the column first, then either clear all of its
    // rows or fill them.
    a.SetPointValid(n, s.PointValid);
    if (s.PointValid != -1) {
        for (int row = 1; row <= kTwoStageResultRows; ++row) a.At(row, n) = 0;
        return;
    }
    a.At(R::kCapacity, n) = s.Capacity;
    // Each machine has its own row for power, speed and load, so row 2 is the high stage alone and
    // not the total that row 2 of the unit array holds.
    a.At(R::kShaftPowerHigh, n) = s.ShaftPowerHigh;
    a.At(R::kShaftPowerLow, n) = s.ShaftPowerLow;
    a.At(R::kSpeedHigh, n) = s.RpmHigh;
    a.At(R::kSpeedLow, n) = s.RpmLow;
    a.At(R::kLoadHigh, n) = s.LoadHigh;
    a.At(R::kLoadLow, n) = s.LoadLow;
    // The three split quantities above push Tc to row 8, against row 5 in the unit array. The rows
    // down to the high-stage mass flow keep that distance of three.
    a.At(R::kTc, n) = s.Tc;
    a.At(R::kTe, n) = s.Te;
    a.At(R::kTs, n) = s.Ts;
    a.At(R::kPs, n) = s.Ps;
    a.At(R::kPd, n) = s.Pd;
    a.At(R::kDisplacementHigh, n) = s.VthHigh;
    a.At(R::kDisplacementLow, n) = s.VthLow;
    a.At(R::kTm, n) = s.Tm;
    a.At(R::kTsh, n) = s.Tsh;
    a.At(R::kTdHigh, n) = s.TdHigh;
    a.At(R::kTdLow, n) = s.TdLow;
    a.At(R::kPm, n) = s.Pm;
    a.At(R::kFlowLow, n) = s.FlowLow;
    a.At(R::kFlowInter, n) = s.FlowInter;
    a.At(R::kFlowHigh, n) = s.FlowHigh;
    // One more split quantity, so the intercooler heat that follows is row 25, four rows after its
    // place in the unit array.
    a.At(R::kOilCoolerHeatHigh, n) = s.OilCoolerHeatHigh;
    a.At(R::kOilCoolerHeatLow, n) = s.OilCoolerHeatLow;
    a.At(R::kInterHeat, n) = s.InterHeat;
    a.At(R::kVolEffHigh, n) = s.EvHigh;
    a.At(R::kVolEffLow, n) = s.EvLow;
    a.At(R::kSuctionVolume, n) = s.SuctionVolume;
    a.At(R::kInterVolume, n) = s.InterVolume;
    a.At(R::kDischargeVolume, n) = s.DischargeVolume;
    a.At(R::kPowerPerCapacity, n) = s.PowerPerCapacity;
    a.At(R::kSubcoolHeat, n) = s.SubcoolHeat;
    a.At(R::kGasCoolHeat, n) = s.GasCoolHeat;
    a.At(R::kSubcoolFlow, n) = s.SubcoolFlow;
    a.At(R::kGasCoolFlow, n) = s.GasCoolFlow;
    // With the oil cooler split by stage there are five parts of the intercooler flow, and the
    // volume of each lies five rows after its mass flow: the high-stage oil cooler is 36 and 41.
    a.At(R::kOilCoolerFlowHigh, n) = s.OilCoolerFlowHigh;
    a.At(R::kOilCoolerFlowLow, n) = s.OilCoolerFlowLow;
    a.At(R::kSideLoadFlow, n) = s.SideLoadFlow;
    a.At(R::kSubcoolVolume, n) = s.SubcoolVolume;
    a.At(R::kGasCoolVolume, n) = s.GasCoolVolume;
    a.At(R::kOilCoolerVolumeHigh, n) = s.OilCoolerVolumeHigh;
    a.At(R::kOilCoolerVolumeLow, n) = s.OilCoolerVolumeLow;
    // Row 43 closes the layout. It has no torque rows, so this store never reads the program
    // state.
    a.At(R::kSideLoadVolume, n) = s.SideLoadVolume;
}

// Has to run before the store of the point. Afterwards the array has just column 1 to store into,
// and n = 2 would throw.
void StartSinglePointRun(SingleStageState& s) {
    // The point count and the number of columns are set together so that a loop over the points
    // stays inside the array.
    s.PointCount = 1;
    s.SingleStageResultArray.Redim(kSingleStageResultRows, 1);
}

void StartSinglePointRun(UnitTwoStageState& s) {
    s.PointCount = 1;
    s.UnitTwoStageResultArray.Redim(kTwoStageResultRows, 1);
}

void StartSinglePointRun(CompoundState& s) {
    s.PointCount = 1;
    s.CompoundResultArray.Redim(kTwoStageResultRows, 1);
}

// ---- Oil-cooler flags of the two-stage screens ----------------------------------------------

void SetUnitTwoStageOilCoolerFlags(const std::array<bool, 3>& mnuOilCoolerType, UnitTwoStageState& s) {
    // The table has to come first: run after the menu, it would overwrite the user's choice. The
    // needed flag stays as this call leaves it, since the menu here changes only the type.
    DefaultOilCoolerFlags(s.Ref, s.Seri, s.OilCoolerNeeded, s.OilCoolerDX, s.OilCoolerWater);
    ApplyOilCoolerTypeMenu(mnuOilCoolerType, s.OilCoolerDX, s.OilCoolerWater);
}

void SetCompoundOilCoolerFlags(const std::array<bool, 3>& mnuOilCoolerType, CompoundState& s) {
    // Both machines share the refrigerant, but each is looked up by its own series, so the two
    // stages can come out with different types or with only one cooler needed.
    DefaultOilCoolerFlags(s.Ref, s.SeriHigh, s.OilCoolerNeededHigh, s.OilCoolerDXHigh, s.OilCoolerWaterHigh);
    DefaultOilCoolerFlags(s.Ref, s.SeriLow, s.OilCoolerNeededLow, s.OilCoolerDXLow, s.OilCoolerWaterLow);
    // A chosen type means a cooler on each stage.
    if (mnuOilCoolerType[1] || mnuOilCoolerType[2]) {
        // Must follow both table lookups, which set these flags as well. The unit two-stage screen
        // has no such step.
        s.OilCoolerNeededHigh = -1;
        s.OilCoolerNeededLow = -1;
    }
    // The same menu goes over both stages, so a chosen type makes them equal; with item 0 each
    // stage keeps what its series gave.
    ApplyOilCoolerTypeMenu(mnuOilCoolerType, s.OilCoolerDXHigh, s.OilCoolerWaterHigh);
    ApplyOilCoolerTypeMenu(mnuOilCoolerType, s.OilCoolerDXLow, s.OilCoolerWaterLow);
    // Worked out last, from the final flags. Item 1 gives -1 and item 2 alone gives 0; without a
    // choice one stage is enough, so high -1 and low 0 give -1.
    s.OilCoolerDXEither = (s.OilCoolerDXHigh == -1 || s.OilCoolerDXLow == -1) ? -1 : 0;
}

}  // namespace verko::recip
