// Coefficient records: the given records, numbering and content rules, the evaluation of the
// fields, and the product data as a whole (bounds and size order over the normal envelope).

#include "screwcalc/src/coefficient_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "screwcalc/src/model_code.h"

using namespace verko::screwcalc;
using verko::rt::ArithmeticFault;

namespace {

// A decoded record. The key is the eight characters that open the record text, A goes to
// RecordVolEff and B to RecordShaftPower. The arrays count from 0, so B7 in the comments is B[6]
// in the code.
struct Record {
    std::string key;
    std::array<double, 3> A{};
    std::array<double, 10> B{};
};

// Both arrays are filled with -1 before the call, so a zero seen by a test was written by
// ReadCoeffRecord and is not left over from initialization. The number is narrowed to 16 bits, so
// callers must stay within -32768 to 32767.
Record Read(int n) {
    Record r;
    r.A.fill(-1);
    r.B.fill(-1);
    ReadCoeffRecord(static_cast<std::int16_t>(n), r.key, r.A, r.B);
    return r;
}

// The codes of a record key, read back: frame, length letter, port letter, booster mark,
// frequency digit, refrigerant digit.
RecordCodes CodesOfKey(const std::string& key) {
    // The key has fixed columns: frame in 0-2, length in 3, port in 4, booster mark in 5,
    // frequency in 6, refrigerant in 7. "200LMB53" gives f = 2, l = 2, b = 2, q = 5, r = 3.
    RecordCodes c;
    const std::string frame = key.substr(0, 3);
    c.r = key[7] - '0';
    c.q = key[6] - '0';
    // The blank in " 80" keeps the frame three characters wide and is part of the comparison.
    // Frames 80 and 100 are told apart by s; they are absent from the map below, so f keeps its
    // default.
    if (frame == " 80" || frame == "100") {
        c.smallFrame = true;
        c.s = frame == "100";
    }
    const std::map<std::string, int> frames = {{"125", 0}, {"160", 1}, {"200", 2}, {"250", 3}, {"320", 4}};
    if (frames.count(frame)) c.f = frames.at(frame);
    c.l = static_cast<int>(std::string("SML").find(key[3]));
    if (key[5] == 'B') {
        // With a booster mark the port goes into b (LB is 1, MB is 2) and p keeps its default.
        // Without the mark it is the other way round.
        c.b = key[4] == 'L' ? 1 : 2;
    } else {
        // Port codes count from 1 (L 1, M 2, H 3), while frame and length codes count from 0.
        c.p = static_cast<int>(std::string("LMH").find(key[4])) + 1;
    }
    return c;
}

// The key of record n rebuilt from its number alone, by the ordering of the groups.
std::string KeyOfNumber(int n) {
    // The numbers fall into three blocks: 1-270 plain (3 refrigerants x 2 frequencies x 5 frames x
    // 3 lengths x 3 ports), 271-366 booster (2 x 2 x 4 x 3 x 2) and 367-402 small frames (3 x 2 x
    // 2 x 3). The port varies fastest and the refrigerant slowest.
    const char* frames[] = {"125", "160", "200", "250", "320"};
    std::string key;
    if (n <= 270) {
        // For n = 168, i is 167: r = 167 / 90 + 1 = 2, the rest 77 gives q = 6, the rest 32 gives
        // f = 3, the rest 5 gives l = 1 and p = 2. The key is "250MH 62".
        const int i = n - 1, r = i / 90 + 1, q = i % 90 / 45 + 5, f = i % 45 / 9, l = i % 9 / 3, p = i % 3;
        // The frame must become a std::string first; adding a character to the bare pointer would
        // move the pointer instead of appending.
        key = std::string(frames[f]) + "SML"[l] + "LMH"[p] + " " + char('0' + q) + char('0' + r);
    } else if (n <= 366) {
        // Refrigerants start at 2 and frames at index 1, since this block has no R12 and no frame
        // 125. For n = 330, i is 59, so r = 3, q = 5, f = 2, l = 2, b = 1, which is "200LMB53".
        const int i = n - 271, r = i / 48 + 2, q = i % 48 / 24 + 5, f = i % 24 / 6 + 1, l = i % 6 / 2,
                  b = i % 2;
        key = std::string(frames[f]) + "SML"[l] + "LM"[b] + "B" + char('0' + q) + char('0' + r);
    } else {
        // Length is always L here, so six records cover one refrigerant and frequency. For n =
        // 377, i is 10, so r = 1, q = 6, s = 1, p = 1, which is "100LM 61".
        const int i = n - 367, r = i / 12 + 1, q = i % 12 / 6 + 5, s = i % 6 / 3, p = i % 3;
        key = std::string(s ? "100" : " 80") + "L" + "LMH"[p] + " " + char('0' + q) + char('0' + r);
    }
    return key;
}

// These are the frame 125, length M records: three ports in a row, starting at 4 and repeating
// every 45 numbers, once for each pair of refrigerant and frequency, 18 records in all.
bool IsPlaceholder(int n) {
    for (int first : {4, 49, 94, 139, 184, 229})
        if (n >= first && n < first + 3) return true;
    return false;
}

}  // namespace

TEST(CoeffRecords, GivenRecordsVerbatim) {
    struct Row {
        int n;
        const char* text;
    } rows[] = {
        {1,
         "125SL 51 .9150 .02900 .000500  32.00   .000100   .0000400  80.000   2.500  .00400 1130. 1.00 1.00 "
         "1.00"},
        {4,
         "125ML 51 .0000 .00000 .000000    .00   .000000   .0000000    .000    .000  .00000    0.  .00  .00  "
         ".00"},
        {295,
         "160SLB62 .9200 .01250 .000014  49.00   .001000  1.0000000    .002 100.000  .90000  805. 1.01 1.01 "
         "1.00"},
        {296,
         "160SMB62 .9200 .01250 .000014  16.70 18.130000  9.0000000    .000    .000  .00000 1210.  .00  .00  "
         ".00"},
        {343,
         "160SLB63 .9100 .01100 .000014 119.00   .003000  1.0000000    .002 100.000 2.30000 2350. 1.01 1.01 "
         "1.01"},
        {367,
         " 80LL 51 .8600 .03250 .000500  32.00   .000100   .0000400  80.000   2.500  .00400 1130. 1.01 1.01 "
         "1.00"},
    };
    for (const Row& r : rows) EXPECT_EQ(CoeffRecordText(r.n), r.text) << r.n;
}

// Exact equality is intended: a decimal field must convert to the same double as the literal
// written here. ContentRules relies on this when it compares multipliers with ==.
TEST(CoeffRecords, ReadingFields) {
    const Record r1 = Read(1);
    EXPECT_EQ(r1.key, "125SL 51");
    EXPECT_EQ(r1.A[0], 0.915);
    EXPECT_EQ(r1.A[1], 0.029);
    EXPECT_EQ(r1.A[2], 0.0005);
    EXPECT_EQ(r1.B[0], 32);
    EXPECT_EQ(r1.B[2], 0.00004);
    EXPECT_EQ(r1.B[6], 1130);
    EXPECT_EQ(r1.B[9], 1);

    const Record r296 = Read(296);
    const double b296[10] = {16.7, 18.13, 9, 0, 0, 0, 1210, 0, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r296.B[i], b296[i]) << i;
    EXPECT_EQ(r296.A[0], 0.92);

    const Record r343 = Read(343);
    EXPECT_EQ(r343.B[5], 2.3);
    EXPECT_EQ(r343.B[6], 2350);
    EXPECT_EQ(r343.B[9], 1.01);

    const Record r4 = Read(4);
    EXPECT_EQ(r4.key, "125ML 51");
    for (double a : r4.A) EXPECT_EQ(a, 0);
    for (double b : r4.B) EXPECT_EQ(b, 0);

    // 366 and 367 lie on either side of the border between the booster and small-frame blocks.
    EXPECT_EQ(Read(366).key, "320LMB63");
    EXPECT_EQ(Read(367).key, " 80LL 51");
}

// 0 and 403 are the nearest numbers outside the range, and the last two are the limits of the
// 16-bit argument. The arrays must be overwritten with zeros, not left untouched.
TEST(CoeffRecords, NumbersOutsideTheRangeGiveNothing) {
    for (int n : {0, -1, 403, 32767, -32768}) {
        SCOPED_TRACE(n);
        const Record r = Read(n);
        EXPECT_EQ(r.key, "") << n;
        for (double a : r.A) EXPECT_EQ(a, 0) << n;
        for (double b : r.B) EXPECT_EQ(b, 0) << n;
        EXPECT_EQ(CoeffRecordText(n), "");
    }
}

// Checks both directions: number to key against the independent rebuild in KeyOfNumber, then key
// to codes and back to the number.
TEST(CoeffRecords, EveryKeyAgreesWithItsNumber) {
    std::set<std::string> keys;
    for (int n = 1; n <= kCoeffRecordCount; ++n) {
        const Record r = Read(n);
        EXPECT_EQ(r.key, KeyOfNumber(n)) << n;
        const std::optional<std::int16_t> back = CoeffRecordNumber(CodesOfKey(r.key));
        // An assertion that stops the test, because the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << r.key;
        EXPECT_EQ(*back, n) << r.key;
        keys.insert(r.key);
    }
    // One key is inserted per number, so 402 entries means that no two records share a key.
    EXPECT_EQ(keys.size(), 402u);
}

TEST(CoeffRecords, WorkedNumbers) {
    RecordCodes a;  // R22, 3550 rpm data, frame 250, length M, port H
    a.r = 2, a.q = 6, a.f = 3, a.l = 1, a.p = 3;
    // 90 * (2 - 1) + 45 * (6 - 5) + 9 * 3 + 3 * 1 + 3 = 168.
    EXPECT_EQ(CoeffRecordNumber(a), 168);
    EXPECT_EQ(Read(168).key, "250MH 62");
    RecordCodes b;  // ammonia, 2950 rpm data, frame 200, length L, port MB
    b.r = 3, b.q = 5, b.f = 2, b.l = 2, b.b = 2;
    // 270 + 48 * (3 - 2) + 24 * (5 - 5) + 6 * (2 - 1) + 2 * 2 + 2 = 330.
    EXPECT_EQ(CoeffRecordNumber(b), 330);
    EXPECT_EQ(Read(330).key, "200LMB53");
    RecordCodes c;  // R12, 3550 rpm data, frame 100, port M
    c.r = 1, c.q = 6, c.s = 1, c.p = 2, c.smallFrame = true;
    // 366 + 12 * (1 - 1) + 6 * (6 - 5) + 3 * 1 + 2 = 377.
    EXPECT_EQ(CoeffRecordNumber(c), 377);
    EXPECT_EQ(Read(377).key, "100LM 61");
    // No booster records for R12 or frame 125.
    RecordCodes r12 = b;
    r12.r = 1;
    EXPECT_FALSE(CoeffRecordNumber(r12).has_value());
    RecordCodes f125 = b;
    f125.f = 0;
    EXPECT_FALSE(CoeffRecordNumber(f125).has_value());
    // Codes are not checked: a refrigerant code 0 with ports L, M, H of frames 125-320 falls below 1.
    RecordCodes none = a;
    none.r = 0;
    EXPECT_LT(*CoeffRecordNumber(none), 1);
}

TEST(CoeffRecords, TextLayout) {
    // Columns counted from 1. The last entry, 103, is one past the end of the text and serves only
    // to give the width of the thirteenth field.
    const int starts[] = {9, 15, 22, 30, 37, 47, 58, 66, 74, 82, 88, 93, 98, 103};
    for (int n = 1; n <= kCoeffRecordCount; ++n) {
        const std::string_view t = CoeffRecordText(n);
        // Must stop the test on failure, since substr and field[0] below rely on the full length.
        ASSERT_EQ(t.size(), 102u) << n;
        for (int f = 0; f < 13; ++f) {
            const std::string_view field = t.substr(starts[f] - 1, starts[f + 1] - starts[f]);
            EXPECT_EQ(field[0], ' ') << n << " field " << f;  // right-aligned, led by a blank
            // Neither a minus sign nor an exponent is allowed, so a negative coefficient cannot be
            // stored in this layout.
            EXPECT_EQ(field.find_first_not_of(" .0123456789"), std::string_view::npos) << n << " " << field;
            EXPECT_NE(field.back(), ' ') << n << " field " << f;
        }
    }
}

TEST(CoeffRecords, ContentRules) {
    // Collects the multiplier values met, so that the last check also fails if one of the three
    // permitted values is no longer used anywhere.
    std::set<double> multipliers;
    for (int n = 1; n <= kCoeffRecordCount; ++n) {
        SCOPED_TRACE(::testing::Message() << "record " << n);
        const Record r = Read(n);
        const std::string frame = r.key.substr(0, 3);
        const bool booster = r.key[5] == 'B';
        const bool mb = booster && r.key[4] == 'M';
        const bool ammonia = r.key[7] == '3';
        if (IsPlaceholder(n)) {
            EXPECT_EQ(r.key.substr(0, 4), "125M") << n;
            for (double a : r.A) EXPECT_EQ(a, 0) << n;
            for (double b : r.B) EXPECT_EQ(b, 0) << n;
            continue;
        }
        // Together with the branch above this works both ways: length M of frame 125 occurs at the
        // placeholder numbers and nowhere else.
        EXPECT_NE(r.key.substr(0, 4), "125M") << n;
        // Reference displacement.
        double b7 = 805;
        if (frame == "125" || frame == " 80" || frame == "100") b7 = ammonia ? 751 : 1130;
        // Boosters start at frame 160, so this does not override the small-frame values above.
        // Record 295 (160SLB62) gives 805, 343 (160SLB63) gives 2350 and 296 (160SMB62) gives
        // 1210.
        if (booster) b7 = mb ? 1210 : (ammonia ? 2350 : 805);
        EXPECT_EQ(r.B[6], b7) << r.key;
        // Multipliers.
        for (int i = 7; i < 10; ++i) {
            if (mb) {
                EXPECT_EQ(r.B[i], 0) << r.key;
            } else {
                EXPECT_TRUE(r.B[i] == 1.0 || r.B[i] == 1.01 || r.B[i] == 0.99) << r.key << " " << r.B[i];
                multipliers.insert(r.B[i]);
            }
        }
        // Booster pairs: the MB record carries only B1-B3, both hold the same line.
        if (mb) {
            // The port varies fastest and LB comes first, so the record just before an MB record
            // is the LB of the same machine, frequency and refrigerant.
            const Record lb = Read(n - 1);
            EXPECT_EQ(lb.key.substr(0, 4) + "MB" + lb.key.substr(6), r.key);
            EXPECT_EQ(lb.A, r.A) << r.key;
            for (int i = 3; i < 6; ++i) EXPECT_EQ(r.B[i], 0) << r.key;
            for (int i = 0; i < 3; ++i) EXPECT_GT(r.B[i], 0) << r.key;
        }
    }
    EXPECT_EQ(multipliers, (std::set<double>{1.0, 1.01, 0.99}));
}

TEST(CoeffRecords, EvaluationForms) {
    const Record r1 = Read(1);
    // Tc 30, Te -10, Pd 7.6, Ps 2.2, displacement 196 m3/h.
    EXPECT_NEAR(RecordVolEff(RecordForm::Plain, r1.A, 30, 7.6, 2.2), 0.915 - 0.029 * 7.6 / 2.2, 1e-15);
    // Ten degrees above 30 add 10 * 0.0005 to the slope of 0.029, giving 0.034.
    EXPECT_NEAR(RecordVolEff(RecordForm::Plain, r1.A, 40, 7.6, 2.2), 0.915 - 0.034 * 7.6 / 2.2, 1e-15);
    // 111.09 is 32 + 0.0001 * 70 * 70 + 30 * (2.5 + 0.004 * 30), where 70 is Te + 80. At Tc 30 the
    // B3 term drops out, so the next check uses Tc 40 to cover it.
    EXPECT_NEAR(RecordShaftPower(RecordForm::Plain, r1.B, 30, -10, 7.6, 2.2, 196), 111.09 * 196 / 1130,
                1e-12);
    EXPECT_NEAR(RecordShaftPower(RecordForm::Plain, r1.B, 40, 5, 7.6, 2.2, 1130),
                32 + (0.0001 + 0.00004 * 10) * 85 * 85 + 40 * (2.5 + 0.004 * 40), 1e-12);

    const Record lb = Read(295);
    // The LB form takes the square of the distance from Tc 10: (-10 - 10) squared is 400.
    EXPECT_NEAR(RecordVolEff(RecordForm::LB, lb.A, -10, 3.6, 1.1),
                0.92 - (0.0125 + 0.000014 * 400) * 3.6 / 1.1, 1e-15);
    // -20 is Tc - 10, 60 is Te + 100 and the last term is 0.9 * Tc, in all 43.456 before the
    // multipliers and the displacement ratio.
    const double wLB = 49 + 0.001 * (1 + 0.002 * (-20)) * 60 * 60 + 0.9 * (-10);
    EXPECT_NEAR(RecordShaftPower(RecordForm::LB, lb.B, -10, -40, 3.6, 1.1, 412),
                wLB * 1.01 * 1.01 * 412 / 805, 1e-12);

    const Record mb = Read(296);
    // The MB form is linear in the two pressures, with B2 on suction and B3 on discharge, and uses
    // no multipliers; those are 0 in MB records and would wipe out the result.
    EXPECT_NEAR(RecordShaftPower(RecordForm::MB, mb.B, -10, -40, 3.6, 1.1, 412),
                (16.7 + 18.13 * 1.1 + 9 * 3.6) * 412 / 1210, 1e-12);

    EXPECT_EQ(RecordFormOfPort("LB "), RecordForm::LB);
    EXPECT_EQ(RecordFormOfPort("MB "), RecordForm::MB);
    EXPECT_EQ(RecordFormOfPort("L  "), RecordForm::Plain);
    // The port field is three characters wide, so "LB" without its trailing blank is not
    // recognized as a booster port.
    EXPECT_EQ(RecordFormOfPort("LB"), RecordForm::Plain);

    // A placeholder's B7 of 0 and a suction pressure of 0 fail the division.
    const Record r4 = Read(4);
    EXPECT_THROW(RecordShaftPower(RecordForm::Plain, r4.B, 30, -10, 7.6, 2.2, 196), ArithmeticFault);
    EXPECT_THROW(RecordVolEff(RecordForm::Plain, r1.A, 30, 7.6, 0), ArithmeticFault);
    // Squaring a temperature of 1e300 overflows a double; the overflow must be reported as a fault
    // and not returned as infinity.
    EXPECT_THROW(RecordShaftPower(RecordForm::Plain, r1.B, 1e300, 1e300, 7.6, 2.2, 196), ArithmeticFault);
}

// ---- The product data as a whole -------------------------------------------------------

namespace {

// Sizes of the plain records in order of displacement, and of the booster records.
const std::vector<std::pair<std::string, char>> kPlainSizes = {
    {" 80", 'L'}, {"100", 'L'}, {"125", 'S'}, {"125", 'L'}, {"160", 'S'}, {"160", 'M'},
    {"160", 'L'}, {"200", 'S'}, {"200", 'M'}, {"200", 'L'}, {"250", 'S'}, {"250", 'M'},
    {"250", 'L'}, {"320", 'S'}, {"320", 'M'}, {"320", 'L'}};

// Inverse of reading a key, for plain sizes only. The length letter is ignored for frames 80 and
// 100. Refrigerant 1, frequency 5, 125L and port L give 6 + 1 = 7.
int PlainNumber(int r, int q, const std::pair<std::string, char>& size, char port) {
    RecordCodes c;
    c.r = r, c.q = q;
    c.p = static_cast<int>(std::string("LMH").find(port)) + 1;
    if (size.first == " 80" || size.first == "100") {
        c.smallFrame = true;
        c.s = size.first == "100";
    } else {
        const std::map<std::string, int> frames = {
            {"125", 0}, {"160", 1}, {"200", 2}, {"250", 3}, {"320", 4}};
        c.f = frames.at(size.first);
        c.l = static_cast<int>(std::string("SML").find(size.second));
    }
    return *CoeffRecordNumber(c);
}

// Port and speed are the same for all sizes, so the results differ by machine size alone. The
// length is padded to six characters and the port to three.
double VA(const std::pair<std::string, char>& size) {
    return CalcRotorDisplacement(
        "A", ComposeModelCode(size.first, std::string(1, size.second) + "     ", "L  "), 2950);
}

// Nine evenly spaced points with both ends included: Grid(2, 6) runs 2, 2.5, 3 and so on up to 6.
std::vector<double> Grid(double lo, double hi) {
    std::vector<double> g;
    for (int i = 0; i <= 8; ++i) g.push_back(lo + (hi - lo) * i / 8);
    return g;
}
std::vector<double> PortRatios(char port) {
    if (port == 'M') return Grid(2.5, 8);
    if (port == 'H') return Grid(4, 12);
    return Grid(2, 6);
}

// Saturation pressure [kgf/cm2 abs] near the fits of the refrigerant library, enough to put
// the pressure levels of the envelope where the records are used.
double Psat(int r, double t) {
    // Used by the first two fits only; the ammonia fit takes t in degC directly. At 30 degC
    // ammonia comes to about 11.9.
    const double T = t + 273.0;
    if (r == 1) return std::exp(18.19633 - 3268.791 / T - 0.0261939 * T + 2.78409e-5 * T * T);
    if (r == 2) return std::exp(18.09323 - 3197.5078 / T - 0.02452299 * T + 2.6005626e-5 * T * T);
    return std::exp(10.46504 - 2160.44 / (t + 240.425));
}

}  // namespace

// The normal envelope of the plain records: condensing at 20 to 45 degC, pressure ratios by
// port; of the booster records: intermediate saturation at -20 to +5 degC.
TEST(CoeffRecordProductData, EfficiencyWithinBoundsAndOrderedBySize) {
    // The loops below compare each size with the one before it, which means something only if
    // kPlainSizes really rises in displacement. The test therefore stops here if it does not.
    for (std::size_t i = 0; i + 1 < kPlainSizes.size(); ++i)
        ASSERT_LT(VA(kPlainSizes[i]), VA(kPlainSizes[i + 1]))
            << kPlainSizes[i].first << kPlainSizes[i].second;
    for (int r = 1; r <= 3; ++r) {
        for (int q = 5; q <= 6; ++q) {
            for (char port : std::string("LMH")) {
                for (double tc : {20.0, 25.0, 30.0, 35.0, 40.0, 45.0}) {
                    const double pd = Psat(r, tc);
                    for (double ratio : PortRatios(port)) {
                        // Reset for each operating point, because efficiencies are ordered by size
                        // only at the same temperature and ratio.
                        double last = 0;
                        for (const auto& size : kPlainSizes) {
                            // kPlainSizes leaves out 125M, so no placeholder with zero
                            // coefficients gets in and breaks the lower bound.
                            const Record rec = Read(PlainNumber(r, q, size, port));
                            const double ev = RecordVolEff(RecordForm::Plain, rec.A, tc, pd, pd / ratio);
                            EXPECT_GE(ev, 0.60) << rec.key << " " << tc << " " << ratio;
                            EXPECT_LE(ev, 0.98) << rec.key << " " << tc << " " << ratio;
                            EXPECT_GE(ev, last) << rec.key << " " << tc << " " << ratio;
                            last = ev;
                        }
                    }
                }
            }
        }
    }
    // Starting at refrigerant 2 and frame 1 keeps to combinations that have booster records;
    // otherwise the optional dereferenced below would be empty.
    for (int r = 2; r <= 3; ++r) {
        for (int q = 5; q <= 6; ++q) {
            for (int b = 1; b <= 2; ++b) {
                for (double tc : {-20.0, -15.0, -10.0, -5.0, 0.0, 5.0}) {
                    const double pd = Psat(r, tc);
                    for (double ratio : b == 1 ? Grid(2, 6) : Grid(2.5, 8)) {
                        double last = 0;
                        for (int f = 1; f <= 4; ++f) {
                            // Length inside frame runs from 160S to 320L, the same rising order as
                            // in kPlainSizes.
                            for (int l = 0; l <= 2; ++l) {
                                RecordCodes c;
                                c.r = r, c.q = q, c.f = f, c.l = l, c.b = b;
                                const Record rec = Read(*CoeffRecordNumber(c));
                                // MB records go through the LB form as well; ContentRules requires
                                // both records of a pair to hold the same A.
                                const double ev = RecordVolEff(RecordForm::LB, rec.A, tc, pd, pd / ratio);
                                EXPECT_GE(ev, 0.60) << rec.key << " " << tc << " " << ratio;
                                EXPECT_LE(ev, 0.98) << rec.key << " " << tc << " " << ratio;
                                EXPECT_GE(ev, last) << rec.key << " " << tc << " " << ratio;
                                last = ev;
                            }
                        }
                    }
                }
            }
        }
    }
}

// A larger machine needs more power at the same point: the power form scaled by the
// machine's own displacement rises with displacement.
TEST(CoeffRecordProductData, ShaftPowerRisesWithDisplacement) {
    for (int r = 1; r <= 3; ++r) {
        for (int q = 5; q <= 6; ++q) {
            for (char port : std::string("LMH")) {
                for (double tc : {20.0, 35.0, 45.0}) {
                    for (double te : {-30.0, -10.0, 5.0}) {
                        double last = 0;
                        for (const auto& size : kPlainSizes) {
                            const Record rec = Read(PlainNumber(r, q, size, port));
                            const double kw = RecordShaftPower(RecordForm::Plain, rec.B, tc, te, Psat(r, tc),
                                                               Psat(r, te), VA(size));
                            // Strictly greater, unlike the efficiency check. The reference
                            // displacement B7 changes between 125L and 160S (1130 or 751 to 805),
                            // so this also checks that the power still rises across that change.
                            EXPECT_GT(kw, last) << rec.key << " " << tc << " " << te;
                            last = kw;
                        }
                    }
                }
            }
        }
    }
}
