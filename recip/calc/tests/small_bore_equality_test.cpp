// The C-series routine and the points that use it against the code they replaced, bit for bit
// over random inputs, failures included: the routine as it was (the density-8.94 search on
// every call) on the refrigerant library as it was (R134a through the text cut and full
// states), against the routine and the library of now.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/automation/server.h"
#include "platform/runtime/checked_math.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/curves/point_performance.h"
#include "recip/calc/points/screen_state.h"
#include "recip/calc/points/single_stage_point.h"
#include "recip/calc/points/two_stage_point.h"
#include "recip/calc/tests/point_performance_reference.h"
#include "refrigerant/testing/test_velmic.h"
#include "refrigerant/tests/r134a_reference.h"

namespace verko::recip {
namespace {

using automation::HResult;

// Sanitizer builds run the same comparisons on a tenth of the inputs.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kScale = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// This test is nested because a preprocessor without __has_feature cannot parse its call, even
// behind a defined() check on the same line.
constexpr int kScale = 10;
#else
constexpr int kScale = 1;
#endif
#else
constexpr int kScale = 1;
#endif

refrigerant::_OVIVelmic& Real() {
    return verko::testing::TestVelmic();
}

// The library as it was: R134a answered by the code before its speed-up, every other
// refrigerant by the library itself. It describes itself as a library of its own.
class FormerVelmic final : public refrigerant::_OVIVelmic {
  public:
    // The description is copied, so GetTypeInfo hands out an address different from the real
    // library's while the contents are equal.
    FormerVelmic() {
        const automation::TypeInfo* real = nullptr;
        Real().GetTypeInfo(0, &real);
        info_ = *real;
    }

    HResult QueryInterface(const automation::Guid& iid, void** out) override {
        return Real().QueryInterface(iid, out);
    }
    // Counting has no effect on lifetime: the one instance is a static in Before(), so Release
    // must not delete it.
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    HResult GetTypeInfoCount(std::uint32_t* c) override { return Real().GetTypeInfoCount(c); }
    HResult GetTypeInfo(std::uint32_t i, const automation::TypeInfo** t) override {
        if (!t) return automation::kPointer;
        if (i != 0) return automation::kInvalidArg;
        *t = &info_;
        return automation::kOk;
    }
    HResult GetIDsOfNames(std::string_view n, automation::DispId* id) override {
        return Real().GetIDsOfNames(n, id);
    }
    // Dispatch calls go to the real library even for R134a. The old answers are reached through
    // the typed members below that test the name.
    HResult Invoke(automation::DispId id, std::vector<automation::Variant>& a,
                   automation::Variant* r) override {
        return Real().Invoke(id, a, r);
    }
    HResult MolWt(std::string_view r, double* v) override { return Real().MolWt(r, v); }
    HResult ZList(std::string* v) override { return Real().ZList(v); }
    // The name must match "R134a" exactly, case included; any other spelling falls through to the
    // real library. The lambda may capture by reference because Former runs it before returning.
    HResult Ztemp(std::string_view r, double p, double* v) override {
        if (r == "R134a") return Former(v, [&] { return refrigerant::r134a::reference::Ztemp(p); });
        return Real().Ztemp(r, p, v);
    }
    HResult Zsvol(std::string_view r, double t, double p, double* v) override {
        if (r == "R134a") return Former(v, [&] { return refrigerant::r134a::reference::Zsvol(t, p); });
        return Real().Zsvol(r, t, p, v);
    }
    // Passed on for R134a too, like MolWt and Akappa, so these values come from the same code on
    // both sides.
    HResult ZRSV(std::string_view r, double* v) override { return Real().ZRSV(r, v); }
    HResult Zpres(std::string_view r, double t, double* v) override {
        if (r == "R134a") return Former(v, [&] { return refrigerant::r134a::reference::Zpres(t); });
        return Real().Zpres(r, t, v);
    }
    HResult Zlent(std::string_view r, double t, double* v) override {
        if (r == "R134a") return Former(v, [&] { return refrigerant::r134a::reference::Zlent(t); });
        return Real().Zlent(r, t, v);
    }
    HResult Zgent(std::string_view r, double t, double p, double* v) override {
        if (r == "R134a") return Former(v, [&] { return refrigerant::r134a::reference::Zgent(t, p); });
        return Real().Zgent(r, t, p, v);
    }
    HResult EntryComboBox_AddItem(automation::IUnknown** c) override {
        return Real().EntryComboBox_AddItem(c);
    }
    HResult Zdensity(std::string_view r, double t, double* v) override {
        if (r == "R134a") return Former(v, [&] { return refrigerant::r134a::reference::Zdensity(t); });
        return Real().Zdensity(r, t, v);
    }
    HResult Akappa(std::string_view r, double* v) override { return Real().Akappa(r, v); }
    HResult GetComboBox_ListIndex(std::string_view r, std::int16_t* v) override {
        return Real().GetComboBox_ListIndex(r, v);
    }

  private:
    // As the library runs a numeric member: a fault is a status, the value is left alone.
    template <typename F>
    static HResult Former(double* result, F&& evaluate) {
        // Checked before the evaluation, so a null result pointer gives kPointer even when the
        // inputs would also have failed.
        if (!result) return automation::kPointer;
        double value = 0;
        try {
            value = evaluate();
        } catch (...) {
            // This has to be called inside the handler, since it works from the exception being
            // handled at that moment.
            return automation::StatusOfCurrentException();
        }
        // An infinity or NaN that raised no exception is still reported as an overflow, and the
        // caller's variable keeps its old content.
        if (!std::isfinite(value)) return automation::kOverflow;
        *result = value;
        return automation::kOk;
    }

    // GetTypeInfo gives out a pointer to this member, so such a pointer is good only as long as
    // the object lives.
    automation::TypeInfo info_;
};

const Props& Now() {
    static const Props props(Real());
    return props;
}
const Props& Before() {
    // Declared before props because props is built from it; statics are destroyed in reverse
    // order, so former also outlives props.
    static FormerVelmic former;
    static const Props props(former);
    return props;
}

struct Outcome {
    bool failed = false;
    // Value-initialised so that two successful runs carry the same kind and compare equal.
    rt::FaultKind kind{};
    // Comparing patterns is stricter than comparing floats: 0.0 and -0.0 differ, while two NaNs
    // with the same pattern match.
    std::vector<std::uint32_t> bits;  // the results, as bit patterns
    bool operator==(const Outcome&) const = default;
};

// The callable writes straight into o.bits, so whatever it pushed before a fault stays in the
// outcome and is compared too. Any exception other than ArithmeticFault passes through and fails
// the test.
template <typename F>
Outcome Attempt(F&& f) {
    Outcome o;
    try {
        f(o.bits);
    } catch (const rt::ArithmeticFault& e) {
        o.failed = true;
        o.kind = e.kind;
    }
    return o;
}

// Each float becomes its raw 32-bit pattern, for example 1.0f becomes 0x3F800000.
void Push(std::vector<std::uint32_t>& bits, std::initializer_list<float> values) {
    for (float v : values) bits.push_back(std::bit_cast<std::uint32_t>(v));
}

struct Tally {
    int count = 0;
    int failures = 0;
    // Meaningful only where the callable pushes its validity first, as the point test does. In the
    // routine test the first entry is a float's pattern, and this count is not used.
    int valid = 0;  // points the former code found valid (first result 1)
    int mismatches = 0;
    std::string first;
    void Add(const Outcome& now, const Outcome& before, const std::string& input) {
        ++count;
        // Failures and valid points are counted from the former side alone, so the limits checked
        // at the end describe the inputs and not the new code.
        if (before.failed) ++failures;
        if (!before.failed && !before.bits.empty() && before.bits[0] == 1) ++valid;
        if (now == before) return;
        // Every mismatch is counted, but only the first five inputs are written out, which keeps
        // the message readable. "fails now" is also the label when both sides fail with a
        // different kind or different partial results.
        if (++mismatches <= 5) first += input + (now.failed ? ": fails now" : ": differs") + "\n";
    }
};

// One generator serves all draws, so an added, removed or reordered draw changes every later input
// of that test. The fixed seeds make a run repeatable with the same standard library.
class Draw {
  public:
    explicit Draw(std::uint64_t seed) : rng_(seed) {}
    // Gives 0 to n - 1, so n must be at least 1; zero would wrap to the largest size_t.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    float Uniform(double lo, double hi) {
        return static_cast<float>(std::uniform_real_distribution<double>(lo, hi)(rng_));
    }

  private:
    std::mt19937_64 rng_;
};

// Saturation pressure as the screens pass it, or one typed at random when the library gives none.
float Pressure(Draw& d, const std::string& refrigerant, float t) {
    // One call in eight ignores the library. A quarter of those give zero or a negative pressure
    // down to -2, the rest 0 to 25, so about 1 in 32 of all pressures is not positive.
    if (d.Pick(8) == 0) return d.Pick(4) == 0 ? -d.Uniform(0, 2) : d.Uniform(0, 25);
    double p = 0;
    // The real library is asked here whichever side is tested, so both sides receive the same
    // pressure. A refused temperature costs one extra draw.
    if (automation::Failed(Real().Zpres(refrigerant, t, &p))) return d.Uniform(0.05, 25);
    return static_cast<float>(p);
}

TEST(SmallBoreEquality, RoutineOverRandomPoints) {
    // R134a, whose search the library answers through its equation of state, most often.
    const char* const refrigerants[] = {"R134a",   "R134a", "R134a", "R134a",    "AMMONIA",
                                        "R22",     "R404A", "R507A", "R12",      "R502",
                                        "PROPANE", "R23",   "R410A", "PROPYLENE"};
    Draw d(0xc5e7);
    Tally t;
    for (int i = 0; i < 100000 / kScale; ++i) {
        const std::string ref = refrigerants[d.Pick(std::size(refrigerants))];
        const std::int16_t booster = d.Pick(2) ? -1 : 0;
        // Z is 2, 4, 6 or 8 and z is any whole number from 0 to Z inclusive; a pick of 2 gives Z =
        // 6 and z from 0 to 6.
        const std::int16_t Z = static_cast<std::int16_t>(2 * (1 + d.Pick(4)));
        const std::int16_t z = static_cast<std::int16_t>(d.Pick(Z + 1));
        // A quarter of the speeds are round hundreds from 300 to 2000; the others are arbitrary
        // fractions between 200 and 2500.
        const float n = d.Pick(4) == 0 ? std::round(d.Uniform(3, 20)) * 100 : d.Uniform(200, 2500);
        const float Te = d.Pick(3) == 0 ? std::round(d.Uniform(-70, 15)) : d.Uniform(-70, 15);
        // Te is at most 15, so the lower bound is at most 20 and the range never inverts. Rounding
        // can bring Tc slightly nearer than 5: with Te = -9.6 a draw of -4.6 becomes -5, only 4.6
        // above.
        const float Tc = d.Pick(3) == 0 ? std::round(d.Uniform(Te + 5, 65)) : d.Uniform(Te + 5, 65);
        const float Ts = Te + d.Uniform(0, 25);
        // The two pressures are drawn independently, so either may be a random one and Pd can end
        // up below Ps.
        const float Ps = Pressure(d, ref, Te);
        const float Pd = Pressure(d, ref, Tc);
        const auto run = [&](auto routine, const Props& props) {
            return Attempt([&](std::vector<std::uint32_t>& bits) {
                // Recognisable start values: if the routine stops before writing an output, its
                // marker remains, so the comparison also shows which outputs had been set by then.
                float etaV = 123, W = 456;
                try {
                    routine(props, ref, booster, z, Z, n, Te, Tc, Ts, Ps, Pd, etaV, W);
                } catch (...) {
                    // Records the partial outputs, then rethrows so that Attempt can note the
                    // fault and its kind.
                    Push(bits, {etaV, W});
                    throw;
                }
                Push(bits, {etaV, W});
            });
        };
        std::ostringstream input;
        // Nine significant digits are enough to restore a float exactly, so a printed input can be
        // typed back in to repeat the case.
        input.precision(9);
        input << ref << " booster " << booster << " z " << z << "/" << Z << " n " << n << " Te " << Te
              << " Tc " << Tc << " Ts " << Ts << " Ps " << Ps << " Pd " << Pd;
        // The compiler may run the two sides in either order. That is harmless because all random
        // values were drawn before this point.
        t.Add(run(CalcPerfSmallBoreSeries, Now()), run(reference::CalcPerfSmallBoreSeries, Before()),
              input.str());
    }
    EXPECT_EQ(t.mismatches, 0) << t.first;
    // Guards the test itself: with 100000 inputs, more than 1000 and fewer than 50000 must fail,
    // so both the failing and the succeeding paths are really compared.
    EXPECT_GT(t.failures, t.count / 100);
    EXPECT_LT(t.failures, t.count / 2);
}

// The same text goes to both point calculations on both sides, so it cannot be the source of a
// difference.
constexpr std::string_view kEnvironment = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";

// Whole points of the C series on R134a, single-stage and single-unit two-stage, every result
// and the validity compared. The point code is the same on both sides; what differs is the
// library and, inside the C routine, the kept density-8.94 pressure.
TEST(SmallBoreEquality, R134aPointsOverRandomConditions) {
    Draw d(0x9017);
    // Kept apart so that each kind of point must meet its own share of valid results.
    Tally single, unit;
    for (int i = 0; i < 4000 / kScale; ++i) {
        const float Te = d.Uniform(-50, 10);
        // Te is at most 10, so the lower bound is at most 20 and stays under 60.
        const float Tc = d.Uniform(Te + 10, 60);
        const float rpm = d.Uniform(400, 1800);
        const float sh = d.Uniform(0, 15);
        std::ostringstream input;
        input.precision(9);
        input << "Te " << Te << " Tc " << Tc << " rpm " << rpm << " Sh " << sh;

        const std::int16_t cyl = static_cast<std::int16_t>(2 * (1 + d.Pick(4)));
        const bool booster = d.Pick(3) == 0;
        const auto singleStage = [&](const Props& props) {
            return Attempt([&](std::vector<std::uint32_t>& bits) {
                // A fresh state for each run, so nothing one library computed can leak into the
                // other's result.
                SingleStageState s;
                // Defaults come first, because the assignments below must override them.
                ApplySingleStageDefaults(s);
                s.Ref = "R134a";
                s.Seri = "C";
                s.Cyl = cyl;
                s.Rpm = rpm;
                s.Te = Te;
                s.Tc = Tc;
                s.Sh = sh;
                s.ShEvap = sh;
                // Taken from the library under test, so a difference in saturation pressure would
                // carry into the whole point. Being inside Attempt, an arithmetic fault here
                // counts as an outcome.
                s.Pe = static_cast<float>(props.Zpres("R134a", Te));
                s.Pc = static_cast<float>(props.Zpres("R134a", Tc));
                s.Ts = Te + sh;
                s.Ps = s.Pe;
                s.Pd = s.Pc;
                // Exactly one of the last two choices is set, following booster; the first is
                // never chosen in this test.
                SetSingleStageValveFlag({false, !booster, booster}, s);
                SetSingleStageOilCoolerFlags({true, false, false}, s);
                const bool valid = CalcSingleStagePoint(props, s, 3, kEnvironment, s.Sh, 0);
                // Must be pushed before the results, since Tally reads the first entry as the
                // validity. The results follow even for an invalid point, so those must agree as
                // well.
                bits.push_back(valid);
                Push(bits, {s.Td, s.Vth, s.Ev, s.ShaftPower, s.SuctionVolume, s.Flow, s.DischargeFlow,
                            s.DischargeVolume, s.Capacity, s.OilCoolerHeat, s.Cop});
            });
        };
        single.Add(singleStage(Now()), singleStage(Before()), input.str() + " cyl " + std::to_string(cyl));

        const std::int16_t code = d.Pick(2) ? 62 : 42;
        // Braces evaluate from left to right, so the two draws have a fixed order. They are made
        // outside the lambda so that both sides get the same menus.
        const TwoStageMenuChecks menus{d.Pick(2) == 0, d.Pick(2) == 0};
        const auto unitTwoStage = [&](const Props& props) {
            return Attempt([&](std::vector<std::uint32_t>& bits) {
                UnitTwoStageState s;
                ApplyUnitTwoStageDefaults(s);
                s.Seri = "C";
                s.Cyl = code;
                s.Rpm = rpm;
                s.Ref = "R134a";
                s.Te = Te;
                s.Tc = Tc;
                s.Sh = sh;
                s.Pe = static_cast<float>(props.Zpres("R134a", Te));
                s.Pc = static_cast<float>(props.Zpres("R134a", Tc));
                s.Ts = Te + sh;
                s.Ps = s.Pe;
                s.Pd = s.Pc;
                s.BoosterFlag = -1;
                DefaultOilCoolerFlags("R134a", "C", s.OilCoolerNeeded, s.OilCoolerDX, s.OilCoolerWater);
                const bool valid = CalcUnitTwoStagePoint(props, s, menus, 1, kEnvironment);
                bits.push_back(valid);
                // Intermediate values are compared along with the final ones, so two differences
                // that cancel out in the end would still show.
                Push(bits, {s.Pm,
                            s.Tm,
                            s.Tsh,
                            s.TdLow,
                            s.TdHigh,
                            s.EvLow,
                            s.EvHigh,
                            s.FlowLow,
                            s.FlowInter,
                            s.FlowHigh,
                            s.Capacity,
                            s.InterHeat,
                            s.SubcoolHeat,
                            s.GasCoolHeat,
                            s.SuctionVolume,
                            s.InterVolume,
                            s.DischargeVolume,
                            s.PowerPerCapacity,
                            s.ShaftPower,
                            s.OilCoolerHeat});
            });
        };
        unit.Add(unitTwoStage(Now()), unitTwoStage(Before()), input.str() + " code " + std::to_string(code));
    }
    EXPECT_EQ(single.mismatches, 0) << single.first;
    EXPECT_EQ(unit.mismatches, 0) << unit.first;
    // Most conditions give a point; the rest end as invalid points on both sides.
    EXPECT_GT(single.valid, single.count / 2);
    // A fault counts as not valid here, so this also limits how many conditions may fail: of 4000
    // points, more than 2000 must be valid on the former side.
    EXPECT_GT(unit.valid, unit.count / 2);
}

}  // namespace
}  // namespace verko::recip
