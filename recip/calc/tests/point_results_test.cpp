// Whole single-stage, single-unit two-stage and compound points over a fixed set of operating
// points, against the results recorded in golden/point_results.txt: every number a point
// writes (a failed two-stage point included, which leaves its partial state), its validity and
// its model name, bit for bit. The points are drawn from a fixed-seed generator of our own, so
// the set is the same on every build; a quarter of them take the suction gas saturated.
// VERKO_UPDATE_GOLDEN=1 records the file again (only after a change meant to alter results).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/appdata/own_words.h"
#include "platform/runtime/atomic_file.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/screen_state.h"
#include "recip/calc/points/single_stage_point.h"
#include "recip/calc/tests/two_stage_point_support.h"

namespace verko::recip {
namespace {

using twostagetest::P;
using twostagetest::Results;

// Passed unchanged to the single-stage, unit and compound calculations, so the recorded results
// hold for this one value only.
constexpr std::string_view kEnvironment = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";

// A 64-bit generator with its own mapping to doubles, so no library distribution can change
// the points.
class Draw {
  public:
    // Each kind of point builds its own Draw from its own seed, so adding or removing a draw in
    // one kind leaves the operating points of the other two where they were.
    explicit Draw(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // n must not be zero. One value is consumed per call whatever the outcome, so OneIn(n) also
    // moves the sequence on by one.
    std::size_t Pick(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    bool OneIn(std::size_t n) { return Pick(n) == 0; }
    // The top 53 bits scaled by 2^-53 give an exact double from 0 up to but not including 1. A raw
    // 2^52 becomes 0.5, so Uniform(400, 1800) gives 1100. Narrowing to float can still round a
    // value up to hi itself.
    float Uniform(double lo, double hi) {
        return static_cast<float>(lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1p-53);
    }
    // Whole degrees a third of the time, as users mostly type them.
    float Temperature(double lo, double hi) {
        // Both draws happen on every call, whole degree or not. The cast cuts towards zero, so
        // -12.7 becomes -12, and a result can land just below lo: with lo 15.5, a drawn 15.7
        // becomes 15.
        const float t = Uniform(lo, hi);
        return OneIn(3) ? static_cast<float>(static_cast<int>(t)) : t;
    }
    // The array is taken by reference so that N is deduced from the table. Each entry is equally
    // likely, so repeating an entry in a table raises its weight. Adding, removing or reordering
    // entries changes the points and with them the recorded file.
    template <typename T, std::size_t N>
    const T& From(const T (&items)[N]) {
        return items[Pick(N)];
    }

  private:
    std::uint64_t state_;
};

// R134a, whose points cost the most, is drawn most often.
const char* const kRefrigerants[] = {"R134a",   "R134a", "R134a", "R22",       "R22",  "AMMONIA", "AMMONIA",
                                     "R404A",   "R507A", "R12",   "R502",      "R23",  "R410A",   "PROPANE",
                                     "PROPANE", "R134a", "R22",   "PROPYLENE", "R407C"};
const char* const kSingleSeries[] = {"HA", "HB", "HJ", "A", "B", "J", "C", "C", "C", "K", "L"};
const std::int16_t kCylinders[] = {2, 3, 4, 6, 8, 12, 16};
// Full load has three entries of eight. The unit and compound points consult this table only a
// third of the time and otherwise use 100, so about 2/3 + 1/3 * 3/8 = 19/24 of their loads are
// 100.
const std::int16_t kLoads[] = {100, 100, 100, 75, 67, 50, 33, 25};
const char* const kUnitSeries[] = {"HB", "HA", "C", "C", "C", "DV", "DVH", "DVX"};
const std::int16_t kUnitCodes[] = {42, 62, 62, 84, 124, 126, 21};
const char* const kCompoundSeries[] = {"HA", "HB", "HJ", "A", "B", "J", "C", "K", "L"};

// Evaporating and condensing conditions, the suction superheat (none a quarter of the time:
// saturated suction gas) and the pressure drops.
template <typename State>
void DrawConditions(Draw& d, State& s, const std::string& ref) {
    s.Ref = ref;
    // Te comes first because it bounds Tc. Te is at most 10, so the lower bound for Tc is at most
    // 20 and its range up to 60 is never reversed.
    s.Te = d.Temperature(-60, 10);
    s.Tc = d.Temperature(s.Te + 10, 60);
    // Only the branch taken draws, so the number of values consumed differs from point to point.
    // Zero comes up 1/4 of the time, 0.01 in 3/4 * 1/8 = 3/32, and the rest are spread over 0 to
    // 20.
    s.Sh = d.OneIn(4) ? 0.0f : (d.OneIn(8) ? 0.01f : d.Uniform(0, 20));
    // Scaling by a fraction keeps the evaporator superheat from exceeding the suction superheat.
    // With Sh at zero both branches give zero.
    s.ShEvap = d.OneIn(2) ? s.Sh : s.Sh * d.Uniform(0, 1);
    s.Sc = d.OneIn(2) ? 5.0f : d.Uniform(0, 15);
    s.SuctionDrop = d.OneIn(2) ? 0.0f : d.Uniform(0, 0.2);
    s.DischargeDrop = d.OneIn(2) ? 0.0f : d.Uniform(0, 0.5);
    s.Pe = static_cast<float>(P().Zpres(ref, s.Te));
    s.Pc = static_cast<float>(P().Zpres(ref, s.Tc));
    // These follow from the values above and take no draws. They must stay after the temperatures,
    // pressures and drops they are built from: the suction drop lowers Ps below Pe, the discharge
    // drop raises Pd above Pc.
    s.Ts = s.Te + s.Sh;
    s.Ps = s.Pe - s.SuctionDrop;
    s.Pd = s.Pc + s.DischargeDrop;
}

class Digest {
  public:
    // Each byte is folded into the running hash, so the order of the Add calls is part of the
    // digest. Reordering them changes the recorded results even when no number has moved.
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001b3ULL;  // FNV-1a
    }
    void AddFloats(const std::vector<float>& values) {
        for (float v : values) {
            // Hashing the bits leaves no tolerance: a change in the last bit counts, and 0.0 and
            // -0.0 differ although they compare equal.
            const auto bits = std::bit_cast<std::uint32_t>(v);
            Add(&bits, sizeof bits);
        }
    }
    // The extra byte is the terminating zero. It marks where a text ends, so "AB" then "C" does
    // not hash like "A" then "BC".
    void Add(const std::string& text) { Add(text.data(), text.size() + 1); }
    void Add(std::int16_t v) { Add(&v, sizeof v); }
    // Leading zeros are not printed, so a digest can be shorter than 16 digits. The recorded lines
    // are written by the same call, so comparing them as text still works.
    std::string Hex() const {
        std::ostringstream o;
        o << std::hex << hash_;
        return o.str();
    }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

struct Point {
    std::string input;   // the operating point, for the message
    std::string result;  // digest of every result
    bool valid = false;
};

std::vector<Point> SingleStagePoints(int count) {
    std::vector<Point> points;
    Draw d(0x51e6);
    for (int i = 0; i < count; ++i) {
        SingleStageState s;
        // Defaults go in first and the draws then overwrite part of them. A fresh state for each
        // pass keeps one point's results out of the next point's fields.
        ApplySingleStageDefaults(s);
        s.Seri = d.From(kSingleSeries);
        s.Cyl = d.From(kCylinders);
        s.Load = d.From(kLoads);
        s.Rpm = d.OneIn(3) ? 1200.0f : d.Uniform(400, 1800);
        DrawConditions(d, s, d.From(kRefrigerants));
        // The draws inside braces run left to right by the rules of the language. As plain
        // function arguments their order would be up to the compiler, and the points could differ
        // between builds.
        SetSingleStageValveFlag({d.OneIn(2), d.OneIn(3), d.OneIn(3)}, s);
        SetSingleStageOilCoolerFlags({true, d.OneIn(4), d.OneIn(4)}, s);
        const float totalSuperheat = d.OneIn(2) ? s.Sh : d.Uniform(0, 20);
        const float minLoadPower = d.OneIn(2) ? 0.0f : d.Uniform(0, 30);
        std::ostringstream input;
        // Nine significant digits identify a float exactly, so the values in the message can be
        // typed back without loss. The message leaves out other drawn inputs, such as the pressure
        // drops and Sc.
        input.precision(9);
        input << "single " << s.Ref << " " << s.Seri << " " << s.Cyl << " load " << s.Load << " rpm " << s.Rpm
              << " Te " << s.Te << " Tc " << s.Tc << " Sh " << s.Sh;

        Digest g;
        const bool valid = CalcSingleStagePoint(P(), s, 3, kEnvironment, totalSuperheat, minLoadPower);
        g.Add(static_cast<std::int16_t>(valid));
        // The torques sit in the program-wide state rather than in s, so they are read here,
        // before the next pass calculates another point.
        g.AddFloats({s.Td, s.Vth, s.Ev, s.ShaftPower, s.SuctionVolume, s.Flow, s.DischargeFlow,
                     s.DischargeVolume, s.Capacity, s.OilCoolerHeat, s.Cop, Program().gTorqueTo,
                     Program().gTorqueTb, Program().gTorqueToL, Program().gTorqueTbL, Program().gTorqueTu,
                     Program().gTorqueTf});
        g.Add(s.OilCoolerWater);
        g.Add(s.PointValid);
        g.Add(s.ModelName);
        points.push_back({input.str(), g.Hex(), valid});
    }
    return points;
}

// The menus and the intermediate settings of a two-stage point.
template <typename State>
TwoStageMenuChecks DrawTwoStage(Draw& d, State& s) {
    s.Shm = d.OneIn(2) ? 0.0f : d.Uniform(0, 10);
    s.Scm = d.OneIn(2) ? 5.0f : d.Uniform(0, 10);
    s.SideLoad = d.OneIn(4) ? d.Uniform(0, 20000) : 0.0f;
    s.BoosterFlag = d.OneIn(4) ? 0 : -1;
    // The braces fix the order of the three draws. The first two checks are on about two thirds of
    // the time, the third about a quarter.
    return {!d.OneIn(3), !d.OneIn(3), d.OneIn(4)};
}

std::vector<Point> UnitPoints(int count) {
    std::vector<Point> points;
    Draw d(0x0217);
    for (int i = 0; i < count; ++i) {
        UnitTwoStageState s;
        ApplyUnitTwoStageDefaults(s);
        s.Seri = d.From(kUnitSeries);
        s.Cyl = d.From(kUnitCodes);
        s.Load = d.OneIn(3) ? d.From(kLoads) : std::int16_t{100};
        s.Rpm = d.OneIn(3) ? 1200.0f : d.Uniform(400, 1800);
        const std::string ref = d.From(kRefrigerants);
        DrawConditions(d, s, ref);
        const TwoStageMenuChecks menus = DrawTwoStage(d, s);
        DefaultOilCoolerFlags(ref, s.Seri, s.OilCoolerNeeded, s.OilCoolerDX, s.OilCoolerWater);
        // Has to follow the defaults, which would otherwise overwrite it. It forces the flag on
        // for a quarter of the points whatever the refrigerant and series gave.
        if (d.OneIn(4)) s.OilCoolerDX = -1;
        std::ostringstream input;
        input.precision(9);
        input << "unit " << ref << " " << s.Seri << " " << s.Cyl << " load " << s.Load << " rpm " << s.Rpm
              << " Te " << s.Te << " Tc " << s.Tc << " Sh " << s.Sh << " menus " << menus.mnuIntCooler
              << menus.mnuGasCooler << menus.mnuOilCoolerTypeDirect;

        Digest g;
        const bool valid = CalcUnitTwoStagePoint(P(), s, menus, 1, kEnvironment);
        g.Add(static_cast<std::int16_t>(valid));
        // Added whether or not the point is valid, so what a failed point leaves behind is
        // compared too.
        g.AddFloats(Results(s));
        g.Add(s.PointValid);
        g.Add(s.ModelName);
        points.push_back({input.str(), g.Hex(), valid});
    }
    return points;
}

std::vector<Point> CompoundPoints(int count) {
    std::vector<Point> points;
    Draw d(0xc0b0);
    for (int i = 0; i < count; ++i) {
        CompoundState s;
        ApplyCompoundDefaults(s);
        s.SeriLow = d.From(kCompoundSeries);
        // Half the points copy the low stage's series. The other half can still match by chance,
        // one time in nine, so about 1/2 + 1/18 = 5/9 have the same series in both stages.
        s.SeriHigh = d.OneIn(2) ? s.SeriLow : d.From(kCompoundSeries);
        s.CylLow = d.From(kCylinders);
        s.CylHigh = d.From(kCylinders);
        s.LoadLow = d.OneIn(3) ? d.From(kLoads) : std::int16_t{100};
        s.LoadHigh = d.OneIn(3) ? d.From(kLoads) : std::int16_t{100};
        s.RpmLow = d.OneIn(3) ? 1200.0f : d.Uniform(400, 1800);
        s.RpmHigh = d.OneIn(2) ? s.RpmLow : d.Uniform(400, 1800);
        const std::string ref = d.From(kRefrigerants);
        DrawConditions(d, s, ref);
        const TwoStageMenuChecks menus = DrawTwoStage(d, s);
        DefaultOilCoolerFlags(ref, s.SeriLow, s.OilCoolerNeededLow, s.OilCoolerDXLow, s.OilCoolerWaterLow);
        DefaultOilCoolerFlags(ref, s.SeriHigh, s.OilCoolerNeededHigh, s.OilCoolerDXHigh,
                              s.OilCoolerWaterHigh);
        const float totalSuperheat = d.OneIn(2) ? s.Sh : d.Uniform(0, 20);
        std::ostringstream input;
        input.precision(9);
        input << "compound " << ref << " " << s.SeriLow << " " << s.CylLow << " / " << s.SeriHigh << " "
              << s.CylHigh << " Te " << s.Te << " Tc " << s.Tc << " Sh " << s.Sh << " menus "
              << menus.mnuIntCooler << menus.mnuGasCooler << menus.mnuOilCoolerTypeDirect;

        Digest g;
        const bool valid = CalcCompoundTwoStagePoint(P(), s, menus, 2, kEnvironment, totalSuperheat);
        g.Add(static_cast<std::int16_t>(valid));
        g.AddFloats(Results(s));
        g.Add(s.OilCoolerWaterLow);
        g.Add(s.OilCoolerWaterHigh);
        g.Add(s.PointValid);
        points.push_back({input.str(), g.Hex(), valid});
    }
    return points;
}

TEST(PointResults, AsRecordedOverFixedOperatingPoints) {
    // A point reads program-wide values (the minimum-load power among them) that other tests
    // change; the record holds the points of a program that has just started.
    ResetProgramState();
    const std::vector<Point> single = SingleStagePoints(6000);
    const std::vector<Point> unit = UnitPoints(3000);
    const std::vector<Point> compound = CompoundPoints(2000);
    // Results are matched to the file by position: entries 0 to 5999 are single-stage, 6000 to
    // 8999 unit and 9000 to 10999 compound. Changing a count or this order means recording the
    // file again.
    std::vector<Point> points = single;
    points.insert(points.end(), unit.begin(), unit.end());
    points.insert(points.end(), compound.begin(), compound.end());

    // The set reaches the curves: many points of each kind are valid.
    const auto valid = [](const std::vector<Point>& kind) {
        return std::count_if(kind.begin(), kind.end(), [](const Point& p) { return p.valid; });
    };
    // These floors are expectations, not assertions, so a shortfall fails the test but the
    // comparison or recording below still runs.
    EXPECT_GT(valid(single), 4000);
    EXPECT_GT(valid(unit), 2000);
    EXPECT_GT(valid(compound), 1200);

    const auto path = std::string(VERKO_SOURCE_DIR) + "/recip/calc/tests/golden/point_results.txt";
    // Only the exact value 1 records; an unset variable or any other text goes straight to the
    // comparison. After a successful write the test carries on and compares against the file it
    // has just written.
    if (const char* update = std::getenv("VERKO_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::string text;
        for (const Point& p : points) text += p.result + "\n";
        rt::Reason why;
        ASSERT_TRUE(rt::WriteFileAtomically(path, text, &why))
            << appdata::ReasonText(why, appdata::WordsLanguage::kEnglish);
    }
    // Binary mode leaves line endings untouched, so the file has to keep bare newlines: a carriage
    // return would stay on the line and break the match.
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << path << " is missing; VERKO_UPDATE_GOLDEN=1 writes it";
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);) recorded.push_back(line);
    // Must stop the test here, because the loop below indexes recorded by the position in points.
    ASSERT_EQ(recorded.size(), points.size()) << path;
    int mismatches = 0;
    std::string first;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].result == recorded[i]) continue;
        // Every mismatch is counted but only the first five inputs are kept, so 300 differences
        // report 300 and list five points.
        if (++mismatches <= 5) first += points[i].input + "\n";
    }
    EXPECT_EQ(mismatches, 0) << first;
}

}  // namespace
}  // namespace verko::recip
