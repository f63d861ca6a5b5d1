#include "recip/calc/points/cycle_diagram.h"

namespace verko::recip {

namespace {

// Columns of the visibility table: the two menus, and without either of them the
// oil-cooler kind.
enum Column { kNeitherWater, kNeitherOther, kIntercoolerOnly, kGasCoolerOnly, kBoth, kColumnCount };

constexpr bool T = true;
constexpr bool F = false;

// By `CycleLine`, then by column.
constexpr bool kLineTable[kCycleLineCount][kColumnCount] = {
    // neither Water, neither other, intercooler only, gas cooler only, both
    {T, F, F, F, F},  // linPrs
    {F, F, F, T, T},  // linPrsHgas
    {F, T, T, F, F},  // linPrsHint
    {F, T, T, T, T},  // linPrsL
    {F, F, T, F, T},  // linConB
    {T, T, T, F, F},  // linCongas
    {F, F, T, F, T},  // linExpB
    {T, T, F, T, F},  // linExpC
    {F, F, T, F, T},  // linEvaB
    {F, T, T, T, T},  // linInt
    {F, T, T, T, T},  // linPm
};

Column ColumnOf(bool gasCooler, bool intercooler, OilCoolerKind kind) {
    if (gasCooler && intercooler) return kBoth;
    if (gasCooler) return kGasCoolerOnly;
    if (intercooler) return kIntercoolerOnly;
    return kind == OilCoolerKind::kWater ? kNeitherWater : kNeitherOther;
}

}  // namespace

std::string_view OilCoolerKindName(OilCoolerKind kind) {
    switch (kind) {
        case OilCoolerKind::kWater:
            return "Water";
        case OilCoolerKind::kDxoc:
            return "Dxoc";
        case OilCoolerKind::kWaterWithSL:
            return "WaterWithSL";
        case OilCoolerKind::kDxocWithSL:
            return "DxocWithSL";
    }
    return "Water";
}

OilCoolerKind ClassifyOilCooler(std::int16_t directExpansionFlag, float sideLoad, bool gasCooler) {
    const bool dxoc = directExpansionFlag == -1;
    // A side load draws on the intermediate level unless the gas cooler already does.
    if (sideLoad > 0 && !gasCooler) return dxoc ? OilCoolerKind::kDxocWithSL : OilCoolerKind::kWaterWithSL;
    return dxoc ? OilCoolerKind::kDxoc : OilCoolerKind::kWater;
}

TwoStageSketch PlanTwoStageSketch(bool gasCooler, bool intercooler, OilCoolerKind kind) {
    TwoStageSketch sketch;
    const Column column = ColumnOf(gasCooler, intercooler, kind);
    for (std::size_t line = 0; line < kCycleLineCount; ++line)
        sketch.lineVisible[line] = kLineTable[line][column];
    sketch.superheatBoxes = gasCooler || intercooler;
    sketch.subcoolingBoxes = intercooler;
    sketch.intermediateResults = gasCooler || intercooler;
    return sketch;
}

bool SingleStageIntermediateLineVisible(std::int16_t directExpansionFlag) {
    return directExpansionFlag == -1;
}

}  // namespace verko::recip
