// The input calculator worked by its buttons: entry, operators, functions and rounding.

#include "recip/calc/dialogs/input_calculator.h"

#include <gtest/gtest.h>

#include <string>

namespace verko::recip {
namespace {

using RoundType = InputCalculator::RoundType;

// Keys of one case: digits and separators as typed, "+", "-", "x", "/", "+-", "C", "=" for
// Enter, "1/x", "root".
void Press(InputCalculator& calc, const std::string& keys) {
    // Splits the keys at blanks and presses them in order. A token that matches no named key is
    // typed character by character, so it may hold just digits, commas and points; another
    // character would reach Digit as a number outside 0 to 9.
    std::size_t i = 0;
    while (i < keys.size()) {
        const auto end = keys.find(' ', i);
        const std::string key = keys.substr(i, end == std::string::npos ? std::string::npos : end - i);
        // Jumps past the blank, or to the end after the last token, which ends the loop.
        i = end == std::string::npos ? keys.size() : end + 1;
        if (key.empty()) continue;
        if (key == "+")
            calc.Function(1);
        else if (key == "-")
            calc.Function(2);
        else if (key == "x")
            calc.Function(3);
        else if (key == "/")
            calc.Function(4);
        else if (key == "+-")
            calc.Function(5);
        else if (key == "C")
            calc.Function(6);
        else if (key == "=")
            calc.Enter();
        else if (key == "1/x")
            calc.UnaryFunction(0);
        else if (key == "root")
            calc.UnaryFunction(1);
        else
            for (const char c : key) {
                // The two separators are different buttons with different effects: the comma ends
                // the value, so 1,5 + 1 shows 2.
                if (c == ',')
                    calc.Separator(0);
                else if (c == '.')
                    calc.Separator(1);
                else
                    calc.Digit(c - '0');
            }
    }
}

// Results carry a leading blank where a minus sign would stand, while typed digits don't, so 1 + 2
// shows a blank and 3 but 1 2 3 shows 123. Operators work from left to right: in 2 + 3 x 4 the x
// first completes 5, and the result is 20. In 3 + 9 root = the root drops the waiting plus,
// leaving 3 instead of 6. The last case reaches about 1e40, beyond the single-precision limit of
// 3.4e38.
TEST(InputCalculator, ButtonSequences) {
    const struct {
        const char* name;
        // Five-four rounds to nearest, cut drops digits toward zero and up moves away from zero,
        // so -1.25 cut to one decimal is -1.2 and -1.21 rounded up is -1.3. kFull ignores the
        // number of decimals.
        RoundType round;
        std::int16_t decimals;
        const char* keys;
        const char* display;
    } cases[] = {
        {"sum rounds to a whole", RoundType::kFiveFour, 1, "1 + 2 =", " 3"},
        {"five-four 1 decimal", RoundType::kFiveFour, 1, "10 / 3 =", " 3.3"},
        {"cut 2 decimals", RoundType::kCut, 2, "10 / 3 =", " 3.33"},
        {"up 2 decimals", RoundType::kUp, 2, "10 / 3 =", " 3.34"},
        {"full", RoundType::kFull, 1, "10 / 3 =", " 3.333333"},
        {"0 decimals leave the value", RoundType::kFiveFour, 0, "10 / 3 =", " 3.333333"},
        {"0 decimals cut", RoundType::kCut, 0, "10 / 3 =", " 3.333333"},
        {"cut negative toward zero", RoundType::kCut, 1, "0 - 1.25 =", "-1.2"},
        {"up negative away from zero", RoundType::kUp, 1, "0 - 1.21 =", "-1.3"},
        {"below one has no leading zero", RoundType::kFiveFour, 1, "1 / 2 =", " .5"},
        {"pending sum runs before x", RoundType::kFiveFour, 1, "2 + 3 x", ""},
        {"chain", RoundType::kFiveFour, 1, "2 + 3 x 4 =", " 20"},
        {"digits", RoundType::kFiveFour, 1, "1 2 3", "123"},
        {"comma separator shown", RoundType::kFiveFour, 1, "1,5", "1,5"},
        {"point separator shown", RoundType::kFiveFour, 1, "1.5", "1.5"},
        {"comma ends the value", RoundType::kFiveFour, 1, "1,5 + 1 =", " 2"},
        {"change sign", RoundType::kFiveFour, 1, "5 +-", "-5"},
        {"change sign back", RoundType::kFiveFour, 1, "5 +- +-", " 5"},
        {"digit after sign change trims the blank", RoundType::kFiveFour, 1, "5 +- +- 1", "51"},
        {"clear", RoundType::kFiveFour, 1, "12 C", ""},
        {"reciprocal", RoundType::kFiveFour, 2, "4 1/x", " .25"},
        {"root", RoundType::kFiveFour, 1, "2 root", " 1.4"},
        {"root full", RoundType::kFull, 1, "2 root", " 1.414214"},
        {"root drops the pending operator", RoundType::kFiveFour, 1, "3 + 9 root =", " 3"},
        {"division by zero shows nothing", RoundType::kFiveFour, 1, "1 / 0 =", ""},
        {"reciprocal of zero shows nothing", RoundType::kFiveFour, 1, "0 1/x", ""},
        {"root of a negative shows nothing", RoundType::kFiveFour, 1, "4 +- root", ""},
        {"beyond single precision shows nothing", RoundType::kFull, 1,
         "99999999999999999999 x 99999999999999999999 =", ""},
    };
    for (const auto& c : cases) {
        // A new calculator for each case keeps a pending operator or accumulator from carrying
        // over into the next.
        InputCalculator calc;
        calc.SetRoundType(c.round);
        calc.SetDecimals(c.decimals);
        Press(calc, c.keys);
        EXPECT_EQ(calc.Display(), c.display) << c.name;
    }
}

TEST(InputCalculator, OpensWithFiveFourAndOneDecimal) {
    InputCalculator calc;
    EXPECT_EQ(calc.Rounding(), RoundType::kFiveFour);
    EXPECT_EQ(calc.Decimals(), 1);
    EXPECT_EQ(calc.Display(), "");
}

// The return value of Enter tells the caller whether the value is ready to hand back. While an
// operator is pending, Enter completes the calculation and returns false, and it takes a second
// Enter to get true.
TEST(InputCalculator, EnterHandsBackOnlyWithNothingPending) {
    InputCalculator calc;
    Press(calc, "1 +");
    EXPECT_EQ(calc.PendingOperator(), "+");
    EXPECT_FLOAT_EQ(calc.Accumulator(), 1.0f);
    Press(calc, "2");
    EXPECT_FALSE(calc.Enter());
    EXPECT_EQ(calc.Display(), " 3");
    // Completing the sum clears the accumulator, so the result lives on in the display alone and
    // the next Enter has nothing left to combine.
    EXPECT_FLOAT_EQ(calc.Accumulator(), 0.0f);
    EXPECT_TRUE(calc.Enter());
    EXPECT_EQ(calc.Display(), " 3");

    InputCalculator empty;
    EXPECT_TRUE(empty.Enter());
    // Enter on an empty display also counts as done and turns it into 0, without the leading blank
    // of a calculated result.
    EXPECT_EQ(empty.Display(), "0");
}

}  // namespace
}  // namespace verko::recip
