/*
 * Pins down the text and number rules that turn a stage's choices into a model designation, a data
 * refrigerant or a default value. Tables of cases are run one by one, and where the function reads
 * program state the case first fills a ScrewState with the fields it depends on. The blanks inside
 * the strings count, because variants are six characters wide and ports three. Only the saturation
 * temperature tests at the end go through the calculation library, so they alone run on the folder
 * fixture.
 */
#include "screw/calc/model_codes.h"

#include <gtest/gtest.h>

#include "screw/calc/calc_error.h"
#include "screw/calc/tests/screw_folder_fixture.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {
namespace {

TEST(ModelCodes, FullModelCode) {
    struct Case {
        const char* name;
        std::int16_t kind;
        const char *qkdMode, *qkdJacket, *ref, *series, *d, *l, *p, *eco, *methodD, *methodA;
        double sideLoad;
        const char* expected;
    } cases[] = {
        {"TDZ 160", 3, "N", "O", "AMMONIA", "TDZ", "160", "L     ", "M  ", "N", "N", "N", 0, "N160VL*-M"},
        {"TDZ 320 gets D", 3, "N", "O", "AMMONIA", "TDZ", "320", "M     ", "M  ", "N", "N", "N", 0,
         "N320VMD-M"},
        {"TDZ 250 gets *", 3, "N", "O", "R22", "TDZ", "250", "S     ", "L  ", "N", "N", "N", 0, "F250VS*-L"},
        {"booster port", 2, "N", "O", "AMMONIA", "TDZ", "160", "L     ", "MB ", "Y", "N", "N", 0,
         "N160VL*-MB"},
        {"V series", 3, "N", "O", "PROPANE", "V", "200", "L     ", "H  ", "N", "N", "N", 0, "P200VL*-H"},
        {"PN/R", 3, "N", "O", "PROPYLENE", "PN/R", "125", "L     ", "M  ", "N", "N", "N", 0, "PPN125L**-M"},
        {"PN/R LL", 3, "N", "O", "R134a", "PN/R", "320", "LL    ", "M  ", "N", "N", "N", 0, "F320LLPN-M"},
        {"any name beginning R is F", 3, "N", "O", "R-X", "PN/R", "125", "S     ", "M  ", "N", "N", "N", 0,
         "F125S**-M"},
        {"unlisted name", 3, "N", "O", "BUTANE", "PN/R", "125", "S     ", "M  ", "N", "N", "N", 0,
         "125S**-M"},
        {"RW never has the letter", 3, "N", "O", "AMMONIA", "RW", "125", "L     ", "M  ", "N", "N", "N", 0,
         "RW125L-M"},
        {"10T/11T plain", 3, "N", "O", "AMMONIA", "10T/11T", "10 ", "S     ", "M  ", "N", "N", "N", 0,
         "10S-M"},
        {"10T/11T package H", 3, "H", "H", "R22", "10T/11T", "11 ", "S     ", "M  ", "N", "N", "N", 0,
         "KT11S-M"},
        {"10T/11T package H jacket W", 3, "H", "W", "R22", "10T/11T", "11 ", "S     ", "M  ", "N", "N", "N",
         0, "KW11S-M"},
        {"10T/11T package F", 3, "F", "O", "R22", "10T/11T", "10 ", "S     ", "M  ", "N", "N", "N", 0,
         "RW10S-M"},
        {"economizer and method A", 3, "N", "O", "AMMONIA", "TDZ", "160", "L     ", "M  ", "Y", "N", "Y", 0,
         "N160VL*-MX"},
        {"economizer", 3, "N", "O", "AMMONIA", "TDZ", "160", "L     ", "M  ", "Y", "N", "N", 0, "N160VL*-ME"},
        {"method D", 3, "N", "O", "AMMONIA", "TDZ", "160", "L     ", "M  ", "N", "Y", "N", 0, "N160VL*-ME"},
        {"side load", 3, "N", "O", "AMMONIA", "TDZ", "160", "L     ", "M  ", "N", "N", "N", 10, "N160VL*-ME"},
        {"method A only", 3, "N", "O", "AMMONIA", "TDZ", "160", "L     ", "M  ", "N", "N", "Y", 0,
         "N160VL*-MI"},
        {"kind 2 never has a suffix", 2, "N", "O", "AMMONIA", "TDZ", "160", "L     ", "M  ", "Y", "Y", "Y",
         10, "N160VL*-M"},
    };
    // Each case gets a state of its own, so a package or jacket setting of the 10T/11T cases
    // cannot reach the next one.
    for (const Case& c : cases) {
        ScrewState s;
        s.gCalcKind = c.kind;
        s.gQKDMode = c.qkdMode;
        s.gQKDJacket = c.qkdJacket;
        EXPECT_EQ(FullModelCode(s, c.ref, c.series, c.d, c.l, c.p, c.eco, c.methodD, c.methodA, c.sideLoad),
                  c.expected)
            << c.name;
    }
}

TEST(ModelCodes, CompoundDesignationAndShortLabels) {
    // An ordinary designation is cut to its 14 characters behind the refrigerant letter, so "
    // extra" is lost.
    EXPECT_EQ(CompoundModelCode("AMMONIA", "2016LLC-MBM-51"), "N2016LLC-MBM-51");
    EXPECT_EQ(CompoundModelCode("R22", "1612LSC-MBL-62 extra"), "F1612LSC-MBL-62");
    for (std::string_view large : kLargeCompoundModels) {
        const std::string code = CompoundModelCode("AMMONIA", large);
        // The large models carry no refrigerant letter. Their seven characters are padded with ten
        // blanks, which makes 17.
        EXPECT_EQ(code.size(), 17u) << large;
        EXPECT_EQ(code, std::string(large) + std::string(10, ' '));
    }
    EXPECT_TRUE(IsLargeCompoundModel("5040LLC"));
    // The comparison is exact: one trailing blank, or the frame number alone, is no large model.
    EXPECT_FALSE(IsLargeCompoundModel("5040LLC "));
    EXPECT_FALSE(IsLargeCompoundModel("5040"));

    // The label takes frame and length letter, one blank, and two characters of the port from its
    // fixed place in the key. A one-letter port therefore keeps a trailing blank.
    EXPECT_EQ(ShortModelLabel("200L     MB 5"), "200L MB");
    EXPECT_EQ(ShortModelLabel("160L     M  5"), "160L M ");
}

// The old rotor follows a pick onto a frame with old-rotor data only and back off it, and is
// dropped by a pick of a series without a rotor choice; any other pick keeps the stage's choice.
TEST(ModelCodes, RotorAfterPick) {
    // The series of the last pick counts as well as its frame. PN/R 100 to PN/R 125 turns "Y" into
    // "N", but TDZ 100 to PN/R 125 keeps "Y", because frame 100 means old-rotor data only within
    // PN/R.
    struct Case {
        const char *lastSeries, *lastD, *series, *d, *before, *after;
    } cases[] = {
        {"PN/R", "125", "PN/R", "100", "N", "Y"}, {"TDZ", "160", "PN/R", " 80", "N", "Y"},
        {"PN/R", "100", "PN/R", "125", "Y", "N"}, {"PN/R", " 80", "TDZ", "160", "Y", "N"},
        {"PN/R", "125", "PN/R", "320", "Y", "Y"}, {"PN/R", "125", "PN/R", "320", "N", "N"},
        {"PN/R", "100", "PN/R", " 80", "N", "Y"}, {"TDZ", "100", "PN/R", "125", "Y", "Y"},
        {"PN/R", "125", "TDZ", "160", "Y", "N"},  {"TDZ", "160", "PN/R", "320", "N", "N"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RotorAfterPick(c.lastSeries, c.lastD, c.series, c.d, c.before), c.after)
            << c.lastSeries << c.lastD << " -> " << c.series << c.d << " from " << c.before;
}

// A model the data cannot calculate at all fails the point with its own code, and the warning
// names the stages concerned only.
TEST(ModelCodes, ModelRefusalNamesTheStagesConcerned) {
    ScrewState s;
    s.gCalcKind = 2;
    s.gRef = "AMMONIA";
    // The high stage asks for the standard rotor on frame 100, which has old-rotor data only. The
    // low stage is on the old rotor of frame 125 and gives no cause for this refusal.
    s.gSeriesH = "PN/R", s.gSizeH = "100", s.gVariantH = "L     ", s.gPortH = "M  ", s.gOldRotorH = "N";
    s.gSeriesL = "PN/R", s.gSizeL = "125", s.gVariantL = "L     ", s.gPortL = "MB ", s.gOldRotorL = "Y";
    try {
        CheckStandardRotorData(s);
        ADD_FAILURE() << "the standard rotor on frame 100 passed";
    } catch (const CalcError& e) {
        EXPECT_EQ(e.Code(), kErrOldRotorDataOnly);
    }
    std::optional<ModelRefusal> r = ModelRefusalOfCode(s, kErrOldRotorDataOnly);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->warning, kWarnOldRotorDataOnly);
    // Only the high stage appears, since the low stage does not have the fault that this code
    // stands for.
    EXPECT_EQ(r->models, "N100L**-M");
    // R134a: the stages on the old rotor's records.
    s.gOldRotorH = "Y";
    // Changing the rotor flag alone is enough to let the same two frames pass.
    EXPECT_NO_THROW(CheckStandardRotorData(s));
    // The refusal is worked out from the code and the stage fields, not from the refrigerant: gRef
    // is still AMMONIA here, hence the N in both names. High stage comes first, joined by " / ".
    r = ModelRefusalOfCode(s, kErrR134aOnRecords);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->warning, kWarnNoR134aOnOldRotor);
    EXPECT_EQ(r->models, "N100L**-M / N125L**-MB");
    // The compound machine is named whole; other codes are no refusal of the model.
    s.gCalcKind = 1;
    // The low-stage fields still hold the PN/R 125 values, and kind 1 must leave them out of the
    // name.
    s.gSeriesH = "C", s.gSizeH = "1610LLC-MBM-52", s.gOldRotorH = "Y";
    r = ModelRefusalOfCode(s, kErrR134aOnRecords);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->models, "N1610LLC-MBM-52");
    EXPECT_FALSE(ModelRefusalOfCode(s, 5));
}

TEST(ModelCodes, RefrigerantList) {
    // Item 0 holds the number of names as text, and the names follow from 1. The list index counts
    // from 0, so item i sits at index i - 1.
    EXPECT_EQ(RefrigerantItem(0), "7");
    const char* names[] = {"AMMONIA", "R22", "R134a", "R404A", "R507A", "PROPANE", "PROPYLENE"};
    for (std::int16_t i = 1; i <= 7; ++i) {
        EXPECT_EQ(RefrigerantItem(i), names[i - 1]);
        EXPECT_EQ(RefrigerantListIndex(names[i - 1]), i - 1);
    }
    // Past the end the item is empty, while an unlisted name gives index 7, one beyond the last
    // entry.
    EXPECT_EQ(RefrigerantItem(8), "");
    EXPECT_EQ(RefrigerantListIndex("r22"), 7);  // exact comparison
}

// The answer depends on kind, profile and the port inside the key. With profile "A", R134a becomes
// R12 on port M but R22 on port MB or in kind 1. With "O" it stays R134a on M and becomes R22 on
// MB. AMMONIA keeps its own data throughout, and an empty profile leaves the name alone.
TEST(ModelCodes, RefrigerantForData) {
    struct Case {
        std::int16_t kind;
        const char *ref, *key, *profile, *expected;
    } cases[] = {
        {3, "R134a", "100L     M   ", "A", "R12"},       {3, "R134a", "100L     MB  ", "A", "R22"},
        {3, "R23", "100L     M   ", "A", "R12"},         {3, "R12", "100L     MB  ", "A", "R22"},
        {3, "R12", "100L     M   ", "A", "R12"},         {3, "AMMONIA", "100L     M   ", "A", "AMMONIA"},
        {3, "R404A", "100L     M   ", "A", "R22"},       {1, "R134a", "100L     M   ", "A", "R22"},
        {2, "AMMONIA", "100L     M   ", "A", "AMMONIA"}, {3, "R134a", "160L     M   ", "O", "R134a"},
        {3, "R134a", "160L     MB  ", "O", "R22"},       {3, "PROPANE", "160L     M   ", "O", "R22"},
        {3, "AMMONIA", "160L     MB  ", "O", "AMMONIA"}, {3, "R404A", "10 S     M   ", "Ylu", "R404A"},
        {3, "R134a", "10 S     M   ", "Ylu", "R22"},     {3, "PROPANE", "160L     M   ", "", "PROPANE"},
    };
    for (const Case& c : cases) {
        ScrewState s;
        s.gCalcKind = c.kind;
        EXPECT_EQ(RefrigerantForData(s, c.ref, c.key, c.profile), c.expected)
            << c.ref << " kind " << c.kind << " key " << c.key << " profile " << c.profile;
    }
}

TEST(ModelCodes, DefaultsBySeries) {
    ScrewState s;
    EXPECT_EQ(DefaultSingleSeries(), "TDZ");
    EXPECT_EQ(DefaultLowStageSeries(), "TDZ");
    EXPECT_EQ(DefaultRefrigerant(), "AMMONIA");
    for (auto [kind, series] : {std::pair{1, "C"}, {2, "PN/R"}, {3, ""}}) {
        s.gCalcKind = static_cast<std::int16_t>(kind);
        EXPECT_EQ(DefaultCompoundSeries(s), series) << kind;
    }
    double sh = 0, rho = 0;
    DefaultOilProperties(sh, rho);
    EXPECT_EQ(sh, 0.46);
    EXPECT_EQ(rho, 0.88);

    for (const char* series : {"TDZ", "V", "RW", "PN/R"}) {
        EXPECT_EQ(DefaultVariantForSeries(series), "L     ") << series;
        s.gLowStageBuild = 0;
        EXPECT_EQ(DefaultPortForSeries(s, series), "M  ") << series;
        // The low-stage flag is -1 when set, and it turns the default port from M into MB.
        s.gLowStageBuild = -1;
        EXPECT_EQ(DefaultPortForSeries(s, series), "MB ") << series;
    }
    // These series have no defaults, and lower-case "tdz" counts as unknown. An empty result must
    // be handled by whoever fills the stage from it.
    for (const char* series : {"C", "10T/11T", "tdz", ""}) {
        EXPECT_EQ(DefaultVariantForSeries(series), "") << series;
        EXPECT_EQ(DefaultPortForSeries(s, series), "") << series;
        EXPECT_EQ(DefaultSizeForSeries(series, "N"), "") << series;
    }
    EXPECT_EQ(DefaultSizeForSeries("TDZ", "N"), "160");
    EXPECT_EQ(DefaultSizeForSeries("RW", "Y"), "160");
    // For PN/R the default frame follows the rotor flag, and a flag that is neither "N" nor "Y"
    // gives no frame.
    EXPECT_EQ(DefaultSizeForSeries("PN/R", "N"), "125");
    EXPECT_EQ(DefaultSizeForSeries("PN/R", "Y"), "160");
    EXPECT_EQ(DefaultSizeForSeries("PN/R", ""), "");
}

TEST(ModelCodes, DefaultOilTemperatureAndPressureDifference) {
    // The temperature depends on series, model and refrigerant: R22 gives 40 on 2016LLC-MBM-51 but
    // 60 on 6350LLC. The pressure difference ignores the refrigerant and is 0 for RW, 10T/11T and
    // the large compound models.
    struct Case {
        const char *series, *d, *ref;
        double toil, dpoil;
    } cases[] = {
        {"RW", "125", "AMMONIA", 50, 0},       {"10T/11T", "10 ", "R22", 50, 0},
        {"C", "5040LLC", "AMMONIA", 40, 0},    {"C", "6350LLC", "R22", 60, 0},
        {"C", "2016LLC-MBM-51", "R22", 40, 2}, {"C", "2016LLC-MBM-51", "R507A", 50, 2},
        {"TDZ", "160", "R134a", 50, 2},        {"TDZ", "160", "R404A", 50, 2},
        {"PN/R", "125", "R410A", 50, 2},       {"PN/R", "125", "PROPANE", 40, 2},
    };
    for (const Case& c : cases) {
        ScrewState s;
        s.gRef = c.ref;
        EXPECT_EQ(DefaultOilTemperature(s, c.series, c.d), c.toil) << c.series << " " << c.d << " " << c.ref;
        EXPECT_EQ(DefaultOilPressureDiff(c.series, c.d), c.dpoil) << c.series << " " << c.d;
    }
}

class SaturationTempTest : public testing::ScrewFolderTest {};

TEST_F(SaturationTempTest, EqualRefrigerantsNeverAskTheLibrary) {
    verko::testing::TempProgramFolder empty;
    ScrewState s;
    s.UseClassLoader(&empty.Classes());  // any call would fail
    // With equal refrigerants the given temperature comes back untouched, whatever the pressure 99
    // and drop 1 would say.
    EXPECT_EQ(SaturationTempAtLine(s, "R22", "R22", "Pd", -12.5, 99, 1), -12.5);
    EXPECT_FALSE(s.gVelmic.Created());
    // Different refrigerants need the library, so the same empty folder now makes the call throw.
    EXPECT_THROW(SaturationTempAtLine(s, "R134a", "R22", "Pd", 30, 12, 0.5), AutomationFault);
}

TEST_F(SaturationTempTest, LineChoosesThePressure) {
    VelmicCalls velmic(S());
    const double p = 12, drop = 0.5;
    // The drop is taken off on the discharge line (12 - 0.5 = 11.5), added on the suction line
    // (12.5) and ignored for "Pm".
    EXPECT_DOUBLE_EQ(SaturationTempAtLine(S(), "R134a", "R22", "Pd", 30, p, drop),
                     velmic.Ztemp("R22", p - drop));
    EXPECT_DOUBLE_EQ(SaturationTempAtLine(S(), "R134a", "R22", "Ps", 30, p, drop),
                     velmic.Ztemp("R22", p + drop));
    EXPECT_DOUBLE_EQ(SaturationTempAtLine(S(), "R134a", "R22", "Pm", 30, p, drop), velmic.Ztemp("R22", p));
    // Without this, the three equalities would also hold for a library that gave one temperature
    // for every pressure.
    EXPECT_LT(velmic.Ztemp("R22", p - drop), velmic.Ztemp("R22", p + drop));
}

}  // namespace
}  // namespace verko::screw
