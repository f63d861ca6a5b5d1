// Applying and checking screen inputs without a window: number reading, the change test,
// the order refusals, the saturation partners, the limit pull-back and the colours.

#include "recip/calc/points/apply_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "platform/testing/program_folder.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip {
namespace {

// A box that keeps what the procedures wrote.
struct FakeBox final : InputBox {
    // The tests seed text and colour here and read the public members afterwards, so a box can
    // stand for one the user has typed into or one left over from an earlier check.
    explicit FakeBox(std::string t = {}, BoxColour c = BoxColour::kBlack) : text(std::move(t)), colour(c) {}
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    void SetColour(BoxColour c) override { colour = c; }
    std::string text;
    BoxColour colour;
};

// Both marks start false, so a true value after a call can only come from the procedure under
// test.
struct FakeMenuItem final : MenuItemMarks {
    void SetChecked(bool c) override { checked = c; }
    void SetEnabled(bool e) override { enabled = e; }
    bool checked = false;
    bool enabled = false;
};

constexpr BoxColour kBlack = BoxColour::kBlack;
constexpr BoxColour kRed = BoxColour::kRed;
constexpr BoxColour kGreen = BoxColour::kGreen;
constexpr BoxColour kBlue = BoxColour::kBlue;

// ---- Key filter --------------------------------------------------------------------------

TEST(FilterNumericKey, PassesDigitsSignsSeparatorsBackspaceAndEnterOnly) {
    // Steps by one up to 300, which covers the single-byte codes and a few beyond, then doubles
    // through 600, 1200, 2400, 4800 and 9600 to sample wide characters. The start at -1 covers a
    // negative code.
    for (int code = -1; code <= 0x3042; code = code < 300 ? code + 1 : code * 2) {
        auto key = static_cast<std::int16_t>(code);
        FilterNumericKey(key);
        // Backspace, Enter, comma, minus, point and the digits. A refused key is set to 0 in
        // place, and an accepted one must come back unchanged.
        const bool passes =
            code == 8 || code == 13 || code == 44 || code == 45 || code == 46 || (code >= 48 && code <= 57);
        EXPECT_EQ(key, passes ? code : 0) << code;
    }
    // Typing "1,5": every key reaches the box as typed; letters and blanks never do.
    for (char c : std::string("1,5")) {
        std::int16_t key = c;
        FilterNumericKey(key);
        EXPECT_EQ(key, c);
    }
    // The blank, the plus sign and the exponent letter are refused as keystrokes although
    // ReadWholeNumber accepts them in a text, as in " 35.0 " and "1E+3". The filter and the reader
    // therefore have different alphabets.
    for (char c : std::string("aZ E+\x1b\t")) {
        std::int16_t key = c;
        FilterNumericKey(key);
        EXPECT_EQ(key, 0) << int(c);
    }
}

// ---- Reading numbers ------------------------------------------------------------------------

struct WholeCase {
    const char* text;
    // Empty means that the text must be refused as a whole, which is not the same as reading 0.
    std::optional<double> value;
};

TEST(ReadWholeNumber, ReadsTheWholeTextOrNothing) {
    // A comma counts only between digits and before the decimal point, so "1,000.5" reads 1000.5
    // while ",5", "1,", "1,,5" and "1.5,0" are refused. Blanks are dropped at the ends but not
    // inside. Too large a number is refused, whereas one too small for a double, such as "1e-400",
    // reads as 0.
    const WholeCase cases[] = {
        {"35", 35},
        {" 35.0 ", 35},
        {"-15", -15},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"-.25", -0.25},
        {"1,5", 15},  // a comma separates digit groups
        {"1,000.5", 1000.5},
        {"12,345,678", 12345678},
        {"1e3", 1000},
        {"1E+3", 1000},
        {"2.5e-1", 0.25},
        {"1e-400", 0},
        {" 1000", 1000},  // the speed text the screens write
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"-.", std::nullopt},
        {"1.2.3", std::nullopt},
        {"abc", std::nullopt},
        {"1-2", std::nullopt},
        {",5", std::nullopt},
        {"1,", std::nullopt},
        {"1,,5", std::nullopt},
        {"1.5,0", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"12a", std::nullopt},
        {"1 000", std::nullopt},
        {"--1", std::nullopt},
        {"1e999", std::nullopt},  // too large for a double
    };
    for (const WholeCase& c : cases) {
        const std::optional<double> read = ReadWholeNumber(c.text);
        // An assertion rather than an expectation, because the lines below dereference both
        // optionals.
        ASSERT_EQ(read.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (read) {
            EXPECT_DOUBLE_EQ(*read, *c.value) << c.text;
        }
    }
}

// Unlike ReadWholeNumber, this reader has no failure result: a text that does not start with a
// number gives 0. It stops before the first character that cannot continue the number, so
// "1,500rpm" gives 1500, and the unfinished exponents in "1e" and "1e+x" are left out, giving 1.
TEST(ReadLeadingNumber, TakesTheLongestLeadingNumber) {
    const std::pair<const char*, double> cases[] = {
        {"1-2", 1},  {"abc", 0},     {"", 0},          {" 1000", 1000}, {"1,500rpm", 1500}, {"1,", 1},
        {"1,,5", 1}, {"-.5x", -0.5}, {"12.5.3", 12.5}, {"1e", 1},       {"1e+x", 1},        {"2E2", 200},
        {"--1", 0},  {"-", 0},       {".", 0},         {"1 000", 1},    {"+7", 7},          {"1e-400", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ReadLeadingNumber(text), value) << text;
    // Overflow becomes a signed infinity here, where ReadWholeNumber refuses the text. A caller
    // that narrows the result to float has to deal with that.
    EXPECT_EQ(ReadLeadingNumber("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadLeadingNumber("-1e400"), -std::numeric_limits<double>::infinity());
}

// ---- Held values and the change test -------------------------------------------------------

TEST(InputValues, ConvertFromTheUnitOfTheBoxAndBack) {
    // Held values are in degC, in kelvin for differences and in kgf/cm2A for pressures, whatever
    // unit the box shows.
    struct Case {
        InputQuantity quantity;
        const char* text;
        const char* unit;
        std::optional<float> held;
    };
    // A temperature in F loses the offset of 32 before the division, so 95 gives 63 / 1.8 = 35. A
    // difference is only divided, so 9 gives 5. In the last row 3e38 fits a float, but dividing it
    // by 0.0980665 gives about 3.06e39, which does not.
    const Case cases[] = {
        {InputQuantity::kTemperature, "35", "degC", 35.0f},
        {InputQuantity::kTemperature, "95", "F", 35.0f},
        {InputQuantity::kTemperature, "-4", "F", -20.0f},
        {InputQuantity::kTemperatureDifference, "9", "F", 5.0f},
        {InputQuantity::kTemperatureDifference, "5", "degC", 5.0f},
        {InputQuantity::kPressure, "13", "kgf/cm2A", 13.0f},
        {InputQuantity::kPressure, "-0", "kgf/cm2A", 0.0f},
        // An unknown unit counts as 0, as every conversion does.
        {InputQuantity::kTemperature, "35", "K", 0.0f},
        {InputQuantity::kTemperature, "abc", "degC", std::nullopt},
        {InputQuantity::kTemperature, "1e39", "degC", std::nullopt},  // beyond single precision
        // No temperature at or below absolute zero, in either unit.
        {InputQuantity::kTemperature, "-300", "degC", std::nullopt},
        {InputQuantity::kTemperature, "-273.15", "degC", std::nullopt},
        {InputQuantity::kTemperature, "-273.14", "degC", -273.14f},
        {InputQuantity::kTemperature, "-459.67", "F", std::nullopt},
        {InputQuantity::kTemperature, "-459.6", "F", -273.11111f},
        // A difference has no such floor (a negative one is refused by its own check).
        {InputQuantity::kTemperatureDifference, "-300", "degC", -300.0f},
        // Fits in its unit but not in kgf/cm2.
        {InputQuantity::kPressure, "3e38", "MPaA", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<float> held = ReadInputValue(c.quantity, c.text, c.unit);
        ASSERT_EQ(held.has_value(), c.held.has_value()) << c.text << ' ' << c.unit;
        if (held) {
            EXPECT_FLOAT_EQ(*held, *c.held) << c.text << ' ' << c.unit;
            // EXPECT_FLOAT_EQ treats 0 and -0 as equal, so the sign bit needs its own check. The
            // "-0" row depends on it.
            EXPECT_FALSE(std::signbit(*held) && *held == 0.0f) << "no negative zero";
        }
    }
    EXPECT_FLOAT_EQ(*ReadInputValue(InputQuantity::kPressure, "1.0", "MPaA"), 1.0f / 0.0980665f);
    // The number of decimals is not fixed: 35 shows as 35.0 and 5 as 5.00. A value that is not
    // finite gives an empty text.
    EXPECT_EQ(HeldValueText(InputQuantity::kTemperature, 35.0f, "degC"), "35.0");
    EXPECT_EQ(HeldValueText(InputQuantity::kTemperature, 35.0f, "F"), "95.0");
    EXPECT_EQ(HeldValueText(InputQuantity::kTemperatureDifference, 5.0f, "degC"), "5.00");
    EXPECT_EQ(HeldValueText(InputQuantity::kPressure, 0.0f, "MPaA"), "0.000");
    EXPECT_EQ(HeldValueText(InputQuantity::kTemperature, std::numeric_limits<float>::infinity(), "degC"), "");
}

// The comparison is between texts, not numbers. "35" counts as changed although it equals the held
// 35, because the held value would be shown as "35.0". Conversely a held 35.04 shows as "35.0", so
// an untouched box counts as unchanged and its hidden digits need not be lost. Blanks around the
// text and around the unit are ignored.
TEST(BoxShowsHeldValue, ComparesTheTrimmedTextWithTheHeldValuesText) {
    struct Case {
        const char* text;
        float held;
        const char* unit;
        bool unchanged;
    };
    const Case cases[] = {
        {"35.0", 35, "degC", true},     {" 35.0 ", 35, "degC", true}, {"35", 35, "degC", false},
        {"35.00", 35, "degC", false},   {"95.0", 35, "F", true},      {"35.0", 35, "F", false},
        {"35.0", 35, " degC ", true},   {"5.00", 5, "degC", true},    {"", 0, "degC", false},
        {"35.0", 35.04f, "degC", true},  // more digits held than shown: shows the same
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoxShowsHeldValue(c.text, InputQuantity::kTemperature, c.held, c.unit), c.unchanged)
            << '"' << c.text << "\" " << c.unit;
}

// The result has three states: unchanged, changed, or empty when whole reading finds no number.
// Leading reading has no empty result in these cases, since "abc" simply reads as 0 and is then
// compared with the held speed.
TEST(SpeedBoxUnchanged, ReadsWholeOrLeadingAndComparesInSinglePrecision) {
    EXPECT_EQ(SpeedBoxUnchanged(" 1000", 1000, SpeedReading::kWhole), true);
    EXPECT_EQ(SpeedBoxUnchanged("1000.0", 1000, SpeedReading::kWhole), true);
    EXPECT_EQ(SpeedBoxUnchanged("1,000", 1000, SpeedReading::kWhole), true);
    EXPECT_EQ(SpeedBoxUnchanged("1001", 1000, SpeedReading::kWhole), false);
    // As a double, 1000.1 differs from 1000.1f. The typed value has to be narrowed to float before
    // the comparison for this to hold.
    EXPECT_EQ(SpeedBoxUnchanged("1000.1", 1000.1f, SpeedReading::kWhole), true);
    EXPECT_EQ(SpeedBoxUnchanged("1-2", 1000, SpeedReading::kWhole), std::nullopt);
    EXPECT_EQ(SpeedBoxUnchanged("", 1000, SpeedReading::kWhole), std::nullopt);
    EXPECT_EQ(SpeedBoxUnchanged("1-2", 1, SpeedReading::kLeading), true);
    EXPECT_EQ(SpeedBoxUnchanged("abc", 0, SpeedReading::kLeading), true);
    EXPECT_EQ(SpeedBoxUnchanged("abc", 1000, SpeedReading::kLeading), false);
    // The text the program writes begins with a blank, which is why the readers must accept one in
    // front.
    EXPECT_EQ(SpeedText(1000), " 1000");
    EXPECT_EQ(SpeedText(1450), " 1450");
}

TEST(ModelChosen, NeedsASeriesOtherThanSelectAndCylinders) {
    EXPECT_TRUE(ModelChosen("HA", 4));
    // Case matters, so "select" passes as a series name, but trailing blanks do not: "Select  "
    // still means that no series is chosen.
    EXPECT_TRUE(ModelChosen("select", 4));  // compared exactly
    EXPECT_FALSE(ModelChosen("Select", 4));
    EXPECT_FALSE(ModelChosen("Select  ", 4));
    EXPECT_FALSE(ModelChosen("HA", 0));
}

TEST(BoxColours, BlueMarksASetPressureDropOrEvaporatorSplit) {
    EXPECT_EQ(PressureBoxColour(0), kBlack);
    EXPECT_EQ(PressureBoxColour(0.5f), kBlue);
    // The arguments are the total superheat and the part of it in the evaporator. A total of 0 is
    // green, a total without a split is black, and a split turns the box blue.
    EXPECT_EQ(SuperheatBoxColour(0, 0), kGreen);
    EXPECT_EQ(SuperheatBoxColour(5, 0), kBlack);
    EXPECT_EQ(SuperheatBoxColour(5, 2), kBlue);
}

// ---- Apply procedures ----------------------------------------------------------------------

class ApplyInputsTest : public ::testing::Test {
  protected:
    // A new fixture is built for each TEST_F, so a test may change ref or fill shown without
    // affecting the others.
    ApplyInputsTest() : props(verko::testing::TestVelmic()) {}

    // The partner values expected below come from the same correlation that the procedures use.
    // The tables therefore check how the pair is kept together and not the accuracy of the
    // correlation. Both helpers read ref at the time of the call, so a test that changes
    // refrigerant must set ref first.
    float Zpres(float t) const { return static_cast<float>(props.Zpres(ref, t)); }
    float Ztemp(float p) const { return static_cast<float>(props.Ztemp(ref, p)); }
    std::string T(float t, const char* unit = "degC") const {
        return HeldValueText(InputQuantity::kTemperature, t, unit);
    }
    std::string P(float p, const char* unit = "kgf/cm2A") const {
        return HeldValueText(InputQuantity::kPressure, p, unit);
    }

    Props props;
    std::string ref = "AMMONIA";
    std::vector<std::int16_t> shown;
    // Appends each message number in order, so comparing the whole vector catches a missing
    // message, an extra one and a wrong order. The lambda holds this and works only as long as the
    // fixture lives.
    InputMessage message = [this](std::int16_t n) { shown.push_back(n); };
};

// Which side, what is typed, the machine and protection, and what must come out.
struct CondensingCase {
    const char* what;
    bool pressureBox;  // typed into Pc (else Tc)
    const char* typed;
    const char* unit;  // of the box typed into
    const char* series;
    std::int16_t cylinders;
    // Pressure drop on the discharge side. The limit applies to Pc + drop, so the highest Pc
    // allowed is the limit less the drop.
    float drop;
    // 0 keeps the limits in force. With -1 a value beyond them is kept without a message and
    // marked red.
    std::int16_t released;
    // In this table 247 goes with a Tc not above Te, 253 with an entry that gives no usable value,
    // and 240 with a pull-back to the discharge limit.
    std::vector<std::int16_t> messages;
    // Expected Tc: <= -999 means "the saturation temperature at the expected Pc".
    float tc;
    // Expected Pc: <= -999 means "the saturation pressure at the expected Tc".
    float pc;
    BoxColour colour;  // of both boxes' "black" (Pc blue with a drop)
};

// Lies below absolute zero and below any pressure in the tables, so it cannot be mistaken for an
// expected value.
constexpr float kFromPartner = -999;

TEST_F(ApplyInputsTest, CondensingSideTable) {
    const float te = -15, oldTc = 30;
    // There are three outcomes. An accepted entry replaces the held value and its partner follows.
    // A refused entry leaves the old pair. An entry beyond the limit is replaced by the limit
    // pressure, and Tc is then derived from that. With a drop of 1.5 the HA limit of 21.0332
    // leaves 19.5332 for Pc. Without a series or without cylinders there is no limit to check, so
    // 60 degC stays and the boxes are black.
    const CondensingCase cases[] = {
        {"Tc taken, Pc follows", false, "35", "degC", "HA", 4, 0, 0, {}, 35, kFromPartner, kBlack},
        {"Tc in F", false, "95", "F", "HA", 4, 0, 0, {}, 35, kFromPartner, kBlack},
        {"Tc equal to Te refused", false, "-15", "degC", "HA", 4, 0, 0, {247}, oldTc, kFromPartner, kBlack},
        {"Tc below Te refused", false, "-20", "degC", "HA", 4, 0, 0, {247}, oldTc, kFromPartner, kBlack},
        {"Tc just above Te", false, "-14.9", "degC", "HA", 4, 0, 0, {}, -14.9f, kFromPartner, kBlack},
        {"Tc not a number", false, "abc", "degC", "HA", 4, 0, 0, {253}, oldTc, kFromPartner, kBlack},
        {"Tc at absolute zero in F",
         false,
         "-459.67",
         "F",
         "HA",
         4,
         0,
         0,
         {253},
         oldTc,
         kFromPartner,
         kBlack},
        {"Tc empty", false, "", "degC", "HA", 4, 0, 0, {253}, oldTc, kFromPartner, kBlack},
        // Refused as no temperature before the order test, as at absolute zero.
        {"Tc without a working saturation pressure",
         false,
         "-273.1",
         "degC",
         "HA",
         4,
         0,
         0,
         {253},
         oldTc,
         kFromPartner,
         kBlack},
        {"Tc lone point", false, ".", "degC", "HA", 4, 0, 0, {253}, oldTc, kFromPartner, kBlack},
        {"Tc above the Pd limit", false, "60", "degC", "HA", 4, 0, 0, {240}, kFromPartner, 21.0332f, kBlack},
        {"released: kept red", false, "60", "degC", "HA", 4, 0, -1, {}, 60, kFromPartner, kRed},
        {"no series: no check", false, "60", "degC", "Select", 4, 0, 0, {}, 60, kFromPartner, kBlack},
        {"no cylinders: no check", false, "60", "degC", "HA", 0, 0, 0, {}, 60, kFromPartner, kBlack},
        {"K ammonia bound 24.0332", false, "60", "degC", "K", 4, 0, 0, {240}, kFromPartner, 24.0332f, kBlack},
        {"C bound 23.0332", false, "60", "degC", "C", 4, 0, 0, {240}, kFromPartner, 23.0332f, kBlack},
        {"drop counts: Pc = bound - drop",
         false,
         "52",
         "degC",
         "HA",
         4,
         1.5f,
         0,
         {240},
         kFromPartner,
         21.0332f - 1.5f,
         kBlue},
        {"drop set, inside: blue", false, "35", "degC", "HA", 4, 1.5f, 0, {}, 35, kFromPartner, kBlue},
        {"Pc taken, Tc follows", true, "13", "kgf/cm2A", "HA", 4, 0, 0, {}, kFromPartner, 13, kBlack},
        {"Pc in MPaA", true, "1.3", "MPaA", "HA", 4, 0, 0, {}, kFromPartner, 1.3f / 0.0980665f, kBlack},
        {"Pc above the Pd limit",
         true,
         "22",
         "kgf/cm2A",
         "HA",
         4,
         0,
         0,
         {240},
         kFromPartner,
         21.0332f,
         kBlack},
        {"Pc exactly at the limit",
         true,
         "21.0332",
         "kgf/cm2A",
         "HA",
         4,
         0,
         0,
         {},
         kFromPartner,
         21.0332f,
         kBlack},
        {"Pc + drop above the limit",
         true,
         "20.5",
         "kgf/cm2A",
         "HA",
         4,
         1,
         0,
         {240},
         kFromPartner,
         20.0332f,
         kBlue},
        {"Pc released", true, "22", "kgf/cm2A", "HA", 4, 0, -1, {}, kFromPartner, 22, kRed},
        {"Pc not a number", true, "1.2.3", "kgf/cm2A", "HA", 4, 0, 0, {253}, oldTc, kFromPartner, kBlack},
    };
    for (const CondensingCase& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        float tc = oldTc, pc = Zpres(oldTc);
        const float pe = Zpres(te);
        // The row's unit belongs to the box typed into. The other box keeps the default unit, so a
        // mixed pair of units is exercised as well.
        const char* tcUnit = c.pressureBox ? "degC" : c.unit;
        const char* pcUnit = c.pressureBox ? c.unit : "kgf/cm2A";
        // The box typed into holds the raw entry, and the other one shows its held value. Both
        // start red, so a black or blue result proves that the procedure set the colour again,
        // even after a refusal.
        FakeBox tcBox(c.pressureBox ? T(tc) : c.typed, kRed), pcBox(c.pressureBox ? c.typed : P(pc), kRed);
        // The order test compares like with like: the pressure procedure is given Pe and the
        // temperature procedure Te.
        if (c.pressureBox)
            ApplyCondensingPressure(props, pcBox, tcBox, c.released, pcUnit, tcUnit, pc, pe, tc, c.drop, ref,
                                    c.series, c.cylinders, 3, message);
        else
            ApplyCondensingTemp(props, pcBox, tcBox, c.released, pcUnit, tcUnit, pc, te, tc, c.drop, ref,
                                c.series, c.cylinders, 3, message);
        EXPECT_EQ(shown, c.messages);
        // Pc has to be settled first, because Tc may be derived from it. A row must therefore give
        // at least one of the two values itself.
        const float wantPc = c.pc <= kFromPartner ? Zpres(c.tc) : c.pc;
        const float wantTc = c.tc <= kFromPartner ? Ztemp(wantPc) : c.tc;
        EXPECT_FLOAT_EQ(pc, wantPc);
        EXPECT_FLOAT_EQ(tc, wantTc);
        // The boxes are written again from the held values, also after a plain accepted entry:
        // "35" becomes "35.0".
        EXPECT_EQ(tcBox.text, T(tc, tcUnit));
        EXPECT_EQ(pcBox.text, P(pc, pcUnit));
        // A pressure drop colours only the pressure box blue; the temperature box beside it stays
        // black.
        const BoxColour tcColour = c.colour == kBlue ? kBlack : c.colour;
        EXPECT_EQ(tcBox.colour, tcColour);
        EXPECT_EQ(pcBox.colour, c.colour);
    }
}

struct SuctionCase {
    const char* what;
    bool pressureBox;  // typed into Pe (else Te)
    const char* typed;
    const char* series;
    // DV is run with 1 and the other series with 3.
    std::int16_t screenDigit;
    // Pressure drop on the suction side. Here the limits apply to Pe - drop, so the drop is added
    // to a limit to get the Pe that is kept.
    float drop;
    std::int16_t released;
    // In this table 249 goes with a Te not below Tc, 250 with a Pe not below Pc, 253 with an entry
    // that gives no usable value, and 241 with a pull-back to either suction limit.
    std::vector<std::int16_t> messages;
    float te;  // kFromPartner: the saturation temperature at the expected Pe
    float pe;  // kFromPartner: the saturation pressure at the expected Te
    BoxColour colour;
};

TEST_F(ApplyInputsTest, SuctionSideTable) {
    const float tc = 35, oldTe = -15;
    // The Pe procedures only read Pc: a held value its box shows exactly.
    const float pcHeld = 13.5f;
    // Needs a name of its own because the table stores the c_str() pointer, which must stay valid
    // until the loop has finished.
    const std::string pcText = P(pcHeld);
    // With a drop of 0.5 a typed Pe of 0.7 means Ps 0.2, below the HA minimum of 0.28548947, so Pe
    // becomes 0.78548947. A typed 8 means Ps 7.5, above the maximum of 7.0332, so Pe becomes
    // 7.5332. A temperature without a working saturation pressure must be refused before these
    // limits are looked at, otherwise it would be pulled to one of them.
    const SuctionCase cases[] = {
        {"Te taken, Pe follows", false, "-20", "HA", 3, 0, 0, {}, -20, kFromPartner, kBlack},
        {"Te equal to Tc refused", false, "35", "HA", 3, 0, 0, {249}, oldTe, kFromPartner, kBlack},
        {"Te above Tc refused", false, "40", "HA", 3, 0, 0, {249}, oldTe, kFromPartner, kBlack},
        {"Te not a number", false, "-", "HA", 3, 0, 0, {253}, oldTe, kFromPartner, kBlack},
        // Its saturation pressure is enormous; the suction check would pull Te up to the
        // "Ps" maximum.
        {"Te below absolute zero", false, "-300", "HA", 3, 0, 0, {253}, oldTe, kFromPartner, kBlack},
        {"Te where the library fails", false, "-240.425", "HA", 3, 0, 0, {253}, oldTe, kFromPartner, kBlack},
        // Finite pressures, huge below the pole of the correlation and tiny above it: the
        // suction check pulled Te to the top, or to the bottom, of the range.
        {"Te just above absolute zero", false, "-273.1", "HA", 3, 0, 0, {253}, oldTe, kFromPartner, kBlack},
        {"Te below the triple point", false, "-80", "HA", 3, 0, 0, {253}, oldTe, kFromPartner, kBlack},
        {"Te far below the range", false, "-200", "HA", 3, 0, 0, {253}, oldTe, kFromPartner, kBlack},
        {"Ps below its minimum", false, "-60", "HA", 3, 0, 0, {241}, kFromPartner, 0.28548947f, kBlack},
        {"DV minimum is lower", false, "-65", "DV", 1, 0, 0, {241}, kFromPartner, 0.2175158f, kBlack},
        {"released: kept red", false, "-60", "HA", 3, 0, -1, {}, -60, kFromPartner, kRed},
        {"no model: no check", false, "-60", "Select", 3, 0, 0, {}, -60, kFromPartner, kBlack},
        {"Pe = minimum + drop",
         false,
         "-55",
         "HA",
         3,
         0.2f,
         0,
         {241},
         kFromPartner,
         0.28548947f + 0.2f,
         kBlue},
        {"Pe taken, Te follows", true, "2", "HA", 3, 0, 0, {}, kFromPartner, 2, kBlack},
        {"Pe equal to Pc refused", true, pcText.c_str(), "HA", 3, 0, 0, {250}, oldTe, kFromPartner, kBlack},
        {"Pe of 0: no saturation temperature", true, "0", "HA", 3, 0, 0, {253}, oldTe, kFromPartner, kBlack},
        {"negative Pe", true, "-1", "HA", 3, 0, 0, {253}, oldTe, kFromPartner, kBlack},
        {"Ps above its maximum", true, "7.5", "HA", 3, 0, 0, {241}, kFromPartner, 7.0332f, kBlack},
        {"Ps at its maximum", true, "7.0332", "HA", 3, 0, 0, {}, kFromPartner, 7.0332f, kBlack},
        {"K maximum 8.0332", true, "8.5", "K", 3, 0, 0, {241}, kFromPartner, 8.0332f, kBlack},
        {"Pe - drop below the minimum",
         true,
         "0.7",
         "HA",
         3,
         0.5f,
         0,
         {241},
         kFromPartner,
         0.78548947f,
         kBlue},
        {"Pe - drop above the maximum", true, "8", "HA", 3, 0.5f, 0, {241}, kFromPartner, 7.5332f, kBlue},
    };
    for (const SuctionCase& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        float te = oldTe, pe = Zpres(oldTe);
        // A fresh copy in each pass, so that a write to the condensing pressure shows up in the
        // check below.
        float pc = pcHeld;
        FakeBox teBox(c.pressureBox ? T(te) : c.typed, kRed), peBox(c.pressureBox ? c.typed : P(pe), kRed);
        if (c.pressureBox)
            ApplyEvaporatingPressure(props, peBox, teBox, c.released, "kgf/cm2A", "degC", pe, pc, te, c.drop,
                                     ref, c.series, 4, c.screenDigit, message);
        else
            ApplyEvaporatingTemp(props, peBox, teBox, c.released, "kgf/cm2A", "degC", pe, tc, te, c.drop, ref,
                                 c.series, 4, c.screenDigit, message);
        EXPECT_EQ(shown, c.messages);
        // Resolved in the same order as on the condensing side: the pressure first, then the
        // temperature that may depend on it.
        const float wantPe = c.pe <= kFromPartner ? Zpres(c.te) : c.pe;
        const float wantTe = c.te <= kFromPartner ? Ztemp(wantPe) : c.te;
        EXPECT_FLOAT_EQ(pe, wantPe);
        EXPECT_FLOAT_EQ(te, wantTe);
        EXPECT_FLOAT_EQ(pc, pcHeld) << "the condensing side is never touched";
        EXPECT_EQ(teBox.text, T(te));
        EXPECT_EQ(peBox.text, P(pe));
        EXPECT_EQ(teBox.colour, c.colour == kBlue ? kBlack : c.colour);
        EXPECT_EQ(peBox.colour, c.colour);
    }
}

// A refused entry leaves both held values as they were, the partner as well - even a pair
// the saturation correlation would not give (a pressure typed or pulled to a limit).
TEST_F(ApplyInputsTest, ARefusedEntryLeavesBothHeldValues) {
    // 1.0 is far from the saturation pressure of ammonia at 30 degC, so the final checks fail if
    // the refusal recomputes Pc from Tc. The entry is refused because -15 equals Te.
    float tc = 30, pc = 1.0f;
    FakeBox tcBox("-15"), pcBox("1.00");
    ApplyCondensingTemp(props, pcBox, tcBox, 0, "kgf/cm2A", "degC", pc, -15, tc, 0, ref, "HA", 4, 3, message);
    EXPECT_EQ(shown, std::vector<std::int16_t>{247});
    EXPECT_FLOAT_EQ(tc, 30);
    EXPECT_EQ(tcBox.text, "30.0");
    EXPECT_FLOAT_EQ(pc, 1.0f);
    EXPECT_EQ(pcBox.text, P(1.0f));
}

// R22 on HA with 2 cylinders, Te pulled back to the "Ps" maximum: a refused entry there
// gives its own message only, and the pair stays on the limit, black.
TEST_F(ApplyInputsTest, ARefusalAtAHeldLimitGivesOneMessage) {
    // Set before the first use of Zpres, which reads it.
    ref = "R22";
    float te = -15, pe = Zpres(-15);
    FakeBox teBox("20"), peBox;
    ApplyEvaporatingTemp(props, peBox, teBox, 0, "kgf/cm2A", "degC", pe, 35, te, 0, ref, "HA", 2, 3, message);
    // The rest of the test needs the pair to be on the limit, so it stops here if the pull-back
    // did not happen.
    ASSERT_EQ(shown, std::vector<std::int16_t>{241});
    ASSERT_FLOAT_EQ(pe, 7.0332f);
    EXPECT_EQ(teBox.text, "10.4");
    // The unrounded value is kept as well as the box texts. Reading 10.4 back from the box would
    // give a slightly different Te.
    const float heldTe = te;
    const std::string teText = teBox.text, peText = peBox.text;
    // The three entries take different ways to a refusal: -273 is a number but has no working
    // saturation pressure, 40 lies above the Tc of 35, and "x" is not a number.
    const struct {
        const char* typed;
        std::int16_t message;
    } entries[] = {{"-273", 253}, {"40", 249}, {"x", 253}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.typed);
        shown.clear();
        // Only the Te box is typed into. The Pe box still shows the limit from the pass before,
        // and both must read the same afterwards.
        teBox.text = e.typed;
        ApplyEvaporatingTemp(props, peBox, teBox, 0, "kgf/cm2A", "degC", pe, 35, te, 0, ref, "HA", 2, 3,
                             message);
        // The whole vector is compared, so a further 241 from the limit check would fail here.
        EXPECT_EQ(shown, std::vector<std::int16_t>{e.message});
        EXPECT_FLOAT_EQ(te, heldTe);
        EXPECT_FLOAT_EQ(pe, 7.0332f);
        EXPECT_EQ(teBox.text, teText);
        EXPECT_EQ(peBox.text, peText);
        EXPECT_EQ(teBox.colour, kBlack);
        EXPECT_EQ(peBox.colour, kBlack);
    }
}

// A held point outside the limits (a repeat run leaves its last point unchecked): a refused
// entry keeps it as it stands with its one message; released, the check only marks it red.
TEST_F(ApplyInputsTest, ARefusalLeavesAHeldPointOutsideTheLimitsAsItStands) {
    for (const std::int16_t released : {0, -1}) {
        SCOPED_TRACE(released ? "released" : "in force");
        shown.clear();
        // In the suction table the same -60 is pulled up to the minimum when it is typed in. Here
        // it is already held, and the refused "x" must not start that pull-back.
        float te = -60, pe = Zpres(-60);
        FakeBox teBox("x"), peBox;
        ApplyEvaporatingTemp(props, peBox, teBox, released, "kgf/cm2A", "degC", pe, 35, te, 0, ref, "HA", 4,
                             3, message);
        EXPECT_EQ(shown, std::vector<std::int16_t>{253});
        EXPECT_FLOAT_EQ(te, -60);
        EXPECT_FLOAT_EQ(pe, Zpres(-60));
        EXPECT_EQ(teBox.text, "-60.0");
        // The colour is the only thing that depends on the release; the values, the text and the
        // message are the same both times.
        EXPECT_EQ(teBox.colour, released ? kRed : kBlack);
        EXPECT_EQ(peBox.colour, released ? kRed : kBlack);
    }
}

// Every refrigerant the library offers works from its lowest working temperature up, with
// the plain saturation pressure; below it, and wherever the pressure is not finite, positive
// and rising, there is none.
TEST_F(ApplyInputsTest, WorkingSaturationPressuresOfEveryRefrigerant) {
    std::string list;
    ASSERT_EQ(props.Velmic().ZList(&list), automation::kOk);
    // The list ends every name with a tab, and the loop below takes only names that are followed
    // by one. A last name without its tab would be dropped, which the count after the loop would
    // show.
    std::vector<std::string> names;
    for (std::size_t start = 0, tab; (tab = list.find('\t', start)) != std::string::npos; start = tab + 1)
        names.push_back(list.substr(start, tab - start));
    ASSERT_EQ(names.size(), 20u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::optional<float> lowest = LowestWorkingTemperature(name);
        ASSERT_TRUE(lowest);
        // The two probes lie 0.01 degC on either side of the lowest temperature, so they test the
        // edge itself without asking for a result exactly on it.
        const std::optional<float> atLowest = WorkingSaturationPressure(props, name, *lowest + 0.01f);
        ASSERT_TRUE(atLowest);
        EXPECT_GT(*atLowest, 0.0f);
        EXPECT_FALSE(WorkingSaturationPressure(props, name, *lowest - 0.01f));
        for (const float t : {-273.1f, -273.15f, -250.0f, -200.0f})
            EXPECT_FALSE(WorkingSaturationPressure(props, name, t)) << t;
        // Compared exactly: within the working range the function hands back the correlation's
        // value narrowed to float, without any adjustment.
        EXPECT_EQ(WorkingSaturationPressure(props, name, 20), static_cast<float>(props.Zpres(name, 20)));
    }
    // A name without a lowest temperature still needs a sound pressure.
    EXPECT_FALSE(LowestWorkingTemperature("R999"));
    // With no lowest temperature to compare against, the test on the pressure alone has to refuse
    // this name.
    EXPECT_FALSE(WorkingSaturationPressure(props, "R999", 20));
    // Past the turn of its curve the R500 correlation falls with the temperature.
    EXPECT_TRUE(WorkingSaturationPressure(props, "R500", 100));
    // 170 degC is far above any lower bound, so this refusal can only come from the rule that the
    // pressure must rise with the temperature.
    EXPECT_FALSE(WorkingSaturationPressure(props, "R500", 170));
}

TEST_F(ApplyInputsTest, ALimitCheckInsideChangesNothing) {
    float pc = 13, tc = 35;
    // The texts are not numbers and the colours are not black, so any rewrite or recolouring of a
    // box would show. The check works from the held values and does not read the boxes.
    FakeBox pcBox("x", kBlue), tcBox("y", kGreen);
    CheckDischargePressureLimit(props, pcBox, tcBox, 0, "kgf/cm2A", "degC", pc, tc, 0, ref, "HA", 4, 3,
                                message);
    // 2 lies between the HA limits of 0.28548947 and 7.0332. The same two boxes serve again, since
    // the first check must have left them as they were.
    float pe = 2, te = -15;
    CheckSuctionPressureLimit(props, pcBox, tcBox, 0, "kgf/cm2A", "degC", pe, te, 0, ref, "HA", 4, 3,
                              message);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(pcBox.text, "x");
    EXPECT_EQ(pcBox.colour, kBlue);
    EXPECT_EQ(tcBox.text, "y");
    EXPECT_EQ(tcBox.colour, kGreen);
    EXPECT_FLOAT_EQ(pc, 13);
    EXPECT_FLOAT_EQ(pe, 2);
}

// The pull-back writes the boxes in their own units.
TEST_F(ApplyInputsTest, PullBackShowsTheLimitInTheBoxUnits) {
    // The held values are in kgf/cm2A and degC while the boxes use MPaA and F. The limit of
    // 21.0332 is about 2.063 in the pressure box.
    float pc = 25, tc = 60;
    FakeBox pcBox, tcBox;
    CheckDischargePressureLimit(props, pcBox, tcBox, 0, "MPaA", "F", pc, tc, 0, ref, "HA", 4, 3, message);
    EXPECT_EQ(shown, std::vector<std::int16_t>{240});
    EXPECT_FLOAT_EQ(pc, 21.0332f);
    EXPECT_EQ(pcBox.text, P(21.0332f, "MPaA"));
    EXPECT_EQ(tcBox.text, T(Ztemp(21.0332f), "F"));
}

// ---- Speed ------------------------------------------------------------------------------------

struct SpeedCase {
    const char* what;
    const char* typed;
    const char* series;
    std::int16_t cylinders;
    std::int16_t screenDigit;
    std::int16_t released;
    std::vector<std::int16_t> messages;
    float speed;
    // An accepted or released entry stays as it was typed, such as "1,200". Only a limit written
    // by the check has the leading blank of SpeedText.
    const char* text;
    BoxColour colour;
};

TEST_F(ApplyInputsTest, SpeedTable) {
    // The entry is read by its leading number, so "1-2" counts as 1 and "abc" as 0, and both are
    // raised to the HA minimum of 650 with message 242. The maximum depends on the cylinders as
    // well as on the series: 1450 for HA with four, 1100 with two. Without a model there are no
    // limits and 2000 is taken.
    const SpeedCase cases[] = {
        {"inside", "1200", "HA", 4, 3, 0, {}, 1200, "1200", kBlack},
        {"at the maximum", "1450", "HA", 4, 3, 0, {}, 1450, "1450", kBlack},
        {"HA maximum", "2000", "HA", 4, 3, 0, {242}, 1450, " 1450", kBlack},
        {"released keeps it red", "2000", "HA", 4, 3, -1, {}, 2000, "2000", kRed},
        {"two cylinders", "1200", "HA", 2, 3, 0, {242}, 1100, " 1100", kBlack},
        {"below the minimum", "600", "HA", 4, 3, 0, {242}, 650, " 650", kBlack},
        {"no number reads 0", "abc", "HA", 4, 3, 0, {242}, 650, " 650", kBlack},
        {"leading number", "1-2", "HA", 4, 3, 0, {242}, 650, " 650", kBlack},
        {"digit groups", "1,200", "HA", 4, 3, 0, {}, 1200, "1,200", kBlack},
        {"C maximum", "2000", "C", 4, 3, 0, {242}, 1750, " 1750", kBlack},
        {"DV minimum", "700", "DV", 62, 1, 0, {242}, 800, " 800", kBlack},
        {"released, below", "abc", "HA", 4, 3, -1, {}, 0, "abc", kRed},
        {"no model: taken as typed", "2000", "Select", 0, 3, 0, {}, 2000, "2000", kBlack},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        // Differs from the expected speed of every row, so a call that stored no speed would fail.
        float speed = 1000;
        FakeBox box(c.typed);
        CheckRpmInput(box, c.released, ref, c.series, c.cylinders, speed, c.screenDigit, message);
        EXPECT_EQ(shown, c.messages);
        EXPECT_FLOAT_EQ(speed, c.speed);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.colour, c.colour);
    }
}

TEST_F(ApplyInputsTest, SpeedBeyondSinglePrecisionIsAFaultAndKeepsTheSpeed) {
    float speed = 1000;
    // The number fits a double but not a float. The narrowing raises the fault before the speed is
    // stored and before any limit is checked, so it is not treated as a speed above the maximum.
    FakeBox box("9e99");
    EXPECT_THROW(CheckRpmInput(box, 0, ref, "HA", 4, speed, 3, message), rt::ArithmeticFault);
    EXPECT_FLOAT_EQ(speed, 1000);
    EXPECT_TRUE(shown.empty());
}

// ---- Subcooling and superheat -----------------------------------------------------------------

struct SubcoolingCase {
    const char* typed;
    const char* unit;
    // The value that turns the box green. It is compared with the held value in kelvin, not with
    // the text.
    float defaultValue;
    std::vector<std::int16_t> messages;
    float value;
    const char* text;
    BoxColour colour;
};

TEST_F(ApplyInputsTest, SubcoolingTable) {
    // In the F row 9 is converted to 5 K, which equals the default and gives green, while the box
    // goes on showing 9.00 in its own unit. Negative entries give message 245 and texts that are
    // not numbers give 253; both leave the earlier 3. A "-0" is taken as 0 and written without its
    // sign.
    const SubcoolingCase cases[] = {
        {"5", "degC", 5, {}, 5, "5.00", kGreen},       {"5.1", "degC", 5, {}, 5.1f, "5.10", kBlack},
        {"9", "F", 5, {}, 5, "9.00", kGreen},          {"0", "degC", 5, {}, 0, "0.00", kBlack},
        {"-1", "degC", 5, {245}, 3, "3.00", kBlack},  // previous value 3 kept
        {"-0.1", "degC", 5, {245}, 3, "3.00", kBlack}, {"abc", "degC", 5, {253}, 3, "3.00", kBlack},
        {"0", "degC", 0, {}, 0, "0.00", kGreen},  // intermediate superheat, default 0 K
        {"-0", "degC", 0, {}, 0, "0.00", kGreen},      {"2", "degC", 0, {}, 2, "2.00", kBlack},
    };
    for (const SubcoolingCase& c : cases) {
        SCOPED_TRACE(c.typed);
        shown.clear();
        float value = 3;
        FakeBox box(c.typed);
        CheckSubcoolingInput(box, c.unit, value, c.defaultValue, message);
        EXPECT_EQ(shown, c.messages);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.colour, c.colour);
    }
    // A refused entry at the default stays green.
    float value = 5;
    FakeBox box("-1");
    // The held value decides the colour, not whether the last entry was accepted.
    CheckSubcoolingInput(box, "degC", value, 5, message);
    EXPECT_EQ(box.colour, kGreen);
}

struct SuperheatCase {
    const char* typed;
    std::vector<std::int16_t> messages;
    float total;
    // The share of the total that lies in the evaporator. It can never exceed the total, so a
    // smaller total resets it to 0 rather than cutting it to fit.
    float evaporatorPart;
    BoxColour colour;
    // Follows the split: the item is checked while the evaporator part is above 0.
    bool checked;
    // Follows the total: with no superheat there is nothing to divide, so the item is disabled.
    bool enabled;
};

TEST_F(ApplyInputsTest, SuperheatTable) {
    // Held before each case: total 5 K, of which 3 K in the evaporator.
    const SuperheatCase cases[] = {
        {"0", {}, 0, 0, kGreen, false, false},  // 0 disables the split
        {"2", {}, 2, 0, kBlack, false, true},   // below the evaporator part: part reset
        {"3", {}, 3, 3, kBlue, true, true},     // equal keeps it
        {"4", {}, 4, 3, kBlue, true, true},    {"-1", {244}, 5, 3, kBlue, true, true},
        {"x", {253}, 5, 3, kBlue, true, true},
    };
    for (const SuperheatCase& c : cases) {
        SCOPED_TRACE(c.typed);
        shown.clear();
        // Set again for each row, because an accepted entry changes the total and may reset the
        // part.
        float total = 5, part = 3;
        FakeBox box(c.typed);
        FakeMenuItem mnuSh;
        CheckSuperheatInput(box, mnuSh, "degC", total, part, message);
        EXPECT_EQ(shown, c.messages);
        EXPECT_FLOAT_EQ(total, c.total);
        EXPECT_FLOAT_EQ(part, c.evaporatorPart);
        // After a refusal the box must show the old total again, so "-1" and "x" both end as 5.00.
        EXPECT_EQ(box.text, HeldValueText(InputQuantity::kTemperatureDifference, c.total, "degC"));
        EXPECT_EQ(box.colour, c.colour);
        EXPECT_EQ(mnuSh.checked, c.checked);
        EXPECT_EQ(mnuSh.enabled, c.enabled);
    }
    // Without a split: black above 0.
    float total = 0, part = 0;
    FakeBox box("10");
    FakeMenuItem mnuSh;
    // The entry is a difference, so 10 F is 10 / 1.8 = 5.56 K without the offset of 32. The menu
    // item becomes available but stays unchecked, as no split has been set.
    CheckSuperheatInput(box, mnuSh, "F", total, part, message);
    EXPECT_FLOAT_EQ(total, 10 / 1.8f);
    EXPECT_EQ(box.text, "10.0");
    EXPECT_EQ(box.colour, kBlack);
    EXPECT_FALSE(mnuSh.checked);
    EXPECT_TRUE(mnuSh.enabled);
}

}  // namespace
}  // namespace verko::recip
