/*
 * Checks the rules behind the calculation screens as plain functions, without opening a window.
 * Tables of literal inputs, or a ScrewState filled by hand, go in, and the returned warning
 * numbers, diagram lines, positions, colours and texts are compared with expected values. The
 * tests share no state, so they can run in any order.
 */
#include "screw/screens/screen_rules.h"

#include <gtest/gtest.h>

namespace verko::screw {
namespace {

// Each row holds one code and the warning expected for the flag false (single) and true
// (compound). Code 2 gives 47 on the first and 64 on the second, while a code without an entry,
// such as 0 or -1, gives 64 on both.
TEST(ErrorCodeMap, EachScreenMapsItsOwnCodesAndTheGeneralWarningOtherwise) {
    struct Case {
        std::int16_t code;
        std::int16_t single;
        std::int16_t compound;
    };
    const Case cases[] = {{1, 45, 45},  {2, 47, 64},  {3, 64, 46},  {4, 26, 64},  {5, 24, 24},  {6, 25, 25},
                          {7, 77, 77},  {8, 78, 64},  {9, 43, 64},  {10, 64, 79}, {11, 64, 80}, {0, 64, 64},
                          {12, 64, 64}, {13, 64, 64}, {14, 89, 64}, {-1, 64, 64}};
    for (const Case& c : cases) {
        EXPECT_EQ(WarningForErrorCode(false, c.code), c.single)
            << "code " << c.code << " on the single-stage screen";
        EXPECT_EQ(WarningForErrorCode(true, c.code), c.compound)
            << "code " << c.code << " on the two-stage screen";
    }
}

// The two arrays are positional and their orders differ: index 0 is ConB in single but Prs in
// compound.
struct DiagramCase {
    const char* name;
    const char* economizer;
    const char* oilCoolD;
    const char* oilCoolA;
    double portLoad;
    // ConB ExpB EvaB ExpC ExpD Int Pm AqaA
    std::array<bool, 8> single;
    // Prs PrsH PrsL ConB ExpB ExpC EvaB Int
    std::array<bool, 8> compound;
};

TEST(CycleDiagrams, LinesFollowTheOptions) {
    const DiagramCase cases[] = {
        {"plain", "N", "N", "N", 0, {0, 0, 0, 1, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 1, 0, 0}},
        {"port oil cooling", "N", "Y", "N", 0, {0, 0, 0, 1, 1, 1, 1, 0}, {0, 1, 1, 0, 0, 1, 0, 1}},
        {"side load", "N", "N", "N", 1000, {0, 0, 0, 1, 1, 1, 1, 0}, {0, 1, 1, 0, 0, 1, 0, 1}},
        {"injection", "N", "N", "Y", 0, {0, 0, 0, 1, 1, 0, 0, 1}, {1, 0, 0, 0, 0, 1, 0, 0}},
        {"injection and side load", "N", "N", "Y", 1000, {0, 0, 0, 1, 1, 1, 1, 1}, {0, 1, 1, 0, 0, 1, 0, 1}},
        {"both oil coolings: port wins",
         "N",
         "Y",
         "Y",
         0,
         {0, 0, 0, 1, 1, 1, 1, 0},
         {0, 1, 1, 0, 0, 1, 0, 1}},
        {"economizer", "Y", "N", "N", 0, {1, 1, 1, 0, 0, 1, 1, 0}, {0, 1, 1, 1, 1, 0, 1, 1}},
        {"economizer and side load", "Y", "N", "N", 1000, {1, 1, 1, 0, 0, 1, 1, 0}, {0, 1, 1, 1, 1, 0, 1, 1}},
        {"economizer and injection", "Y", "N", "Y", 0, {1, 1, 1, 1, 0, 1, 1, 1}, {0, 1, 1, 1, 1, 0, 1, 1}},
    };
    for (const DiagramCase& c : cases) {
        // A new state for each row keeps the options of one row out of the next.
        ScrewState s;
        s.gEconomizer = c.economizer;
        s.gOilCoolD = c.oilCoolD;
        s.gOilCoolA = c.oilCoolA;
        s.gPortLoad = c.portLoad;
        const std::optional<std::array<bool, 8>> single = SingleDiagramLines(s);
        // The optional is dereferenced on the next line, so an empty one must end the test here.
        ASSERT_TRUE(single.has_value()) << c.name;
        EXPECT_EQ(*single, c.single) << c.name << " on the single-stage screen";
        EXPECT_EQ(CompoundDiagramLines(s), c.compound) << c.name << " on the two-stage screen";
    }
}

TEST(CycleDiagrams, SideLoadWithEconomizerKeepsThePlainKindAndAnUnknownFlagChangesNothing) {
    ScrewState s;
    s.gEconomizer = "Y";
    s.gPortLoad = 500;
    EXPECT_EQ(SingleDiagramKind(s), "Water");
    s.gEconomizer = "N";
    EXPECT_EQ(SingleDiagramKind(s), "WaterWithSL");
    // An empty flag is neither "Y" nor "N". The result is then no array at all, which a caller can
    // tell apart from eight lines switched off.
    s.gEconomizer = "";
    EXPECT_FALSE(SingleDiagramLines(s).has_value());
}

TEST(Placement, WholeTwipsHalveWithTruncationTowardZero) {
    // (2001 - 1000) / 2 is 500.5 and becomes 500. The mirrored case gives -500, where rounding
    // down would give -501.
    EXPECT_EQ(CenterFormCorner(2001, 1000, 1000, 1000).left, 500);
    EXPECT_EQ(CenterFormCorner(1000, 1000, 2001, 1000).left, -500);
    // Rounded half to even before the division: 2.5 twips become 2.
    EXPECT_EQ(WholeTwipsDiv(2.5, 1), 2);
    EXPECT_EQ(WholeTwipsDiv(3.5, 1), 4);
    const TwipsCorner third = ResultWindowCorner(100, 200, 9285, 5910, 3);
    // The step is divided as integers before it is multiplied: 5910 / 40 is 147, so the third
    // window is 441 lower. Multiplying first would give 443.
    EXPECT_EQ(third.left, 100 + 3 * (9285 / 80));
    EXPECT_EQ(third.top, 200 + 3 * (5910 / 40));
    const TwipsCorner upper = UpperFormCorner(15000, 11000, 5550, 345);
    EXPECT_DOUBLE_EQ(upper.left, (15000 - 5550) / 2.0);
    EXPECT_DOUBLE_EQ(upper.top, (11000 - 345) / 5.0 * 2);
}

TEST(Colours, TheDefaultColourComparesExactly) {
    EXPECT_EQ(EqualityColor(35, 35), kGreen);
    EXPECT_EQ(EqualityColor(35, 35.0000001), kBlack);
}

TEST(ResultWindows, NumberTextAndTheTextAfterTheHash) {
    EXPECT_EQ(WindowNumberText(3), "   # 3");
    EXPECT_EQ(TextAfterHash("Single   # 12"), " 12");
    // Without a hash the first ten characters come back.
    EXPECT_EQ(TextAfterHash("no hash here at all"), "no hash he");
    EXPECT_NE(TextAfterHash("Title   # 2"), TextAfterHash("   # 3"));
}

TEST(Progress, StopsAtNinetyNine) {
    int percent = 0;
    std::vector<int> shown;
    // The raw percentage keeps growing to 110, 132 and 154, and the shown value stays at 99.
    for (int step = 0; step < 7; ++step) shown.push_back(ProgressBarValue(percent += 22));
    EXPECT_EQ(shown, (std::vector<int>{22, 44, 66, 88, 99, 99, 99}));
}

// An empty optional equals no number, so the comparisons also prove that a value was read. Blanks
// around the number are accepted, trailing letters and a decimal comma are not.
TEST(Numbers, OnlyPlainNumbersRead) {
    EXPECT_EQ(ReadNumber("-10"), -10);
    EXPECT_EQ(ReadNumber(" 3.5 "), 3.5);
    EXPECT_EQ(ReadNumber("+2e1"), 20);
    for (const char* bad : {"", " ", "-", "1a", "1,5", "abc", "nan", "inf"})
        EXPECT_FALSE(ReadNumber(bad).has_value()) << '"' << bad << '"';
}

}  // namespace
}  // namespace verko::screw
