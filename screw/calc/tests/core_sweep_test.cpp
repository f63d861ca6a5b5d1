// Every core over the working range of every series: each point either gives finite
// results or fails cleanly with a numbered error, a failed library call or an arithmetic
// fault, all of which the screens turn into one warning.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/runtime/checked_math.h"
#include "screw/calc/automation_objects.h"
#include "screw/calc/calc_error.h"
#include "screw/calc/compound_performance.h"
#include "screw/calc/large_compound.h"
#include "screw/calc/single_performance.h"
#include "screw/calc/tests/core_fixture.h"

namespace verko::screw {
namespace {

using testing::CoreTest;

// The highest evaporating temperature, 10, lies below the lowest condensing temperature, 20, so
// each of the 4 x 3 = 12 pairs leaves a pressure rise for the compressor.
const double kTe[] = {-50, -30, -10, 10};
const double kTc[] = {20, 35, 50};

// The list is written out by hand, so a result field added to ScrewState goes unchecked until it
// is named here. A field that the chosen core does not write still counts: its starting value has
// to be finite too.
bool AllFinite(const ScrewState& s) {
    for (double v : {s.gCapacity,
                     s.gPower,
                     s.gPowerH,
                     s.gPowerL,
                     s.gEv,
                     s.gEvH,
                     s.gEvL,
                     s.gVth,
                     s.gVthH,
                     s.gVthL,
                     s.gSuctionFlow,
                     s.gSuctionTemp,
                     s.gSuctionTempH,
                     s.gSuctionTempL,
                     s.gTd,
                     s.gTdH,
                     s.gTdL,
                     s.gSuctionMassFlow,
                     s.gDischargeMassFlow,
                     s.gDischargeFlow,
                     s.gPortMassFlow,
                     s.gEcoMassFlow,
                     s.gOilCoolDMassFlow,
                     s.gSideLoadMassFlow,
                     s.gJacketMassFlow,
                     s.gPortFlow,
                     s.gEcoFlow,
                     s.gOilCoolDFlow,
                     s.gSideLoadFlow,
                     s.gJacketFlow,
                     s.gEcoHeat,
                     s.gJacketHeat,
                     s.gOilHeat,
                     s.gOilHeatH,
                     s.gOilHeatL,
                     s.gInjectionMassFlow,
                     s.gOilCoolAFlow,
                     s.gOilInjH,
                     s.gOilTotalH,
                     s.gOilInjL,
                     s.gOilTotalL,
                     s.gPm,
                     s.gTm})
        if (!std::isfinite(v)) return false;
    return true;
}

// Shared driver of the sweeps. A test copies Base(kind), sets its inputs and hands the copy to
// Point together with the core to run; Point sorts the outcome into outcomes_, and TearDown prints
// the tally. GoogleTest builds a new fixture object for each test, so the tally and the cached
// defaults start empty in each sweep.
class CoreSweepTest : public CoreTest {
  protected:
    // Runs one point and files its outcome; a point that ends any other way fails the test.
    template <typename Run>
    void Point(ScrewState& s, const std::string& what, Run run) {
        // The pressures follow from the temperatures the caller has just set, so this comes before
        // the run. It stands outside the try: an exception here is not filed as an outcome but
        // ends the test.
        DerivePressures(s);
        try {
            run();
            // ADD_FAILURE does not stop the test, so the rest of the sweep still runs and this
            // point still counts as computed.
            if (!AllFinite(s)) ADD_FAILURE() << what << ": a result is not finite";
            // Kinds other than 3 have an intermediate pressure at every point. A single stage has
            // one to check when the economizer, gOilCoolD or a side load uses the port; gOilCoolA
            // alone does not count.
            const bool port =
                s.gCalcKind != 3 || s.gEconomizer == "Y" || s.gOilCoolD == "Y" || s.gPortLoad > 0;
            // A closed side port sits at the suction pressure; an open one, and the intermediate
            // pressure of two stages, lie strictly between the line pressures.
            const bool closed = s.gCalcKind == 3 && s.gLoadL <= 0.6;
            // The closed port is compared exactly: gPm has to be the suction pressure itself, not
            // just close to it. Of the single-stage loads, 0.6 takes this branch, while 0.8 and
            // 1.0 take the strict one, where gPm equal to gPs or gPd fails.
            const bool inside = closed ? s.gPm == s.gPs : s.gPm > s.gPs && s.gPm < s.gPd;
            // A point whose capacity is zero or negative still counts as computed, but its
            // intermediate pressure is not judged.
            if (port && s.gCapacity > 0 && !inside)
                ADD_FAILURE() << what << ": intermediate pressure " << s.gPm << " outside " << s.gPs << " to "
                              << s.gPd;
            ++outcomes_["computed"];
        } catch (const CalcError& e) {
            const std::int16_t c = e.Code();
            // Codes outside this list, such as 5, 6, 10 or 11, fail the test. A new code that a
            // core may raise for an ordinary operating point has to be added here.
            const bool known = c == 1 || c == 2 || c == 3 || c == 4 || c == 7 || c == 8 || c == 9 ||
                               c == 12 || c == 13 || c == 14;
            EXPECT_TRUE(known) << what << ": code " << c;
            EXPECT_EQ(s.gErrorCode, c) << what;
            ++outcomes_["code " + std::to_string(c)];
        } catch (const AutomationFault&) {
            ++outcomes_["library call failed"];
        } catch (const rt::ArithmeticFault&) {
            ++outcomes_["arithmetic fault"];
        }
        s.gErrorCode = 0;
    }

    void TearDown() override {
        for (const auto& [outcome, n] : outcomes_) std::printf("  %-22s %d\n", outcome.c_str(), n);
        // This catches a sweep in which every point ended in an accepted error, which Point alone
        // would pass. The index operator adds a zero entry if nothing was computed, so the
        // comparison works then too.
        EXPECT_GT(outcomes_["computed"], 0);
        CoreTest::TearDown();
    }

    // The defaults of a kind once; every point starts from a copy (the copy shares the
    // library objects).
    const ScrewState& Base(std::int16_t kind) {
        // Kinds 1 to 3 are the index itself; slot 0 stays empty and kind 4 would lie past the end.
        // Defaults rewrites the environment file and returns the fixture's own state, so a copy is
        // kept here for later points.
        if (!base_[kind]) base_[kind] = std::make_unique<ScrewState>(Defaults(kind));
        return *base_[kind];
    }

    // Keyed by text, so the tally prints in character order: "code 12" comes before "code 2".
    std::map<std::string, int> outcomes_;
    std::unique_ptr<ScrewState> base_[4];
};

// Trailing blanks are part of the values: a variant is padded to six characters, and "10 " to
// three, the length of "160".
struct SingleModel {
    const char* series;
    const char* size;
    const char* variant;
    const char* oldRotor;
};

// Seven models, 4 refrigerants, 12 temperature pairs, 3 loads and 4 options make 4032 points.
// Inputs not set in the loop keep the defaults of kind 3.
TEST_F(CoreSweepTest, SingleStageOverEverySeriesRangeAndOption) {
    const SingleModel models[] = {{"TDZ", "160", "L     ", "N"},  {"TDZ", "320", "LL    ", "N"},
                                  {"PN/R", "125", "L     ", "N"}, {"PN/R", "160", "M     ", "Y"},
                                  {"RW", "160", "L     ", "N"},   {"10T/11T", "10 ", "S     ", "N"},
                                  {"V", "160", "L     ", "N"}};
    struct Option {
        const char* economizer;
        const char* oilCoolD;
        double portLoad;
        const char* oilCoolA;
    };
    // The first row leaves the side port unused, so Point skips the intermediate pressure for it.
    // The others open the port by the economizer, by gOilCoolD with a side load, and by the
    // economizer with both oil-cooling flags.
    const Option options[] = {
        {"N", "N", 0, "N"}, {"Y", "N", 0, "N"}, {"N", "Y", 30000, "N"}, {"Y", "Y", 0, "Y"}};
    for (const SingleModel& m : models)
        for (const char* ref : {"AMMONIA", "R22", "R134a", "R404A"})
            for (double te : kTe)
                for (double tc : kTc)
                    for (double load : {1.0, 0.6, 0.8})
                        for (const Option& o : options) {
                            // Copied in the innermost loop, so that results and changed inputs of
                            // one point cannot reach the next.
                            ScrewState s = Base(3);
                            s.gSeriesH = m.series;
                            s.gSizeH = m.size;
                            s.gVariantH = m.variant;
                            s.gOldRotorH = m.oldRotor;
                            s.gRef = ref;
                            s.gTe = te;
                            s.gTc = tc;
                            s.gLoadL = load;
                            s.gEconomizer = o.economizer;
                            s.gOilCoolD = o.oilCoolD;
                            s.gPortLoad = o.portLoad;
                            s.gOilCoolA = o.oilCoolA;
                            // This has to follow the assignment of gTc, because until then the
                            // copy holds the default value. With Tc 35 and a rise of 15, for
                            // example, gToil becomes 50.
                            if (s.gOilCoolA == "Y") s.gToil = s.gTc + s.gOilTempRise;
                            const std::string what = std::string(m.series) + " " + m.size + " " + ref +
                                                     " Te " + std::to_string(te) + " Tc " +
                                                     std::to_string(tc);
                            Point(s, what, [&] { CalcSinglePerformance(s); });
                        }
}

// Five arrangements, 3 refrigerants, 12 temperature pairs, 2 loads and 3 options make 1080 points.
// The closed-port rule of Point applies to kind 3 alone, so here gPm must lie strictly between the
// line pressures even at load 0.6.
TEST_F(CoreSweepTest, TwoStageOverEveryArrangementRangeAndOption) {
    struct Arrangement {
        std::int16_t kind;
        const char* sizeH;
        const char* oldRotor;
        const char* seriesL;
    };
    // Kind 1 rows put a whole compound model name into gSizeH; kind 2 rows put a plain size there
    // and vary the low stage through gSeriesL.
    const Arrangement arrangements[] = {{1, "2016LLC-MBM-51", "N", "TDZ"},
                                        {1, "1612LSC-MBL-62", "N", "TDZ"},
                                        {1, "2520LLC-MBM-*1", "Y", "TDZ"},
                                        {2, "125", "N", "TDZ"},
                                        {2, "160", "Y", "RW"}};
    for (const Arrangement& a : arrangements)
        for (const char* ref : {"AMMONIA", "R22", "R134a"})
            for (double te : kTe)
                for (double tc : kTc)
                    for (double load : {1.0, 0.6})
                        for (int option = 0; option < 3; ++option) {
                            ScrewState s = Base(a.kind);
                            s.gSizeH = a.sizeH;
                            s.gOldRotorH = a.oldRotor;
                            s.gSeriesL = a.seriesL;
                            s.gRef = ref;
                            s.gTe = te;
                            s.gTc = tc;
                            s.gLoadL = load;
                            // The options build up: 0 has no extras, 1 adds the economizer, and 2
                            // adds gOilCoolD and the oil separator to it, with -1 as the set value
                            // of that flag.
                            s.gEconomizer = option == 0 ? "N" : "Y";
                            s.gOilCoolD = option == 2 ? "Y" : "N";
                            s.gOilSeparator = option == 2 ? -1 : 0;
                            const std::string what = std::string(a.sizeH) + " " + ref + " Te " +
                                                     std::to_string(te) + " Tc " + std::to_string(tc);
                            Point(s, what, [&] { CalcCompoundPerformanceB(s); });
                        }
}

// Two models, 5 refrigerants, 12 temperature pairs and 2 settings of gOilCoolD make 240 points.
// They start from the same kind 1 defaults as the compound rows above but run
// CalcCompoundPerformanceA, and the load stays at its default.
TEST_F(CoreSweepTest, LargeCompoundModelsOverTheRange) {
    for (const char* model : {"5040LLC", "6350LLC"})
        for (const char* ref : {"AMMONIA", "R22", "R404A", "R507A", "R134a"})
            for (double te : kTe)
                for (double tc : kTc)
                    for (const char* oilCoolD : {"N", "Y"}) {
                        ScrewState s = Base(1);
                        s.gSizeH = model;
                        s.gRef = ref;
                        s.gTe = te;
                        s.gTc = tc;
                        s.gOilCoolD = oilCoolD;
                        s.gQKDJacket = "D";
                        const std::string what = std::string(model) + " " + ref + " Te " +
                                                 std::to_string(te) + " Tc " + std::to_string(tc);
                        Point(s, what, [&] { CalcCompoundPerformanceA(s); });
                    }
}

}  // namespace
}  // namespace verko::screw
