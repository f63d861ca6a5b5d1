#pragma once
// What the three calculation screens hold, in the internal units (degC, K for differences,
// kgf/cm2 abs, kcal/h, kW, rpm, fractions), and the rules of their loading that need no
// window: the defaults of the operating point, the screen code, the catalogue mode and
// unit system a screen starts with, and which lines of the cycle sketch are drawn.
// The forms copy this state to and from their controls; the calculations take it by
// reference, so a point can be computed without a window.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "recip/calc/points/program_state.h"

namespace verko::recip {

// ---- Screen code ----------------------------------------------------------------------

// The screen code `gScreenCode` of the program's state object (program_state.h) holds one
// of these.
inline constexpr std::int16_t kStartWindowScreenCode = 10;
inline constexpr std::int16_t kUnitTwoStageScreenCode = 11;  // frmReCom
inline constexpr std::int16_t kCompoundScreenCode = 12;      // frmReSepa
inline constexpr std::int16_t kSingleStageScreenCode = 13;   // frmResin

// The screen digit: the second character of the code's decimal text (no sign, no blank)
// read as a number; 0 when the text has no second character.
std::int16_t ScreenDigit(std::int16_t screenCode);

// ---- Result arrays --------------------------------------------------------------------

// Single-precision results by row 1..rows and point column 1..columns; row 0 and column 0
// exist but are not used, as the report writers count from 1. Each column also keeps
// whether its own point could be computed, so a report judges every point of a run by
// itself and not by the last one, and what the last report found of it, so the result
// labels show no point its report masks.
class ResultArray {
  public:
    explicit ResultArray(int rows = 0, int columns = 0) { Redim(rows, columns); }
    // A new run dimensions the array afresh: every cell 0, every point computed and within
    // its limits (-1).
    void Redim(int rows, int columns);
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    // Row and column outside the array are a programming error (std::out_of_range).
    float& At(int row, int column);
    float At(int row, int column) const;
    // -1 when the point of `column` could be computed, 0 when it failed.
    std::int16_t PointValid(int column) const;
    void SetPointValid(int column, std::int16_t valid);
    // -1 when the report writer found the point of `column` computed and every value of it
    // within its limits, 0 when not: the column shows its mask unless the protection is
    // released.
    std::int16_t WithinLimits(int column) const;
    void SetWithinLimits(int column, std::int16_t within);

  private:
    // A column outside the array is a programming error (std::out_of_range).
    std::size_t ColumnIndex(int column) const;

    int rows_ = 0;
    int columns_ = 0;
    std::vector<float> cells_;
    std::vector<std::int16_t> pointValid_;
    std::vector<std::int16_t> withinLimits_;
};

inline constexpr int kSingleStageResultRows = 24;
inline constexpr int kTwoStageResultRows = 43;

// ---- Screen state ---------------------------------------------------------------------

// frmResin: one single-stage machine.
struct SingleStageState {
    // Inputs.
    std::string Ref;   // refrigerant name, as the refrigerant list shows it
    std::string Seri;  // series code; "Select" while the model search waits for a choice
    std::int16_t Cyl = 0;
    std::int16_t Load = 0;  // load step, %
    float Rpm = 0;
    float Tc = 0;
    float Te = 0;
    float Pc = 0;
    float Pe = 0;
    float Sc = 0;
    float Sh = 0;      // total suction superheat
    float ShEvap = 0;  // the part of Sh gained in the evaporator
    float SuctionDrop = 0;
    float DischargeDrop = 0;
    float VolEffFactor = 0;
    float PowerFactor = 0;
    float OilTemp = 0;  // no input: enters the oil-cooler heat as set at load
    // Prepared by the calculate command.
    float Ts = 0;
    float Ps = 0;
    float Pd = 0;
    std::int16_t BoosterFlag = 0;
    std::int16_t OilCoolerNeeded = 0;
    std::int16_t OilCoolerDX = 0;
    std::int16_t OilCoolerWater = 0;
    // Results of the point.
    float Td = 0;
    float Vth = 0;
    float Ev = 0;
    float ShaftPower = 0;
    float SuctionVolume = 0;
    float Flow = 0;
    float DischargeFlow = 0;
    float DischargeVolume = 0;
    float Capacity = 0;
    float OilCoolerHeat = 0;
    float Cop = 0;
    std::string ModelName;
    std::int16_t PointValid = 0;  // -1 when the last point could be computed, else 0
    // Result store and report.
    std::int16_t PointCount = 0;
    ResultArray SingleStageResultArray;
    std::int16_t ResultsWithinLimits = 0;
    std::string WarningText;
};

// Inputs and results the two two-stage screens share.
struct TwoStageStateBase {
    std::string Ref;
    float Tc = 0;
    float Te = 0;
    float Pc = 0;
    float Pe = 0;
    float Sc = 0;
    float Sh = 0;
    float ShEvap = 0;
    float Shm = 0;  // intermediate superheat
    float Scm = 0;  // intermediate subcooling
    float SuctionDrop = 0;
    float DischargeDrop = 0;
    float SideLoad = 0;  // kcal/h; the load leaves it as it is
    float VolEffFactor = 0;
    float PowerFactor = 0;
    std::int16_t BoosterFlag = 0;
    float Ts = 0;
    float Ps = 0;
    float Pd = 0;
    std::int16_t PointValid = 0;
    std::int16_t PointCount = 0;
    // Results of the two-stage point.
    float Pm = 0;
    float Tm = 0;
    float Tsh = 0;
    float TdLow = 0;
    float TdHigh = 0;
    float VthLow = 0;
    float VthHigh = 0;
    float EvLow = 0;
    float EvHigh = 0;
    float FlowLow = 0;
    float FlowInter = 0;
    float FlowHigh = 0;
    float Capacity = 0;
    float InterHeat = 0;
    float SubcoolHeat = 0;
    float GasCoolHeat = 0;
    float SubcoolFlow = 0;
    float GasCoolFlow = 0;
    float SideLoadFlow = 0;
    float SuctionVolume = 0;
    float InterVolume = 0;
    float DischargeVolume = 0;
    float SubcoolVolume = 0;
    float GasCoolVolume = 0;
    float SideLoadVolume = 0;
    float PowerPerCapacity = 0;
    std::int16_t ResultsWithinLimits = 0;
    std::string WarningText;
};

// frmReCom: one machine with both stages; Cyl is the two-stage cylinder code (42, 62, 124).
struct UnitTwoStageState : TwoStageStateBase {
    std::string Seri;
    std::int16_t Cyl = 0;
    std::int16_t Load = 0;
    float Rpm = 0;
    float OilTemp = 0;
    std::int16_t OilCoolerNeeded = 0;
    std::int16_t OilCoolerDX = 0;
    std::int16_t OilCoolerWater = 0;
    float ShaftPower = 0;
    float OilCoolerHeat = 0;
    float OilCoolerFlow = 0;
    float OilCoolerVolume = 0;
    std::string ModelName;
    ResultArray UnitTwoStageResultArray;
};

// frmReSepa: a high-stage and a low-stage machine of the single-stage series.
struct CompoundState : TwoStageStateBase {
    std::string SeriHigh;
    std::string SeriLow;
    std::int16_t CylHigh = 0;
    std::int16_t CylLow = 0;
    std::int16_t LoadHigh = 0;
    std::int16_t LoadLow = 0;
    float RpmHigh = 0;
    float RpmLow = 0;
    float OilTempHigh = 0;
    float OilTempLow = 0;
    std::int16_t OilCoolerNeededHigh = 0;
    std::int16_t OilCoolerNeededLow = 0;
    std::int16_t OilCoolerDXHigh = 0;
    std::int16_t OilCoolerDXLow = 0;
    std::int16_t OilCoolerWaterHigh = 0;
    std::int16_t OilCoolerWaterLow = 0;
    // -1 when either stage has a direct-expansion oil cooler; the cycle sketch reads it.
    std::int16_t OilCoolerDXEither = 0;
    float ShaftPowerHigh = 0;
    float ShaftPowerLow = 0;
    float OilCoolerHeatHigh = 0;
    float OilCoolerHeatLow = 0;
    float OilCoolerFlowHigh = 0;
    float OilCoolerFlowLow = 0;
    float OilCoolerVolumeHigh = 0;
    float OilCoolerVolumeLow = 0;
    std::string ModelNameHigh;
    std::string ModelNameLow;
    ResultArray CompoundResultArray;
};

// The defaults a screen's load sets. Refrigerant, series and cylinders come from the
// lists the load fills, Pc and Pe from the saturation pressures at Tc and Te; values
// outside the load's table (side load, results, point count) are left as they are.
void ApplySingleStageDefaults(SingleStageState& state);
void ApplyUnitTwoStageDefaults(UnitTwoStageState& state);
void ApplyCompoundDefaults(CompoundState& state);

// ---- Catalogue mode and unit system at load -------------------------------------------

struct StartModeAndUnits {
    std::int16_t catalogueMode;  // 0-4, the index of mnuPerformance
    std::int16_t unitSystem;     // 0 SI, 1 GI, 2 FI, the index of mnuUnit
};
// From the catalogue-mode word (columns 11-14 of the environment text) and the customize
// unit-system text, which wins when it is "SI", "GI" or "FI".
StartModeAndUnits StartModeAndUnitSystem(std::string_view regionWord, std::string_view customUnitSystem);

}  // namespace verko::recip
