// Volumetric-efficiency tables and model factors: the given rows, relations and values, and
// the product data as a whole (bounds and size order over the normal envelope).

#include "screwcalc/src/ev_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "screwcalc/src/model_code.h"

using namespace verko::screwcalc;
using verko::rt::ArithmeticFault;

namespace {

// Whole counts of 1e-5 let the tests compare table numbers by exact equality: 0.875 is held as
// 87500 and 0.00065 as 65, so a step of 0.010 is just 1000.
struct Abc {
    long a, b, c;  // in units of 1e-5
};

// Reads a text as the fixed columns say, independently of the library.
Abc Parse(std::string_view t) {
    // std::stod stops at the blanks that pad a short number, and lround removes the binary error
    // of the product, so "-.0003 " gives -30. A blank field makes stod throw, so a missing row
    // can't pass as zeros.
    const auto num = [&](std::size_t from, std::size_t width) {
        const std::string s(t.substr(from, width));
        return std::lround(std::stod(s) * 1e5);
    };
    // The fields are columns 0 to 5, 7 to 13 and 15 to 21. "0.875  0.0081  0.00065" becomes 87500,
    // 810 and 65.
    return {num(0, 6), num(7, 7), num(15, 7)};
}

// A 13-character model code from a table key (frame, two length characters, port letter).
std::string CodeOfKey(std::string_view key, char port) {
    std::string length(key.substr(3, 2));
    if (length[1] == ' ') length = length.substr(0, 1);
    std::string p(1, port);
    // The length is padded to six characters and the port to three. The key "250L L" hands over
    // "250", "L     " and "L  ".
    return ComposeModelCode(key.substr(0, 3), (length + "      ").substr(0, 6), p + "  ");
}
// Takes the port from the sixth character of the key, so the key must be six characters long. The
// other overload ignores that character, which lets a test put port J or K on a key that ends in
// L.
std::string CodeOfKey(std::string_view key) {
    return CodeOfKey(key, key[5]);
}

// The tests that loop over "all tables" see just what is listed here. A table added to the
// enumeration must be added to this list too, or those checks pass it by.
constexpr VolEffTable kAllTables[] = {VolEffTable::R134aEster2950,   VolEffTable::R134aEster3550,
                                      VolEffTable::R134aMineral2950, VolEffTable::R134aMineral3550,
                                      VolEffTable::R22At2950,        VolEffTable::R22At3550,
                                      VolEffTable::AmmoniaAt2950,    VolEffTable::AmmoniaAt3550,
                                      VolEffTable::NaturalGas2950,   VolEffTable::NaturalGas3550};

// The order is the library's own index order, on which the checks of fixed positions such as
// keys[42] depend.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kVolEffTableKeyCount; ++i) keys.emplace_back(VolEffTableKeyAt(i));
    return keys;
}

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// at a table without a name. The "?" at the end serves values outside the enumeration.
const char* TableName(VolEffTable t) {
    switch (t) {
        case VolEffTable::R134aEster2950:
            return "R134aEster2950";
        case VolEffTable::R134aEster3550:
            return "R134aEster3550";
        case VolEffTable::R134aMineral2950:
            return "R134aMineral2950";
        case VolEffTable::R134aMineral3550:
            return "R134aMineral3550";
        case VolEffTable::R22At2950:
            return "R22At2950";
        case VolEffTable::R22At3550:
            return "R22At3550";
        case VolEffTable::AmmoniaAt2950:
            return "AmmoniaAt2950";
        case VolEffTable::AmmoniaAt3550:
            return "AmmoniaAt3550";
        case VolEffTable::NaturalGas2950:
            return "NaturalGas2950";
        case VolEffTable::NaturalGas3550:
            return "NaturalGas3550";
    }
    return "?";
}

// Looks at the frame alone, so the "320LL" keys count as repeats as well. Callers still have to
// match the port letter in key[5].
bool IsRepeatFrame(std::string_view key) {
    return key.substr(0, 3) == "320" || key.substr(0, 3) == "400";
}

}  // namespace

// The first, the 43rd and the last key pin the order, and a set of the same size as the list shows
// that no key occurs twice. The 54 are 18 sizes times the three ports L, M and H.
TEST(VolEffTables, KeysAreTheFiftyFourOfTheRange) {
    const std::vector<std::string> keys = Keys();
    ASSERT_EQ(keys.size(), 54u);
    EXPECT_EQ(keys.front(), "125S L");
    EXPECT_EQ(keys[42], "320LLL");
    EXPECT_EQ(keys.back(), "400L H");
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 54u);
    for (const std::string& k : keys) {
        // Frame 125 comes in lengths S and L alone. Length LL, checked next, belongs to frame 320.
        EXPECT_NE(k.substr(0, 4), "125M") << k;
        if (k.substr(3, 2) == "LL") {
            EXPECT_EQ(k.substr(0, 3), "320");
        }
        // A key that a table lacks reads as blanks and raises no error, so a gap would go
        // unnoticed without this search for a character that isn't blank.
        for (VolEffTable t : kAllTables)
            EXPECT_NE(VolEffText(t, k).find_first_not_of(' '), std::string::npos) << TableName(t);
    }
}

TEST(VolEffTables, KeyIsCutFromTheModelCodeOverATemplate) {
    // The key is the first five characters of the code and the tenth, the port letter. In "250L
    // LB  " these are "250L " and "L"; the "B" after the port is not part of the key.
    EXPECT_EQ(VolEffTableKey("250L     LB  "), "250L L");
    EXPECT_EQ(VolEffTableKey("320LL    H   "), "320LLH");
    // A code that is too short leaves the rest of the template "123456" standing. Four characters
    // cover "1234", so "56" remains and the result matches no table row.
    EXPECT_EQ(VolEffTableKey("250L"), "250L56");
    EXPECT_EQ(VolEffTableKey("25"), "253456");
    EXPECT_EQ(VolEffTableKey(""), "123456");
    // A key that no table holds reads as 22 blanks.
    EXPECT_EQ(VolEffText(VolEffTable::R22At2950, "250L56"), std::string(22, ' '));
    // The unmatched key gives an efficiency of 0 and no fault, even though the pressures are
    // valid.
    EXPECT_EQ(VolEffR22At2950("250L", 15, 3), 0);
}

// Rows are compared as whole texts, blanks included, so a changed column or a rewritten number
// such as "-.0003" to "-0.0003" fails even where the value is the same.
TEST(VolEffTables, TellingRowsAsGiven) {
    struct Row {
        VolEffTable table;
        const char* key;
        const char* text;
    } rows[] = {
        {VolEffTable::R134aEster2950, "125S L", "0.862  0.00769 0.00093"},
        {VolEffTable::R134aEster3550, "125S L", "0.867  0.00769 0.00083"},
        {VolEffTable::R134aMineral2950, "125S L", "0.853  0.01266 0.00004"},
        {VolEffTable::R134aMineral3550, "125S L", "0.858  0.01266 0.00004"},
        {VolEffTable::R22At2950, "125S L", "0.875  0.0081  0.00065"},
        {VolEffTable::R22At3550, "125S L", "0.885  0.0081  0.00065"},
        {VolEffTable::AmmoniaAt2950, "125S L", "0.860  0.0049  0.00068"},
        {VolEffTable::NaturalGas2950, "125S L", "0.860  0.0049  0.00068"},
        {VolEffTable::AmmoniaAt3550, "125S L", "0.870  0.0049  0.00068"},
        {VolEffTable::NaturalGas3550, "125S L", "0.870  0.0049  0.00068"},
        {VolEffTable::R22At2950, "250S H", "0.895  -.0003  0.00052"},
        {VolEffTable::R22At2950, "250M L", "0.9375 0.00435 0.00065"},
        {VolEffTable::R22At2950, "250L L", "0.940  0.0041  0.00065"},
        {VolEffTable::R22At2950, "250L H", "0.900  -.0008  0.00052"},
        {VolEffTable::AmmoniaAt2950, "250L L", "0.925  0.0019  0.00068"},
        {VolEffTable::AmmoniaAt2950, "250L H", "0.885  0.0000  0.00034"},
        {VolEffTable::R134aMineral2950, "250L L", "0.913  0.00916 0.00004"},
        {VolEffTable::R134aMineral3550, "250L L", "0.908  0.00916 0.00004"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(VolEffText(r.table, r.key), r.text) << TableName(r.table) << " " << r.key;
}

// Parse cuts by fixed columns and would misread a shifted row without complaint. This test guards
// the widths on which the numeric tests rest.
TEST(VolEffTables, TextsKeepTheirColumns) {
    for (VolEffTable t : kAllTables) {
        SCOPED_TRACE(TableName(t));
        for (const std::string& k : Keys()) {
            SCOPED_TRACE(k);
            const std::string_view text = VolEffText(t, k);
            // Two rows of this one table carry a trailing blank and are 23 characters long. That
            // is why comparisons between rows of different keys cut the text to 22 first.
            const bool extraBlank = t == VolEffTable::R22At3550 && (k == "320S M" || k == "400S M");
            EXPECT_EQ(text.size(), extraBlank ? 23u : 22u) << k;
            if (extraBlank) {
                EXPECT_EQ(text.back(), ' ');
            }
            // Columns 6 and 14 are the separators between the three numbers; Parse skips them
            // unread.
            EXPECT_EQ(text[6], ' ') << k;
            EXPECT_EQ(text[14], ' ') << k;
        }
    }
}

TEST(VolEffTables, FramesThreeTwentyAndFourHundredRepeatTwoFiftyLong) {
    for (VolEffTable t : kAllTables) {
        SCOPED_TRACE(TableName(t));
        // Collects the different texts of one table. Frames 125 to 250 have 11 sizes with three
        // ports each, which makes 33; the 21 keys of frames 320 and 400 must add none.
        std::set<std::string> distinct;
        for (const std::string& k : Keys()) {
            const std::string text(VolEffText(t, k).substr(0, 22));
            if (IsRepeatFrame(k)) {
                // The row to match has length L and the same port letter: "320S M" is held against
                // "250L M", and "320LLH" against "250L H".
                EXPECT_EQ(text, VolEffText(t, std::string("250L ") + k[5]).substr(0, 22)) << k;
            }
            distinct.insert(text);
        }
        EXPECT_EQ(distinct.size(), 33u);
    }
}

// With equal texts, a difference between the two gases can't come from the rows. It comes from the
// port rules, where J and K give a value for natural gas and 0 for ammonia.
TEST(VolEffTables, NaturalGasHoldsTheAmmoniaTexts) {
    for (const std::string& k : Keys()) {
        SCOPED_TRACE(k);
        EXPECT_EQ(VolEffText(VolEffTable::NaturalGas2950, k), VolEffText(VolEffTable::AmmoniaAt2950, k));
        EXPECT_EQ(VolEffText(VolEffTable::NaturalGas3550, k), VolEffText(VolEffTable::AmmoniaAt3550, k));
    }
}

TEST(VolEffTables, FromTwentyNineFiftyToThirtyFiveFifty) {
    for (const std::string& k : Keys()) {
        SCOPED_TRACE(k);
        // R22 and ammonia (natural gas): a rises by 0.010, b and c stay.
        for (auto [t5, t6] : {std::pair{VolEffTable::R22At2950, VolEffTable::R22At3550},
                              std::pair{VolEffTable::AmmoniaAt2950, VolEffTable::AmmoniaAt3550}}) {
            SCOPED_TRACE(TableName(t5));
            const Abc x = Parse(VolEffText(t5, k)), y = Parse(VolEffText(t6, k));
            // The unit is 1e-5, so 1000 stands for 0.010. In "125S L" of R22 the first number goes
            // from 87500 to 88500.
            EXPECT_EQ(y.a - x.a, 1000) << k;
            EXPECT_EQ(y.b, x.b) << k;
            EXPECT_EQ(y.c, x.c) << k;
        }
        // Ester oil: a rises by 0.005, c falls by 0.00010 but in "125L L" (0.00093 stays).
        const Abc e5 = Parse(VolEffText(VolEffTable::R134aEster2950, k));
        const Abc e6 = Parse(VolEffText(VolEffTable::R134aEster3550, k));
        // For "125S L" the first number goes from 86200 to 86700, and the third, checked below,
        // from 93 to 83.
        EXPECT_EQ(e6.a - e5.a, 500) << k;
        EXPECT_EQ(e6.b, e5.b) << k;
        // Both values are pinned here, not just their difference, so the exception can't drift
        // while staying equal.
        if (k == "125L L") {
            EXPECT_EQ(e5.c, 93);
            EXPECT_EQ(e6.c, 93);
        } else {
            EXPECT_EQ(e5.c - e6.c, 10) << k;
        }
        // Mineral oil: a rises by 0.005 but in "250L L" and its repeats (0.913 to 0.908).
        const Abc m5 = Parse(VolEffText(VolEffTable::R134aMineral2950, k));
        const Abc m6 = Parse(VolEffText(VolEffTable::R134aMineral3550, k));
        // Covers "250L L" and each key of frames 320 and 400 with port L. In these rows the first
        // number falls by 500 where the other rows rise by 500.
        const bool asLongL = k == "250L L" || (IsRepeatFrame(k) && k[5] == 'L');
        if (asLongL) {
            EXPECT_EQ(m5.a, 91300) << k;
            EXPECT_EQ(m6.a, 90800) << k;
        } else {
            EXPECT_EQ(m6.a - m5.a, 500) << k;
        }
        // The second and third numbers are checked outside the branch because they stay equal for
        // the exceptional rows as well.
        EXPECT_EQ(m6.b, m5.b) << k;
        EXPECT_EQ(m6.c, m5.c) << k;
    }
}

TEST(VolEffTables, GivenValues) {
    const std::string m250LL = CodeOfKey("250L L");
    // The curve is a - (b + c * Pd) * Pd / Ps. Here 0.940 - (0.0041 + 0.00065 * 15) * 5 = 0.87075,
    // and the model factor of this size is 1.
    EXPECT_NEAR(VolEffR22At2950(m250LL, 15, 3), 0.87075, 5e-6);
    // SelectVolEffTable multiplies the table value by the displacement of profile "A" over that of
    // profile "O", here 2350 / 2360.
    EXPECT_NEAR(SelectVolEffTable(m250LL, "R22", "", 2950, 15, 3), 0.87075 * 2350 / 2360, 1e-12);
    EXPECT_NEAR(SelectVolEffTable(m250LL, "R22", "", 2950, 15, 3), 0.86706, 5e-6);

    // Port "J" with natural gas: the "250L L" ammonia row with the c term x 1.9.
    const std::string m250LJ = CodeOfKey("250L L", 'J');
    // Worked through: 0.925 - (0.0019 + 0.00068 * 15 * 1.9) * 5 = 0.8186. Port L, without the 1.9,
    // gives 0.925 - 0.0605 = 0.8645.
    EXPECT_NEAR(VolEffNaturalGas2950(m250LJ, 15, 3), 0.8186, 5e-5);
    EXPECT_NEAR(VolEffNaturalGas2950(CodeOfKey("250L L", 'K'), 15, 3), 0.8186, 5e-5);
    EXPECT_NEAR(VolEffNaturalGas2950(m250LL, 15, 3), 0.8645, 5e-5);
    // Ports J and K have a value with natural gas alone; these gases give 0 for them. The oil
    // codes matter just for R134a.
    for (const char* gas : {"R22", "AMMONIA", "R134a"}) {
        SCOPED_TRACE(gas);
        EXPECT_EQ(SelectVolEffTable(m250LJ, gas, "MO", 2950, 15, 3), 0) << gas;
        EXPECT_EQ(SelectVolEffTable(CodeOfKey("250L L", 'K'), gas, "EO", 3550, 15, 3), 0) << gas;
    }

    // The curve gives 0.875 - (0.0081 + 0.0065) * 5 = 0.802, and the factor 1.03 of size 125S
    // lifts it to 0.82606.
    EXPECT_NEAR(VolEffR22At2950(CodeOfKey("125S L"), 10, 2), 0.82606, 5e-6);
    // "125S H" at Pd 25, Ps 0.4: the curve gives -0.1775, the table 0.
    const Abc h = Parse(VolEffText(VolEffTable::R22At2950, "125S H"));
    // First shows that the row exists and its curve is negative, so the 0 expected next is the
    // lower limit at work and not the answer for a missing row.
    EXPECT_NEAR((h.a - (h.b + h.c * 25.0) * 25 / 0.4) * 1e-5, -0.1775, 5e-5);
    EXPECT_EQ(VolEffR22At2950(CodeOfKey("125S H"), 25, 0.4), 0);
}

TEST(VolEffTables, TableChoiceByGasOilKindAndSpeed) {
    const std::string m = CodeOfKey("200M M");
    const double mineral = VolEffR134aMineral2950(m, 10, 2);
    // Must be above 0, or the rows that expect this value could not be told from those where no
    // table is chosen.
    ASSERT_GT(mineral, 0);
    // The member table is the value before the profile ratio, with 0 where no table applies. The
    // rows show that gas names must match in case, that the oil code is taken as "MO" or "mo" but
    // not "Mo", and that a speed of 3000 selects nothing.
    struct Row {
        const char* gas;
        const char* oil;
        double speed;
        double table;
    } rows[] = {
        {"R404A", "MO", 2950, 0},
        {"PROPANE", "MO", 2950, 0},
        {"PROPYLENE", "", 2950, 0},
        {"R507A", "", 3550, 0},
        {"r22", "", 2950, 0},
        {"Ammonia", "", 2950, 0},
        {"R134a", "Mo", 2950, 0},
        {"R134a", "XO", 2950, 0},
        {"R22", "", 3000, 0},
        {"R134a", "mo", 2950, mineral},
        {"R134a", "MO", 2950, mineral},
        {"R134a", "eo", 3550, VolEffR134aEster3550(m, 10, 2)},
        {"R22", "EO", 3550, VolEffR22At3550(m, 10, 2)},
        {"AMMONIA", "", 2950, VolEffAmmoniaAt2950(m, 10, 2)},
        {"NATURAL GAS", "", 3550, VolEffNaturalGas3550(m, 10, 2)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.gas << " '" << r.oil << "' " << r.speed);
        // Uses the same speed in both displacements. The ratio has to be finite even in the rows
        // that expect 0, because 0 times NaN is not 0.
        const double ratio = CalcRotorDisplacement("A", m, r.speed) / CalcRotorDisplacement("O", m, r.speed);
        EXPECT_DOUBLE_EQ(SelectVolEffTable(m, r.gas, r.oil, r.speed, 10, 2), r.table * ratio)
            << r.gas << " " << r.oil << " " << r.speed;
    }
    // Both displacements are computed on every path: an unknown frame fails even without a table.
    EXPECT_THROW(SelectVolEffTable(" 90L     L   ", "R404A", "", 2950, 10, 2), ArithmeticFault);
    // A known frame without the rotor length has no displacement and no efficiency.
    EXPECT_EQ(SelectVolEffTable("125M     L   ", "R22", "", 2950, 10, 2), 0);
}

TEST(VolEffTables, SuctionPressureOfZeroOrBelowFails) {
    const std::string m = CodeOfKey("160L M");
    // Bad pressures raise a fault and don't come back as 0, which is already the answer for an
    // unlisted key.
    EXPECT_THROW(VolEffR22At2950(m, 10, 0), ArithmeticFault);
    EXPECT_THROW(VolEffAmmoniaAt3550(m, 10, -1), ArithmeticFault);
    EXPECT_THROW(SelectVolEffTable(m, "R134a", "EO", 2950, 10, 0), ArithmeticFault);
    // A NaN must not travel on into the result. In the next line both pressures are finite, but
    // their quotient of 1e600 is beyond the range of a double.
    EXPECT_THROW(VolEffR22At2950(m, std::nan(""), 2), ArithmeticFault);
    EXPECT_THROW(VolEffR22At2950(m, 1e300, 1e-300), ArithmeticFault);
}

TEST(ModelFactors, EveryGroupOfKeys) {
    struct Row {
        // The port used is the separate member, not the last letter of the key. That is how "160M
        // L" is tried with K and "250L L" with the unlisted V.
        const char* key;
        char port;
        double first, second, r134a;
    } rows[] = {
        {"125S L", 'L', 1.03, 1.04, 1.0},
        {"160S H", 'H', 1.03, 1.04, 1.0},
        {"125L M", 'M', 1.01, 1.01, 1.0},
        {"160L L", 'L', 1.01, 1.01, 1.0},
        {"160M H", 'H', 1.02, 1.02, 1.0},
        {"200S M", 'M', 1.0, 1.03, 1.0},
        {"200M L", 'L', 1.0, 1.01, 1.0},
        {"200L H", 'H', 1.0, 1.01, 1.0},
        {"250S L", 'L', 1.0, 1.0, 1.0},
        {"250L H", 'H', 1.0, 1.0, 1.0},
        {"320S M", 'M', 1.0, 1.0, 1.0},
        {"320L H", 'H', 1.0, 1.0, 1.0},
        {"320LLH", 'H', 1.0, 1.05, 1.1},
        {"320LLL", 'L', 1.0, 1.05, 1.1},
        {"400S L", 'L', 1.0, 1.05, 1.1},
        {"400L H", 'H', 1.0, 1.05, 1.1},
        // "J" and "K" read as "L".
        {"160M L", 'K', 1.02, 1.02, 1.0},
        {"400M L", 'J', 1.0, 1.05, 1.1},
        // Keys not listed.
        {"125M L", 'L', 0, 0, 0},
        {"100L L", 'L', 0, 0, 0},
        {" 80L L", 'L', 0, 0, 0},
        {"250L L", 'V', 0, 0, 0},
        {"250LLL", 'L', 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.key << " port " << r.port);
        const std::string m = CodeOfKey(r.key, r.port);
        // Starting at -1 shows that the functions write 0 for an unlisted key; an output left
        // untouched would fail.
        double first = -1, second = -1, r134a = -1;
        ModelFactorTable(m, first, second);
        ModelFactorR134a(m, r134a);
        EXPECT_EQ(first, r.first) << m;
        EXPECT_EQ(second, r.second) << m;
        EXPECT_EQ(r134a, r.r134a) << m;
    }
}

TEST(VolEffTables, EdgeCasesOfTheKeyRules) {
    // Frame 320 with LL and port H: the text of "250L H" in every table.
    for (VolEffTable t : kAllTables)
        EXPECT_EQ(VolEffText(t, "320LLH"), VolEffText(t, "250L H")) << TableName(t);
    // Frame 160, length M, port K: ammonia gives 0, natural gas the "160M L" row with the c term x 1.9.
    const std::string k = CodeOfKey("160M L", 'K');
    // The same model code is refused by one gas and accepted by the other, although both read
    // equal rows.
    EXPECT_EQ(VolEffAmmoniaAt2950(k, 12, 3), 0);
    const Abc row = Parse(VolEffText(VolEffTable::AmmoniaAt2950, "160M L"));
    // The pressure ratio 12 / 3 is the 4 in the formula, 1e-5 undoes the units of Abc, and 1.02 is
    // the model factor of size 160M.
    EXPECT_NEAR(VolEffNaturalGas2950(k, 12, 3), (row.a - (row.b + row.c * 12 * 1.9) * 4) * 1e-5 * 1.02,
                1e-12);
    // Frames 100 and 80 have no rows.
    for (const char* frame : {"100", " 80"}) {
        SCOPED_TRACE(frame);
        // The frame must be three characters wide, so 80 is written with a leading blank.
        const std::string m = ComposeModelCode(frame, "L     ", "L  ");
        // The four functions share one signature, so the braced list is a plain list of function
        // pointers.
        for (auto op : {VolEffR22At2950, VolEffAmmoniaAt3550, VolEffR134aMineral2950, VolEffNaturalGas3550})
            EXPECT_EQ(op(m, 12, 3), 0);
    }
}

// ---- The product data as a whole -------------------------------------------------------

namespace {

// The normal envelope of the table route: discharge pressures of condensing at about 20 to
// 45 degC, pressure ratios by port (J and K only with natural gas).
std::vector<double> DischargePressures(const std::string& gas) {
    if (gas == "R134a") return {6, 8, 10, 12, 13};
    return {8, 10, 12, 14, 16, 18};
}
std::vector<double> Ratios(char port) {
    double lo = 2, hi = 6;
    if (port == 'J' || port == 'K') lo = 1.5, hi = 4;
    if (port == 'M') lo = 2.5, hi = 8;
    if (port == 'H') lo = 4, hi = 12;
    std::vector<double> r;
    // Gives nine evenly spaced ratios with both ends included. Port H runs from 4 to 12 in steps
    // of 1, port L from 2 to 6 in steps of 0.5.
    for (int i = 0; i <= 8; ++i) r.push_back(lo + (hi - lo) * i / 8);
    return r;
}

struct GasOil {
    const char* gas;
    const char* oil;
};
constexpr GasOil kGases[] = {
    {"R22", ""}, {"AMMONIA", ""}, {"NATURAL GAS", ""}, {"R134a", "MO"}, {"R134a", "EO"}};

// J and K are left out for the other gases because their efficiency is 0 there, which would break
// the lower bound and the rising order.
std::string Ports(const std::string& gas) {
    return gas == "NATURAL GAS" ? "LMHJK" : "LMH";
}

// The table operation of a gas and speed: the table value before the profile ratio.
double TableValue(const GasOil& g, double speed, const std::string& m, double pd, double ps) {
    const std::string gas = g.gas;
    // An exact comparison is enough because the callers pass the literals 2950 and 3550. Another
    // speed would be treated as 2950.
    const bool s6 = speed == 3550;
    if (gas == "R22") return s6 ? VolEffR22At3550(m, pd, ps) : VolEffR22At2950(m, pd, ps);
    if (gas == "AMMONIA") return s6 ? VolEffAmmoniaAt3550(m, pd, ps) : VolEffAmmoniaAt2950(m, pd, ps);
    if (gas == "NATURAL GAS") return s6 ? VolEffNaturalGas3550(m, pd, ps) : VolEffNaturalGas2950(m, pd, ps);
    // What remains here is R134a, and an oil code other than "MO" is taken as ester.
    if (std::string(g.oil) == "MO")
        return s6 ? VolEffR134aMineral3550(m, pd, ps) : VolEffR134aMineral2950(m, pd, ps);
    return s6 ? VolEffR134aEster3550(m, pd, ps) : VolEffR134aEster2950(m, pd, ps);
}

}  // namespace

TEST(VolEffProductData, EfficiencyWithinBoundsOverTheNormalEnvelope) {
    for (const GasOil& g : kGases) {
        for (double speed : {2950.0, 3550.0}) {
            for (const std::string& key : Keys()) {
                if (key[5] != 'L') continue;  // one key per size; the port comes from the loop
                for (char port : Ports(g.gas)) {
                    const std::string m = CodeOfKey(key, port);
                    for (double pd : DischargePressures(g.gas)) {
                        for (double r : Ratios(port)) {
                            // The suction pressure follows from the ratio: Pd 18 at ratio 6 gives
                            // Ps 3.
                            const double ev = SelectVolEffTable(m, g.gas, g.oil, speed, pd, pd / r);
                            // The lower bound also catches a missing row or an unselected table,
                            // since both would give 0.
                            EXPECT_GE(ev, 0.60)
                                << g.gas << g.oil << " " << speed << " " << m << " " << pd << " " << r;
                            EXPECT_LE(ev, 0.98)
                                << g.gas << g.oil << " " << speed << " " << m << " " << pd << " " << r;
                        }
                    }
                }
            }
        }
    }
}

TEST(VolEffProductData, EfficiencyFallsWithPressureRatio) {
    for (const GasOil& g : kGases) {
        for (double speed : {2950.0, 3550.0}) {
            for (const std::string& key : Keys()) {
                // The port is that of the key, so this test covers L, M and H but not J and K.
                const std::string m = CodeOfKey(key);
                for (double pd : DischargePressures(g.gas)) {
                    // Starts above any efficiency in the bounds, so the first ratio passes. The
                    // order restarts for each discharge pressure.
                    double last = 2;
                    for (double r : Ratios(key[5])) {
                        const double ev = SelectVolEffTable(m, g.gas, g.oil, speed, pd, pd / r);
                        // Strictly falling needs b + c * Pd above 0, even where b is negative. For
                        // "250L H" of R22 at Pd 8 it is -0.0008 + 0.00416 = 0.00336.
                        EXPECT_LT(ev, last)
                            << g.gas << g.oil << " " << speed << " " << m << " " << pd << " " << r;
                        last = ev;
                    }
                }
            }
        }
    }
}

// Along the sizes of frames 125 to 250 in order of displacement the table value does not
// fall. (Frames 320 and 400 repeat "250L". The profile ratio that SelectVolEffTable adds is
// a ratio of displacements rounded to three digits and moves neighbours by up to 1 %, so the
// order is that of the tables.)
TEST(VolEffProductData, LargerSizesAreNotLessEfficient) {
    const char* sizes[] = {"125S", "125L", "160S", "160M", "160L", "200S",
                           "200M", "200L", "250S", "250M", "250L"};
    // Walks over neighbouring pairs; 11 is the length of the list above and must change with it.
    for (int i = 0; i + 1 < 11; ++i) {
        const auto disp = [](const char* s) {
            return CalcRotorDisplacement(
                "O", ComposeModelCode(std::string(s, 3), std::string(1, s[3]) + "     ", "L  "), 2950);
        };
        // Proves the order of the list before it is used. If the displacements didn't rise, the
        // comparison below would say nothing about larger sizes.
        ASSERT_LT(disp(sizes[i]), disp(sizes[i + 1])) << sizes[i];
    }
    for (const GasOil& g : kGases) {
        for (double speed : {2950.0, 3550.0}) {
            for (char port : Ports(g.gas)) {
                for (double pd : DischargePressures(g.gas)) {
                    for (double r : Ratios(port)) {
                        double last = 0;
                        for (const char* s : sizes) {
                            const std::string key = std::string(s) + " " + port;
                            const double ev = TableValue(g, speed, CodeOfKey(key, port), pd, pd / r);
                            // Equal neighbours are allowed. The values include the model factors,
                            // which are larger for the small frames, so it is the product of curve
                            // and factor that must not fall.
                            EXPECT_GE(ev, last)
                                << g.gas << g.oil << " " << speed << " " << key << " " << pd << " " << r;
                            last = ev;
                        }
                    }
                }
            }
        }
    }
}
