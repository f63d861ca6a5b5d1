// Input range checks: the clamps and their flags, the checks against the model's pressure
// limits through the libraries, and the warnings that two of them show themselves.

#include "screw/calc/input_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "screw/calc/automation_objects.h"
#include "screw/calc/tests/checks_fixture.h"

namespace verko::screw {
namespace {

using testing::ChecksTest;
using Strings = std::vector<std::string>;

// NaN compares unequal even to itself, so the table loop needs a separate test for a NaN result.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One table serves three clamps. The limit column matters for kRange alone; the other rows carry 0
// there as a filler.
TEST(Clamps, EveryClampAndItsFlag) {
    enum class Clamp { kAt80, kNegative, kRange };
    const struct {
        const char* name;
        Clamp clamp;
        double limit;
        double value;
        const char* flag;
        double result;
    } cases[] = {
        {"80 itself stays", Clamp::kAt80, 0, 80, "N", 80},
        {"just above 80", Clamp::kAt80, 0, 80.01, "Y", 80},
        {"far above 80", Clamp::kAt80, 0, 150, "Y", 80},
        {"below 80", Clamp::kAt80, 0, -40, "N", -40},
        {"NaN is no value above 80", Clamp::kAt80, 0, kNaN, "N", kNaN},
        {"0 stays", Clamp::kNegative, 0, 0, "N", 0},
        {"negative to 0", Clamp::kNegative, 0, -0.1, "Y", 0},
        {"positive stays", Clamp::kNegative, 0, 12.5, "N", 12.5},
        {"inside the range", Clamp::kRange, 10, 4, "N", 4},
        {"at the limit", Clamp::kRange, 10, 10, "N", 10},
        {"above the limit", Clamp::kRange, 10, 10.5, "Y", 10},
        {"negative goes to the limit, not to 0", Clamp::kRange, 10, -1, "Y", 10},
        {"0 is inside", Clamp::kRange, 10, 0, "N", 0},
    };
    for (const auto& c : cases) {
        // The flag starts with a value that no clamp returns, so an expected "N" shows that the
        // clamp wrote the flag even when it had nothing to correct.
        std::string flag = "?";
        double value = c.value;
        switch (c.clamp) {
            case Clamp::kAt80:
                ClampAt80(flag, value);
                break;
            case Clamp::kNegative:
                ClampNegativeToZero(flag, value);
                break;
            case Clamp::kRange:
                ClampToRange(c.limit, flag, value);
                break;
        }
        EXPECT_EQ(flag, c.flag) << c.name;
        if (std::isnan(c.result))
            EXPECT_TRUE(std::isnan(value)) << c.name;
        else
            EXPECT_EQ(value, c.result) << c.name;
    }
}

// The liquid temperature is Tc minus the subcooling, and it has to stay above Te. With Tc 35, Te
// 30 and 7 K it would be 28, so the subcooling becomes 5 K. A negative value is compared first as
// entered: -2 K gives 37, so Te 38 leads to 5 K, while Te 34 passes and the value goes to 0.
TEST(Clamps, SubcoolingAgainstTheEvaporatingTemperature) {
    const struct {
        const char* name;
        double tc, te, sc;
        const char* flag;
        double result;
    } cases[] = {
        {"ordinary", 35, -15, 5, "N", 5},
        {"7 K with Tc 35 and Te 30: 5 K, not checked again", 35, 30, 7, "Y", 5},
        {"liquid exactly at Te", 35, 30, 5, "Y", 5},
        {"negative", 35, -15, -2, "Y", 0},
        {"negative, and Te within 2 K below Tc", 35, 34, -2, "Y", 0},
        {"negative, and Te above Tc + 2", 35, 38, -2, "Y", 5},
    };
    for (const auto& c : cases) {
        std::string flag = "?";
        double sc = c.sc;
        CheckSubcoolRange(c.tc, c.te, flag, sc);
        EXPECT_EQ(flag, c.flag) << c.name;
        EXPECT_EQ(sc, c.result) << c.name;
    }
}

// The letters after "Y" tell which drop was negative, s for suction and d for discharge. Each drop
// is corrected on its own: -0.1 and 0.2 give 0 and 0.2 with "Ys".
TEST(Clamps, NegativeLineDrops) {
    const struct {
        double suction, discharge;
        const char* flag;
    } cases[] = {{0.1, 0.2, "N"}, {-0.1, 0.2, "Ys"}, {0.1, -0.2, "Yd"}, {-0.1, -0.2, "Ysd"}, {0, 0, "N"}};
    for (const auto& c : cases) {
        std::string flag = "?";
        double suction = c.suction, discharge = c.discharge;
        CheckNegativeSuctionDischarge(flag, suction, discharge);
        EXPECT_EQ(flag, c.flag) << c.suction << " " << c.discharge;
        EXPECT_EQ(suction, std::max(c.suction, 0.0));
        EXPECT_EQ(discharge, std::max(c.discharge, 0.0));
    }
}

// A refused refrigerant is replaced by ammonia with answer -1, and an accepted one gives 0. The
// size is matched with its blank: "10 " is a special size, while "10" is not and leaves both
// values alone. R134a shows that the lists differ, refused for 5040LLC but accepted for "10 ".
TEST(Clamps, RefrigerantsOfTheSpecialSizes) {
    const struct {
        const char* size;
        const char* ref;
        std::int16_t answer;
        const char* result;
    } cases[] = {
        {"5040LLC", "AMMONIA", 0, "AMMONIA"}, {"6350LLC", "R507A", 0, "R507A"},
        {"5040LLC", "R134a", -1, "AMMONIA"},  {"6350LLC", "PROPANE", -1, "AMMONIA"},
        {"10 ", "R134a", 0, "R134a"},         {"11 ", "R404A", 0, "R404A"},
        {"11 ", "PROPYLENE", -1, "AMMONIA"},  {"10 ", "R410A", -1, "AMMONIA"},
        {"160", "PROPANE", 7, "PROPANE"},     {"2016LLC-MBM-51", "R410A", 7, "R410A"},
        {"10", "R410A", 7, "R410A"},
    };
    for (const auto& c : cases) {
        std::string ref = c.ref;
        std::int16_t answer = 7;  // what the caller held: other sizes leave it
        CheckRefrigerantForModel(c.size, ref, answer);
        EXPECT_EQ(answer, c.answer) << c.size << " " << c.ref;
        EXPECT_EQ(ref, c.result) << c.size << " " << c.ref;
    }
}

class InputChecksTest : public ChecksTest {};

// The rows fit two limits: a rise of at least 15 and a sum of rise and Tc of at most 60. A rise of
// 10 with Tc 50 is first raised to 15, and the sum of 65 then brings Tc down to 45, flag "Y2". A
// rise of 20 with Tc 45 lowers Tc alone, flag "Y3". With protection off both values stay and the
// flag is "RCharc".
TEST_F(InputChecksTest, OilTemperatureRiseOfLiquidInjection) {
    const struct {
        std::int16_t protect;
        double rise, tc;
        const char* flag;
        double riseAfter, tcAfter;
    } cases[] = {
        {-1, 10, 50, "Y2", 15, 45},    {-1, 10, 40, "Y", 15, 40},     {-1, 10, 45, "Y", 15, 45},
        {-1, 20, 45, "Y3", 20, 40},    {-1, 20, 40, "N", 20, 40},     {-1, 15, 45, "N", 15, 45},
        {0, 10, 50, "RCharc", 10, 50}, {0, 20, 45, "RCharc", 20, 45}, {0, 20, 40, "N", 20, 40},
    };
    for (const auto& c : cases) {
        S().gInputProtect = c.protect;
        std::string flag = "?";
        double rise = c.rise, tc = c.tc;
        CheckOilTempRise(S(), flag, rise, tc);
        EXPECT_EQ(flag, c.flag) << c.protect << " " << c.rise << " " << c.tc;
        EXPECT_EQ(rise, c.riseAfter) << c.protect << " " << c.rise << " " << c.tc;
        EXPECT_EQ(tc, c.tcAfter) << c.protect << " " << c.rise << " " << c.tc;
    }
}

// The name is matched with its case: "r22" gets the same answer as the unknown "NOSUCH". Neither
// raises an error, so a caller learns of an unknown name through "RI" alone.
TEST_F(InputChecksTest, RefrigerantKinds) {
    const struct {
        const char* ref;
        const char* kind;
    } cases[] = {{"AMMONIA", "N"}, {"R134a", "N"}, {"PROPYLENE", "N"}, {"R410A", "R"},
                 {"R12", "R"},     {"R11", "RI"},  {"NOSUCH", "RI"},   {"r22", "RI"}};
    for (const auto& c : cases) EXPECT_EQ(RefrigerantKind(S(), c.ref), c.kind) << c.ref;
}

// The upper limit is 1 and the lower one depends on the model: 0 for TDZ 160, 0.75 for RW 125. The
// compound model takes no part load when the `high` argument is -1, so 0.5 becomes 1; with 0 it
// stays 0.5. A load exactly at its limit brings no warning.
TEST_F(InputChecksTest, LoadIndicatorIsHeldByTheModelWithWarning4) {
    const struct {
        const char* series;
        const char* size;
        std::int16_t high;
        double load, result;
        bool warned;
    } cases[] = {
        {"TDZ", "160", 0, 0.6, 0.6, false},
        {"TDZ", "160", 0, 1.2, 1, true},
        {"TDZ", "160", 0, -0.1, 0, true},
        {"RW", "125", 0, 0.6, 0.75, true},
        {"RW", "125", 0, 0.75, 0.75, false},
        {"C", "1610LLC-MBM-51", -1, 0.5, 1, true},
        {"C", "1610LLC-MBM-51", 0, 0.5, 0.5, false},
    };
    for (const auto& c : cases) {
        // Each row expects its own warning alone, so the record of shown warnings has to start
        // empty.
        Forget();
        double load = c.load;
        CheckLoadIndicator(S(), c.series, c.size, c.high, load);
        EXPECT_EQ(load, c.result) << c.series << " " << c.size << " " << c.load;
        EXPECT_EQ(Shown(), c.warned ? Strings{"W004"} : Strings{})
            << c.series << " " << c.size << " " << c.load;
    }
}

TEST_F(InputChecksTest, EvaporatingTemperatureAgainstTheSuctionPressureLimits) {
    S().gVariantH = "M     ";
    // TDZ: suction pressure 0.2 to 7 kgf/cm2 abs; 10T/11T: from 1.
    const double atMinimum = RoundDown(1, Ztemp("AMMONIA", 0.2));
    const double atMaximum = RoundDown(1, Ztemp("AMMONIA", 7));
    const double atSmallMinimum = RoundDown(1, Ztemp("R22", 1));
    const struct {
        const char* name;
        const char* series;
        const char* ref;
        std::int16_t protect;
        double drop, te;
        const char* flag;
        double result;
    } cases[] = {
        {"inside", "TDZ", "AMMONIA", -1, 0, -40, "N", -40},
        {"below the minimum", "TDZ", "AMMONIA", -1, 0, -70, "Y", atMinimum},
        {"above the maximum", "TDZ", "AMMONIA", -1, 0, 20, "Y", atMaximum},
        {"kept with protection off", "TDZ", "AMMONIA", 0, 0, -70, "RCharc", -70},
        {"small frames from 1 kgf/cm2", "10T/11T", "R22", -1, 0, -50, "Y", atSmallMinimum},
        {"the drop lowers the suction pressure", "TDZ", "AMMONIA", -1, 0.1, 16, "Y",
         RoundDown(1, Ztemp("AMMONIA", 7.1))},
    };
    for (const auto& c : cases) {
        // Protection 0 turns the correction into a mere report: Te stays at -70 and the flag is
        // "RCharc" instead of "Y".
        S().gInputProtect = c.protect;
        // The drop lies between evaporator and compressor. With a drop of 0.1 the suction limit of
        // 7 is reached at an evaporating pressure of 7.1, which is why that row expects the
        // temperature at 7.1.
        S().gDropSuction = c.drop;
        std::string flag = "?";
        double te = c.te;
        CheckEvaporatingRange(S(), c.series, "160", c.ref, flag, te);
        EXPECT_EQ(flag, c.flag) << c.name;
        EXPECT_DOUBLE_EQ(te, c.result) << c.name;
        EXPECT_DOUBLE_EQ(std::round(te * 10), te * 10) << c.name << ": a corrected Te has one decimal";
    }
    // Fixed bounds on the computed limits, so that a wrong conversion cannot satisfy the table by
    // agreeing with itself.
    EXPECT_LT(atMinimum, -60);
    EXPECT_GT(atMaximum, 10);
}

// Here the drop is added to the condensing pressure: with 0.5 the limit of 21 is reached at 20.5.
// R134a has a second limit of 80 degC, which holds even with protection off: 85 becomes 80 with
// the flag "RCharc134", while 75 is kept.
TEST_F(InputChecksTest, CondensingTemperatureAgainstTheDischargePressureLimits) {
    S().gVariantH = "M     ";
    const double at21 = RoundDown(1, Ztemp("AMMONIA", 21));
    const double r134aAt21 = RoundDown(1, Ztemp("R134a", 21));
    const struct {
        const char* name;
        const char* series;
        const char* ref;
        std::int16_t protect;
        double drop, tc;
        const char* flag;
        double result;
    } cases[] = {
        {"inside", "TDZ", "AMMONIA", -1, 0, 35, "N", 35},
        {"above 21 kgf/cm2", "TDZ", "AMMONIA", -1, 0, 55, "Y", at21},
        {"kept with protection off", "TDZ", "AMMONIA", 0, 0, 55, "RCharc", 55},
        {"the drop raises the discharge pressure", "TDZ", "AMMONIA", -1, 0.5, 50, "Y",
         RoundDown(1, Ztemp("AMMONIA", 20.5))},
        {"small frames from 9 kgf/cm2", "10T/11T", "AMMONIA", -1, 0, 10, "Y",
         RoundDown(1, Ztemp("AMMONIA", 9))},
        {"R134a inside", "TDZ", "R134a", -1, 0, 60, "N", 60},
        {"R134a 85: 80, then the pressure limit", "TDZ", "R134a", -1, 0, 85, "Y", r134aAt21},
        {"R134a 85 kept with protection off: 80, not 85", "TDZ", "R134a", 0, 0, 85, "RCharc134", 80},
        {"R134a 75 kept with protection off", "TDZ", "R134a", 0, 0, 75, "RCharc", 75},
    };
    for (const auto& c : cases) {
        S().gInputProtect = c.protect;
        S().gDropDischarge = c.drop;
        std::string flag = "?";
        double tc = c.tc;
        CheckCondensingRange(S(), c.series, "160", c.ref, flag, tc);
        EXPECT_EQ(flag, c.flag) << c.name;
        EXPECT_DOUBLE_EQ(tc, c.result) << c.name;
    }
    // Without this the row for R134a at 85 would not show that the pressure limit still applies
    // after the cut to 80.
    EXPECT_LT(r134aAt21, 80);
}

TEST_F(InputChecksTest, DischargeTemperatureOf80) {
    S().gRef = "R134a";
    S().gDropDischarge = 0.3;
    const struct {
        double t;
        const char* flag;
        double pd;
    } cases[] = {{75, "N", Zpres("R134a", 75) + 0.3},
                 {79.9, "N", Zpres("R134a", 79.9) + 0.3},
                 {85, "Y", Zpres("R134a", 80) + 0.3}};
    for (const auto& c : cases) {
        std::string flag = "?";
        double pd = Zpres("R134a", c.t) + 0.3;
        CheckDischargeTemp80(S(), flag, pd);
        EXPECT_EQ(flag, c.flag) << c.t;
        // A tolerance rather than equality, because the expected pressure is a sum of
        // floating-point numbers.
        EXPECT_NEAR(pd, c.pd, 1e-9) << c.t;
    }
}

// Fixes the model and both line drops for the tests in which the pressures are the input and the
// temperatures follow. Tc belongs to Pd less 0.2 and Te to Ps plus 0.1.
class PressureModeTest : public ChecksTest {
  protected:
    void SetUp() override {
        ChecksTest::SetUp();
        S().gSeriesH = "TDZ";
        S().gSizeH = "160";
        S().gVariantH = "M     ";
        S().gDropDischarge = 0.2;
        S().gDropSuction = 0.1;
    }
};

TEST_F(PressureModeTest, ProtectionOnPullsThePressuresToTheLimitsWithWarnings) {
    S().gRef = "R134a";
    // This pressure breaks two limits in turn: 85 degC is cut to 80, and the pressure at 80 plus
    // the drop is still above 21. Hence three warnings together with the one for the suction side,
    // compared in the order they were shown.
    S().gPd = Zpres("R134a", 85) + 0.2;
    S().gPs = 8;
    CheckPressureModeLimits(S(), &screen);
    EXPECT_EQ(Shown(), (Strings{"W037", "W020", "W021"}));
    EXPECT_EQ(S().gPd, 21);
    EXPECT_EQ(S().gPs, 7);
    // The temperatures follow from the corrected pressures: 21 - 0.2 = 20.8 and 7 + 0.1 = 7.1. Tc
    // is rounded down to one decimal but Te to two, unlike the one decimal of
    // CheckEvaporatingRange.
    EXPECT_DOUBLE_EQ(S().gTc, RoundDown(1, Ztemp("R134a", 20.8)));
    EXPECT_DOUBLE_EQ(S().gTe, RoundDown(2, Ztemp("R134a", 7.1)));
    for (const TextBoxModel* box : {&screen.txtTc, &screen.txtPd, &screen.txtTe, &screen.txtPs})
        EXPECT_EQ(box->foreColor, kColourBlack);
}

// Both pressures are outside their limits of 21 and 7, but the colour of the boxes is the sole
// notice here: no warning is shown. The temperatures are those of the kept pressures, 25 - 0.2 =
// 24.8 and 8 + 0.1 = 8.1.
TEST_F(PressureModeTest, ProtectionOffKeepsThePressuresAndPaintsTheirBoxesRed) {
    S().gRef = "AMMONIA";
    S().gInputProtect = 0;
    S().gPd = 25;
    S().gPs = 8;
    CheckPressureModeLimits(S(), &screen);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(S().gPd, 25);
    EXPECT_EQ(S().gPs, 8);
    EXPECT_DOUBLE_EQ(S().gTc, Ztemp("AMMONIA", 24.8)) << "a kept pressure is not rounded";
    EXPECT_DOUBLE_EQ(S().gTe, Ztemp("AMMONIA", 8.1));
    for (const TextBoxModel* box : {&screen.txtTc, &screen.txtPd, &screen.txtTe, &screen.txtPs})
        EXPECT_EQ(box->foreColor, kColourRed);
    EXPECT_NO_THROW(CheckPressureModeLimits(S(), nullptr)) << "no screen open";
}

TEST_F(PressureModeTest, PressuresInsideTheLimitsOnlyGiveTheirTemperatures) {
    S().gRef = "AMMONIA";
    S().gPd = 14;
    S().gPs = 2;
    CheckPressureModeLimits(S(), &screen);
    EXPECT_TRUE(Shown().empty());
    EXPECT_DOUBLE_EQ(S().gTc, Ztemp("AMMONIA", 13.8));
    EXPECT_DOUBLE_EQ(S().gTe, Ztemp("AMMONIA", 2.1));
    EXPECT_EQ(screen.txtPd.foreColor, kColourBlack);
}

// The first key is the high stage and the second the low stage. A low stage of 2360 m3/h under a
// high stage of 5600 m3/h still gives "N", with either rotor profile.
TEST_F(InputChecksTest, StagePairingRefusesNoPair) {
    const std::string large = "320LL    M   ";  // 5600 m3/h at 2950 rpm
    const std::string small = "250L     L   ";  // 2360 m3/h
    for (const char* oldRotor : {"N", "Y"}) {
        std::string flag = "?";
        CheckStagePairing(S(), oldRotor, large, small, 2950, 2950, flag);
        EXPECT_EQ(flag, "N") << "a low stage smaller than the high stage, old rotor " << oldRotor;
    }
    // The displacements come from the library: a key it cannot size fails the calculation,
    // except with an old-rotor flag that names no profile, where nothing is worked out.
    std::string flag = "?";
    // The fault from the library reaches the caller as it is and is not turned into a flag, so a
    // caller has to be ready for AutomationFault.
    EXPECT_THROW(CheckStagePairing(S(), "N", "999L     M   ", small, 2950, 2950, flag), AutomationFault);
    CheckStagePairing(S(), "X", "999L     M   ", small, 2950, 2950, flag);
    EXPECT_EQ(flag, "N");
}

}  // namespace
}  // namespace verko::screw
