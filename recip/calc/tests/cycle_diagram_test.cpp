/*
 * Checks how the gas-cooler and intercooler menus, the direct-expansion flag and the side load
 * decide what the two-stage cycle sketch shows. ClassifyOilCooler turns the flag, side load and
 * gas-cooler choice into an oil-cooler kind, and PlanTwoStageSketch turns the two menus and that
 * kind into line visibility and switches for the boxes and results. The tables test these two
 * steps separately, while the side-load test chains them, the result of the first feeding the
 * second. The single-stage sketch has one rule of its own, tested last.
 */
#include "recip/calc/points/cycle_diagram.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace verko::recip;

namespace {

// Pairs flag i with name i, so the flags and kTwoStageLineNames must keep the same order.
// Returning a set of names lets a failed comparison print the lines by name and leaves their order
// out of the test.
std::set<std::string> VisibleLines(const TwoStageSketch& sketch) {
    std::set<std::string> visible;
    for (std::size_t i = 0; i < kCycleLineCount; ++i)
        if (sketch.lineVisible[i]) visible.emplace(kTwoStageLineNames[i]);
    return visible;
}

}  // namespace

// The flag picks Water or Dxoc, and a side load above zero adds WithSL unless the gas cooler is
// on. Hence 0.001 gives WaterWithSL, -5 gives Water, and 1000 with the gas cooler gives plain
// Water.
TEST(CycleDiagram, OilCoolerKind) {
    struct Case {
        std::int16_t flag;
        float sideLoad;
        bool gasCooler;
        std::string_view kind;
    };
    const Case cases[] = {
        {0, 0, false, "Water"},          {-1, 0, false, "Dxoc"},
        {0, 1000, false, "WaterWithSL"}, {-1, 1000, false, "DxocWithSL"},
        {0, 1000, true, "Water"},        {-1, 1000, true, "Dxoc"},
        {1, 0, false, "Water"},  // only -1 means direct expansion
        {0, -5, false, "Water"},         {0, 0.001f, false, "WaterWithSL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OilCoolerKindName(ClassifyOilCooler(c.flag, c.sideLoad, c.gasCooler)), c.kind)
            << c.flag << " " << c.sideLoad << " " << c.gasCooler;
}

// The whole visibility table, one column a case.
TEST(CycleDiagram, LinesOfTheTwoStageSketch) {
    struct Case {
        bool gasCooler, intercooler;
        OilCoolerKind kind;
        std::set<std::string> visible;
    };
    // Expected with neither menu on, for the kinds other than kWater. The next sets differ from it
    // by fixed swaps: the intercooler replaces linExpC with linConB, linExpB and linEvaB, the gas
    // cooler replaces linPrsHint with linPrsHgas and drops linCongas, and with both menus both
    // changes apply.
    const std::set<std::string> neitherOther = {"linPrsHint", "linPrsL", "linCongas",
                                                "linExpC",    "linInt",  "linPm"};
    const std::set<std::string> intercoolerOnly = {"linPrsHint", "linPrsL", "linConB", "linCongas",
                                                   "linExpB",    "linEvaB", "linInt",  "linPm"};
    const std::set<std::string> gasCoolerOnly = {"linPrsHgas", "linPrsL", "linExpC", "linInt", "linPm"};
    const std::set<std::string> both = {"linPrsHgas", "linPrsL", "linConB", "linExpB",
                                        "linEvaB",    "linInt",  "linPm"};
    // The kind matters where both menus are off: kWater then shows the single line linPrs instead
    // of the split compression. Once a menu is on, rows that differ just in the kind expect the
    // same set.
    const Case cases[] = {
        {false, false, OilCoolerKind::kWater, {"linPrs", "linCongas", "linExpC"}},
        {false, false, OilCoolerKind::kDxoc, neitherOther},
        {false, false, OilCoolerKind::kWaterWithSL, neitherOther},
        {false, false, OilCoolerKind::kDxocWithSL, neitherOther},
        {false, true, OilCoolerKind::kWater, intercoolerOnly},
        {false, true, OilCoolerKind::kDxocWithSL, intercoolerOnly},
        {true, false, OilCoolerKind::kWater, gasCoolerOnly},
        {true, false, OilCoolerKind::kDxoc, gasCoolerOnly},
        {true, true, OilCoolerKind::kWater, both},
        {true, true, OilCoolerKind::kDxoc, both},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisibleLines(PlanTwoStageSketch(c.gasCooler, c.intercooler, c.kind)), c.visible)
            << c.gasCooler << c.intercooler << " " << OilCoolerKindName(c.kind);
}

// Either menu brings the superheat boxes and the intermediate results, but the subcooling boxes
// need the intercooler. The row with the gas cooler alone is therefore the one that tells the
// switches apart.
TEST(CycleDiagram, IntermediateBoxesFollowTheTwoMenus) {
    struct Case {
        bool gasCooler, intercooler, superheat, subcooling, results;
    };
    const Case cases[] = {
        {false, false, false, false, false},
        {true, false, true, false, true},
        {false, true, true, true, true},
        {true, true, true, true, true},
    };
    for (const Case& c : cases) {
        // The oil-cooler kind plays no part in the boxes.
        for (const OilCoolerKind kind : {OilCoolerKind::kWater, OilCoolerKind::kDxocWithSL}) {
            const TwoStageSketch sketch = PlanTwoStageSketch(c.gasCooler, c.intercooler, kind);
            EXPECT_EQ(sketch.superheatBoxes, c.superheat) << c.gasCooler << c.intercooler;
            EXPECT_EQ(sketch.subcoolingBoxes, c.subcooling) << c.gasCooler << c.intercooler;
            EXPECT_EQ(sketch.intermediateResults, c.results) << c.gasCooler << c.intercooler;
        }
    }
}

TEST(CycleDiagram, EdgeCasesOfTheSideLoad) {
    // Water-cooled, no side load, neither menu: one compression, Pm and Tm hidden.
    const TwoStageSketch plain = PlanTwoStageSketch(false, false, ClassifyOilCooler(0, 0, false));
    EXPECT_TRUE(plain.Visible(CycleLine::kPrs));
    EXPECT_FALSE(plain.Visible(CycleLine::kPm));
    EXPECT_FALSE(plain.intermediateResults);
    // A side load of 1000 brings the direct-expansion form.
    const TwoStageSketch withLoad = PlanTwoStageSketch(false, false, ClassifyOilCooler(0, 1000, false));
    EXPECT_FALSE(withLoad.Visible(CycleLine::kPrs));
    for (const CycleLine line : {CycleLine::kPrsL, CycleLine::kPrsHint, CycleLine::kInt, CycleLine::kPm})
        EXPECT_TRUE(withLoad.Visible(line));
    // With the gas cooler the side load changes nothing.
    EXPECT_EQ(PlanTwoStageSketch(true, false, ClassifyOilCooler(0, 1000, true)).lineVisible,
              PlanTwoStageSketch(true, false, ClassifyOilCooler(0, 0, true)).lineVisible);
}

// As in ClassifyOilCooler, -1 means yes and 1 counts as no, just like 0, so a plain non-zero test
// would be wrong.
TEST(CycleDiagram, SingleStageIntermediateLineOnlyForDirectExpansion) {
    EXPECT_TRUE(SingleStageIntermediateLineVisible(-1));
    EXPECT_FALSE(SingleStageIntermediateLineVisible(0));
    EXPECT_FALSE(SingleStageIntermediateLineVisible(1));
}
