// Result checks: the point guard, the cell mark, every small check with its flag, and the
// whole set over loops of 121 points, where each warning and note shows once.

#include "screw/calc/result_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/checked_math.h"
#include "screw/calc/tests/checks_fixture.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {
namespace {

using testing::ChecksTest;
using Strings = std::vector<std::string>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The same point is checked this many times, so a warning whose flag did not hold it back would
// show up as repeats in the recorded list.
constexpr int kLoopPoints = 121;

// The kind picks the code: 1 gives 5 and 2 gives 6. Capacity and power must both be above 0, with
// no tolerance, so 1e-9 passes. NaN has to fail as well, although a plain "<= 0" comparison is
// false for it.
TEST(NoCapacity, RaisesCode5ForAPointAnd6InALoop) {
    const struct {
        double capacity, power;
        std::int16_t kind;
        std::int16_t code;  // 0: the point stands
    } cases[] = {
        {1000, 10, 1, 0}, {0, 10, 1, 5},    {1000, 0, 1, 5},    {-5, 10, 2, 6},     {1000, -1, 2, 6},
        {0, 0, 2, 6},     {kNaN, 10, 1, 5}, {1000, kNaN, 2, 6}, {1e-9, 1e-9, 1, 0},
    };
    for (const auto& c : cases) {
        ScrewState s;
        s.gCapacity = c.capacity;
        s.gPower = c.power;
        s.gErrorCode = 0;
        // A valid point must come through untouched, since the guard writes zeros into the same
        // two fields when it fails.
        if (c.code == 0) {
            EXPECT_NO_THROW(CheckNoCapacity(s, c.kind)) << c.capacity << " " << c.power;
            EXPECT_EQ(s.gCapacity, c.capacity);
            EXPECT_EQ(s.gPower, c.power);
            EXPECT_EQ(s.gErrorCode, 0);
            continue;
        }
        // Caught by hand because the code inside the exception matters, not just its type. The
        // same code must also be in the state, with capacity and power both set to 0, even where
        // only one of them was bad.
        try {
            CheckNoCapacity(s, c.kind);
            ADD_FAILURE() << "no error for " << c.capacity << " " << c.power;
        } catch (const CalcError& e) {
            EXPECT_EQ(e.Code(), c.code) << c.capacity << " " << c.power;
        }
        EXPECT_EQ(s.gErrorCode, c.code) << c.capacity << " " << c.power;
        EXPECT_EQ(s.gCapacity, 0);
        EXPECT_EQ(s.gPower, 0);
    }
}

// The flag and the output are separate results: with protection off, -2.5 stays a number but its
// flag is still -1. With protection on, the cell changes from a number to text, so -120.0 becomes
// "-120*" without decimals. A cell that already holds text is left as it is.
TEST(NegativeMark, StarsANegativeNumberWhileOutputProtectionIsOn) {
    const struct {
        const char* name;
        ResultCell value;
        std::int16_t outputProtect;
        std::int16_t flag;
        ResultCell after;
    } cases[] = {
        {"negative", -2.5, -1, -1, std::string("-2.5*")},
        {"below one", -0.5, -1, -1, std::string("-0.5*")},
        {"whole", -120.0, -1, -1, std::string("-120*")},
        {"protection off keeps the number", -2.5, 0, -1, -2.5},
        {"zero", 0.0, -1, 0, 0.0},
        {"positive", 3.0, -1, 0, 3.0},
        {"a dash is no number", std::string("-"), -1, 0, std::string("-")},
        {"NaN is not below 0", kNaN, -1, 0, kNaN},
    };
    for (const auto& c : cases) {
        ScrewState s;
        s.gOutputProtect = c.outputProtect;
        ResultCell value = c.value;
        // Starting from 7, which is neither outcome, shows that the function writes the flag in
        // both cases and does not merely set it on a hit.
        std::int16_t flag = 7;
        MarkIfNegative(s, value, flag);
        EXPECT_EQ(flag, c.flag) << c.name;
        EXPECT_EQ(s.gWarnMark, c.flag) << c.name;
        // NaN is unequal to itself, so comparing the cells would fail even when the value was
        // kept; this case needs isnan.
        if (const double* d = std::get_if<double>(&c.after); d && std::isnan(*d))
            EXPECT_TRUE(std::isnan(std::get<double>(value))) << c.name;
        else
            EXPECT_EQ(value, c.after) << c.name;
    }
}

// The answer is -1 for yes and 0 for no. Series alone does not decide it: within C, 2016LLC-MBM-51
// gets the note but 5040LLC and 6350LLC do not, and within 10T/11T only the size "10 " does. The
// refrigerant name is matched with its case, so "r404a" gets none.
TEST(NoteRules, R404AndR507NoteBySeriesAndSize) {
    const struct {
        const char* series;
        const char* size;
        const char* ref;
        std::int16_t applies;
    } cases[] = {
        {"TDZ", "160", "R404A", -1},     {"PN/R", "250", "R507A", -1},
        {"RW", "125", "R404A", -1},      {"C", "2016LLC-MBM-51", "R404A", -1},
        {"C", "5040LLC", "R404A", 0},    {"C", "6350LLC", "R507A", 0},
        {"10T/11T", "10 ", "R507A", -1}, {"10T/11T", "11 ", "R404A", 0},
        {"V", "160", "R404A", 0},        {"TDZ", "160", "R22", 0},
        {"TDZ", "160", "r404a", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R404R507NoteApplies(c.series, c.size, c.ref), c.applies)
            << c.series << " " << c.size << " " << c.ref;
}

class ResultChecksTest : public ChecksTest {
  protected:
    // Replaces the whole line, so nothing of the previous case remains. Region and user class are
    // the third and fourth parts: "Pjpn" and "Uvrk" give "Ejpn_Wjpn_Pjpn_Uvrk_Lfac".
    void SetEnvironment(std::string_view region, std::string_view userClass) {
        S().gEnvLine = "Ejpn_Wjpn_" + std::string(region) + "_" + std::string(userClass) + "_Lfac";
    }
};

// Both limits are strict: 31 of 100 is above 30 % and 30 of 100 is not; likewise 21 and 20 for the
// lower limit. Region Pena and user class Upcg get "N" even at 90 %, so there the flag is still
// written, not left alone.
TEST_F(ResultChecksTest, RatioChecksOnlyInTheJapaneseCatalogue) {
    const struct {
        const char* region;
        const char* userClass;
        double numerator, denominator;
        bool above20;
        const char* flag;
    } cases[] = {
        {"Pjpn", "Uvrk", 31, 100, false, "Y"}, {"Pjpn", "Uvrk", 30, 100, false, "N"},
        {"Pjpn", "Lfac", 21, 100, true, "Y"},  {"Pjpn", "Uvrk", 20, 100, true, "N"},
        {"Pena", "Uvrk", 90, 100, false, "N"}, {"Pena", "Uvrk", 90, 100, true, "N"},
        {"Pjpn", "Upcg", 90, 100, false, "N"}, {"Pjpn", "Upcg", 90, 100, true, "N"},
    };
    for (const auto& c : cases) {
        SetEnvironment(c.region, c.userClass);
        // The mark is shared by the checks, so a -1 left by the previous case would hide whether
        // this one set it.
        S().gWarnMark = 0;
        std::string flag = "?";
        if (c.above20)
            CheckRatioAbove20(S(), c.numerator, c.denominator, flag);
        else
            CheckRatioAbove30(S(), c.numerator, c.denominator, flag);
        const std::string what =
            std::string(c.region) + " " + c.userClass + " " + std::to_string(c.numerator);
        EXPECT_EQ(flag, c.flag) << what;
        EXPECT_EQ(S().gWarnMark, flag == "Y" ? -1 : 0) << what;
    }
    // No suction flow: the division fails the calculation instead of giving infinity.
    SetEnvironment("Pjpn", "Uvrk");
    std::string flag;
    EXPECT_THROW(CheckRatioAbove30(S(), 10, 0, flag), rt::ArithmeticFault);
}

// The limit depends on speed and is strict: 1120 at 2950 rpm and 1350 at 3550 rpm still pass.
// Between them it follows a straight line: 3250 lies halfway, which gives 1120 + 230 / 2 = 1235,
// so 1234 passes and 1236 does not.
TEST_F(ResultChecksTest, MotorRatingOfThe320Frame) {
    const struct {
        const char* userClass;
        const char* model;
        double rpm, power;
        const char* flag;
    } cases[] = {
        {"Uvrk", "320", 2950, 1121, "Y"}, {"Uvrk", "320", 2950, 1120, "N"}, {"Uvrk", "320", 3550, 1351, "Y"},
        {"Uvrk", "320", 3550, 1350, "N"}, {"Uvrk", "320", 3250, 1236, "Y"}, {"Uvrk", "320", 3250, 1234, "N"},
        {"Uvrk", "250", 2950, 5000, "N"}, {"Upcg", "320", 2950, 2000, "N"},
    };
    for (const auto& c : cases) {
        SetEnvironment("Pjpn", c.userClass);
        S().gWarnMark = 0;
        std::string flag = "?";
        CheckMotorCapacity(S(), c.model, c.rpm, c.power, flag);
        EXPECT_EQ(flag, c.flag) << c.userClass << " " << c.model << " " << c.rpm << " " << c.power;
        EXPECT_EQ(S().gWarnMark, flag == "Y" ? -1 : 0);
    }
}

// The evaporating temperature must be above 0, as exactly 0 gives "N". "LB " counts like "L  ", so
// the port is not compared as a whole string, and an empty port has to give "N" too.
TEST_F(ResultChecksTest, LowStagePortAboveZeroEvaporating) {
    const struct {
        const char* series;
        const char* port;
        double te;
        const char* flag;
    } cases[] = {{"TDZ", "L  ", 0.1, "Y"}, {"TDZ", "LB ", 5, "Y"},  {"TDZ", "L  ", 0, "N"},
                 {"TDZ", "M  ", 5, "N"},   {"PN/R", "L  ", 5, "N"}, {"TDZ", "", 5, "N"}};
    for (const auto& c : cases) {
        S().gWarnMark = 0;
        std::string flag = "?";
        CheckLowStageModelFlag(S(), c.series, c.port, c.te, flag);
        EXPECT_EQ(flag, c.flag) << c.series << " " << c.port << " " << c.te;
        EXPECT_EQ(S().gWarnMark, flag == "Y" ? -1 : 0);
    }
}

TEST_F(ResultChecksTest, OverCompressionByRegionSeriesPortAndPortFlow) {
    const double kappa = VelmicCalls(S()).Akappa("AMMONIA");
    const double ps = 2;
    // The discharge pressure at which the flag changes. The pressure reached inside the machine is
    // ps * vi^kappa, and the check reports it once it exceeds 1.2 times pd. With a kappa of 1.3,
    // for example, port M gives 3.65^1.3 * 2 / 1.2, or about 8.97.
    auto endPressure = [&](double vi) { return std::pow(vi, kappa) * ps / 1.2; };
    // An empty flag means that the check does not apply, while "N" means that it ran and found
    // nothing. On the two-stage screen the series of the stage being checked decides: with TDZ
    // over RW, stage H is checked and stage L gives an empty flag.
    const struct {
        const char* name;
        std::int16_t kind;
        const char* region;
        const char* userClass;
        const char* seriesH;
        const char* seriesL;
        const char* sizeH;
        const char* port;
        const char* stage;
        const char* economizer;
        double load;
        std::int16_t protect;
        double vi;         // the built-in volume ratio the check has to use
        const char* flag;  // at a discharge pressure just below what vi gives
    } cases[] = {
        {"port M", 3, "Pjpn", "Uvrk", "TDZ", "", "160", "M  ", "H", "N", 1, -1, 3.65, "Y"},
        {"port H", 3, "Pjpn", "Uvrk", "PN/R", "", "160", "H  ", "H", "N", 1, -1, 5.8, "Y"},
        {"port L of a single stage", 3, "Pjpn", "Uvrk", "TDZ", "", "160", "L  ", "H", "N", 1, -1, 2.63, "Y"},
        {"port L of a two-stage machine", 2, "Pjpn", "Uvrk", "TDZ", "TDZ", "160", "L  ", "L", "N", 1, -1, 2.2,
         "Y"},
        {"another port letter", 3, "Pjpn", "Uvrk", "TDZ", "", "160", "K  ", "H", "N", 1, -1, 100, "N"},
        {"economizer flow raises the ratio", 3, "Pjpn", "Uvrk", "TDZ", "", "160", "M  ", "H", "Y", 1, -1,
         3.65 * 1.5, "Y"},
        {"but not unloaded under protection", 3, "Pjpn", "Uvrk", "TDZ", "", "160", "M  ", "H", "Y", 0.8, -1,
         3.65, "Y"},
        {"unloaded without protection it does", 3, "Pjpn", "Uvrk", "TDZ", "", "160", "M  ", "H", "Y", 0.8, 0,
         3.65 * 1.5, "Y"},
        {"no port flow on the two-stage screen", 2, "Pjpn", "Uvrk", "TDZ", "PN/R", "160", "M  ", "h", "Y", 1,
         -1, 3.65, "Y"},
        {"catalogue Pena", 3, "Pena", "Uvrk", "TDZ", "", "160", "M  ", "H", "N", 1, -1, 3.65, ""},
        {"user class Upcg", 3, "Pjpn", "Upcg", "TDZ", "", "160", "M  ", "H", "N", 1, -1, 3.65, ""},
        {"single-stage RW", 3, "Pjpn", "Uvrk", "RW", "", "160", "M  ", "H", "N", 1, -1, 3.65, ""},
        {"large compound model", 1, "Pjpn", "Uvrk", "C", "C", "5040LLC", "M  ", "H", "N", 1, -1, 3.65, ""},
        {"other compound model", 1, "Pjpn", "Uvrk", "C", "C", "2016LLC-MBM-51", "L", "L", "N", 1, -1, 2.2,
         "Y"},
        {"RW high stage", 2, "Pjpn", "Uvrk", "RW", "PN/R", "160", "M  ", "H", "N", 1, -1, 3.65, ""},
        {"with a PN/R low stage", 2, "Pjpn", "Uvrk", "RW", "PN/R", "160", "M  ", "L", "N", 1, -1, 3.65, "Y"},
        {"TDZ high stage, RW low stage", 2, "Pjpn", "Uvrk", "TDZ", "RW", "160", "M  ", "H", "N", 1, -1, 3.65,
         "Y"},
        {"low stage RW", 2, "Pjpn", "Uvrk", "TDZ", "RW", "160", "M  ", "L", "N", 1, -1, 3.65, ""},
    };
    for (const auto& c : cases) {
        S().gCalcKind = c.kind;
        SetEnvironment(c.region, c.userClass);
        S().gSeriesH = c.seriesH;
        S().gSeriesL = c.seriesL;
        S().gSizeH = c.sizeH;
        S().gEconomizer = c.economizer;
        S().gInputProtect = c.protect;
        // One pressure just below the limit and one just above it pin the volume ratio from both
        // sides; a check using another ratio would give the same answer at both.
        for (const double factor : {0.999, 1.001}) {
            S().gWarnMark = 0;
            const double pd = endPressure(c.vi) * factor;
            // The flows 100 and 50 are what raise the ratio in the economizer cases: 1 + 50 / 100
            // = 1.5, so port M goes from 3.65 to 5.475.
            const std::string flag =
                CheckOverCompression(S(), "AMMONIA", c.port, ps, pd, 100, 50, c.load, c.stage);
            // Only a "Y" case changes with the factor. "N" and the empty flag must hold on both
            // sides of the limit.
            const std::string expected = std::string(c.flag) == "Y" ? (factor < 1 ? "Y" : "N") : c.flag;
            EXPECT_EQ(flag, expected) << c.name << " at " << factor;
            EXPECT_EQ(S().gWarnMark, flag == "Y" ? -1 : 0) << c.name;
        }
    }
}

// A single-stage point at which every check of the single-stage screen finds something.
class SingleLoopTest : public ResultChecksTest {
  protected:
    void SetUp() override {
        // The base fixture prepares the state first; the values below are set on top of it.
        ResultChecksTest::SetUp();
        ScrewState& s = S();
        s.gCalcKind = 3;
        s.gRef = "R134a";
        s.gSeriesH = "TDZ";
        s.gSizeH = "320";
        s.gVariantH = "LL    ";
        s.gPortH = "L  ";
        s.gPd = 16;
        s.gPs = 8;
        s.gTe = 5;
        s.gTc = 80;
        s.gOilTempRise = 15;
        s.gTd = 92;  // above 90, below Tc + rise
        s.gEconomizer = "Y";
        s.gOilCoolA = "Y";
        // Against a suction flow of 100, the port flow is 50 % and the injection flow 30 %. The
        // first is above both ratio limits, the second only above the one of 20 %.
        s.gSuctionMassFlow = 100;
        s.gPortMassFlow = 50;
        s.gInjectionMassFlow = 30;
        s.gLoadL = 0.5;
        s.gRpmH = 2950;
        s.gCapacity = 1e6;
        s.gPower = 2000;
        s.gSuctionFlow = 1000;
        s.gOilHeat = -5;
    }
    void RunLoop() {
        // The point does not change between passes, so only the warning flags in the state can
        // keep a message from showing again.
        for (int point = 0; point < kLoopPoints; ++point) CheckAllLimits(S(), &screen);
    }
};

TEST_F(SingleLoopTest, EveryWarningAndNoteOnceIn121Points) {
    // The order counts, as the lists are compared element by element. W058 stands here twice:
    // showing once is a rule for each check, not for each message number.
    const Strings once = {"W086", "W032", "W056", "W058", "W088", "N011", "W057",
                          "W058", "W002", "W003", "W035", "W065", "W051", "W087"};
    RunLoop();
    EXPECT_EQ(Shown(), once);
    EXPECT_EQ(S().gWarnMark, -1);
    EXPECT_EQ(S().gRefExtended, 0);
    EXPECT_TRUE(screen.imgWarning.visible);
    EXPECT_FALSE(screen.imgWarningF.visible);

    // The next calculation clears the flags and shows them again, once.
    ClearWarningFlags(S());
    // The recorded messages outlast the clearing of the flags, so they are dropped separately;
    // otherwise the list would hold both runs.
    Forget();
    RunLoop();
    EXPECT_EQ(Shown(), once);
}

// Compared with the full list of 14, region Pena loses W056, both W058, W057, W002, W003 and W087.
// User class Upcg loses W065 in addition, and Lfac loses only W087. The messages that remain keep
// their order.
TEST_F(SingleLoopTest, RegionAndUserClassSwitchChecksOff) {
    const struct {
        const char* region;
        const char* userClass;
        Strings shown;
    } cases[] = {
        {"Pena", "Uvrk", {"W086", "W032", "W088", "N011", "W035", "W065", "W051"}},
        {"Pjpn", "Upcg", {"W086", "W032", "W088", "N011", "W035", "W051"}},
        {"Pjpn",
         "Lfac",
         {"W086", "W032", "W056", "W058", "W088", "N011", "W057", "W058", "W002", "W003", "W035", "W065",
          "W051"}},
    };
    for (const auto& c : cases) {
        SetEnvironment(c.region, c.userClass);
        ClearWarningFlags(S());
        Forget();
        RunLoop();
        EXPECT_EQ(Shown(), c.shown) << c.region << " " << c.userClass;
    }
}

TEST_F(SingleLoopTest, OilTemperatureNoteOnlyWhenTheDischargeIsColder) {
    // The condensing temperature of 80 plus the rise of 15 gives 95, and a discharge at exactly
    // that value is not colder, so there is no note.
    S().gTd = 95;  // exactly Tc + rise
    RunLoop();
    const Strings shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "N011"), 0);
    S().gOilCoolA = "N";
    // At 50 the discharge is far below 95, so only the oil cooling setting "N" can be holding the
    // note back. W057 must disappear with it.
    S().gTd = 50;
    ClearWarningFlags(S());
    Forget();
    RunLoop();
    const Strings withoutInjection = Shown();
    EXPECT_EQ(std::count(withoutInjection.begin(), withoutInjection.end(), "N011"), 0);
    EXPECT_EQ(std::count(withoutInjection.begin(), withoutInjection.end(), "W057"), 0);
}

TEST_F(ResultChecksTest, IconsFollowTheWarningBox) {
    ScrewState& s = S();
    s.gCalcKind = 3;
    s.gRef = "AMMONIA";
    s.gSeriesH = "TDZ";
    s.gSizeH = "160";
    s.gTd = 80;
    // Both icons start opposite to what a point without warnings needs, so the call has to switch
    // each of them.
    screen.imgWarning.visible = true;
    screen.imgWarningF.visible = false;
    CheckAllLimits(s, &screen);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(screen.imgWarning.visible);
    EXPECT_TRUE(screen.imgWarningF.visible);

    // The flags are not cleared between the calls. The first call showed nothing, so W032 is still
    // free to appear now that the discharge temperature has gone from 80 to 91.
    s.gTd = 91;
    CheckAllLimits(s, &screen);
    EXPECT_EQ(Shown(), Strings{"W032"});
    EXPECT_TRUE(screen.imgWarning.visible);
    EXPECT_FALSE(screen.imgWarningF.visible);
    EXPECT_NO_THROW(CheckAllLimits(s, nullptr)) << "no screen open";
}

// The note and the extended flag are separate results: R410A and R11 set the flag without a note.
// The series counts as well, since R404A gives both with TDZ but neither with V.
TEST_F(ResultChecksTest, RefrigerantNoteAndExtendedFlag) {
    const struct {
        const char* ref;
        const char* series;
        bool note;
        std::int16_t extended;
    } cases[] = {
        {"R404A", "TDZ", true, -1},  {"R507A", "RW", true, -1},    {"R404A", "V", false, 0},
        {"R410A", "TDZ", false, -1}, {"AMMONIA", "TDZ", false, 0}, {"R11", "TDZ", false, -1},
    };
    for (const auto& c : cases) {
        S().gCalcKind = 3;
        S().gRef = c.ref;
        S().gSeriesH = c.series;
        S().gSizeH = "160";
        S().gTd = 80;
        // A value that is neither 0 nor -1, so a flag that was not written would be noticed.
        S().gRefExtended = 5;
        ClearWarningFlags(S());
        Forget();
        for (int point = 0; point < kLoopPoints; ++point) CheckAllLimits(S(), &screen);
        EXPECT_EQ(Shown(), c.note ? Strings{"N000"} : Strings{}) << c.ref << " " << c.series;
        EXPECT_EQ(S().gRefExtended, c.extended) << c.ref << " " << c.series;
    }
}

// Each stage has its own pressures, temperature, speed and power. At 2950 rpm the 320 frame is
// rated 1120, so 2000 in the high stage and 1500 in the low stage are both too much. W003
// therefore appears twice, after W000 and after W001.
TEST_F(ResultChecksTest, SeparateStagesEveryWarningOnceIn121Points) {
    ScrewState& s = S();
    s.gCalcKind = 2;
    s.gRef = "R404A";
    s.gSeriesH = "TDZ";
    s.gSeriesL = "PN/R";
    s.gSizeH = "320";
    s.gVariantH = "LL    ";
    s.gSizeL = "320";
    s.gVariantL = "M     ";
    s.gPortH = "M  ";
    s.gPortL = "L  ";
    s.gPd = 16;
    s.gPm = 8;
    s.gPs = 5;
    s.gTdH = 120;
    s.gTdL = 120;
    s.gRpmH = s.gRpmL = 2950;
    s.gPowerH = 2000;
    s.gPowerL = 1500;
    s.gPower = 3500;
    s.gCapacity = 1e6;
    s.gSuctionMassFlow = 100;
    s.gPortMassFlow = 20;
    s.gOilHeatL = -1;
    for (int point = 0; point < kLoopPoints; ++point) CheckAllLimits(s, &screen);
    EXPECT_EQ(Shown(), (Strings{"W086", "W049", "W050", "W048", "W066", "W067", "W000", "W003", "W001",
                                "W003", "N000", "W051"}));
    EXPECT_EQ(s.gRefExtended, -1);
    EXPECT_TRUE(screen.imgWarning.visible);
}

// One state goes through two compound models in turn, so the second half overwrites only what
// differs and keeps the refrigerant, speeds and powers of the first.
TEST_F(ResultChecksTest, CompoundMachinesByTheirCode) {
    ScrewState& s = S();
    s.gCalcKind = 1;
    s.gRef = "R404A";
    s.gSeriesH = s.gSeriesL = "C";
    s.gPm = 8;
    s.gPd = 18;
    s.gPs = 1;
    s.gTdH = 95;  // within the 100 degC of the large models
    s.gTdL = 85;
    s.gRpmH = s.gRpmL = 2950;
    s.gPowerH = s.gPowerL = 2000;
    s.gCapacity = 1e6;
    s.gPower = 4000;
    s.gSuctionMassFlow = 100;

    // A large model with jacket cooling: the three intermediate-pressure warnings, no
    // compression check, no note, and no motor of the 320 frame in its code.
    s.gSizeH = "5040LLC";
    s.gQKDJacket = "D";
    // Both powers are 2000 at 2950 rpm, far above the 1120 of the 320 frame. A key without a frame
    // number is what keeps the motor warnings away here.
    s.gModelKeyH = s.gModelKeyL = "-            ";
    for (int point = 0; point < kLoopPoints; ++point) CheckAllLimits(s, &screen);
    EXPECT_EQ(Shown(), (Strings{"W081", "W082", "W083"}));
    EXPECT_EQ(s.gRefExtended, 0);

    // A compound code whose low-stage frame (characters 1-2) is the 32 frame.
    s.gSizeH = "3225LLC-MBM-51";
    s.gQKDJacket = "O";
    s.gPm = 6;
    // Only the low-stage key begins with 320, so the motor pair W000 and W003 appears once
    // although both stages carry the same power.
    s.gModelKeyH = "250L     M   ";
    s.gModelKeyL = "320L     K   ";
    // At 80 neither stage gives a temperature warning, which keeps the expected list to the
    // remaining checks.
    s.gTdH = s.gTdL = 80;
    ClearWarningFlags(s);
    // W081 to W083 are still recorded from the large model and would otherwise stand at the front
    // of the next list.
    Forget();
    for (int point = 0; point < kLoopPoints; ++point) CheckAllLimits(s, &screen);
    EXPECT_EQ(Shown(), (Strings{"W067", "W000", "W003", "N000"}));
}

}  // namespace
}  // namespace verko::screw
