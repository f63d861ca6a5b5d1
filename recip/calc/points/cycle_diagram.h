#pragma once
// Which parts of the pressure-enthalpy sketch of a calculation screen are visible. The
// screens switch their line controls and intermediate boxes from this plan; the rule
// itself needs no window, so it lives here and is tested on its own.

#include <array>
#include <cstdint>
#include <string_view>

namespace verko::recip {

// How the oil cooler and a side load bring the intermediate level into the sketch.
enum class OilCoolerKind { kWater, kDxoc, kWaterWithSL, kDxocWithSL };

// "Water", "Dxoc", "WaterWithSL", "DxocWithSL".
std::string_view OilCoolerKindName(OilCoolerKind kind);

// "Dxoc" when the direct-expansion flag is -1, else "Water"; while the side load is
// above 0 and the gas cooler is not checked the kind takes "WithSL".
OilCoolerKind ClassifyOilCooler(std::int16_t directExpansionFlag, float sideLoad, bool gasCooler);

// The switched lines of a two-stage screen, in the order of `kTwoStageLineNames`.
enum class CycleLine {
    kPrs,
    kPrsHgas,
    kPrsHint,
    kPrsL,
    kConB,
    kCongas,
    kExpB,
    kExpC,
    kEvaB,
    kInt,
    kPm,
};
inline constexpr std::size_t kCycleLineCount = 11;
// Control names of the lines, by `CycleLine`.
inline constexpr std::array<std::string_view, kCycleLineCount> kTwoStageLineNames = {
    "linPrs",  "linPrsHgas", "linPrsHint", "linPrsL", "linConB", "linCongas",
    "linExpB", "linExpC",    "linEvaB",    "linInt",  "linPm"};

struct TwoStageSketch {
    std::array<bool, kCycleLineCount> lineVisible{};  // by `CycleLine`
    bool superheatBoxes = false;       // txtShm, cboShm (txtShm then shows the intermediate superheat)
    bool subcoolingBoxes = false;      // txtScm, cboScm (txtScm then shows the intermediate subcooling)
    bool intermediateResults = false;  // lblPmIndi, cboPm, lblTmIndi, cboTm

    bool Visible(CycleLine line) const { return lineVisible[static_cast<std::size_t>(line)]; }
};

// The sketch of a two-stage screen for the check states of the gas-cooler and
// intercooler menus and the oil-cooler kind.
TwoStageSketch PlanTwoStageSketch(bool gasCooler, bool intercooler, OilCoolerKind kind);

// The single-stage screen shows its intermediate line (`Linint`) only for "Dxoc".
bool SingleStageIntermediateLineVisible(std::int16_t directExpansionFlag);

}  // namespace verko::recip
