// The model range held in code: lists, permissions, oil-cooler arrangement, designations.

#include "recip/calc/catalogue/model_catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/number_semantics.h"

namespace verko::recip {
namespace {

using Items = std::vector<std::string>;

// Items 1..count of a list, the count read from item 0.
Items ListOf(const std::function<std::string(std::int16_t)>& item) {
    Items items;
    // Item 0 must be a number written as text; anything else makes stoi throw, which fails the
    // calling test.
    const int count = std::stoi(item(0));
    for (int i = 1; i <= count; ++i) items.push_back(item(static_cast<std::int16_t>(i)));
    return items;
}

// Splits at any run of blanks, so repeated spaces give no empty items and an empty text gives an
// empty list.
Items Split(const std::string& words) {
    std::istringstream in(words);
    Items items;
    for (std::string w; in >> w;) items.push_back(w);
    return items;
}

// Whole lists are compared, so order counts as well as content. With the flag at -1 the old series
// follow the current ones, which keeps the index of each current series the same under both flags.
TEST(SeriesLists, CurrentAndOldSeries) {
    EXPECT_EQ(ListOf([](std::int16_t i) { return SingleStageSeriesItem(0, i); }), Split("HA HB HJ C K L"));
    EXPECT_EQ(ListOf([](std::int16_t i) { return SingleStageSeriesItem(-1, i); }),
              Split("HA HB HJ C K L A B"));
    EXPECT_EQ(ListOf([](std::int16_t i) { return TwoStageSeriesItem(0, i); }), Split("HA HB C DV DVH"));
    EXPECT_EQ(ListOf([](std::int16_t i) { return TwoStageSeriesItem(-1, i); }),
              Split("HA HB C DV DVH A B DVX"));
    EXPECT_EQ(ListOf(RefrigerantListItem), Split("AMMONIA R22 R134a R404A R507A PROPANE PROPYLENE"));
}

TEST(SeriesLists, AnyIndexOutsideTheListGivesTheCount) {
    // Both list functions share one signature, so a function pointer lets one table drive them.
    // The indexes sit just past the end, below zero and at the ends of the 16-bit range.
    const struct {
        std::string (*item)(std::int16_t, std::int16_t);
        std::int16_t oldSeries, index;
        const char* expected;
    } cases[] = {
        {SingleStageSeriesItem, 0, 0, "6"},    {SingleStageSeriesItem, -1, 0, "8"},
        {SingleStageSeriesItem, 0, 9, "6"},    {SingleStageSeriesItem, -1, 9, "8"},
        {SingleStageSeriesItem, 0, 7, "6"},  // A is old
        {SingleStageSeriesItem, 0, -1, "6"},   {SingleStageSeriesItem, -1, 32767, "8"},
        {TwoStageSeriesItem, 0, 0, "5"},       {TwoStageSeriesItem, -1, 0, "8"},
        {TwoStageSeriesItem, 0, 6, "5"},       {TwoStageSeriesItem, -1, 8, "DVX"},
        {TwoStageSeriesItem, -1, -32768, "8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.item(c.oldSeries, c.index), c.expected) << c.oldSeries << " " << c.index;
    // The list has seven items, so 0 and 8 are the nearest indexes on either side of it.
    EXPECT_EQ(RefrigerantListItem(0), "7");
    EXPECT_EQ(RefrigerantListItem(8), "7");
}

TEST(CylinderLists, CountsAndCodesBySeries) {
    const std::map<std::string, std::string> counts = {
        {"HA", "2 4 6 8"},    {"A", "2 4 6 8"}, {"HJ", "4 6 8"},     {"J", "4 6 8"}, {"HB", "4 6 8 12 16"},
        {"B", "4 6 8 12 16"}, {"C", "4 6 8"},   {"K", "2 4 6 8 12"}, {"L", "4 6 8"}};
    // An unknown series returns an empty optional, on which value() throws, so a series missing
    // from the catalogue fails here instead of passing as an empty list.
    for (const auto& [series, list] : counts)
        EXPECT_EQ(
            ListOf([series = series](std::int16_t i) { return CylinderCountOption(series, i).value(); }),
            Split(list))
            << series;
    // Two-stage models are chosen by a code, not a plain count: 62 stands for 6 + 2 = 8 cylinders
    // and 124 for 12 + 4 = 16, as TotalCylindersFromCode works them out.
    const std::map<std::string, std::string> codes = {{"HA", "42 62"},    {"A", "42 62"}, {"HB", "42 62 124"},
                                                      {"B", "42 62 124"}, {"C", "62"},    {"DV", "42 62"},
                                                      {"DVH", "62"},      {"DVX", "62"}};
    for (const auto& [series, list] : codes)
        EXPECT_EQ(
            ListOf([series = series](std::int16_t i) { return TwoStageCylinderCode(series, i).value(); }),
            Split(list))
            << series;

    // Index 5 is the last item of HB and of K. HJ has three counts, so index 0 and index 4 both
    // answer "3", the size of the list.
    EXPECT_EQ(CylinderCountOption("HB", 5), "16");
    EXPECT_EQ(CylinderCountOption("K", 5), "12");
    EXPECT_EQ(CylinderCountOption("HJ", 0), "3");
    EXPECT_EQ(CylinderCountOption("HJ", 4), "3");
    // A series outside the tables leaves the caller's text alone.
    for (const char* series : {"DV", "hb", "HA ", "", "X"}) {
        // Index 0 is empty too: an unknown series has no count, not a count of "0". The lower-case
        // "hb" and the trailing blank in "HA " show that codes must match exactly.
        EXPECT_FALSE(CylinderCountOption(series, 1)) << series;
        EXPECT_FALSE(CylinderCountOption(series, 0)) << series;
    }
    // HJ, J, K and L do have single-stage cylinder counts; they are unknown only to the two-stage
    // lookup.
    for (const char* series : {"HJ", "J", "K", "L", "dv"})
        EXPECT_FALSE(TwoStageCylinderCode(series, 1)) << series;
}

// The total is the first digit plus the last digit of the code as text, except that a leading "12"
// counts as twelve. So 42 gives 4 + 2 = 6 and 124 gives 12 + 4 = 16.
TEST(CylinderLists, TotalCylindersFromCode) {
    EXPECT_EQ(TotalCylindersFromCode(42), 6);
    EXPECT_EQ(TotalCylindersFromCode(62), 8);
    EXPECT_EQ(TotalCylindersFromCode(124), 16);
    EXPECT_EQ(TotalCylindersFromCode(128), 20);  // "12" plus the last digit
    // The first and last digit of whatever code comes, as written out.
    EXPECT_EQ(TotalCylindersFromCode(12), 14);
    // Digits between the leading "12" and the last one are ignored: 12 + 9 = 21.
    EXPECT_EQ(TotalCylindersFromCode(1299), 21);
    // A single digit is both the first and the last, so 5 gives 5 + 5 = 10.
    EXPECT_EQ(TotalCylindersFromCode(5), 10);
    EXPECT_EQ(TotalCylindersFromCode(0), 0);
    // The minus sign takes the place of the first digit and adds nothing, so only the last digit
    // counts: 0 + 2 = 2.
    EXPECT_EQ(TotalCylindersFromCode(-62), 2);
    EXPECT_EQ(TotalCylindersFromCode(-32768), 8);
    EXPECT_EQ(TotalCylindersFromCode(32767), 10);
    // The test is whether the written code begins with "12", whatever follows. 112 holds those
    // digits later on and -124 begins with a sign, so both are refused below.
    for (std::int16_t code : {12, 124, 128, 1200, 12999}) EXPECT_TRUE(IsTwelveCylinderLowStage(code)) << code;
    for (std::int16_t code : {1, 2, 11, 13, 62, 112, 130, -12, -124, 0})
        EXPECT_FALSE(IsTwelveCylinderLowStage(code)) << code;
}

// Steps depend on count and series together: with 12 cylinders HB has three steps, B four and K
// five. A row names every series that shares its steps.
TEST(LoadSteps, StepsOfEveryModel) {
    const struct {
        std::int16_t cylinders;
        const char* series;
        const char* steps;
    } rows[] = {
        {2, "HA A", "100"},
        {2, "K", "100 50"},
        {4, "HA A HJ J HB B C K L", "100 50"},
        {6, "HA A HJ J HB B C K L", "100 66 33"},
        {8, "HA A HJ J HB B C K L", "100 75 50 25"},
        {12, "HB", "100 66 33"},
        {12, "B", "100 75 50 25"},
        {12, "K", "100 84 66 50 33"},
        {16, "HB B", "100 75 50 25"},
        {42, "HA A HB B DV", "100 50"},
        {62, "HA A HB B C DV DVH DVX", "100 66 33"},
        {124, "HB B", "100 66 33"},
    };
    for (const auto& row : rows)
        for (const std::string& series : Split(row.series))
            EXPECT_EQ(
                ListOf([&](std::int16_t i) { return LoadStepPercent(series, row.cylinders, i).value(); }),
                Split(row.steps))
                << row.cylinders << series;
    // Steps are numbered from 1 at full load, so step 2 is the first reduced one; index 0 gives
    // the number of steps.
    EXPECT_EQ(LoadStepPercent("K", 12, 2), "84");
    EXPECT_EQ(LoadStepPercent("K", 12, 0), "5");
}

// Known parts are not enough, the pair must be in the table: 42 and DVH both occur there, but not
// together. A missing pair is empty even at index 0, and -4 is not taken as 4.
TEST(LoadSteps, AModelOutsideTheTableHasNoSteps) {
    const struct {
        std::int16_t cylinders;
        const char* series;
    } models[] = {{2, "HB"},   {2, "HJ"},  {12, "HA"}, {12, "L"}, {16, "K"}, {42, "C"}, {42, "DVH"},
                  {124, "DV"}, {62, "HJ"}, {4, "DV"},  {6, "hb"}, {0, ""},   {-4, "K"}};
    for (const auto& m : models) {
        EXPECT_FALSE(LoadStepPercent(m.series, m.cylinders, 1)) << m.cylinders << m.series;
        EXPECT_FALSE(LoadStepPercent(m.series, m.cylinders, 0)) << m.cylinders << m.series;
    }
}

// Series codes and counts a load-step lookup is held to: every series code, unknown and
// misspelt ones, series that begin with digits, every count from -300 to 300 and the ends of
// the range.
constexpr const char* kLookupSeries[] = {"HA",  "HB",          "HJ",  "A", "B",   "J",   "C",   "K",    "L",
                                         "DV",  "DVH",         "DVX", "",  "hb",  "HB ", " HB", "X",    "2K",
                                         "2HB", "24HB",        "4HB", "2", "12K", "0K",  "02K", "2DVX", "6",
                                         "24",  "9999999999HB"};

// The six values listed first lie outside the loop's range, so no count comes twice: 6 + 601 = 607
// counts.
std::vector<std::int16_t> LookupCounts() {
    std::vector<std::int16_t> counts = {-32768, -1000, 1000, 1240, 12400, 32767};
    for (int c = -300; c <= 300; ++c) counts.push_back(static_cast<std::int16_t>(c));
    return counts;
}

// The steps as they were looked up before, by the key written out ("12K") and compared with
// every key of the table written out, against the lookup by count and series: every series
// code, unknown and misspelt ones, series that begin with digits (whose digits join the
// count in the key: "1" and "2K" make "12K"), every count from -300 to 300 and the ends of the
// range, every index from -1 to 7.
TEST(LoadSteps, TheSameAsLookingUpTheKeyWrittenOut) {
    const auto before = [](std::string_view series, std::int16_t cylinders,
                           std::int16_t index) -> std::optional<std::string> {
        // Built once, on the first call, because the loops below make about 158,000 lookups (29
        // series, 607 counts, 9 indexes).
        static const std::map<std::string, Items> kSteps = [] {
            std::map<std::string, Items> steps;
            const auto add = [&](const char* counts, const char* seriesList, const char* list) {
                for (const std::string& c : Split(counts))
                    for (const std::string& s : Split(seriesList)) steps[c + s] = Split(list);
            };
            // These rows repeat those of StepsOfEveryModel, so a change to a model's steps must be
            // made in both places.
            add("2", "HA A", "100");
            add("2", "K", "100 50");
            add("4", "HA A HJ J HB B C K L", "100 50");
            add("6", "HA A HJ J HB B C K L", "100 66 33");
            add("8", "HA A HJ J HB B C K L", "100 75 50 25");
            add("12", "HB", "100 66 33");
            add("12", "B", "100 75 50 25");
            add("12", "K", "100 84 66 50 33");
            add("16", "HB B", "100 75 50 25");
            add("42", "HA A HB B DV", "100 50");
            add("62", "HA A HB B C DV DVH DVX", "100 66 33");
            add("124", "HB B", "100 66 33");
            return steps;
        }();
        // Joining the texts lets several pairs reach one key: 124 with "HB", 12 with "4HB" and 1
        // with "24HB" all give "124HB". The lookup under test must accept the same pairs.
        const auto it = kSteps.find(std::to_string(cylinders) + std::string(series));
        if (it == kSteps.end()) return std::nullopt;
        // The lower bound matters for index 0, which would pass the size test and then read before
        // the first step.
        if (index >= 1 && static_cast<std::size_t>(index) <= it->second.size()) return it->second[index - 1];
        return std::to_string(it->second.size());
    };
    int found = 0;
    for (const char* series : kLookupSeries)
        for (std::int16_t cylinders : LookupCounts())
            for (std::int16_t index = -1; index <= 7; ++index) {
                const auto now = LoadStepPercent(series, cylinders, index);
                // Two empty optionals compare equal, so agreeing that a model is unknown passes.
                // ASSERT stops at the first difference instead of reporting thousands.
                ASSERT_EQ(now, before(series, cylinders, index))
                    << cylinders << "|" << series << "| " << index;
                if (now) ++found;
            }
    // Guards against both lookups finding nothing and so agreeing. The 50 plain models over 9
    // indexes give only 450 hits; the 7 pairs whose series begins with a digit bring it to 57 * 9
    // = 513, so those must be found too.
    EXPECT_GT(found, 500);
    EXPECT_EQ(LoadStepPercent("2K", 1, 2), "84");
}

// The permission table, one row per refrigerant, columns HA-group, C, K, L, DV-group.
// "12" in the K column: allowed but not with 12 cylinders.
TEST(RefrigerantPermission, EveryKnownNameWithEverySeries) {
    const std::map<std::string, std::string> table = {
        {"AMMONIA", "y y 12 y n"},  {"R22", "y y y y y"},   {"R134a", "y y y y n"},
        {"R404A", "y y y y y"},     {"R507A", "y y y y y"}, {"PROPANE", "y y n n n"},
        {"PROPYLENE", "n n n n n"}, {"R12", "y y y n n"},   {"R13B1", "n n n n y"},
        {"R23", "y y n n n"},       {"R502", "y y n n n"},  {"R11", "n n n n n"},
        {"R13", "n n n n n"},       {"R14", "n n n n n"},   {"R113", "n n n n n"},
        {"R114", "n n n n n"},      {"R142b", "n n n n n"}, {"R152a", "n n n n n"},
        {"R503", "n n n n n"},
    };
    // Same order as the cells of a row, since both are read with the same index.
    const std::vector<Items> columns = {Split("HA HB HJ A B J"), {"C"}, {"K"}, {"L"}, Split("DV DVH DVX")};
    for (const auto& [refrigerant, row] : table) {
        const Items cells = Split(row);
        // Must stop the test here: a row with a missing cell would be read past its end below.
        ASSERT_EQ(cells.size(), columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c)
            for (const std::string& series : columns[c])
                for (const std::int16_t cylinders : {2, 4, 6, 8, 12, 16, 62}) {
                    // Counts a series does not have, such as 16 for HA, are still expected to be
                    // allowed: the permission looks at the count only for a "12" cell and does not
                    // check that the model exists.
                    const bool allowed = cells[c] == "y" || (cells[c] == "12" && cylinders != 12);
                    EXPECT_EQ(IsRefrigerantAllowed(refrigerant, series, cylinders), allowed ? -1 : 0)
                        << refrigerant << " " << series << " " << cylinders;
                }
    }
}

TEST(RefrigerantPermission, UnknownNamesAndSeriesAreRefused) {
    EXPECT_EQ(IsRefrigerantAllowed("AMMONIA", "K", 8), -1);
    EXPECT_EQ(IsRefrigerantAllowed("AMMONIA", "K", 12), 0);
    EXPECT_EQ(IsRefrigerantAllowed("R134a", "DV", 62), 0);
    EXPECT_EQ(IsRefrigerantAllowed("R12", "C", 4), -1);
    EXPECT_EQ(IsRefrigerantAllowed("R12", "L", 4), 0);
    // Names must match exactly, so "ammonia" and "R22 " are as unknown as R410A, for all twelve
    // series.
    for (const char* series : {"HA", "HB", "HJ", "A", "B", "J", "C", "K", "L", "DV", "DVH", "DVX"}) {
        for (const char* name : {"R410A", "ammonia", "R22 ", "", "ISOBUTANE"})
            EXPECT_EQ(IsRefrigerantAllowed(name, series, 4), 0) << name << " " << series;
    }
    // R22 is allowed with every known series, so a refusal here can come only from the series.
    for (const char* series : {"X", "", "ha", "HA ", "DV2"})
        EXPECT_EQ(IsRefrigerantAllowed("R22", series, 4), 0);
}

// HA, HB, HJ and J are cooled directly with R22 and by water otherwise; the DV group is always
// direct here; C and K have a cooler only with ammonia; L, A and B use water whatever the
// refrigerant.
TEST(DefaultOilCooler, ArrangementBySeriesAndRefrigerant) {
    const struct {
        const char* series;
        const char* refrigerant;
        std::int16_t present, direct, water;
    } cases[] = {
        {"HA", "R22", -1, -1, 0},    {"HB", "R22", -1, -1, 0},      {"HJ", "R22", -1, -1, 0},
        {"J", "R22", -1, -1, 0},     {"HA", "AMMONIA", -1, 0, -1},  {"HB", "R404A", -1, 0, -1},
        {"HJ", "R134a", -1, 0, -1},  {"J", "PROPANE", -1, 0, -1},   {"DV", "R22", -1, -1, 0},
        {"DVH", "R404A", -1, -1, 0}, {"DVX", "AMMONIA", -1, -1, 0}, {"C", "AMMONIA", -1, 0, -1},
        {"K", "AMMONIA", -1, 0, -1}, {"C", "R22", 0, 0, 0},         {"K", "R507A", 0, 0, 0},
        {"L", "R22", -1, 0, -1},     {"A", "R22", -1, 0, -1},       {"B", "R22", -1, 0, -1},
        {"L", "AMMONIA", -1, 0, -1}, {"B", "R13B1", -1, 0, -1},
    };
    for (const auto& c : cases) {
        // 7 is no valid flag, so a flag the call leaves unwritten shows up, even where 0 is
        // expected.
        std::int16_t present = 7, direct = 7, water = 7;
        DefaultOilCoolerFlags(c.refrigerant, c.series, present, direct, water);
        EXPECT_EQ(present, c.present) << c.series << " " << c.refrigerant;
        EXPECT_EQ(direct, c.direct) << c.series << " " << c.refrigerant;
        EXPECT_EQ(water, c.water) << c.series << " " << c.refrigerant;
    }
    for (const char* series : {"X", "", "ha", "HA "}) {
        // Three different values, so that an exchange between the flags would show as well as a
        // write.
        std::int16_t present = 7, direct = 8, water = 9;
        DefaultOilCoolerFlags("R22", series, present, direct, water);
        EXPECT_EQ(present, 7);
        EXPECT_EQ(direct, 8);
        EXPECT_EQ(water, 9);
    }
}

// The flag goes in and comes out: -1 is set for five refrigerants, 0 for the two blends, and any
// other name leaves it alone. R507A starts at -1 to prove that 0 is really written; R12 with 5
// proves that nothing is.
TEST(ClassifyRefrigerant, OwnRefrigerantsButTheTwoBlends) {
    const struct {
        const char* name;
        std::int16_t in, out;
    } cases[] = {
        {"AMMONIA", 0, -1},   {"R22", 0, -1},  {"R134a", 0, -1}, {"PROPANE", 0, -1},
        {"PROPYLENE", 0, -1}, {"R404A", 0, 0}, {"R507A", -1, 0}, {"R12", 0, 0},
        {"R12", -1, -1},      {"R12", 5, 5},   {"", 3, 3},       {"r22", 0, 0},
    };
    for (const auto& c : cases) {
        std::int16_t flag = c.in;
        ClassifyRefrigerant(c.name, flag);
        EXPECT_EQ(flag, c.out) << c.name << " " << c.in;
    }
}

TEST(SeriesOf, EverySeriesExactlyAndNothingElse) {
    const std::pair<const char*, Series> named[] = {
        {"HA", Series::kHA}, {"HB", Series::kHB}, {"HJ", Series::kHJ},   {"A", Series::kA},
        {"B", Series::kB},   {"J", Series::kJ},   {"C", Series::kC},     {"K", Series::kK},
        {"L", Series::kL},   {"DV", Series::kDV}, {"DVH", Series::kDVH}, {"DVX", Series::kDVX},
    };
    for (const auto& [name, series] : named) EXPECT_EQ(SeriesOf(name), series) << name;
    // Near misses of real codes: a shortened or lengthened code, another case or an added blank
    // must not match, so "DVHX" is not taken for DVH.
    for (const char* other : {"", "ha", "c", "H", "D", "HC", "DVA", "DVHX", "C ", " C", "AA", "1K"})
        EXPECT_EQ(SeriesOf(other), Series::kOther) << '"' << other << '"';
}

// A name is built as letter, cylinders, series, "2" for R22, then "B" for a booster, as in F4HB2B.
// The letter is N for ammonia, P for propane and F for the rest. C, K and L get no booster mark,
// and DV, DVH and DVX are written as series, blank and code alone. A final B can also be the
// series itself, as in N124B.
TEST(BuildModelName, Designations) {
    const struct {
        const char* refrigerant;
        std::int16_t cylinders;
        const char* series;
        std::int16_t booster;
        const char* name;
    } cases[] = {
        {"AMMONIA", 4, "HA", 0, "N4HA"},
        {"PROPANE", 6, "HB", 0, "P6HB"},
        {"R134a", 8, "HJ", 0, "F8HJ"},
        {"R22", 4, "HB", 0, "F4HB2"},
        {"R22", 4, "HB", -1, "F4HB2B"},
        {"AMMONIA", 12, "HB", -1, "N12HBB"},
        {"R22", 12, "K", -1, "F12K2"},
        {"AMMONIA", 6, "L", -1, "N6L"},
        {"R404A", 8, "C", -1, "F8C"},
        {"R22", 62, "HA", 0, "F62HA2"},
        {"AMMONIA", 124, "B", 0, "N124B"},
        {"R22", 62, "DV", 0, "DV 62"},
        {"AMMONIA", 42, "DV", -1, "DV 42"},
        {"R404A", 62, "DVH", 0, "DVH 62"},
        {"R22", 62, "DVX", -1, "DVX 62"},
        {"PROPYLENE", 4, "A", -1, "F4AB"},
        // Texts that name no series, and counts no model has, are written as they come.
        {"R22", -32768, "c", -1, "F-32768c2B"},
        {"AMMONIA", 0, "DVXX", -1, "N0DVXXB"},
        {"R134a", 32767, "", 0, "F32767"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildModelName(c.refrigerant, c.cylinders, c.series, c.booster), c.name) << c.name;
}

}  // namespace
}  // namespace verko::recip
