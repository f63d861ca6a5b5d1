#pragma once
// The result arrays of the three calculation screens and what the calculate command does
// around a point without touching a window: the row layout of each array, storing a
// point into a column, the suction and discharge conditions a point starts from, and the
// booster and oil-cooler flags of the two-stage screens.
//
// A result array holds one point per column (1..n) and one quantity per row (1..R), in
// single precision and the internal units: kcal/h, kW, rpm, %, degC, kgf/cm2 abs, m3/h,
// kg/h, fractions, kgf.m. The report writers, the repeat calculation and the detail
// window read the points from here, so the row numbers below are the contract.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "recip/calc/points/screen_state.h"

namespace verko::recip {

// ---- Row layouts ------------------------------------------------------------------------

// The internal unit a row is held in.
enum class ResultUnit : std::int8_t {
    kCapacity,     // kcal/h, capacities and heats
    kPower,        // kW
    kSpeed,        // rpm
    kLoad,         // %
    kTemperature,  // degC
    kPressure,     // kgf/cm2 abs
    kVolumeFlow,   // m3/h
    kMassFlow,     // kg/h
    kFraction,     // volumetric efficiency, 0..1
    kRatio,        // plain number
    kTorque,       // kgf.m
};

// The internal unit's name: "kcal/h", "kW", "rpm", "%", "degC", "kgf/cm2 abs", "m3/h",
// "kg/h", "fraction", "-", "kgf.m".
std::string_view ResultUnitName(ResultUnit unit);

struct ResultRow {
    int row;
    std::string_view label;  // the quantity the row holds
    ResultUnit unit;
};

// frmResin: SingleStageResultArray, rows 1-24.
struct SingleStageRow {
    static constexpr int kCapacity = 1;
    static constexpr int kShaftPower = 2;
    static constexpr int kSpeed = 3;
    static constexpr int kLoad = 4;
    static constexpr int kTc = 5;
    static constexpr int kTe = 6;
    static constexpr int kTs = 7;
    static constexpr int kPs = 8;
    static constexpr int kPd = 9;
    static constexpr int kDisplacement = 10;
    static constexpr int kTd = 11;
    static constexpr int kMassFlow = 12;
    static constexpr int kOilCoolerHeat = 13;
    static constexpr int kVolEff = 14;
    static constexpr int kSuctionVolume = 15;
    static constexpr int kDischargeVolume = 16;
    static constexpr int kDischargeMassFlow = 17;
    static constexpr int kCop = 18;
    static constexpr int kTorqueTo = 19;
    static constexpr int kTorqueTb = 20;
    static constexpr int kTorqueToL = 21;
    static constexpr int kTorqueTbL = 22;
    static constexpr int kTorqueTu = 23;
    static constexpr int kTorqueTf = 24;
};

// frmReCom: UnitTwoStageResultArray, rows 1-43.
struct UnitTwoStageRow {
    static constexpr int kCapacity = 1;
    static constexpr int kShaftPower = 2;  // both stages
    static constexpr int kSpeed = 3;
    static constexpr int kLoad = 4;
    static constexpr int kTc = 5;
    static constexpr int kTe = 6;
    static constexpr int kTs = 7;
    static constexpr int kPs = 8;
    static constexpr int kPd = 9;
    static constexpr int kDisplacementHigh = 10;
    static constexpr int kDisplacementLow = 11;
    static constexpr int kTm = 12;
    static constexpr int kTsh = 13;  // high-stage suction (mixed gas)
    static constexpr int kTdHigh = 14;
    static constexpr int kTdLow = 15;
    static constexpr int kPm = 16;
    static constexpr int kFlowLow = 17;
    static constexpr int kFlowInter = 18;
    static constexpr int kFlowHigh = 19;
    static constexpr int kOilCoolerHeat = 20;
    static constexpr int kInterHeat = 21;
    static constexpr int kVolEffHigh = 22;
    static constexpr int kVolEffLow = 23;
    static constexpr int kSuctionVolume = 24;
    static constexpr int kInterVolume = 25;
    static constexpr int kDischargeVolume = 26;
    static constexpr int kPowerPerCapacity = 27;
    static constexpr int kSubcoolHeat = 28;
    static constexpr int kGasCoolHeat = 29;
    static constexpr int kSubcoolFlow = 30;
    static constexpr int kGasCoolFlow = 31;
    static constexpr int kOilCoolerFlow = 32;
    static constexpr int kSideLoadFlow = 33;
    static constexpr int kSubcoolVolume = 34;
    static constexpr int kGasCoolVolume = 35;
    static constexpr int kOilCoolerVolume = 36;
    static constexpr int kSideLoadVolume = 37;
    static constexpr int kTorqueTo = 38;
    static constexpr int kTorqueTb = 39;
    static constexpr int kTorqueToL = 40;
    static constexpr int kTorqueTbL = 41;
    static constexpr int kTorqueTu = 42;
    static constexpr int kTorqueTf = 43;
};

// frmReSepa: CompoundResultArray, rows 1-43 (no torques).
struct CompoundRow {
    static constexpr int kCapacity = 1;
    static constexpr int kShaftPowerHigh = 2;
    static constexpr int kShaftPowerLow = 3;
    static constexpr int kSpeedHigh = 4;
    static constexpr int kSpeedLow = 5;
    static constexpr int kLoadHigh = 6;
    static constexpr int kLoadLow = 7;
    static constexpr int kTc = 8;
    static constexpr int kTe = 9;
    static constexpr int kTs = 10;
    static constexpr int kPs = 11;
    static constexpr int kPd = 12;
    static constexpr int kDisplacementHigh = 13;
    static constexpr int kDisplacementLow = 14;
    static constexpr int kTm = 15;
    static constexpr int kTsh = 16;
    static constexpr int kTdHigh = 17;
    static constexpr int kTdLow = 18;
    static constexpr int kPm = 19;
    static constexpr int kFlowLow = 20;
    static constexpr int kFlowInter = 21;
    static constexpr int kFlowHigh = 22;
    static constexpr int kOilCoolerHeatHigh = 23;
    static constexpr int kOilCoolerHeatLow = 24;
    static constexpr int kInterHeat = 25;
    static constexpr int kVolEffHigh = 26;
    static constexpr int kVolEffLow = 27;
    static constexpr int kSuctionVolume = 28;
    static constexpr int kInterVolume = 29;
    static constexpr int kDischargeVolume = 30;
    static constexpr int kPowerPerCapacity = 31;
    static constexpr int kSubcoolHeat = 32;
    static constexpr int kGasCoolHeat = 33;
    static constexpr int kSubcoolFlow = 34;
    static constexpr int kGasCoolFlow = 35;
    static constexpr int kOilCoolerFlowHigh = 36;
    static constexpr int kOilCoolerFlowLow = 37;
    static constexpr int kSideLoadFlow = 38;
    static constexpr int kSubcoolVolume = 39;
    static constexpr int kGasCoolVolume = 40;
    static constexpr int kOilCoolerVolumeHigh = 41;
    static constexpr int kOilCoolerVolumeLow = 42;
    static constexpr int kSideLoadVolume = 43;
};

// The rows of each array in order, row 1 first.
std::span<const ResultRow> SingleStageResultRows();
std::span<const ResultRow> UnitTwoStageResultRows();
std::span<const ResultRow> CompoundResultRows();

// ---- Storing a point ----------------------------------------------------------------------

// Column n (1..the array's columns) takes the point the state holds now and its
// PointValid; the torque rows take gTorqueTo .. gTorqueTf. A column outside the array is a
// programming error (std::out_of_range).
void StoreSingleStageResult(SingleStageState& state, std::int16_t n);
// The two-stage stores keep PointValid with column n and write 0 into all 43 rows of it
// unless PointValid is -1.
void StoreUnitTwoStageResult(UnitTwoStageState& state, std::int16_t n);
void StoreCompoundResult(CompoundState& state, std::int16_t n);

// A run of one point: the point count becomes 1 and the array is dimensioned afresh to
// its rows and one column, all 0, whatever an earlier repeat calculation left.
void StartSinglePointRun(SingleStageState& state);
void StartSinglePointRun(UnitTwoStageState& state);
void StartSinglePointRun(CompoundState& state);

// ---- Preparing a point --------------------------------------------------------------------

// Ts = Te + total superheat, Ps = Pe - suction drop, Pd = Pc + discharge drop.
template <typename State>
void PrepareSuctionAndDischarge(State& state) {
    state.Ts = state.Te + state.Sh;
    state.Ps = state.Pe - state.SuctionDrop;
    state.Pd = state.Pc + state.DischargeDrop;
}

// The low-stage booster flag of the two-stage screens: 0 when item 1 (single-stage valve)
// of their valve menu is checked, else -1 (item 0, the standard, is the booster valve).
// The high stage always runs without it.
template <typename State>
void SetTwoStageBoosterFlag(bool mnuValveSingleStage, State& state) {
    state.BoosterFlag = mnuValveSingleStage ? 0 : -1;
}

// mnuOilCoolerType: check states of item 0 (the series' own arrangement), 1 (direct
// expansion), 2 (water-cooled).
// frmReCom: direct-expansion and water-cooled flags of the machine from the table of the
// refrigerant and series, then the menu.
void SetUnitTwoStageOilCoolerFlags(const std::array<bool, 3>& mnuOilCoolerType, UnitTwoStageState& state);
// frmReSepa: needed, direct-expansion and water-cooled flags of each machine by its own
// series, then the menu for both; OilCoolerDXEither is -1 when either stage has a
// direct-expansion oil cooler.
void SetCompoundOilCoolerFlags(const std::array<bool, 3>& mnuOilCoolerType, CompoundState& state);

}  // namespace verko::recip
