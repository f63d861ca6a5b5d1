// The operating envelope and the two point checks built on it.

#include "recip/calc/catalogue/operating_limits.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/appdata/tests/program_folder_fixture.h"
#include "platform/appdata/words.h"
#include "platform/testing/program_folder.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip {
namespace {

// One call of CheckOperatingLimit and what must come of it. A row with `inside` false expects the
// flag 0 and the value pulled to the crossed bound, so 1451 rpm on HA comes back as 1450. A row
// with `inside` true expects the flag -1 and the value unchanged.
struct LimitCase {
    const char* quantity;
    const char* refrigerant;
    const char* series;
    std::int16_t cylinders;
    // Takes part in choosing the bound: for HA on R22 a pressure difference of 15.2 is outside
    // with 4 cylinders and digit 3, but inside with code 62 and digit 1.
    std::int16_t screenDigit;
    float value;
    bool inside;
    float after;  // the value as the check leaves it
};

// Lower suction pressure bounds as the check writes them back. The rows are compared for exact
// equality, so these literals must give the very float that the check stores; a shorter rounding
// would fail.
constexpr float kVac600 = 0.2175158f;
constexpr float kVac550 = 0.28548947f;

// Every row of the envelope, at and just beyond its bound.
const LimitCase kLimitCases[] = {
    // Rpm: max first, then min.
    {"Rpm", "R22", "HA", 4, 3, 1450, true, 1450},
    {"Rpm", "R22", "HA", 4, 3, 1451, false, 1450},
    {"Rpm", "R22", "HA", 2, 3, 1100, true, 1100},
    {"Rpm", "R22", "HA", 2, 3, 1101, false, 1100},
    {"Rpm", "R22", "HJ", 2, 3, 1101, false, 1100},
    {"Rpm", "R22", "J", 8, 3, 1460, false, 1450},
    {"Rpm", "R22", "A", 6, 3, 600, false, 650},
    {"Rpm", "R22", "HA", 4, 3, 600, false, 650},
    {"Rpm", "R22", "HA", 4, 3, 650, true, 650},
    {"Rpm", "R22", "C", 4, 3, 2000, false, 1750},
    {"Rpm", "R22", "C", 4, 3, 999, false, 1000},
    {"Rpm", "R22", "K", 4, 3, 1801, false, 1800},
    {"Rpm", "R22", "K", 4, 3, 899, false, 900},
    {"Rpm", "R22", "L", 4, 3, 1751, false, 1750},
    {"Rpm", "R22", "L", 4, 3, 969, false, 970},
    {"Rpm", "R22", "HB", 4, 3, 1201, false, 1200},
    {"Rpm", "R22", "B", 4, 3, 799, false, 800},
    {"Rpm", "R22", "DVX", 62, 1, 1200, true, 1200},
    {"Rpm", "R22", "DVH", 62, 1, 799, false, 800},
    {"Rpm", "R22", "HB  ", 4, 3, 1201, false, 1200},  // trailing blanks of the series ignored
    // Belt
    {"Belt", "R22", "HA", 4, 3, 1451, false, 1450},
    {"Belt", "R22", "K", 4, 3, 1800, true, 1800},
    {"Belt", "R22", "K", 4, 3, 1801, false, 1800},
    {"Belt", "R22", "C", 4, 3, 1501, false, 1500},
    {"Belt", "R22", "L", 4, 3, 1501, false, 1500},
    {"Belt", "R22", "DV", 62, 1, 1201, false, 1200},
    // Pump: group 1 only.
    {"Pump", "R22", "HA", 4, 3, 799, false, 800},
    {"Pump", "R22", "J", 4, 3, 800, true, 800},
    {"Pump", "R22", "HB", 4, 3, 1, true, 1},
    {"Pump", "R22", "K", 4, 3, 1, true, 1},
    // Ps: min first, then max.
    {"Ps", "R22", "DV", 62, 1, 0.2f, false, kVac600},
    {"Ps", "R22", "DVX", 62, 1, 0.25f, true, 0.25f},
    {"Ps", "R22", "HA", 4, 3, 0.2f, false, kVac550},
    {"Ps", "R22", "K", 4, 3, 0.28f, false, kVac550},
    {"Ps", "R22", "HA", 4, 3, 7.0332f, true, 7.0332f},
    {"Ps", "R22", "HA", 4, 3, 7.04f, false, 7.0332f},
    {"Ps", "R22", "K", 4, 3, 8.0332f, true, 8.0332f},
    {"Ps", "R22", "K", 4, 3, 8.04f, false, 8.0332f},
    // Pd
    {"Pd", "R22", "HA", 4, 3, 21.0332f, true, 21.0332f},
    {"Pd", "R22", "HA", 4, 3, 21.04f, false, 21.0332f},
    {"Pd", "R22", "C", 4, 3, 23.04f, false, 23.0332f},
    {"Pd", "AMMONIA", "K", 4, 3, 24.04f, false, 24.0332f},
    {"Pd", "R22", "K", 4, 3, 24.04f, true, 24.04f},
    {"Pd", "R22", "K", 4, 3, 25.04f, false, 25.0332f},
    // Pd/Ps
    {"Pd/Ps", "R22", "C", 4, 3, 9.5f, false, 8},
    {"Pd/Ps", "R22", "HA", 4, 3, 9.5f, true, 9.5f},
    {"Pd/Ps", "R22", "K", 4, 3, 10.5f, false, 10},
    {"Pd/Ps", "AMMONIA", "HA", 4, 3, 9.5f, false, 9},
    {"Pd/Ps", "AMMONIA", "K", 4, 3, 8.5f, false, 8},
    {"Pd/Ps", "AMMONIA", "C", 4, 3, 8, true, 8},
    // Pd-Ps
    {"Pd-Ps", "R22", "HA", 4, 3, 15.2f, false, 15},
    {"Pd-Ps", "R22", "HA", 4, 2, 15.2f, false, 15},
    {"Pd-Ps", "R22", "HA", 62, 1, 15.2f, true, 15.2f},
    {"Pd-Ps", "R22", "HA", 62, 1, 15.6f, false, 15.5f},
    {"Pd-Ps", "R22", "C", 4, 3, 19.5f, false, 19},
    {"Pd-Ps", "R22", "K", 4, 2, 20.5f, false, 20},
    {"Pd-Ps", "R22", "K", 4, 2, 19.5f, true, 19.5f},
    // Pm: screen digit 1 only.
    {"Pm", "R22", "DV", 62, 1, 8.5f, false, 8.4f},
    {"Pm", "R22", "HB", 62, 1, 8.4f, true, 8.4f},
    {"Pm", "R22", "HA", 62, 1, 8.5f, true, 8.5f},
    {"Pm", "AMMONIA", "DV", 62, 1, 8.5f, true, 8.5f},
    {"Pm", "R22", "HA", 62, 1, 10001, false, 10000},
    // Td
    {"Td", "R22", "HA", 4, 3, 125, false, 120},
    {"Td", "AMMONIA", "HA", 4, 3, 125, true, 125},
    {"Td", "AMMONIA", "K", 4, 3, 140.5f, false, 140},
    // Kw
    {"Kw", "R22", "HA", 4, 3, 80, false, 75},
    {"Kw", "R22", "L", 4, 3, 80, true, 80},
    {"Kw", "R22", "L", 4, 3, 113, false, 112},
    {"Kw", "R22", "DVH", 62, 1, 113, false, 112},
    {"Kw", "R22", "C", 4, 3, 900, true, 900},
    {"Kw", "R22", "K", 4, 3, 1001, false, 1000},
    // Head
    {"Head", "R22", "HB", 4, 3, 7.04f, false, 7.0332f},
    {"Head", "R22", "B", 4, 3, 7.0332f, true, 7.0332f},
    {"Head", "AMMONIA", "HB", 4, 3, 7.04f, true, 7.04f},
    {"Head", "R22", "HA", 4, 3, 999, true, 999},
    {"Head", "R22", "HA", 4, 3, 1001, false, 1000},
    // BB
    {"BB", "R22", "HA", 4, 3, 5.04f, false, 5.0332f},
    {"BB", "R22", "B", 4, 3, 5.04f, false, 5.0332f},
    {"BB", "R22", "HJ", 4, 3, 5.04f, true, 5.04f},
    {"BB", "R22", "K", 4, 3, 5.04f, true, 5.04f},
    // Htyp: equal to the bound is already outside.
    {"Htyp", "R22", "K", 8, 3, 16.99f, true, 16.99f},
    {"Htyp", "R22", "K", 8, 3, 17, false, 17},
    {"Htyp", "R22", "K", 6, 3, 17, true, 17},
    {"Htyp", "R22", "HA", 8, 3, 1000, false, 1000},
    // Unknown quantities are always inside.
    {"Tm", "R22", "HA", 4, 3, 1e30f, true, 1e30f},
    {"rpm", "R22", "HA", 4, 3, 5000, true, 5000},
};

// Runs the whole table through one loop. EXPECT does not stop the test, so one run reports every
// row that disagrees, not just the first.
TEST(CheckOperatingLimit, EveryBoundOfTheEnvelope) {
    for (const LimitCase& c : kLimitCases) {
        // Neither of the two results the check can give (-1 inside, 0 outside), so a call that
        // left the flag unwritten would fail in both kinds of row.
        std::int16_t inRange = 5;
        float value = c.value;
        // The value goes in and comes back through the same variable, hence the copy from the
        // const row. No row asks for "Tdmin", so the last argument carries no bound here.
        CheckOperatingLimit(c.quantity, inRange, value, c.refrigerant, c.series, c.cylinders, c.screenDigit,
                            kNoTdMinBound);
        // The failure text has to name the row itself, since the loop gives all of them the same
        // source line.
        const std::string where = std::string(c.quantity) + " " + c.refrigerant + " " + c.series + " " +
                                  std::to_string(c.cylinders) + " digit " + std::to_string(c.screenDigit) +
                                  " value " + std::to_string(c.value);
        EXPECT_EQ(inRange, c.inside ? -1 : 0) << where;
        // Exact comparison on purpose: a crossed bound is assigned and an inside value is not
        // touched, so no rounding can come between the two floats.
        EXPECT_EQ(value, c.after) << where;
    }
}

// The minimum discharge temperature has no row in the table because its bound comes from the
// caller as the last argument. With 40, a value of 39.9 is outside and is raised to 40, while 40
// itself is inside. The flag going from 0 to -1 shows that this check writes both results, unlike
// the point checks, which leave a cleared flag alone.
TEST(CheckOperatingLimit, TdMinTakesTheCallersBound) {
    std::int16_t inRange = 0;
    float value = 39.9f;
    CheckOperatingLimit("Tdmin", inRange, value, "R22", "HA", 4, 3, 40.0f);
    EXPECT_EQ(inRange, 0);
    EXPECT_EQ(value, 40.0f);
    value = 40.0f;
    CheckOperatingLimit("Tdmin", inRange, value, "R22", "HA", 4, 3, 40.0f);
    EXPECT_EQ(inRange, -1);
}

// Infinities compare like ordinary numbers, so they are pulled to the nearest bound: plus infinity
// to the maximum of Pd, minus infinity to the minimum of Rpm. NaN takes no such path, because both
// the "above" and the "below" comparison are false for it.
TEST(CheckOperatingLimit, NonFiniteValuesDoNotTrap) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::int16_t inRange = 0;
    float value = inf;
    CheckOperatingLimit("Pd", inRange, value, "R22", "HA", 4, 3, kNoTdMinBound);
    EXPECT_EQ(inRange, 0);
    EXPECT_EQ(value, 21.0332f);
    value = -inf;
    CheckOperatingLimit("Rpm", inRange, value, "R22", "HA", 4, 3, kNoTdMinBound);
    EXPECT_EQ(value, 650.0f);
    // Just the flag is checked after this call: NaN equals nothing, itself included, so comparing
    // the value for equality could not succeed.
    value = nan;
    CheckOperatingLimit("Ps", inRange, value, "R22", "HA", 4, 3, kNoTdMinBound);
    EXPECT_EQ(inRange, -1);  // a comparison with NaN finds nothing crossed
}

// ---- Point checks ------------------------------------------------------------------------

const Props& TestProps() {
    // Built on the first call and then shared by the tests that ask for it. The reference stays
    // valid until the program ends, and const keeps one test from changing it for the next.
    static const Props props(verko::testing::TestVelmic());
    return props;
}

// Main texts "Tnnn" for the messages of the checks, so a warning shows which ones came.
class PointCheckTest : public appdata::testing::ProgramFolderTest {
  protected:
    // Prepares the message file anew for each test. The base fixture is set up first, before its
    // folder and the application state are used below.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        std::string words;
        // Each text repeats its own number, as in "222: T222", so a message fetched under a wrong
        // number shows up in the warning. A check that gains a new message needs its number added
        // to this list.
        for (const int n : {222, 223, 224, 225, 227, 228, 229, 230, 231, 232, 233, 234, 235, 259})
            words += std::to_string(n) + ": T" + std::to_string(n) + "\r\n";
        words += "999: last\r\n";
        WriteFile("MaiWordJ.txt", words);
        // The setting is application-wide state, so it is made in SetUp and not left over from
        // whichever test ran before.
        App().gMainWordsFile = "MaiWordJ.txt";
    }

    // Builds the expected warning: every message is preceded by a line break, the first one too,
    // so {224, 222} gives "\r\nT224\r\nT222". As the whole text is compared, the tests pin the
    // order and the repeats of the messages as well as their presence.
    static std::string Warnings(std::initializer_list<int> numbers) {
        std::string text;
        for (const int n : numbers) text += "\r\nT" + std::to_string(n);
        return text;
    }

  private:
};

// Receives everything a single stage check writes. Each text starts as its own letter, so added
// marks can be read off: "S" turning into "S*+" shows two marks and their order. The model is the
// exception, its text being replaced by the mark.
struct SingleResult {
    std::string model = "m", speed = "S", ps = "P", pd = "D", td = "T", kw = "W";
    // -1 means nothing crossed, 0 means crossed. They must start at -1, because the check does not
    // set a flag back.
    std::int16_t envelope = -1, drive = -1, pump = -1, htyp = -1, bb = -1, twelve = -1;
    // Shows that the check starts the warning afresh: on a clean point the text must come back
    // empty and not keep what was there.
    std::string warning = "stale";
};

// Filled by position, so the order of the fields matters: {"R22", "HA", 4, 1200, 2, 15, 80, 40} is
// 1200 rpm, suction 2, discharge 15, discharge temperature 80 and power 40.
struct SinglePoint {
    const char* refrigerant;
    const char* series;
    std::int16_t cylinders;
    float speed, ps, pd, td, kw;
};

// Runs one point with screen digit 3 and fresh results. The texts and the flags go in as two
// groups filled by position, so a swapped member would compile and mark the wrong box. A protect
// value of 0 lets the marks through, -1 holds them back.
SingleResult RunSingle(const SinglePoint& p, std::int16_t outFormProtect = 0) {
    SingleResult r;
    CheckSingleStageLimits(TestProps(), outFormProtect, p.refrigerant, p.series, p.cylinders, 3, p.speed,
                           p.ps, p.pd, p.td, p.kw, {r.model, r.speed, r.ps, r.pd, r.td, r.kw},
                           {r.envelope, r.drive, r.pump, r.htyp, r.bb, r.twelve}, r.warning);
    return r;
}

// The reference point for HA: ratio 15 / 2 = 7.5, difference 13, and 1200 rpm lies above the
// pump's 800 and below the maximum of 1450. Later tests change single values of it.
TEST_F(PointCheckTest, SingleStageCleanPointLeavesEverythingAlone) {
    const SingleResult r = RunSingle({"R22", "HA", 4, 1200, 2.0f, 15.0f, 80.0f, 40.0f});
    EXPECT_EQ(r.warning, "");
    EXPECT_EQ(r.model + r.speed + r.ps + r.pd + r.td + r.kw, "mSPDTW");
    for (const std::int16_t flag : {r.envelope, r.drive, r.pump, r.htyp, r.bb, r.twelve}) EXPECT_EQ(flag, -1);
}

TEST_F(PointCheckTest, SingleStageRpmAndPdInThatOrder) {
    // K below its minimum speed (900) and above its R22 discharge pressure (25.0332).
    const SingleResult r = RunSingle({"R22", "K", 4, 850, 6.0f, 25.5f, 100.0f, 40.0f});
    EXPECT_EQ(r.warning, Warnings({224, 222}));
    EXPECT_EQ(r.speed, "S*");
    EXPECT_EQ(r.pd, "D*");
    EXPECT_EQ(r.ps + r.td + r.kw + r.model, "PTWm");
    EXPECT_EQ(r.envelope, 0);
    // Belt and pump have their own bounds beside the speed range. For K the belt bound is the
    // upper one of 1800, and the pump row accepts even 1 rpm, so 850 rpm crosses the speed range
    // alone.
    EXPECT_EQ(r.drive, -1);
    EXPECT_EQ(r.pump, -1);
}

// A point with many crossings at once, to fix the order of the messages and of the marks within a
// box. 1300 rpm is above HB's 1200 and also crosses the drive bound, hence a star and then a plus.
// The ratio 22 / 7.5 = 2.9 and the difference 14.5 stay inside, so no slash or minus appears.
TEST_F(PointCheckTest, SingleStageOrderMarksAndFlags) {
    const SingleResult r = RunSingle({"R22", "HB", 4, 1300, 7.5f, 22.0f, 125.0f, 120.0f});
    EXPECT_EQ(r.warning, Warnings({224, 230, 229, 223, 233, 222, 232, 225}));
    EXPECT_EQ(r.speed, "S*+");
    // Two separate checks of the suction pressure each add a star. The BB crossing adds none here;
    // it shows in the model and in its own flag.
    EXPECT_EQ(r.ps, "P**");
    EXPECT_EQ(r.pd, "D*");
    EXPECT_EQ(r.kw, "W+");
    EXPECT_EQ(r.td, "T*");
    EXPECT_EQ(r.model, "B");
    EXPECT_EQ(r.envelope, 0);
    EXPECT_EQ(r.drive, 0);
    EXPECT_EQ(r.bb, 0);
    EXPECT_EQ(r.pump, -1);
    EXPECT_EQ(r.htyp, -1);
    EXPECT_EQ(r.twelve, -1);
}

TEST_F(PointCheckTest, SingleStageRatioDifferenceAndMinimumDischargeTemperature) {
    // R22 saturates near 43 degC at 16.5 kgf/cm2: a discharge temperature of 30 is below it.
    const SingleResult r = RunSingle({"R22", "HA", 4, 1000, 1.0f, 16.5f, 30.0f, 40.0f});
    EXPECT_EQ(r.warning, Warnings({227, 228, 259}));
    EXPECT_EQ(r.ps, "P/-");
    EXPECT_EQ(r.pd, "D/-");
    EXPECT_EQ(r.td, "T*");
    EXPECT_EQ(r.envelope, 0);
    EXPECT_EQ(r.drive, -1);
}

// The model text holds one mark, and a later crossing overwrites an earlier one, so here "H" is
// left. The flags keep all three crossings, which is why they are checked one by one. At 700 rpm
// the speed itself is inside (650 and up), so the second run crosses nothing but the pump's 800.
TEST_F(PointCheckTest, SingleStageModelMarkOfTheLastCrossing) {
    // Pump (700 rpm), BB (6 kgf/cm2) and Htyp (a discharge pressure at the ordinary bound 1000).
    const SingleResult r = RunSingle({"R22", "HA", 4, 700, 6.0f, 1000.0f, 200.0f, 40.0f});
    EXPECT_EQ(r.model, "H");
    EXPECT_EQ(r.pump, 0);
    EXPECT_EQ(r.bb, 0);
    EXPECT_EQ(r.htyp, 0);
    const SingleResult pumpOnly = RunSingle({"R22", "HA", 4, 700, 2.0f, 15.0f, 80.0f, 40.0f});
    EXPECT_EQ(pumpOnly.model, "o");
    EXPECT_EQ(pumpOnly.warning, Warnings({231}));
}

// Uses the point with the many crossings, so that nearly every box would be marked if protection
// failed. Protection concerns the texts alone: warning and flags must equal those of the
// unprotected run.
TEST_F(PointCheckTest, SingleStageWithOutputProtectionGivesNoMarks) {
    const SinglePoint p{"R22", "HB", 4, 1300, 7.5f, 22.0f, 125.0f, 120.0f};
    const SingleResult marked = RunSingle(p, 0);
    const SingleResult plain = RunSingle(p, -1);
    EXPECT_EQ(plain.warning, marked.warning);
    EXPECT_EQ(plain.model + plain.speed + plain.ps + plain.pd + plain.td + plain.kw, "mSPDTW");
    EXPECT_EQ(plain.envelope, marked.envelope);
    EXPECT_EQ(plain.drive, marked.drive);
    EXPECT_EQ(plain.bb, marked.bb);
}

// The point is otherwise inside every limit, so message 235 can come from the cylinder count
// alone. It has a flag of its own and leaves the envelope flag and all the boxes as they were;
// with 8 cylinders it is gone.
TEST_F(PointCheckTest, TwelveCylinderKAlwaysWarns) {
    const SingleResult r = RunSingle({"R22", "K", 12, 1200, 2.0f, 15.0f, 80.0f, 40.0f});
    EXPECT_EQ(r.warning, Warnings({235}));
    EXPECT_EQ(r.twelve, 0);
    EXPECT_EQ(r.envelope, -1);
    EXPECT_EQ(r.model + r.speed + r.ps + r.pd + r.td + r.kw, "mSPDTW");
    EXPECT_EQ(RunSingle({"R22", "K", 8, 1200, 2.0f, 15.0f, 80.0f, 40.0f}).twelve, -1);
}

// The flags gather over several machines of one point: a check writes 0 on a crossing and leaves
// the flag alone otherwise. The caller must therefore set them to -1 before the first machine. The
// warning does not gather and is started again on each call.
TEST_F(PointCheckTest, FlagsAreOnlyCleared) {
    SingleResult r;
    r.drive = 0;  // cleared by an earlier machine of the same point
    // Called directly because RunSingle begins with fresh flags and could not pass in one that is
    // already 0.
    CheckSingleStageLimits(TestProps(), 0, "R22", "HA", 4, 3, 1200, 2.0f, 15.0f, 80.0f, 40.0f,
                           {r.model, r.speed, r.ps, r.pd, r.td, r.kw},
                           {r.envelope, r.drive, r.pump, r.htyp, r.bb, r.twelve}, r.warning);
    EXPECT_EQ(r.drive, 0);
    EXPECT_EQ(r.warning, "");
}

// With suction 0 the ratio 15 / 0 is no usable number, and the check has to count it as crossed.
// The star comes from the minimum suction pressure, the slash from the ratio; the difference of 15
// is not above its bound and adds nothing.
TEST_F(PointCheckTest, ANonPositiveSuctionPressureCrossesTheRatio) {
    const SingleResult r = RunSingle({"R22", "HA", 4, 1200, 0.0f, 15.0f, 80.0f, 40.0f});
    EXPECT_EQ(r.warning, Warnings({223, 227}));
    EXPECT_EQ(r.ps, "P*/");
    EXPECT_EQ(r.envelope, 0);
}

// The counterpart for two stages, with an intermediate pressure and one discharge temperature per
// stage. The starting letters differ, so a mark put in the wrong box is seen.
struct TwoStageResult {
    std::string model = "m", speed = "S", ps = "P", pm = "M", pd = "D", tdH = "H", tdL = "L", kw = "W";
    std::int16_t envelope = -1, drive = -1, pump = -1, htyp = -1;
    std::string warning = "stale";
};

struct TwoStagePoint {
    const char* refrigerant;
    const char* series;
    std::int16_t code;
    float te, speed, ps, pm, pd, tdH, tdL, kw;
};

// Screen digit 1 is fixed here, the digit under which the table's rows for the intermediate
// pressure are tried. The code takes the place the cylinder count has in the single stage call.
TwoStageResult RunTwoStage(const TwoStagePoint& p, std::int16_t outFormProtect = 0) {
    TwoStageResult r;
    CheckTwoStageLimits(TestProps(), outFormProtect, p.refrigerant, p.series, p.code, 1, p.te, p.speed, p.ps,
                        p.pm, p.pd, p.tdH, p.tdL, p.kw,
                        {r.model, r.speed, r.ps, r.pm, r.pd, r.tdH, r.tdL, r.kw},
                        {r.envelope, r.drive, r.pump, r.htyp}, r.warning);
    return r;
}

TEST_F(PointCheckTest, TwoStageCleanPoint) {
    const TwoStageResult r =
        RunTwoStage({"AMMONIA", "HA", 62, -40, 1000, 0.8f, 3.0f, 13.0f, 90.0f, 60.0f, 40.0f});
    EXPECT_EQ(r.warning, "");
    EXPECT_EQ(r.model + r.speed + r.ps + r.pm + r.pd + r.tdH + r.tdL + r.kw, "mSPMDHLW");
    for (const std::int16_t flag : {r.envelope, r.drive, r.pump, r.htyp}) EXPECT_EQ(flag, -1);
}

// The low stage ratio 7.5 / 0.2 = 37.5 marks suction and intermediate pressure, while the high
// stage's 18 / 7.5 = 2.4 passes. The difference is taken across both stages, 18 - 0.2 = 17.8, so
// its minus falls on suction and discharge. Message 225 comes twice, once for each discharge
// temperature, and the DV rule reports last.
TEST_F(PointCheckTest, TwoStageOrderMarksAndTheDvRule) {
    const TwoStageResult r =
        RunTwoStage({"R22", "DV", 62, -30, 1300, 0.2f, 7.5f, 18.0f, 125.0f, 130.0f, 120.0f});
    EXPECT_EQ(r.warning, Warnings({224, 230, 223, 227, 228, 232, 225, 225, 234}));
    EXPECT_EQ(r.speed, "S*+");
    EXPECT_EQ(r.ps, "P*/-");
    EXPECT_EQ(r.pm, "M/");
    EXPECT_EQ(r.pd, "D-");
    EXPECT_EQ(r.tdH, "H*");
    EXPECT_EQ(r.tdL, "L*");
    EXPECT_EQ(r.kw, "W+");
    EXPECT_EQ(r.model, "H");
    EXPECT_EQ(r.envelope, 0);
    EXPECT_EQ(r.drive, 0);
    EXPECT_EQ(r.pump, -1);
    EXPECT_EQ(r.htyp, 0);
}

// The reverse of the case above: the low stage ratio is 1.5 and passes, so the slash moves to
// intermediate and discharge pressure. The difference 20 - 1 = 19 again marks the two outer
// pressures.
TEST_F(PointCheckTest, TwoStageHighStageRatioPumpAndMinimumDischargeTemperatures) {
    // HA at 600 rpm: below the minimum speed and the pump speed; 20/1.5 crosses the ratio
    // of the high stage; both discharge temperatures lie below their saturation temperatures.
    const TwoStageResult r =
        RunTwoStage({"R22", "HA", 62, -50, 600, 1.0f, 1.5f, 20.0f, 30.0f, -35.0f, 40.0f});
    EXPECT_EQ(r.warning, Warnings({224, 231, 227, 228, 259, 259}));
    EXPECT_EQ(r.model, "O");
    EXPECT_EQ(r.speed, "S*");
    EXPECT_EQ(r.ps, "P-");
    EXPECT_EQ(r.pm, "M/");
    EXPECT_EQ(r.pd, "D/-");
    EXPECT_EQ(r.tdH, "H*");
    EXPECT_EQ(r.tdL, "L*");
    EXPECT_EQ(r.pump, 0);
    EXPECT_EQ(r.htyp, -1);
}

// The series must be DV as a whole, not merely begin with it, though trailing blanks do not count.
// The temperature bound is exclusive: -39.9 applies, -40 does not.
TEST_F(PointCheckTest, DvRuleOnlyForR22OnDvAboveMinus40) {
    const struct {
        const char* refrigerant;
        const char* series;
        float te;
        bool applies;
    } cases[] = {{"R22", "DV", -39.9f, true},   {"R22", "DV", -40.0f, false},   {"R22", "DVH", -30.0f, false},
                 {"R22", "DVX", -30.0f, false}, {"R404A", "DV", -30.0f, false}, {"R22", "DV ", -30.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.refrigerant) + " " + c.series + " " + std::to_string(c.te));
        // Everything else lies inside the limits (stage ratios 5 and 3.5), so the warning is
        // either empty or message 234 alone.
        const TwoStageResult r =
            RunTwoStage({c.refrigerant, c.series, 62, c.te, 1000, 0.8f, 4.0f, 14.0f, 90.0f, 60.0f, 40.0f});
        EXPECT_EQ(r.htyp, c.applies ? 0 : -1) << c.refrigerant << " " << c.series << " " << c.te;
        EXPECT_EQ(r.warning, c.applies ? Warnings({234}) : "")
            << c.refrigerant << " " << c.series << " " << c.te;
        EXPECT_EQ(r.model, c.applies ? "H" : "m");
    }
    // Under output protection the rule loses its model mark, but the flag is still cleared.
    const TwoStageResult plain =
        RunTwoStage({"R22", "DV", 62, -30, 1000, 0.8f, 4.0f, 14.0f, 90.0f, 60.0f, 40.0f}, -1);
    EXPECT_EQ(plain.model, "m");
    EXPECT_EQ(plain.htyp, 0);
}

}  // namespace
}  // namespace verko::recip
