// Model codes and rotor geometry: the Rilo3 computations as free functions.

#include "screwcalc/src/model_code.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/runtime/checked_math.h"

using namespace verko::screwcalc;
using verko::rt::ArithmeticFault;
using verko::rt::FaultKind;

namespace {

// The parameters are taken by value so that tests can pass literals and K_G still gets named
// strings of its own. Whatever K_G does with them, the caller's strings stay as they were.
std::string G(std::string d, std::string l, std::string p) {
    return K_G(d, l, p);
}

// Runs the call and returns the kind of the ArithmeticFault it throws, so a test can check the
// reason for a fault and not just its type. An exception of another type is not caught here and
// fails the test that made the call.
FaultKind KindOf(const auto& call) {
    try {
        call();
    } catch (const ArithmeticFault& f) {
        return f.kind;
    }
    // ADD_FAILURE is used because FAIL returns without a value and so does not compile in a
    // function that returns one. The test has failed by this point; NoConvergence just completes
    // the return, and no test here expects that kind.
    ADD_FAILURE() << "no fault";
    return FaultKind::NoConvergence;
}

}  // namespace

// The template is "123456789WXYZ", with three characters for the frame, six for the length, three
// for the port and one at the end, which composing sets to a blank. A piece overwrites its field
// from the left without padding: "80", "L", "M" replace 1-2, 4 and W, which gives "803L56789MXY ".
// Callers therefore have to pad short pieces themselves.
TEST(ModelCode, ComposeWritesEachPieceIntoTheTemplate) {
    struct Row {
        const char *d, *l, *p, *code;
    } rows[] = {
        {"125", "S     ", "L  ", "125S     L   "},
        {" 80", "L     ", "MB ", " 80L     MB  "},
        // Short pieces leave the template's characters in the rest of their field.
        {"80", "L", "M", "803L56789MXY "},
        {"", "", "", "123456789WXY "},
        // Long pieces are cut to their field.
        {"1600", "LLLLLLLL", "MBXX", "160LLLLLLMBX "},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.d << "|" << r.l << "|" << r.p);
        const std::string code = G(r.d, r.l, r.p);
        EXPECT_EQ(code, r.code) << r.d << "|" << r.l << "|" << r.p;
        EXPECT_EQ(code.size(), 13u);
        EXPECT_EQ(ComposeModelCode(r.d, r.l, r.p), code);
    }
}

// Counted from 0, the frame is at 0-2, the length code at 3-8, the port code at 9-11 and the
// frequency digit at 12. The port letter and the booster mark are the first two characters of the
// port code, at 9 and 10.
TEST(ModelCode, FieldsByPosition) {
    const std::string code = "160L     MB *";
    EXPECT_EQ(FrameOf(code), "160");
    EXPECT_EQ(LengthCodeOf(code), "L     ");
    EXPECT_EQ(PortCodeOf(code), "MB ");
    EXPECT_EQ(PortLetterOf(code), "M");
    EXPECT_EQ(BoosterMarkOf(code), "B");
    EXPECT_EQ(FrequencyDigitOf(code), "*");
    // A short code gives what it has.
    EXPECT_EQ(FrameOf("16"), "16");
    // A field that starts past the end of the code is an empty string, not a fault. The next code
    // has 12 characters, so position 12 is just missing there.
    EXPECT_EQ(PortCodeOf("160L"), "");
    EXPECT_EQ(FrequencyDigitOf("160L     MB "), "");
}

TEST(ModelCode, LargeCompoundModelsAreTwoSevenCharacterDesignations) {
    for (std::string_view m : LargeCompoundModels) {
        SCOPED_TRACE(m);
        EXPECT_EQ(m.size(), 7u);
        EXPECT_TRUE(IsLargeCompoundModel(m));
        // The match is on the whole string, so one trailing blank is enough to break it. Code that
        // pads a model before this check would no longer find it.
        EXPECT_FALSE(IsLargeCompoundModel(std::string(m) + " "));
    }
    EXPECT_NE(LargeCompoundModels[0], LargeCompoundModels[1]);
    EXPECT_FALSE(IsLargeCompoundModel("1612LS"));
}

// "Up" moves away from zero and "Down" towards it, whatever the sign: -123.45 gives -124 and -123.
// The mode is recognised in the spellings "OFF", "Off" and "off" and their like; "oFF" or an empty
// mode gives 0, not the unrounded number. With fewer than one digit the value comes back
// unchanged, and zero stays zero even in "Up".
TEST(RoundSignificant, ModesAndScales) {
    struct Row {
        int n;
        double x;
        const char* mode;
        double expected;
    } rows[] = {
        {3, 123.45, "OFF", 123},
        {3, 0.012345, "Off", 0.0123},
        {3, 123.45, "Up", 124},
        {3, -123.45, "Down", -123},
        {3, 123.45, "oFF", 0},
        {3, 123.45, "", 0},
        {3, 123.5, "off", 124},  // half away from zero
        {3, -123.5, "OFF", -124},
        {3, 123.0001, "UP", 124},
        // 0.999999999999999 is below the resolution of a Double next to 124: an exact value goes up too.
        {3, 123.0, "up", 124},
        {3, -123.45, "Up", -124},
        {3, 123.99, "DOWN", 123},
        {3, 123.99, "down", 123},
        {3, 10, "OFF", 10},  // an exact power of ten keeps one more digit, no change in value
        {3, 0.1, "OFF", 0.1},
        {3, 0.09996, "OFF", 0.1},
        {2, 2363.8, "OFF", 2400},
        {1, 0.5, "OFF", 0.5},
        {0, 123.45, "OFF", 123.45},  // fewer than one digit: unchanged
        {-2, 1.5, "Up", 1.5},
        {3, 0, "Up", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.n << " " << r.x << " " << r.mode);
        const double got = RoundSignificantByMode(static_cast<std::int16_t>(r.n), r.x, r.mode);
        // The tolerance is relative for values above 1 and a plain 1e-12 below that. Scaling by
        // powers of ten is not exact in binary, so an equality check could fail on a correct
        // result.
        EXPECT_NEAR(got, r.expected, 1e-12 * std::max(1.0, std::fabs(r.expected)))
            << r.n << " " << r.x << " " << r.mode;
    }
}

TEST(RoundSignificant, FailsOnlyWhenTheScaleLeavesTheDoubleRange) {
    // Keeping 400 digits of 1.5 needs a power of ten near 399, while a double covers exponents
    // from about -324 to 308. The expected outcome is a division by zero fault, not an infinite or
    // NaN result.
    EXPECT_EQ(KindOf([] { RoundSignificantByMode(400, 1.5, "OFF"); }), FaultKind::DivisionByZero);
    EXPECT_NEAR(RoundSignificantByMode(3, 1e300, "OFF"), 1e300, 1e288);
    // Values close to either end of the range still have to round. The tolerance is scaled to the
    // value, because a fixed 1e-12 would accept any result near 1e-300, even 0.
    EXPECT_NEAR(RoundSignificantByMode(3, 1.2345e-300, "OFF"), 1.23e-300, 1e-310);
    // EXPECT_THROW checks the exception type and leaves the fault kind open, so for infinity and
    // NaN these tests do not fix which kind is reported.
    EXPECT_THROW(RoundSignificantByMode(3, std::numeric_limits<double>::infinity(), "OFF"), ArithmeticFault);
    EXPECT_THROW(RoundSignificantByMode(3, std::nan(""), "OFF"), ArithmeticFault);
}

TEST(RotorGeometry, EveryCellOfTheTable) {
    const char* lengths[] = {"L     ", "M     ", "S     ", "LL    "};
    struct Row {
        const char* frame;
        double diameter;
        double length[4];  // L, M, S, LL
    } rows[] = {
        {" 80", 0.0816, {0.135, 0, 0, 0}},
        {"100", 0.102, {0.17, 0, 0, 0}},
        {"125", 0.1275, {0.21, 0, 0.14, 0}},
        {"160", 0.1632, {0.27, 0.225, 0.18, 0}},
        {"200", 0.204, {0.337, 0.282, 0.225, 0}},
        {"250", 0.255, {0.42, 0.352, 0.28, 0}},
        {"320", 0.3213, {0.53, 0.443, 0.355, 0.627}},
        {"400", 0.408, {0.675, 0.565, 0.45, 0}},
        {"10 ", 0.099, {0, 0, 0.104, 0}},
        {"11 ", 0.12, {0, 0, 0.126, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frame);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(::testing::Message() << "'" << lengths[i] << "'");
            // The frame and length texts come padded to full width because the lookup compares
            // whole fields. A bare "80" would leave the template's 3 behind and make the frame
            // "803".
            const std::string code = G(r.frame, lengths[i], "M  ");
            // Both outputs start at -1 because 0 is a real answer, meaning the table has no entry.
            // A lookup that forgot to write one of them would otherwise look correct.
            double d = -1, l = -1;
            LookupRotorGeometry(code, d, l);
            // The comparison is exact since these are table values. The diameter depends on the
            // frame alone, so it is also expected in cells where the length is 0, such as frame
            // 125 with "M     ".
            EXPECT_EQ(d, r.diameter) << code;
            EXPECT_EQ(l, r.length[i]) << code;
            EXPECT_EQ(GetRotorDiameter(code), r.diameter);
        }
    }
    // Codes the table does not hold give 0.
    for (const char* code : {"999L     M   ", "160X     M   ", "160L", "", "16 L     M   "}) {
        SCOPED_TRACE(::testing::Message() << "'" << code << "'");
        double d = -1, l = -1;
        LookupRotorGeometry(code, d, l);
        EXPECT_EQ(l, 0) << code;
        // Two of these codes have the known frame 160 with a length code the table lacks: "X     "
        // and a bare "L" without its blanks. Their length is 0, but their diameter still follows
        // from the frame, so the zero check leaves them out.
        if (std::string(code).substr(0, 3) != "160") {
            EXPECT_EQ(d, 0) << code;
        }
    }
}

// Expected values have at most three significant digits, and each tolerance is far smaller than a
// step of the third one: 0.5 against 10 at 2360. The result scales with rotor length, as frame 320
// shows: 5600 / 4740 is about 1.18, and so is 0.627 / 0.53. It also takes the sign of the speed.
TEST(RotorDisplacement, ProfilesFramesAndSpeeds) {
    struct Row {
        const char *frame, *length, *profile;
        double rpm, expected, tolerance;
    } rows[] = {
        {"250", "L     ", "O", 2950, 2360, 0.5},
        {"250", "L     ", "A", 2950, 2350, 0.5},
        {"320", "LL    ", "O", 2950, 5600, 0.5},  // rotor length 0.627
        {"320", "L     ", "O", 2950, 4740, 0.5},
        {"400", "M     ", "A", 2950, 8090, 0.5},
        {"10 ", "S     ", "Ylu-10T", 2950, 83.9, 0.005},
        {"11 ", "S     ", "Ylu-11T", 3550, 175, 0.05},
        {" 80", "L     ", "O", 3550, 93.6, 0.005},
        {"125", "S     ", "A", 2950, 196, 0.05},
        {"160", "M     ", "O", 3550, 624, 0.05},
        {"200", "S     ", "O", 2950, 810, 0.05},
        {"100", "L     ", "A", 2950, 152, 0.05},
        {"125", "M     ", "O", 2950, 0, 0},    // length the table does not hold
        {"250", "L     ", "Ylu", 2950, 0, 0},  // profile without a coefficient
        {"250", "L     ", "o", 2950, 0, 0},
        {"250", "L     ", "O", 0, 0, 0},
        {"250", "L     ", "O", -2950, -2360, 0.5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.frame << r.length << " " << r.profile << " " << r.rpm);
        std::string model = G(r.frame, r.length, "L  ");
        std::string profile = r.profile;
        double rpm = r.rpm;
        EXPECT_NEAR(RO(model, profile, rpm), r.expected, r.tolerance) << model << " " << r.profile;
        // The two functions take their arguments in a different order: the profile comes first
        // here and the model first in RO. The results must be identical, so this is an equality
        // check without a tolerance.
        EXPECT_EQ(CalcRotorDisplacement(r.profile, model, r.rpm), RO(model, profile, rpm));
    }
}

// An unknown frame and an unknown length end differently. A missing length is a factor of 0 and
// gives a displacement of 0, as for frame 125 with "M     ", while a missing frame gives a
// diameter of 0 that is divided by, which faults.
TEST(RotorDisplacement, UnknownFrameDividesByZeroDiameter) {
    for (const char* model : {"999L     L   ", "123456789WXYZ", "", "25"}) {
        SCOPED_TRACE(::testing::Message() << "'" << model << "'");
        std::string m = model, profile = "O";
        double rpm = 2950;
        EXPECT_EQ(KindOf([&] { RO(m, profile, rpm); }), FaultKind::DivisionByZero) << model;
    }
    // Even without a profile coefficient the division comes first.
    EXPECT_THROW(CalcRotorDisplacement("X", "999L     L   ", 2950), ArithmeticFault);
    // With a known frame the geometry is fine, so the fault here comes from the speed. An infinite
    // or NaN speed must not pass through as a result.
    EXPECT_THROW(CalcRotorDisplacement("O", "250L     L   ", std::numeric_limits<double>::infinity()),
                 ArithmeticFault);
    EXPECT_THROW(CalcRotorDisplacement("O", "250L     L   ", std::nan("")), ArithmeticFault);
}

// The port code must match with its blanks: "L  " gives 2.63, while "L" and "L   " fall to the
// default of 3.65. "HB " also gets the default and not the 5.8 of "H  ". Since "M  " has the same
// value as the default, an M result alone does not show that the port was recognised.
TEST(NominalVi, PortCodes) {
    struct Row {
        const char* port;
        double vi;
    } rows[] = {
        {"L  ", 2.63}, {"LB ", 2.63}, {"M  ", 3.65}, {"MB ", 3.65}, {"H  ", 5.8},
        {"K  ", 2.2},  {"KB ", 2.2},  {"J  ", 2.0},  {"JB ", 2.0},  {"L", 3.65},
        {"HB ", 3.65}, {"l  ", 3.65}, {"V  ", 3.65}, {"", 3.65},    {"L   ", 3.65},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "'" << r.port << "'");
        EXPECT_EQ(NominalViOfPort(r.port), r.vi) << "'" << r.port << "'";
        EXPECT_EQ(Vi(r.port), r.vi);
    }
}

// The four size digits give the two frames, so 1612 becomes 160 and 125. The first length letter
// and the two-character port go to the low stage, the second length letter and the single port
// letter to the high stage. Each piece is padded to its field before it is put together.
TEST(CompoundCode, SplitsTheCodeOfEachSizeIntoStageCodes) {
    // Characters 5-6 "LS", 9-10 "MB", 11 "L", 13-14 "62"; 7, 8 and 12 are not read.
    struct Row {
        const char *size, *low, *high;
    } rows[] = {
        {"1610", "160", "100"}, {"1612", "160", "125"}, {"2016", "200", "160"},
        {"2520", "250", "200"}, {"3225", "320", "250"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.size);
        std::string model = std::string(r.size) + "LSxyMBLz62";
        std::string modelL = "?", modelH = "?";
        double rpm = -1;
        K_S1(model, modelL, modelH, rpm);
        // For 1610 the low stage is "160", "L" with five blanks, "MB" with one blank and the 6 of
        // "62". The high stage below is "100", "S" with five blanks, "L" with two and the same 6.
        EXPECT_EQ(modelL, std::string(r.low) + "L     MB 6") << model;
        EXPECT_EQ(modelH, std::string(r.high) + "S     L  6") << model;
    }
}

// The speed depends on the size and the speed code together: "52" gives 2610 for 1610 and for
// 1612, but "53" gives 3220 and 3610. Pairs without a speed give 0, and callers have to treat that
// as missing.
TEST(CompoundCode, HighStageSpeedOfEverySizeAndSpeedCode) {
    const char* codes[] = {"51", "52", "53", "54", "61", "62", "63", "64"};
    struct Row {
        const char* size;
        double rpm[8];
    } rows[] = {
        {"1610", {0, 2610, 3220, 3870, 0, 2610, 3160, 3870}},
        {"1612", {2950, 2610, 3610, 4350, 3550, 3150, 4350, 0}},
        {"2016", {2950, 0, 0, 0, 3550, 0, 0, 0}},
        {"2520", {2950, 0, 0, 0, 3550, 0, 0, 0}},
        {"3225", {2950, 0, 0, 0, 3550, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.size);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(codes[i]);
            std::string model = std::string(r.size) + "LS  MBL " + codes[i];
            std::string modelL, modelH;
            // Starting at -1 shows that a speed of 0 was really written by K_S1 and not just left
            // over.
            double rpm = -1;
            K_S1(model, modelL, modelH, rpm);
            EXPECT_EQ(rpm, r.rpm[i]) << model;
            // The frequency digit of the unit ends both stage codes.
            EXPECT_EQ(modelL.substr(12), std::string(1, codes[i][0]));
            EXPECT_EQ(modelH.substr(12), std::string(1, codes[i][0]));
        }
    }
}

TEST(CompoundCode, EdgeCases) {
    struct Row {
        std::string model, low, high;
        double rpm;
    } rows[] = {
        // Booster port of the low stage, 60 Hz digit.
        {"1612LSxxMBLx62", "160L     MB 6", "125S     L  6", 3150},
        // A speed code without a speed still builds both codes.
        {"1610LSxxMBLx51", "160L     MB 5", "100S     L  5", 0},
        {"1612LLxxL Mx*1", "160L     L  *", "125L     M  *", 0},
        // A size code that is not split keeps the template, with the frequency digit.
        {"4032LSxxMBLx62", "123456789WXY6", "123456789WXY6", 0},
        {"9999LSxxMBLx52", "123456789WXY5", "123456789WXY5", 0},
        {"4032", "123456789WXYZ", "123456789WXYZ", 0},
        // A code that only begins like a large compound model is not one as a whole string.
        {std::string(LargeCompoundModels[0]) + "xxxxx6x", "-           6", "-           6", 0},
    };
    // The outputs start as "old" so that each row proves both codes are overwritten, also when the
    // size is not split. The bare "4032" is too short to have a 13th character, so the template's
    // Z stays at the end, where longer codes put their frequency digit.
    for (auto& r : rows) {
        SCOPED_TRACE(r.model);
        std::string modelL = "old", modelH = "old";
        double rpm = -1;
        K_S1(r.model, modelL, modelH, rpm);
        EXPECT_EQ(modelL, r.low) << r.model;
        EXPECT_EQ(modelH, r.high) << r.model;
        EXPECT_EQ(rpm, r.rpm) << r.model;
    }
    for (std::string_view large : LargeCompoundModels) {
        SCOPED_TRACE(large);
        std::string model(large), modelL, modelH;
        double rpm = -1;
        K_S1(model, modelL, modelH, rpm);
        // A large compound model gets a dash and twelve blanks for both stages, which keeps the
        // usual length of 13. Its seven characters hold no frequency digit, so the last place
        // stays blank, unlike the longer code in the rows above that ends in 6.
        EXPECT_EQ(modelL, "-" + std::string(12, ' '));
        EXPECT_EQ(modelH, "-" + std::string(12, ' '));
        EXPECT_EQ(rpm, 0);
    }
}

// The ratio comes back as text, so its exact form counts: "1.0" and "2.220", not 1 and 2.22. It
// depends on size and speed code together, as "53" shows with "2.220" for 1610 and "1.220" for
// 1612.
TEST(CompoundCode, GearRatioText) {
    const char* codes[] = {"52", "53", "54", "62", "63", "64"};
    struct Row {
        const char* size;
        const char* text[6];
    } rows[] = {
        {"1610", {"1.809", "2.220", "2.667", "1.491", "1.809", "2.220"}},
        {"1612", {"1.809", "1.220", "1.472", "1.809", "1.220", "1.0"}},
        {"2016", {"1.0", "1.0", "1.0", "1.0", "1.0", "1.0"}},
        {"3225", {"1.0", "1.0", "1.0", "1.0", "1.0", "1.0"}},
        {"4032", {"1.0", "1.0", "1.0", "1.0", "1.0", "1.0"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.size);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(codes[i]);
            std::string model = std::string(r.size) + "LSxxMBLx" + codes[i];
            EXPECT_EQ(K_SH(model), r.text[i]) << model;
        }
    }
    // "1.0" is also the answer for a speed code without a ratio and for a model too short to hold
    // one. A caller cannot tell from the text whether the ratio was listed.
    for (const char* model : {"1610LSxxMBLx51", "1612LSxxMBLx61", "1612LSxxMBLx*1", "1612LSxxMBL", "1612"}) {
        SCOPED_TRACE(model);
        std::string m = model;
        EXPECT_EQ(K_SH(m), "1.0") << model;
    }
}

TEST(SeriesByFrame, SeriesFlagAndNominalVi) {
    struct Row {
        const char *frame, *seri, *flag;
    } rows[] = {
        {"100", "PN/R", "Y"},
        {"125", "PN/R", "N"},
        {"160", "TDZ", "N"},
        {"200", "TDZ", "N"},
        {"250", "TDZ", "N"},
        {"320", "PN/R", "N"},
        {"400", "PN/R", "N"},
        // Frames not listed leave both.
        {" 80", "old", "old"},
        {"10 ", "old", "old"},
        {"11 ", "old", "old"},
        {"", "old", "old"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frame);
        // The model carries port "H  " and the argument "K  " on purpose. Their ratios are 5.8 and
        // 2.2, so the result shows which of the two was read.
        std::string model = G(r.frame, "L     ", "H  "), p = "K  ", avi = "N", seri = "old", flag = "old";
        double viNom = 0;
        K_S2(model, p, avi, seri, flag, viNom);
        EXPECT_EQ(seri, r.seri) << r.frame;
        EXPECT_EQ(flag, r.flag) << r.frame;
        EXPECT_EQ(viNom, 2.2) << "from the port argument, not the model code";
    }
    // "Y" keeps the caller's ratio; anything else (also "y") takes the port's.
    for (const char* avi : {"Y", "y", "N", ""}) {
        SCOPED_TRACE(::testing::Message() << "'" << avi << "'");
        std::string model = G("160", "L     ", "L  "), p = "H  ", a = avi, seri, flag;
        // The ratio is both input and output. 4.1 belongs to no port, so finding it afterwards
        // proves that the caller's value was kept; otherwise "H  " gives 5.8.
        double viNom = 4.1;
        K_S2(model, p, a, seri, flag, viNom);
        EXPECT_EQ(viNom, std::string(avi) == "Y" ? 4.1 : 5.8) << avi;
    }
}

// TDZ, V and RW give "O" and 10T/11T gives "Ylu", whatever the flag. For other series the flag
// decides: "Y" gives "A", anything else "O". Both texts are case sensitive, so "tdz" with "Y"
// falls into the second group and gives "A".
TEST(RotorProfile, BySeriesAndOldSeriesFlag) {
    struct Row {
        const char *seri, *flag, *profile;
    } rows[] = {
        {"TDZ", "Y", "O"},       {"V", "Y", "O"},         {"RW", "Y", "O"},   {"TDZ", "N", "O"},
        {"10T/11T", "Y", "Ylu"}, {"10T/11T", "N", "Ylu"}, {"PN/R", "Y", "A"}, {"PN/R", "N", "O"},
        {"C", "N", "O"},         {"C", "Y", "A"},         {"XYZ", "N", "O"},  {"XYZ", "Y", "A"},
        {"pn/r", "y", "O"},      {"tdz", "Y", "A"},       {"", "", "O"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.seri << " " << r.flag);
        std::string seri = r.seri, flag = r.flag;
        EXPECT_EQ(K_RH(seri, flag), r.profile) << r.seri << " " << r.flag;
    }
}

// With the first flag off, the booster mark follows the pressures, and the limits themselves still
// count: 7 and 2.5 set it, 7.01 or 2.51 removes it. The second flag lets 15 and 4 through. RW, and
// PN/R with frame 125, report "Y2" when the mark has to be added and "Y1" when the port already
// has it; "Y1" ends early, with a false answer and no model code.
TEST(BoosterPort, Choice) {
    struct Row {
        bool any, prin;
        const char *seri, *d, *p;
        double pd, ps;
        const char *pOut, *flgErr;
        bool ans;
        bool modelWritten;
    } rows[] = {
        {false, false, "TDZ", "160", "L  ", 7, 2.5, "LB ", "N", true, true},
        {false, false, "RW", "160", "L  ", 7, 2.5, "LB ", "Y2", true, true},
        {false, false, "RW", "160", "LB ", 7, 2.5, "LB ", "Y1", false, false},
        {false, false, "PN/R", "125", "MB ", 5, 1, "MB ", "Y1", false, false},
        {false, false, "PN/R", "125", "M  ", 5, 1, "MB ", "Y2", true, true},
        {false, false, "PN/R", "160", "MB ", 5, 1, "MB ", "N", true, true},
        // Pressures above the booster range take the booster mark away.
        {false, false, "TDZ", "160", "LB ", 7.01, 2.5, "L  ", "N", false, true},
        {false, false, "TDZ", "160", "LB ", 7, 2.51, "L  ", "N", false, true},
        {false, true, "TDZ", "160", "L  ", 15, 4, "LB ", "N", true, true},
        // The caller's port is kept, and judged as it is.
        {true, false, "TDZ", "160", "L  ", 7, 2.5, "L  ", "N", false, true},
        {true, true, "TDZ", "160", "MB ", 15, 4, "MB ", "N", true, true},
        {true, false, "RW", "160", "M  ", 3, 1, "M  ", "N", false, true},
        // Only the second character is set; a two-character port stays two characters.
        {false, false, "TDZ", "250", "Kx", 3, 1, "KB", "N", true, true},
        {false, false, "rw", "160", "L  ", 7, 2.5, "LB ", "N", true, true},
    };
    for (const Row& r : rows) {
        // The answer starts as the opposite of what is expected, so a path that returns without
        // setting it fails the row.
        bool any = r.any, prin = r.prin, ans = !r.ans;
        std::string seri = r.seri, d = r.d, l = "L     ", model = "before", p = r.p, flgErr = "?";
        double pd = r.pd, ps = r.ps;
        K_B(any, prin, seri, d, l, pd, ps, model, p, ans, flgErr);
        SCOPED_TRACE(std::string(r.seri) + " " + r.d + " '" + r.p + "'");
        EXPECT_EQ(p, r.pOut);
        EXPECT_EQ(flgErr, r.flgErr);
        EXPECT_EQ(ans, r.ans);
        std::string port = r.pOut;
        // The model code is built from the port after the change. "Kx" becomes "KB", which is one
        // short of its field, so the template's Y stays: "250L     KBY ". On the "Y1" path the
        // caller's old text must remain.
        EXPECT_EQ(model, r.modelWritten ? G(r.d, "L     ", port) : "before");
        EXPECT_EQ(pd, r.pd);
        EXPECT_EQ(ps, r.ps);
    }
}

// Changing the second character of the port needs a port of at least two characters. The flags are
// written before that step, so after the fault they hold "N" and false, while the port and the
// model code are untouched. A caller that catches the fault sees this mixed state.
TEST(BoosterPort, PortOfOneCharacterFailsAfterTheFlagsAreSet) {
    for (const char* port : {"L", ""}) {
        SCOPED_TRACE(::testing::Message() << "'" << port << "'");
        bool any = false, prin = false, ans = true;
        std::string seri = "TDZ", d = "160", l = "L     ", model = "before", p = port, flgErr = "?";
        double pd = 7, ps = 2;
        EXPECT_EQ(KindOf([&] { K_B(any, prin, seri, d, l, pd, ps, model, p, ans, flgErr); }),
                  FaultKind::InvalidArgument);
        EXPECT_EQ(flgErr, "N");
        EXPECT_FALSE(ans);
        EXPECT_EQ(model, "before");
        EXPECT_EQ(p, port);
    }
}

namespace {

// One designation with the pieces expected from it. The test for failing designations uses the
// frame alone and leaves the other expected fields empty.
struct Designation {
    std::int16_t cycle;
    std::string seri, text;
    std::string d, l, p, speedReg;  // expected
};

}  // namespace

// Each series has its own layout. PN/R has the frame first and letters up to "U"; TDZ skips the
// fourth character and reads up to "*", "R" or "D"; RW starts after its two-letter prefix and,
// like 10T/11T, stops at "-". The port is the character after "-", and "Boo" adds the booster
// mark. Cycles 2 and 3 read alike.
TEST(Designation, ReadsSeriesFrameLengthPortAndGearRatio) {
    const Designation rows[] = {
        {2, "PN/R", "125LUD-M", "125", "L     ", "M  ", "1.0"},
        {3, "PN/R", "320LL*U-H Boo", "320", "LL    ", "HB ", "1.0"},
        {2, "TDZ", "200SLLD-L", "200", "LL    ", "L  ", "1.0"},
        {2, "TDZ", "250 L*-M", "250", "L     ", "M  ", "1.0"},
        {2, "TDZ", "160 MR-J Boo 1.809", "160", "M     ", "JB ", "1.809"},
        {3, "TDZ", "160 SR-L 2.220x", "160", "S     ", "L  ", "2.220x"},
        {2, "RW", "RW160L-M", "160", "L     ", "M  ", "1.0"},
        {2, "RW", "RW125LL-L(Boo)", "125", "LL    ", "LB ", "1.0"},
        {2, "10T/11T", "10S-K", "10 ", "S     ", "K  ", "1.0"},
        {3, "10T/11T", "11S-J", "11 ", "S     ", "J  ", "1.0"},
        // The end mark right at the start position gives no letters.
        {2, "RW", "RW160-M", "160", "    ", "M  ", "1.0"},
        // No "-": the port is the first character.
        {2, "PN/R", "125LU", "125", "L     ", "1  ", "1.0"},
        // A "-" at the end leaves no port letter.
        {2, "PN/R", "125LU-", "125", "L     ", "  ", "1.0"},
        // Three letters get one blank and then three more.
        {2, "RW", "RW160LLL-M", "160", "LLL    ", "M  ", "1.0"},
    };
    for (const Designation& r : rows) {
        std::int16_t cycle = r.cycle;
        std::string tmpSeri = r.seri, tmpModel = r.text;
        std::string seri = "old", model = "old", d = "old", l = "old", p = "old", speedReg = "old";
        K_S3(cycle, tmpSeri, tmpModel, seri, model, d, l, p, speedReg);
        SCOPED_TRACE(r.text);
        EXPECT_EQ(seri, r.seri);
        EXPECT_EQ(d, r.d);
        EXPECT_EQ(l, r.l);
        EXPECT_EQ(p, r.p);
        // The ratio is "1.0" unless a TDZ designation has the "R" mark. Then it is the text from
        // the digit before the "." to the end, so "2.220x" keeps its x, and K_MK refuses text of
        // that kind.
        EXPECT_EQ(speedReg, r.speedReg);
        // Lengths that are not six characters wide show up in the code. "LLL" with four blanks is
        // cut to its field, and the four blanks from "RW160-M" leave two template characters: "160
        // 89M   ".
        EXPECT_EQ(model, G(r.d, r.l, r.p));
        EXPECT_EQ(tmpModel, r.text);
        EXPECT_EQ(cycle, r.cycle);
    }
}

TEST(Designation, CompoundUnitsOtherSeriesAndOtherCycles) {
    {  // Cycle 1: the whole designation is the frame code; length and port stay.
        std::int16_t cycle = 1;
        std::string tmpSeri = "C", tmpModel = "1612LS  MBL 62", seri, model, d = "old", l = "M     ",
                    p = "H  ", speedReg = "2.0";
        K_S3(cycle, tmpSeri, tmpModel, seri, model, d, l, p, speedReg);
        EXPECT_EQ(seri, "C");
        EXPECT_EQ(d, "1612LS  MBL 62");
        EXPECT_EQ(l, "M     ");
        EXPECT_EQ(p, "H  ");
        EXPECT_EQ(speedReg, "1.0");
        // The frame output keeps the whole designation, but the model code has room for three
        // characters of it. "1612LS  MBL 62" is therefore cut to "161", followed by the caller's
        // own length and port.
        EXPECT_EQ(model, "161M     H   ");
    }
    {  // A series it does not list keeps frame and letters, pads the letters and reads the port.
        std::int16_t cycle = 2;
        std::string tmpSeri = "V", tmpModel = "V200-J", seri, model, d = "200", l = "S", p = "old",
                    speedReg = "x";
        // For a series without a layout of its own, frame and length letters act as inputs. The
        // caller must have filled them in: "200" stays, and "S" is padded to six characters. The
        // ratio is still reset to "1.0".
        K_S3(cycle, tmpSeri, tmpModel, seri, model, d, l, p, speedReg);
        EXPECT_EQ(seri, "V");
        EXPECT_EQ(d, "200");
        EXPECT_EQ(l, "S     ");
        EXPECT_EQ(p, "J  ");
        EXPECT_EQ(speedReg, "1.0");
        EXPECT_EQ(model, "200S     J   ");
    }
    // Any other cycle only takes the series.
    for (std::int16_t c : {0, 4, -1}) {
        SCOPED_TRACE(::testing::Message() << "cycle " << c);
        std::int16_t cycle = c;
        std::string tmpSeri = "TDZ", tmpModel = "200SLLD-L", seri, model, d = "160", l = "M     ", p = "L  ",
                    speedReg = "x";
        K_S3(cycle, tmpSeri, tmpModel, seri, model, d, l, p, speedReg);
        EXPECT_EQ(seri, "TDZ");
        EXPECT_EQ(d, "160");
        EXPECT_EQ(l, "M     ");
        EXPECT_EQ(p, "L  ");
        EXPECT_EQ(speedReg, "x");
        // The model code is still put together here, from the caller's frame, length and port. The
        // designation text plays no part, which is why 200 and LL do not appear.
        EXPECT_EQ(model, "160M     L   ");
    }
}

// The letters run from a fixed start to the end mark, so a mark that is missing or lies before the
// start would give a negative count, and that faults. In "UUUL-M" the "U" at 1 comes before the
// start at 4. A mark exactly at the start is allowed and gives no letters, as "RW160-M" shows.
TEST(Designation, MissingOrEarlyEndMarkFails) {
    const Designation rows[] = {
        {2, "PN/R", "125L-M", "125", "", "", ""},   // no "U"
        {2, "PN/R", "UUUL-M", "UUU", "", "", ""},   // "U" before the start
        {2, "RW", "RW160L", "160", "", "", ""},     // no "-"
        {2, "RW", "R-160L-M", "160", "", "", ""},   // "-" before the start
        {2, "TDZ", "200SLL-L", "200", "", "", ""},  // no "*", "R" or "D"
        {2, "TDZ", "250 LR-M", "250", "", "", ""},  // "R" but no "." for the gear ratio
        {2, "10T/11T", "10S", "10 ", "", "", ""},   // no "-"
    };
    for (const Designation& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.seri << " " << r.text << " cycle " << r.cycle);
        std::int16_t cycle = r.cycle;
        std::string tmpSeri = r.seri, tmpModel = r.text;
        std::string seri = "old", model = "old", d = "old", l = "old", p = "old", speedReg = "old";
        EXPECT_EQ(KindOf([&] { K_S3(cycle, tmpSeri, tmpModel, seri, model, d, l, p, speedReg); }),
                  FaultKind::InvalidArgument)
            << r.text;
        // What was written before the fault stays written.
        EXPECT_EQ(seri, r.seri);
        EXPECT_EQ(d, r.d);
        // The model code is composed last, so it still has its old value, while series and frame
        // are already new. After a fault the outputs do not belong together.
        EXPECT_EQ(model, "old");
    }
}

// For TDZ and C one function multiplies the speed by the ratio and the other divides by it: 3000
// with 1.5 gives 4500 and 2000. Other series return the speed without reading the ratio, so PN/R
// with "abc" does not fault. The match is case sensitive, so "tdz" counts as another series.
TEST(SpeedRatio, MotorAndCompressorSpeed) {
    struct Row {
        const char *seri, *speedReg;
        double speed, mk, nk;
    } rows[] = {
        {"TDZ", "1.809", 1450, 1450 * 1.809, 1450 / 1.809},
        {"C", "2.220", 1450, 1450 * 2.220, 1450 / 2.220},
        {"C", " 1.5 ", 3000, 4500, 2000},
        {"TDZ", "1.0", 1450, 1450, 1450},
        {"TDZ", "1.00", 1450, 1450, 1450},
        {"TDZ", "2", 1450, 2900, 725},
        {"TDZ", "1.5E0", 1000, 1500, 1000 / 1.5},
        {"RW", "1.809", 1450, 1450, 1450},
        {"PN/R", "abc", 1450, 1450, 1450},
        {"tdz", "1.809", 1450, 1450, 1450},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.seri << " " << r.speedReg);
        std::string seri = r.seri, speedReg = r.speedReg;
        double speed = r.speed;
        EXPECT_DOUBLE_EQ(K_MK(seri, speedReg, speed), r.mk) << r.seri << " " << r.speedReg;
        EXPECT_DOUBLE_EQ(K_NK(seri, speedReg, speed), r.nk) << r.seri << " " << r.speedReg;
        EXPECT_EQ(speed, r.speed);
    }
    std::string tdz = "TDZ", zero = "0";
    double speed = 1450;
    // A ratio of 0 is a valid number, so multiplying gives 0, and the fault appears just in the
    // function that divides by it.
    EXPECT_EQ(K_MK(tdz, zero, speed), 0);
    EXPECT_EQ(KindOf([&] { K_NK(tdz, zero, speed); }), FaultKind::DivisionByZero);
    // The whole text must be one number with a "." as decimal sign. Blanks around it are accepted,
    // as in " 1.5 ", but trailing text, a comma or an exponent without digits is refused and not
    // read as far as possible.
    for (const char* text : {"", "abc", "1.809x", "1,809", ".", "1e", "1.0 R"}) {
        SCOPED_TRACE(::testing::Message() << "'" << text << "'");
        std::string s = text;
        EXPECT_EQ(KindOf([&] { K_MK(tdz, s, speed); }), FaultKind::InvalidArgument) << "'" << text << "'";
        EXPECT_EQ(KindOf([&] { K_NK(tdz, s, speed); }), FaultKind::InvalidArgument) << "'" << text << "'";
    }
    // This is well-formed as a number, but far above the largest double, about 1.8e308. It must
    // fault and not turn into infinity; which kind of fault is left open.
    std::string huge = "1e400";
    EXPECT_THROW(K_MK(tdz, huge, speed), ArithmeticFault);
}
