/*
 * Checks the routines that turn an operating point into volumetric efficiency and shaft power by
 * rebuilding each result from the individual curve functions and comparing, mostly bit for bit. A
 * point gets its pressures from the real property library through P() and MakeOp, a small wrapper
 * runs one family routine on it, and the test then calls the expected curves with the same
 * arguments. ProbeVelmic stands between Props and the real library where a test must count calls,
 * change an answer or force a failure. Tests that count density searches need a probe with its own
 * library, because a pressure already kept for a shared one would leave nothing to count. Two
 * sweeps at the end run the families over wide and over unusable inputs.
 */
#include "recip/calc/curves/point_performance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "platform/testing/program_folder.h"
#include "recip/calc/curves/discharge_temp.h"
#include "recip/calc/curves/shaft_power_curves.h"
#include "recip/calc/curves/vol_eff_curves.h"
#include "refrigerant/testing/test_velmic.h"

using namespace verko;
using namespace verko::recip;
using rt::ArithmeticFault;
using rt::FaultKind;

namespace {

refrigerant::_OVIVelmic& Real() {
    return verko::testing::TestVelmic();
}

// The real property object, with a count of the saturation-temperature calls (the density
// search is the only caller of Ztemp for R134a and ammonia on the C series) and, when set, a
// different ratio of specific heats for ammonia, a library of its own (a type description
// no other object gives, so the density-8.94 pressure is searched afresh for it) and a
// failing Zsvol.
class ProbeVelmic final : public refrigerant::_OVIVelmic {
  public:
    // Without ownLibrary the probe reports the real type description and so shares whatever is
    // kept for the real library. With it, the probe gets a copy that has the same content but a
    // different address.
    explicit ProbeVelmic(bool ownLibrary = false) {
        if (!ownLibrary) return;
        static std::mutex mutex;
        // Static, so no entry is freed before the program ends and a later probe can't receive the
        // address of an earlier one. A deque also leaves existing elements in place when one is
        // added at its end, which keeps every library_ pointer valid.
        static std::deque<automation::TypeInfo> libraries;  // each at its own address for the run
        // The list is shared by all probes, so the lock covers both the append and taking the
        // address.
        const std::lock_guard<std::mutex> lock(mutex);
        const automation::TypeInfo* real = nullptr;
        Real().GetTypeInfo(0, &real);
        library_ = &libraries.emplace_back(*real);
    }

    // Atomic because ConcurrentCallersSearchOnce drives one probe from eight threads.
    std::atomic<int> ztempCalls = 0;
    double ammoniaAkappa = 0;  // 0: as the library answers
    std::atomic<bool> zsvolFails = false;

    // Forwarded as it stands, so whatever the real object hands out here works outside the probe's
    // counter and overrides. The same holds for Invoke below: only direct calls of the virtual
    // methods are observed.
    automation::HResult QueryInterface(const automation::Guid& iid, void** out) override {
        return Real().QueryInterface(iid, out);
    }
    // The count is fixed and Release deletes nothing: the probe lives on the stack of its test and
    // must outlive the Props built on it.
    std::uint32_t AddRef() override { return 1; }
    std::uint32_t Release() override { return 1; }
    automation::HResult GetTypeInfoCount(std::uint32_t* c) override { return Real().GetTypeInfoCount(c); }
    automation::HResult GetTypeInfo(std::uint32_t i, const automation::TypeInfo** t) override {
        // Only index 0 with a usable out pointer gets the private description. Other requests go
        // to the real object, which then decides the result code.
        if (library_ && i == 0 && t) {
            *t = library_;
            return automation::kOk;
        }
        return Real().GetTypeInfo(i, t);
    }
    automation::HResult GetIDsOfNames(std::string_view n, automation::DispId* id) override {
        return Real().GetIDsOfNames(n, id);
    }
    automation::HResult Invoke(automation::DispId id, std::vector<automation::Variant>& a,
                               automation::Variant* r) override {
        return Real().Invoke(id, a, r);
    }
    automation::HResult MolWt(std::string_view r, double* v) override { return Real().MolWt(r, v); }
    automation::HResult ZList(std::string* v) override { return Real().ZList(v); }
    automation::HResult Ztemp(std::string_view r, double p, double* v) override {
        // Counted before forwarding, so a call that fails in the library counts too.
        ++ztempCalls;
        return Real().Ztemp(r, p, v);
    }
    automation::HResult Zsvol(std::string_view r, double t, double p, double* v) override {
        // Returns the failure code without touching *v. Ztemp keeps working, so a density
        // evaluation gets past its saturation temperature and fails at the volume, which is what
        // FailedSearchIsRunAgain counts.
        if (zsvolFails) return automation::kOverflow;
        return Real().Zsvol(r, t, p, v);
    }
    automation::HResult ZRSV(std::string_view r, double* v) override { return Real().ZRSV(r, v); }
    automation::HResult Zpres(std::string_view r, double t, double* v) override {
        return Real().Zpres(r, t, v);
    }
    automation::HResult Zlent(std::string_view r, double t, double* v) override {
        return Real().Zlent(r, t, v);
    }
    automation::HResult Zgent(std::string_view r, double t, double p, double* v) override {
        return Real().Zgent(r, t, p, v);
    }
    automation::HResult EntryComboBox_AddItem(automation::IUnknown** c) override {
        return Real().EntryComboBox_AddItem(c);
    }
    automation::HResult Zdensity(std::string_view r, double t, double* v) override {
        return Real().Zdensity(r, t, v);
    }
    automation::HResult Akappa(std::string_view r, double* v) override {
        // Only ammonia is overridden, and the value 0 means "not set", so a ratio of 0 can't be
        // simulated with this field.
        if (r == "AMMONIA" && ammoniaAkappa != 0) {
            *v = ammoniaAkappa;
            return automation::kOk;
        }
        return Real().Akappa(r, v);
    }
    automation::HResult GetComboBox_ListIndex(std::string_view r, std::int16_t* v) override {
        return Real().GetComboBox_ListIndex(r, v);
    }

  private:
    const automation::TypeInfo* library_ = nullptr;
};

// Built on the first call and then shared by all tests; the language makes this initialisation run
// once even with several threads.
const Props& P() {
    static const Props props(Real());
    return props;
}

// A saturated operating point: Ps and Pd from Te and Tc, Ts = Te + superheat.
struct Op {
    std::string refrigerant;
    // The fields are plain values with no link between them after MakeOp: changing Te later does
    // not move Ps or Ts. HostileInputsFailCleanly relies on this to spoil one field at a time.
    float Te, Tc, Ts, Ps, Pd, n;
};

// Reads the pressures through P(), not through the Props under test, so making a point never adds
// to a probe's call count or meets its forced failures. Pressures are narrowed to float here, and
// the expected curves and the routine then start from identical bits.
Op MakeOp(const std::string& refrigerant, float Te, float Tc, float n = 1000, float superheat = 5) {
    return {refrigerant,
            Te,
            Tc,
            Te + superheat,
            static_cast<float>(P().Zpres(refrigerant, Te)),
            static_cast<float>(P().Zpres(refrigerant, Tc)),
            n};
}

struct Result {
    float etaV = 0, W = 0;
};

// The crank families (HA, HB, HJ and A, B, J) by series.
Result Crank(const Props& props, const std::string& series, const Op& o, std::int16_t booster, std::int16_t z,
             std::int16_t Z, std::int16_t screen = 3) {
    // Start values no correct result would have, so an output the routine leaves unwritten shows
    // up in the comparison. The other wrappers do the same.
    Result r{123, 456};
    // Any code other than A, B and J goes to the current main series routine, including an unknown
    // one such as "X". Choosing between the two functions in one expression works only while their
    // signatures are identical.
    const bool old = series == "A" || series == "B" || series == "J";
    (old ? CalcPerfOldSeries : CalcPerfCurrentMainSeries)(props, o.refrigerant, series, booster, screen, z, Z,
                                                          o.n, o.Ts, o.Te, o.Tc, o.Ps, o.Pd, r.etaV, r.W);
    return r;
}

Result SmallBore(const Props& props, const Op& o, std::int16_t booster, std::int16_t z, std::int16_t Z) {
    Result r{123, 456};
    CalcPerfSmallBoreSeries(props, o.refrigerant, booster, z, Z, o.n, o.Te, o.Tc, o.Ts, o.Ps, o.Pd, r.etaV,
                            r.W);
    return r;
}

Result Bore85(const Props& props, const Op& o, std::int16_t booster, std::int16_t z, std::int16_t Z,
              float superheat = 5) {
    Result r{123, 456};
    CalcPerfBore85Series(props, o.refrigerant, booster, z, Z, o.n, o.Te, o.Tc, o.Ts, o.Ps, o.Pd, superheat,
                         r.etaV, r.W);
    return r;
}

Result Bore115(const Props& props, const Op& o, std::int16_t booster, std::int16_t z, std::int16_t Z) {
    Result r{123, 456};
    CalcPerfBore115Series(props, o.refrigerant, booster, o.Tc, o.Te, o.Pd, o.Ps, o.n, z, Z, r.etaV, r.W);
    return r;
}

// Gives only the swept volume. Bore and stroke start at 0, so an unknown series yields 0 here
// instead of a stale size.
float Vol(const std::string& series, float n, std::int16_t m) {
    float V = 0, D = 0, L = 0;
    CalcDisplacement(series, n, m, V, D, L);
    return V;
}

// Allowed difference: two parts per million plus a floor of 1e-6, so an expected 0 still leaves
// some room. For 281.2 it is about 5.6e-4, a few float steps wide.
double Rel(double expected) {
    return std::abs(expected) * 2e-6 + 1e-6;
}

// ---------------------------------------------------------------------------------------------
// Displacement

TEST(Displacement, BoreAndStrokeBySeries) {
    struct Case {
        const char* series;
        float D, L;
    };
    const Case cases[] = {{"HA", 0.095f, 0.076f}, {"HJ", 0.095f, 0.076f}, {"A", 0.095f, 0.076f},
                          {"J", 0.095f, 0.076f},  {"HB", 0.13f, 0.1f},    {"B", 0.13f, 0.1f},
                          {"DV", 0.13f, 0.1f},    {"C", 0.065f, 0.05f},   {"K", 0.085f, 0.065f},
                          {"L", 0.115f, 0.09f},   {"DVH", 0.134f, 0.11f}, {"DVX", 0.134f, 0.11f}};
    for (const auto& c : cases) {
        float V = -1, D = 0, L = 0;
        CalcDisplacement(c.series, 1450, 6, V, D, L);
        EXPECT_EQ(D, c.D) << c.series;
        EXPECT_EQ(L, c.L) << c.series;
        // Pi/4 x D^2 x L is the volume of one stroke in m3; times speed, cylinders and 60 it
        // becomes m3/h. The float sizes are widened to double, so the only difference left to
        // allow for is the rounding of the arithmetic.
        const double expected = 3.14159 * double(c.D) * c.D * c.L * 1450 * 6 * 60 / 4;
        EXPECT_NEAR(V, expected, Rel(expected)) << c.series;
    }
}

// 0.095^2 x 0.076 = 0.0006859, times 3.14159 / 4 x 1000 x 4 x 60 gives 129.29 m3/h.
TEST(Displacement, WorkedExampleHa) {
    EXPECT_NEAR(Vol("HA", 1000, 4), 129.3, 0.05);
}

// D and L are read as well as written: a known series overwrites them, an unknown one calculates
// with what is already there. Zeros therefore give V = 0, while 0.1 and 0.2 give 3.14159 x 0.002 x
// 60000 = 377. Callers have to initialise both.
TEST(Displacement, UnknownSeriesKeepsWhatTheCallerPassed) {
    float V = -1, D = 0, L = 0;
    CalcDisplacement("X", 1000, 4, V, D, L);
    EXPECT_EQ(V, 0.0f);
    D = 0.1f;
    L = 0.2f;
    CalcDisplacement("ha", 1000, 4, V, D, L);  // codes are compared exactly
    EXPECT_EQ(D, 0.1f);
    EXPECT_EQ(L, 0.2f);
    EXPECT_NEAR(V, 3.14159 * 0.01 * 0.2 * 1000 * 4 * 15, 0.01);
}

// ---------------------------------------------------------------------------------------------
// Part-load correction: z = 4 of Z = 6, n = 1000, Ps = 3, ηv = 0.8, W = 50 kW.

TEST(PartLoadCorrection, FrictionConstantsBySeries) {
    struct Case {
        const char* series;
        const char* refrigerant;
        double W;  // (50 - Wf) x 4/6 + Wf, Wf = 1.026 (b + a (Z - z) n^2 Ps) n / 1000
    };
    // For HA with R22 the bracket is 2.9 + 8.5e-8 x 2 x 10^6 x 3 = 3.41, so Wf = 1.026 x 3.41 =
    // 3.49866 and W = 46.50134 x 4/6 + 3.49866 = 34.49955. Only the power above friction shrinks
    // with the load. K and C have no friction share, which leaves plain 50 x 4/6 = 33.33333.
    const Case cases[] = {
        {"HA", "R22", 34.49955},       // b = 2.9, a = 8.5e-8: Wf = 3.49866
        {"HJ", "R404A", 34.49955},     //
        {"A", "R22", 34.49955},        //
        {"J", "R22", 34.49955},        //
        {"HA", "AMMONIA", 34.390797},  // a = 3.2e-8: Wf = 3.172392
        {"HB", "R22", 36.1035},        // b = 4.5, a = 6e-7: Wf = 8.3106
        {"B", "R22", 36.1035},         //
        {"DV", "R22", 36.1035},        //
        {"DVX", "R22", 36.1035},       //
        {"DVH", "R22", 36.1035},       //
        {"HB", "AMMONIA", 35.26221},   // a = 1.9e-7: Wf = 5.78664
        {"K", "R22", 33.333333},       // a = b = 0
        {"C", "AMMONIA", 33.333333},   //
    };
    for (const auto& c : cases) {
        float ev = 0, W = 0;
        ApplyPartLoadCorrection(4, 6, c.series, c.refrigerant, 1000, 3, 0.8f, 50, ev, W);
        // The efficiency loses 2 % at part load whatever the series or refrigerant: 0.98 x 0.8 =
        // 0.784.
        EXPECT_NEAR(ev, 0.784, 1e-6) << c.series << " " << c.refrigerant;
        EXPECT_NEAR(W, c.W, 5e-5) << c.series << " " << c.refrigerant;
    }
}

// The same two variables are input and output, so writing a result must not disturb an input that
// is still to be read. The expected numbers are those of the HB R22 row above.
TEST(PartLoadCorrection, SameVariableInAndOut) {
    float ev = 0.8f, W = 50;
    ApplyPartLoadCorrection(4, 6, "HB", "R22", 1000, 3, ev, W, ev, W);
    EXPECT_NEAR(ev, 0.784, 1e-6);
    EXPECT_NEAR(W, 36.1035, 5e-5);
}

// ---------------------------------------------------------------------------------------------
// Current main and old series: which curve pair each row takes, with which arguments.

struct RowCase {
    const char* series;
    const char* refrigerant;
    std::int16_t booster;
    // Receives the point, k, F and the total cylinder count, and returns what the named curves
    // give for them. Rows that don't need k or F leave the parameter unnamed.
    std::function<Result(const Op&, double k, double F, std::int16_t Z)> expected;
};

TEST(CrankFamilies, EachRowTakesItsCurves) {
    // The routine is called with z = Z, so the part-load correction changes nothing and the bare
    // curve values can be compared.
    const std::int16_t Z = 6;
    const auto ammoniaPlain = [](const Op& o, double, double, std::int16_t Z) {
        const float ev = CalcVolEffAmmoniaSingleStage(o.Tc, o.Pd, o.Ps);
        // One function serves HA, HJ, A and J because these share bore 0.095 and stroke 0.076, so
        // the swept volume of HA is right for all four. HB and B have another bore and need rows
        // of their own.
        return Result{ev, CalcShaftPowerAmmoniaSingleStage(o.Tc, o.Pd, o.Ps, Vol("HA", o.n, Z))};
    };
    const std::vector<RowCase> rows = {
        {"HA", "AMMONIA", 0, ammoniaPlain},
        {"HJ", "AMMONIA", 0, ammoniaPlain},
        {"A", "AMMONIA", 0, ammoniaPlain},
        {"J", "AMMONIA", 0, ammoniaPlain},
        {"HB", "AMMONIA", 0,
         [](const Op& o, double, double, std::int16_t Z) {
             const float ev = CalcVolEffAmmoniaSingleStage(o.Tc, o.Pd, o.Ps);
             return Result{ev, CalcShaftPowerAmmoniaSingleStage(o.Tc, o.Pd, o.Ps, Vol("HB", o.n, Z))};
         }},
        {"B", "AMMONIA", 0,
         [](const Op& o, double, double, std::int16_t Z) {
             const float ev = CalcVolEffAmmoniaSingleStage(o.Tc, o.Pd, o.Ps);
             return Result{ev, CalcShaftPowerAmmoniaSingleStage(o.Tc, o.Pd, o.Ps, Vol("B", o.n, Z))};
         }},
        {"HA", "R134a", 0,
         [](const Op& o, double k, double, std::int16_t Z) {
             const float ev = CalcVolEffCurve16(k, o.Ps, o.Pd, o.n);
             return Result{ev, CalcShaftPowerMainSeries(k, o.Ps, o.Pd, Z, o.n, ev)};
         }},
        {"HJ", "R134a", 0,
         [](const Op& o, double k, double, std::int16_t Z) {
             const float ev = CalcVolEffCurve16(k, o.Ps, o.Pd, o.n);
             return Result{ev, CalcShaftPowerMainSeries(k, o.Ps, o.Pd, Z, o.n, ev)};
         }},
        {"HB", "R134a", 0,
         [](const Op& o, double k, double, std::int16_t Z) {
             // This power curve does not take the efficiency, unlike the R134a row of HA, where
             // the efficiency is passed on into the power.
             return Result{CalcVolEffCurve05(k, o.Ps, o.Pd), CalcShaftPowerCurve02(k, o.Ps, o.Pd, Z, o.n)};
         }},
        {"HA", "R22", 0,
         [](const Op& o, double k, double, std::int16_t Z) {
             const float ev = CalcVolEffCurve07(k, o.Ps, o.Pd);
             return Result{ev, CalcShaftPowerCurve03(k, o.Ps, o.Pd, Vol("HA", o.n, Z), Z, o.n, ev)};
         }},
        {"HJ", "R404A", 0,
         [](const Op& o, double k, double, std::int16_t Z) {
             const float ev = CalcVolEffCurve07(k, o.Ps, o.Pd);
             return Result{ev, CalcShaftPowerCurve03(k, o.Ps, o.Pd, Vol("HJ", o.n, Z), Z, o.n, ev)};
         }},
        {"HB", "R507A", 0,
         [](const Op& o, double k, double, std::int16_t Z) {
             const float ev = CalcVolEffCurve08(k, o.Ps, o.Pd);
             return Result{ev, CalcShaftPowerCurve05(k, o.Ps, o.Pd, Vol("HB", o.n, Z), Z, o.n, ev)};
         }},
        {"A", "R22", 0,
         [](const Op& o, double k, double F, std::int16_t Z) {
             const float ev = CalcVolEffCurve17(k, o.Ps, o.Pd, o.n);
             return Result{ev, CalcShaftPowerCurve07(k, o.Ps, o.Pd, Z, o.n, ev, F)};
         }},
        {"J", "PROPANE", 0,
         [](const Op& o, double k, double F, std::int16_t Z) {
             const float ev = CalcVolEffCurve17(k, o.Ps, o.Pd, o.n);
             return Result{ev, CalcShaftPowerCurve07(k, o.Ps, o.Pd, Z, o.n, ev, F)};
         }},
        {"B", "R404A", 0,
         [](const Op& o, double k, double F, std::int16_t Z) {
             const float ev = CalcVolEffCurve18(k, o.Ps, o.Pd, o.n);
             return Result{ev, CalcShaftPowerCurve08(k, o.Ps, o.Pd, Z, o.n, ev, F)};
         }},
        {"HB", "AMMONIA", -1,
         [](const Op& o, double, double, std::int16_t Z) {
             // Booster efficiency of ammonia comes from the two temperatures alone, and the power
             // curve takes the series code in place of k and F.
             return Result{CalcVolEffLinear(o.Te, o.Tc),
                           CalcShaftPowerAmmoniaBooster("HB", Z, o.n, o.Tc, o.Pd, o.Ps)};
         }},
        {"J", "AMMONIA", 1,  // any non-zero flag is a booster here
         [](const Op& o, double, double, std::int16_t Z) {
             return Result{CalcVolEffLinear(o.Te, o.Tc),
                           CalcShaftPowerAmmoniaBooster("J", Z, o.n, o.Tc, o.Pd, o.Ps)};
         }},
        {"HA", "R134a", -1,
         [](const Op& o, double, double, std::int16_t Z) {
             return Result{CalcVolEffR134a("R134a", "HA", o.Te, o.Tc),
                           CalcShaftPowerR134a(P(), "R134a", "HA", Z, o.n, o.Ps, o.Pd, o.Tc)};
         }},
        {"HB", "R134a", -1,
         [](const Op& o, double, double, std::int16_t Z) {
             return Result{CalcVolEffR134a("R134a", "HB", o.Te, o.Tc),
                           CalcShaftPowerR134a(P(), "R134a", "HB", Z, o.n, o.Ps, o.Pd, o.Tc)};
         }},
        {"HJ", "R22", -1,
         [](const Op& o, double k, double F, std::int16_t Z) {
             const float ev = CalcVolEffCurve19(k, o.Ps, o.Pd, o.n);
             // The two counts are the cylinders of the machine and those on the crankshaft. They
             // are equal here because Crank uses screen 3 by default;
             // HighStageCylindersOnTheCrankshaft covers the case where they differ.
             return Result{ev, CalcShaftPowerCurve09(k, o.Ps, o.Pd, Z, Z, o.n, ev, F)};
         }},
        {"A", "R502", -1,
         [](const Op& o, double k, double F, std::int16_t Z) {
             const float ev = CalcVolEffCurve19(k, o.Ps, o.Pd, o.n);
             return Result{ev, CalcShaftPowerCurve09(k, o.Ps, o.Pd, Z, Z, o.n, ev, F)};
         }},
        {"HB", "R404A", -1,
         [](const Op& o, double k, double F, std::int16_t Z) {
             const float ev = CalcVolEffCurve19(k, o.Ps, o.Pd, o.n);
             return Result{ev, CalcShaftPowerCurve06(k, o.Ps, o.Pd, Z, Z, o.n, ev, F)};
         }},
        {"B", "R22", -1,
         [](const Op& o, double k, double F, std::int16_t Z) {
             const float ev = CalcVolEffCurve19(k, o.Ps, o.Pd, o.n);
             return Result{ev, CalcShaftPowerCurve06(k, o.Ps, o.Pd, Z, Z, o.n, ev, F)};
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.series) + " " + row.refrigerant + " booster " +
                     std::to_string(row.booster));
        const bool booster = row.booster != 0;
        // Booster rows use a low-stage point, -40 to -5 degC, the others a single-stage point, -10
        // to 35 degC.
        const Op o = MakeOp(row.refrigerant, booster ? -40 : -10, booster ? -5 : 35, 1200);
        const double k = P().Kappa(row.refrigerant);
        const double F = P().ZRSV(row.refrigerant);
        const Result want = row.expected(o, k, F, Z);
        const Result got = Crank(P(), row.series, o, row.booster, Z, Z);
        SCOPED_TRACE(std::string(row.series) + " " + row.refrigerant + " booster " +
                     std::to_string(row.booster));
        // Exact comparison is possible because both sides run the same curve functions on the same
        // floats. A different curve, a swapped argument or an extra factor shows as a changed
        // value.
        EXPECT_EQ(got.etaV, want.etaV);
        EXPECT_EQ(got.W, want.W);
        // Guards against agreement on nothing: if routine and expectation both returned zero, the
        // two equalities above would still hold.
        EXPECT_GT(got.etaV, 0.2f);
        EXPECT_GT(got.W, 0.0f);
    }
}

// Ties the curve to its written formula instead of to another call of the same function. For a
// pressure ratio of 4 and k = 1.2, 4^(1/1.2) is 3.17 and the efficiency 0.987 - 0.0595 x 3.17 =
// 0.798.
TEST(CrankFamilies, HbR22EfficiencyFormulaWithoutPartLoad) {
    const Op o = MakeOp("R22", -10, 35);
    const double k = P().Akappa("R22");
    const Result r = Crank(P(), "HB", o, 0, 6, 6);
    EXPECT_NEAR(r.etaV, 0.987 - 0.0595 * std::pow(double(o.Pd) / o.Ps, 1 / k), 1e-6);
}

TEST(CrankFamilies, HbPartLoadFourOfSix) {
    const Op o = MakeOp("R22", -10, 35, 1000);
    const Result full = Crank(P(), "HB", o, 0, 6, 6);
    const Result part = Crank(P(), "HB", o, 0, 4, 6);
    // The friction power again, now with the actual suction pressure: 3 + 0.25 x 6 is the b = 4.5
    // of the table above, 6e-7 its a, and 2 the number of unloaded cylinders.
    const double Wf = 1.026 * (3 + 0.25 * 6 + 6e-7 * 2 * 1000.0 * 1000.0 * o.Ps) * 1000 / 1000;
    EXPECT_NEAR(part.etaV, 0.98 * full.etaV, 1e-6);
    // Full-load W is itself a rounded float and goes through a subtraction and an addition here,
    // hence five times the usual tolerance.
    EXPECT_NEAR(part.W, (full.W - Wf) * 4 / 6 + Wf, Rel(part.W) * 5);
    EXPECT_LT(part.W, full.W);
}

TEST(CrankFamilies, HighStageCylindersOnTheCrankshaft) {
    const Op o = MakeOp("R22", -40, -5, 1000);
    const double k = P().Kappa("R22");
    const double F = P().ZRSV("R22");
    // Calculated once for all cases, since this efficiency curve takes no cylinder count. Only the
    // power can tell the cases apart.
    const float ev = CalcVolEffCurve19(k, o.Ps, o.Pd, o.n);
    struct Case {
        const char* series;
        std::int16_t screen, Z, Zu;
    };
    // On screen 1 the high-stage cylinders turn on the same shaft and Zu exceeds Z: 4 gives 6, 6
    // gives 8, 8 gives 10 and 12 gives 16. On screens 2 and 3 Zu stays equal to Z.
    const Case cases[] = {
        {"HA", 1, 12, 16}, {"HA", 3, 12, 12}, {"HA", 2, 12, 12}, {"HA", 1, 8, 10},
        {"HB", 1, 12, 16}, {"HB", 1, 6, 8},   {"HB", 3, 6, 6},   {"A", 1, 4, 6},
    };
    for (const auto& c : cases) {
        // Tells the 0.095 bore from the 0.13 bore by the letters of the code. It fits the series
        // listed above; a B or HJ row would be sorted wrongly, so extend this test together with
        // the table.
        const bool bore95 = c.series[0] != 'H' || c.series[1] == 'A';
        const float want = bore95 ? CalcShaftPowerCurve09(k, o.Ps, o.Pd, c.Z, c.Zu, o.n, ev, F)
                                  : CalcShaftPowerCurve06(k, o.Ps, o.Pd, c.Z, c.Zu, o.n, ev, F);
        EXPECT_EQ(Crank(P(), c.series, o, -1, c.Z, c.Z, c.screen).W, want)
            << c.series << " screen " << c.screen << " Z " << c.Z;
    }
}

// The probe reports 1.4 for ammonia, yet the results must equal those from the real library. Part
// load, 4 of 6, is included so that the correction is covered as well.
TEST(CrankFamilies, AmmoniaIgnoresThePropertyServiceKappa) {
    ProbeVelmic probe;
    probe.ammoniaAkappa = 1.4;
    const Props props(probe);
    const Op o = MakeOp("AMMONIA", -10, 35);
    for (const char* series : {"HA", "HB", "A"}) {
        const Result viaProbe = Crank(props, series, o, 0, 4, 6);
        const Result real = Crank(P(), series, o, 0, 4, 6);
        EXPECT_EQ(viaProbe.etaV, real.etaV) << series;
        EXPECT_EQ(viaProbe.W, real.W) << series;
    }
}

TEST(CrankFamilies, UnknownSeriesLeavesZero) {
    const Op o = MakeOp("R22", -10, 35);
    // Each routine knows its own family only; part load must not bring in a friction share.
    EXPECT_EQ(Crank(P(), "X", o, 0, 4, 6).etaV, 0.0f);
    // Starting from 1 proves that the zeros are written. With z = 4 of 6 and W = 0, an unguarded
    // correction would return (0 - Wf) x 4/6 + Wf = Wf / 3, about 1.17 for a friction power of
    // 3.49866.
    Result r{1, 1};
    CalcPerfCurrentMainSeries(P(), "R22", "A", 0, 3, 4, 6, o.n, o.Ts, o.Te, o.Tc, o.Ps, o.Pd, r.etaV, r.W);
    EXPECT_EQ(r.etaV, 0.0f);
    EXPECT_EQ(r.W, 0.0f);
    r = {1, 1};
    CalcPerfOldSeries(P(), "R22", "HB", 0, 3, 4, 6, o.n, o.Ts, o.Te, o.Tc, o.Ps, o.Pd, r.etaV, r.W);
    EXPECT_EQ(r.etaV, 0.0f);
    EXPECT_EQ(r.W, 0.0f);
}

TEST(CrankFamilies, R134aWithoutCurveFailsCleanly) {
    struct Case {
        const char* series;
        std::int16_t booster;
    };
    // HJ appears only as a booster because it does have an R134a curve otherwise (see the rows
    // above); A, B and J have none in either role.
    const Case cases[] = {{"HJ", -1}, {"A", -1}, {"B", -1}, {"J", -1}, {"A", 0}, {"B", 0}, {"J", 0}};
    const Op o = MakeOp("R134a", -20, 35);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " booster " + std::to_string(c.booster));
        Result r{1, 1};
        try {
            const bool old = c.series[0] != 'H';
            (old ? CalcPerfOldSeries : CalcPerfCurrentMainSeries)(
                P(), "R134a", c.series, c.booster, 3, 4, 4, o.n, o.Ts, o.Te, o.Tc, o.Ps, o.Pd, r.etaV, r.W);
            ADD_FAILURE() << c.series << " " << c.booster << " returned";
        } catch (const ArithmeticFault& f) {
            EXPECT_EQ(f.kind, FaultKind::InvalidArgument);
        }
        // Checked after the exception: the outputs are references, so the caller must find zeros
        // there, not its old 1 or a half-finished value.
        EXPECT_EQ(r.etaV, 0.0f);
        EXPECT_EQ(r.W, 0.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// The pressure of saturated-vapour density 8.94

TEST(Density894, FixedValuesNeedNoSearch) {
    ProbeVelmic probe;
    const Props props(probe);
    // These three refrigerants have set pressures, so the count must stay 0 even though this probe
    // shares the real library.
    EXPECT_EQ(CalcPressureDensity894(props, "R22"), 2.0f);
    EXPECT_EQ(CalcPressureDensity894(props, "R12"), 1.5f);
    EXPECT_EQ(CalcPressureDensity894(props, "R502"), 1.5f);
    EXPECT_EQ(probe.ztempCalls, 0);
    // The C routine with R22 asks for no saturation temperature at all.
    const Op o = MakeOp("R22", -10, 35);
    SmallBore(props, o, 0, 6, 6);
    EXPECT_EQ(probe.ztempCalls, 0);
}

TEST(Density894, SearchRunsOncePerLibraryAndRefrigerantEvenWhenThePowerCurveIgnoresIt) {
    ProbeVelmic probe(true);
    const Props props(probe);
    for (const char* refrigerant : {"R134a", "AMMONIA"}) {
        // Counts are compared as differences because one probe serves both refrigerants and its
        // counter is never reset.
        const int before = probe.ztempCalls;
        const Result first = SmallBore(props, MakeOp(refrigerant, -10, 35), 0, 6, 6);  // Curve01 / SmallBoreB
        // A search evaluates the density at 2.5, at 0.5 and at least once more, with one
        // saturation temperature for each evaluation.
        EXPECT_GE(probe.ztempCalls - before, 3) << refrigerant;
        const int searched = probe.ztempCalls;
        const Result again = SmallBore(props, MakeOp(refrigerant, -10, 35), 0, 6, 6);
        // Unchanged count means the second call took the kept pressure. The equal results below
        // show that keeping it alters nothing for the caller.
        EXPECT_EQ(probe.ztempCalls, searched) << refrigerant;
        EXPECT_EQ(again.etaV, first.etaV);
        EXPECT_EQ(again.W, first.W);
        // The probe forwards to the real library, so the kept pressure must match a fresh search
        // through P() to the last bit.
        EXPECT_EQ(CalcPressureDensity894(props, refrigerant), SearchPressureDensity894(P(), refrigerant));
    }
    // Another library searches for itself.
    ProbeVelmic other(true);
    EXPECT_EQ(CalcPressureDensity894(Props(other), "R134a"), CalcPressureDensity894(props, "R134a"));
    EXPECT_GE(other.ztempCalls, 3);
}

TEST(Density894, FailedSearchIsRunAgain) {
    ProbeVelmic probe(true);
    const Props props(probe);
    probe.zsvolFails = true;
    for (int i = 0; i < 2; ++i) {
        // The second pass matters: had the first failure been kept as a result, the later calls
        // would add no saturation-temperature calls.
        SCOPED_TRACE(i);
        const int before = probe.ztempCalls;
        EXPECT_THROW(CalcPressureDensity894(props, "R134a"), ArithmeticFault);
        EXPECT_THROW(SmallBore(props, MakeOp("R134a", -10, 35), 0, 6, 6), ArithmeticFault);
        // Each attempt asks for one saturation temperature at 2.5 and stops when the volume fails,
        // so two attempts add exactly 2.
        EXPECT_EQ(probe.ztempCalls - before, 2);  // f(2.5) in each of the two
    }
    probe.zsvolFails = false;
    // Once the library answers again, the same Props object must recover and find the normal
    // pressure.
    EXPECT_EQ(CalcPressureDensity894(props, "R134a"), SearchPressureDensity894(P(), "R134a"));
}

// Callers on several threads share one search and its result.
TEST(Density894, ConcurrentCallersSearchOnce) {
    // A probe with its own library measures what a single search costs. That number is the
    // yardstick for the eight threads below.
    ProbeVelmic single(true);
    CalcPressureDensity894(Props(single), "R134a");
    const int oneSearch = single.ztempCalls;

    ProbeVelmic probe(true);
    const Props props(probe);
    std::vector<float> found(8);
    {
        // The inner block is needed for its end: the jthread destructors join there, so every
        // result is written before it is read. Each thread writes only its own element of found,
        // which needs no lock.
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < found.size(); ++i)
            threads.emplace_back([&, i] { found[i] = CalcPressureDensity894(props, "R134a"); });
    }
    for (float p8 : found) EXPECT_EQ(p8, SearchPressureDensity894(P(), "R134a"));
    EXPECT_EQ(probe.ztempCalls, oneSearch);
}

TEST(Density894, SearchFindsTheDensity) {
    for (const char* refrigerant : {"R134a", "AMMONIA", "R404A", "R507A", "PROPANE", "R23"}) {
        // The search stops when its pressure step is below 0.01 %. Vapour density follows pressure
        // roughly in proportion, so that is near 0.001 in density, well inside the allowed 0.01.
        const float P8 = SearchPressureDensity894(P(), refrigerant);
        const double rho = 1 / P().Zsvol(refrigerant, P().Ztemp(refrigerant, P8), P8);
        EXPECT_NEAR(rho, 8.94, 0.01) << refrigerant << " P = " << P8;
    }
}

TEST(Density894, SecantReturnsTheLastEvaluatedPoint) {
    // Records every pressure the search tries, in order, so its path can be checked as well as its
    // answer.
    std::vector<double> seen;
    const auto f = [&](double P) {
        seen.push_back(P);
        return P * P * P - 2.0;  // root 2^(1/3)
    };
    const double got = SecantSearch894(f);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 2.5);
    EXPECT_EQ(seen[1], 0.5);
    EXPECT_EQ(got, seen.back());
    // The estimate the last round computed is close to it but is not the result.
    const double Pp = seen[seen.size() - 2], Pc = seen.back();
    // Repeats the last secant step from the two final points. With the starting pair, f(2.5) =
    // 13.625 and f(0.5) = -1.875, the same formula gives (2.5 x -1.875 - 0.5 x 13.625) / -15.5 =
    // 0.742.
    const double fp = Pp * Pp * Pp - 2, fc = Pc * Pc * Pc - 2;
    const double Pn = (Pp * fc - Pc * fp) / (fc - fp);
    // The stop rule: the new estimate lies within 0.01 % of the last evaluated point. The search
    // then returns that point, and returning Pn instead would shift the pressures it delivers.
    EXPECT_LE(std::abs(Pn - Pc), std::abs(0.0001 * Pn));
    EXPECT_NE(got, Pn);
    // So the result lags one step: here 1.2e-4 off the root where Pn would have been closer.
    EXPECT_NEAR(got, std::cbrt(2.0), 2e-4);
    EXPECT_LT(std::abs(Pn - std::cbrt(2.0)), std::abs(got - std::cbrt(2.0)));
}

TEST(Density894, SecantStopsAfterFiftyRounds) {
    int calls = 0;
    const auto f = [&](double P) {
        ++calls;
        // For this function a secant step reduces to (Pp x Pc - 1) / (Pp + Pc), so 2.5 and 0.5
        // lead to 0.083. With no zero to settle on, the round limit has to end it.
        return P * P + 1.0;  // no root: the secant wanders without stopping
    };
    try {
        SecantSearch894(f);
        FAIL() << "returned";
    } catch (const ArithmeticFault& e) {
        EXPECT_EQ(e.kind, FaultKind::NoConvergence);
    }
    EXPECT_EQ(calls, 51);  // f(2.5), then one evaluation per round
}

// ---------------------------------------------------------------------------------------------
// Small-bore series C

TEST(SmallBore, EachRowTakesItsCurves) {
    // Part load on purpose: the C series gets no 0.98 factor, so the efficiency must equal the
    // bare curve even at 4 of 6 cylinders. The load reaches the power through z and Z as curve
    // arguments.
    const std::int16_t z = 4, Z = 6;
    {  // R22, not booster
        const Op o = MakeOp("R22", -10, 35, 1200);
        const double k = P().Kappa("R22"), F = P().ZRSV("R22");
        const float ev = CalcVolEffCurve11(k, o.Ps, o.Pd);
        const double rho = 1 / static_cast<float>(P().Zsvol("R22", o.Ts, o.Ps));
        const Result r = SmallBore(P(), o, 0, z, Z);
        EXPECT_EQ(r.etaV, ev);
        EXPECT_EQ(r.W, CalcShaftPowerCurve10(k, o.Ps, o.Pd, z, Z, o.n, ev, F, rho, 2.0f));
    }
    {  // another refrigerant, not booster: as R22 with its own P8.94
        const Op o = MakeOp("R404A", -10, 35, 1200);
        const double k = P().Kappa("R404A"), F = P().ZRSV("R404A");
        const float ev = CalcVolEffCurve11(k, o.Ps, o.Pd);
        const double rho = 1 / static_cast<float>(P().Zsvol("R404A", o.Ts, o.Ps));
        // R404A has no set pressure as R22 does with 2.0, so the expected power needs the searched
        // one.
        const float P8 = SearchPressureDensity894(P(), "R404A");
        EXPECT_EQ(SmallBore(P(), o, 0, z, Z).W,
                  CalcShaftPowerCurve10(k, o.Ps, o.Pd, z, Z, o.n, ev, F, rho, P8));
    }
    {  // ammonia, not booster
        const Op o = MakeOp("AMMONIA", -10, 35, 1200);
        const float ev = CalcVolEffCurve12(1.31, o.Ps, o.Pd);
        const Result r = SmallBore(P(), o, 0, z, Z);
        EXPECT_EQ(r.etaV, ev);
        EXPECT_EQ(r.W, CalcShaftPowerSmallBoreB(1.31, o.Ps, o.Pd, z, Z, o.n, ev));
    }
    {  // R134a, not booster
        const Op o = MakeOp("R134a", -10, 35, 1200);
        const double k = P().Kappa("R134a");
        const Result r = SmallBore(P(), o, 0, z, Z);
        EXPECT_EQ(r.etaV, CalcVolEffCurve04(k, o.Ps, o.Pd));
        // This curve takes only the total count Z, so the expected R134a power is the same at 4
        // and at 6 running cylinders.
        EXPECT_EQ(r.W, CalcShaftPowerCurve01(k, o.Ps, o.Pd, Z, o.n));
    }
}

TEST(SmallBore, BoosterR22TakesItsOwnVolumes) {
    const Op o = MakeOp("R22", -40, -5, 1200);
    const double k = P().Kappa("R22"), F = P().ZRSV("R22");
    // The order is fixed by the data: the discharge temperature gives the discharge volume, both
    // volumes give the efficiency, and the suction volume gives the density for the power. R22
    // takes curve 08 here, while the equivalent point below uses curve 13.
    const float Td8 = CalcDischargeTempCurve08(k, o.Ts, o.Ps, o.Pd);
    const float vs = static_cast<float>(P().Zsvol("R22", o.Ts, o.Ps));
    const float vd = static_cast<float>(P().Zsvol("R22", Td8, o.Pd));
    const float ev = CalcVolEffCurve22(o.n, vs, vd);
    const Result r = SmallBore(P(), o, -1, 6, 6);
    EXPECT_EQ(r.etaV, ev);
    EXPECT_EQ(r.W, CalcShaftPowerCurve10(k, o.Ps, o.Pd, 6, 6, o.n, ev, F, 1.0 / vs, 2.0f));
}

// ηv of the R22 point with the same suction pressure and superheat.
float R22Equivalent(const Op& o, float* vsOut = nullptr) {
    // The superheat is carried over, not the temperature: with Ts - Te = 8 the R22 suction gas is
    // 8 K above the R22 saturation temperature at Ps. The sum is made in double and narrowed once,
    // because an earlier rounding could break the exact comparisons.
    const float T1 = static_cast<float>(P().Ztemp("R22", o.Ps) + (double(o.Ts) - o.Te));
    const float Td13 = CalcDischargeTempCurve13(P().Akappa("R22"), T1, o.Ps, o.Pd, o.n);
    const float vs = static_cast<float>(P().Zsvol("R22", T1, o.Ps));
    const float vd = static_cast<float>(P().Zsvol("R22", Td13, o.Pd));
    if (vsOut) *vsOut = vs;
    return CalcVolEffCurve22(o.n, vs, vd);
}

TEST(SmallBore, BoosterAmmoniaAndOthersUseTheR22EquivalentPoint) {
    {
        // A superheat of 8 in place of the default 5, so that a constant used for it in the
        // routine would be noticed.
        const Op o = MakeOp("AMMONIA", -40, -5, 1200, 8);
        const float ev = static_cast<float>(0.8717 * R22Equivalent(o));
        const Result r = SmallBore(P(), o, -1, 4, 6);
        EXPECT_EQ(r.etaV, ev);
        EXPECT_EQ(r.W, CalcShaftPowerSmallBoreB(1.31, o.Ps, o.Pd, 4, 6, o.n, ev));
    }
    {
        const Op o = MakeOp("R507A", -40, -5, 1200, 8);
        float vs = 0;
        const float ev = R22Equivalent(o, &vs);
        const double k = P().Kappa("R507A"), F = P().ZRSV("R507A");
        const float P8 = SearchPressureDensity894(P(), "R507A");
        const Result r = SmallBore(P(), o, -1, 4, 6);
        EXPECT_EQ(r.etaV, ev);
        // A deliberate mixture: k, F and the density-8.94 pressure belong to R507A, but the
        // suction density is that of the R22 point.
        EXPECT_EQ(r.W, CalcShaftPowerCurve10(k, o.Ps, o.Pd, 4, 6, o.n, ev, F, 1.0 / vs, P8));
    }
}

TEST(SmallBore, BoosterR134aLine) {
    const Op o = MakeOp("R134a", -30, 0, 1200);
    const Result r = SmallBore(P(), o, -1, 6, 6);
    // 0.017 x -30 + 1.26 = 0.75. The condensing term vanishes because Tc is 0.
    EXPECT_NEAR(r.etaV, 0.017 * -30 + 1.26 - 0.0085 * 0, 1e-6);
    EXPECT_EQ(r.W, CalcShaftPowerR134a(P(), "R134a", "C", 6, o.n, o.Ps, o.Pd, o.Tc));
}

TEST(SmallBore, AmmoniaKappaIs131) {
    ProbeVelmic probe;
    probe.ammoniaAkappa = 1.4;
    const Props props(probe);
    const Op o = MakeOp("AMMONIA", -10, 35);
    const Result r = SmallBore(props, o, 0, 6, 6);
    EXPECT_EQ(r.etaV, CalcVolEffCurve12(1.31, o.Ps, o.Pd));
    // Shows that the check above can fail at all: 1.31 and 1.4 give different efficiencies at this
    // point.
    EXPECT_NE(r.etaV, CalcVolEffCurve12(1.4, o.Ps, o.Pd));
}

TEST(SmallBore, FailureReachesTheCaller) {
    const Op o = MakeOp("R22", -10, 35);
    Result r{1, 1};
    // Only Ps is replaced, by 0, which leaves no pressure ratio to work with. The zeros checked
    // below must be in place when the exception leaves the routine.
    EXPECT_THROW(CalcPerfSmallBoreSeries(P(), "R22", 0, 6, 6, o.n, o.Te, o.Tc, o.Ts, 0, o.Pd, r.etaV, r.W),
                 ArithmeticFault);
    EXPECT_EQ(r.etaV, 0.0f);
    EXPECT_EQ(r.W, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// 85 mm series K

double RootK(double k, const Op& o) {
    return std::pow(double(o.Pd) / o.Ps, 1 / k);
}

TEST(Bore85, NotBoosterRowsAndPartLoadFactors) {
    const std::int16_t z = 2, Z = 4;
    // z / Z = 2 / 4, the only load figure that enters factors A and B.
    const double share = 0.5;
    {  // R404A: factor B before the power curve
        const Op o = MakeOp("R404A", -10, 35, 1200);
        const double k = P().Kappa("R404A");
        // At half load share x 6 is 3, so B = 1.0246 - 0.0470 x root; a root of 4 gives 0.836. At
        // full load the first bracket becomes 1 and the second 0, which is why full load needs no
        // special case in the formula.
        const double B =
            (1.049202442 - 0.008200407 * share * 6) + (0.01567603 * share * 6 - 0.09405618) * RootK(k, o);
        // Curves 24 and 15 take Pd before Ps, while curves 13 and 20 take Ps first. All are plain
        // floats, so the compiler won't notice a swap.
        const float ev = static_cast<float>(CalcVolEffCurve24(k, o.Pd, o.Ps, o.n) * B);
        const Result r = Bore85(P(), o, 0, z, Z);
        EXPECT_NEAR(r.etaV, ev, 1e-6);
        // Passing r.etaV shows that the power curve gets the efficiency after the load factor, not
        // the bare curve value.
        EXPECT_EQ(r.W, CalcShaftPowerBore85A(k, o.Ps, o.Pd, z, Z, o.n, r.etaV));
        EXPECT_NE(r.etaV, CalcVolEffCurve24(k, o.Pd, o.Ps, o.n));
    }
    {  // R134a: factor A
        const Op o = MakeOp("R134a", -10, 35, 1200);
        const double k = P().Kappa("R134a");
        // At half load A = 1.0200 - 0.0172 x root, so a root of 4 gives 0.951: a milder loss than
        // with factor B.
        const double A = (1.03972 - 0.394588 * share * 100 * 0.001) +
                         (0.375573 * share * 100 * 0.001 - 0.0359402) * RootK(k, o);
        const Result r = Bore85(P(), o, 0, z, Z);
        EXPECT_NEAR(r.etaV, CalcVolEffCurve13(k, o.Ps, o.Pd, o.n) * A, 1e-6);
        EXPECT_EQ(r.W, CalcShaftPowerBore85C(k, o.Ps, o.Pd, z, Z, o.n, r.etaV));
    }
    {  // R22 and others: curve 15, factor B is 1 at full load
        const Op o = MakeOp("R12", -10, 35, 1200);
        const double k = P().Kappa("R12");
        const Result r = Bore85(P(), o, 0, Z, Z);
        EXPECT_EQ(r.etaV, CalcVolEffCurve15(k, o.Pd, o.Ps, o.n));
        EXPECT_EQ(r.W, CalcShaftPowerBore85B(k, Z, Z, o.n, o.Ps, o.Pd, r.etaV));
        const Result part = Bore85(P(), o, 0, z, Z);
        const double B =
            (1.049202442 - 0.008200407 * share * 6) + (0.01567603 * share * 6 - 0.09405618) * RootK(k, o);
        EXPECT_NEAR(part.etaV, r.etaV * B, 1e-6);
    }
    {  // ammonia: curve 20 and no part-load factor
        const Op o = MakeOp("AMMONIA", -10, 35, 1200);
        const Result r = Bore85(P(), o, 0, z, Z);
        EXPECT_EQ(r.etaV, CalcVolEffCurve20(1.31, o.n, o.Ps, o.Pd));
        EXPECT_EQ(r.W, CalcShaftPowerBore85D(1.31, z, Z, o.n, o.Ps, o.Pd, r.etaV));
    }
}

// ηv of the C routine with R22 at a point, booster and then plain.
double CSeriesRatio(std::int16_t z, std::int16_t Z, float n, float Te, float Tc, float Ts, float Ps,
                    float Pd) {
    // Both calls use the same point and differ only in the booster flag. The power goes into one
    // throwaway variable, as only the efficiencies form the ratio.
    float plain = 0, boost = 0, w = 0;
    CalcPerfSmallBoreSeries(P(), "R22", 0, z, Z, n, Te, Tc, Ts, Ps, Pd, plain, w);
    CalcPerfSmallBoreSeries(P(), "R22", -1, z, Z, n, Te, Tc, Ts, Ps, Pd, boost, w);
    return double(boost) / plain;
}

TEST(Bore85, BoosterRows) {
    {  // R22: curve 15 times the C-series ratio at the point itself
        const Op o = MakeOp("R22", -40, -5, 1200);
        const double k = P().Kappa("R22");
        const double ratio = CSeriesRatio(6, 6, o.n, o.Te, o.Tc, o.Ts, o.Ps, o.Pd);
        const Result r = Bore85(P(), o, -1, 6, 6);
        EXPECT_NEAR(r.etaV, CalcVolEffCurve15(k, o.Pd, o.Ps, o.n) * ratio, 1e-6);
        EXPECT_EQ(r.W, CalcShaftPowerBore85B(k, 6, 6, o.n, o.Ps, o.Pd, r.etaV));
    }
    {  // ammonia: the ratio at the R22 saturation temperatures of Ps and Pd, Ts' = Te' + superheat
        const Op o = MakeOp("AMMONIA", -40, -5, 1200);
        // The C routine is run with R22, so the temperatures must be those R22 has at the ammonia
        // pressures. The pressures themselves stay as they are.
        const float TeC = static_cast<float>(P().Ztemp("R22", o.Ps));
        const float TcC = static_cast<float>(P().Ztemp("R22", o.Pd));
        // Differs from the 5 K built into o.Ts, which shows that the ratio follows the superheat
        // argument and not the suction temperature of the point.
        const float superheat = 7;
        const double ratio = CSeriesRatio(4, 6, o.n, TeC, TcC, TeC + superheat, o.Ps, o.Pd);
        const Result r = Bore85(P(), o, -1, 4, 6, superheat);
        EXPECT_NEAR(r.etaV, CalcVolEffCurve20(1.31, o.n, o.Ps, o.Pd) * ratio, 1e-6);
        EXPECT_EQ(r.W, CalcShaftPowerBore85D(1.31, 4, 6, o.n, o.Ps, o.Pd, r.etaV));
        EXPECT_NE(r.etaV, Bore85(P(), o, -1, 4, 6, 20).etaV);  // the superheat does reach the ratio
    }
    {  // R134a: the 1.31 line and the K constant of the R134a power curve
        const Op o = MakeOp("R134a", -30, 0, 1200);
        const Result r = Bore85(P(), o, -1, 6, 6);
        // 0.017 x -30 + 1.31 = 0.80, against 0.75 for the C series at the same point.
        EXPECT_NEAR(r.etaV, 0.017 * -30 + 1.31, 1e-6);
        EXPECT_EQ(r.W, CalcShaftPowerR134a(P(), "R134a", "K", 6, o.n, o.Ps, o.Pd, o.Tc));
    }
}

// ---------------------------------------------------------------------------------------------
// 115 mm series L

TEST(Bore115, Rows) {
    {  // booster R22: the power curve sees η0 at 80 % speed, the caller the corrected value
        const Op o = MakeOp("R22", -40, -5, 1000);
        const double k = P().Kappa("R22");
        // 800 is 80 % of the 1000 rpm of the point. The power call below still gets the full
        // speed.
        const float eta0 = CalcVolEffCurve19(k, o.Ps, o.Pd, 800);
        const Result r = Bore115(P(), o, -1, 4, 6);
        // The correction grows with the pressure ratio: at a ratio of 4 the factor is 0.95465 -
        // 0.08889 = 0.866.
        EXPECT_NEAR(r.etaV, eta0 * (0.95465 - 0.022222 * o.Pd / o.Ps), 1e-6);
        EXPECT_EQ(r.W, CalcShaftPowerBore115A(k, 4, 6, o.n, o.Ps, o.Pd, eta0));
        // Confirms that the corrected value would give another power, so a mix-up of the two
        // efficiencies can't pass unnoticed.
        EXPECT_NE(r.W, CalcShaftPowerBore115A(k, 4, 6, o.n, o.Ps, o.Pd, r.etaV));
    }
    {  // booster ammonia: 0.93 times the linear curve, power with the uncorrected value
        const Op o = MakeOp("AMMONIA", -40, -5, 1000);
        const float eta0 = CalcVolEffLinear(o.Te, o.Tc);
        const Result r = Bore115(P(), o, -1, 8, 8);
        EXPECT_NEAR(r.etaV, 0.93 * eta0, 1e-6);
        EXPECT_EQ(r.W, CalcShaftPowerBore115B(1.31, 8, 8, o.n, o.Ps, o.Pd, eta0));
    }
    {  // not booster
        const Op a = MakeOp("AMMONIA", -10, 35, 1000);
        const Result ra = Bore115(P(), a, 0, 6, 6);
        EXPECT_EQ(ra.etaV, CalcVolEffCurve23(1.31, 6, a.n, a.Ps, a.Pd));
        EXPECT_EQ(ra.W, CalcShaftPowerBore115B(1.31, 6, 6, a.n, a.Ps, a.Pd, ra.etaV));
        const Op o = MakeOp("R404A", -10, 35, 1000);
        const double k = P().Kappa("R404A");
        const Result r = Bore115(P(), o, 0, 4, 6);
        // Bare curve value at 4 of 6 cylinders: this series has no part-load factor on the
        // efficiency.
        EXPECT_EQ(r.etaV, CalcVolEffCurve14(k, o.n, o.Ps, o.Pd));
        EXPECT_EQ(r.W, CalcShaftPowerBore115A(k, 4, 6, o.n, o.Ps, o.Pd, r.etaV));
    }
}

// The flag 1 must lead to the ordinary curve 14 here, whereas the crank families treat 1 as a
// booster (the J row above). Callers should pass -1, which means booster to both.
TEST(Bore115, OnlyMinusOneIsBooster) {
    const Op o = MakeOp("R22", -10, 35, 1000);
    const Result one = Bore115(P(), o, 1, 6, 6);
    EXPECT_EQ(one.etaV, CalcVolEffCurve14(P().Kappa("R22"), o.n, o.Ps, o.Pd));
}

// ---------------------------------------------------------------------------------------------
// The sweep: every series with every refrigerant it is offered with, booster or not, over
// Te -50..+10 degC, Tc 20..50 degC and 400..1800 rpm, at full and part load. Each point
// returns finite values or fails with ArithmeticFault; nothing else escapes and nothing hangs.

struct SweepSeries {
    const char* series;
    std::vector<const char*> refrigerants;
    std::vector<std::int16_t> cylinders;
};

// Routes a series code to its wrapper, with C, K and L singled out and the rest going to Crank. K
// runs with the default superheat of 5, the same as MakeOp puts into Ts.
Result RunFamily(const std::string& series, const Op& o, std::int16_t booster, std::int16_t z,
                 std::int16_t Z) {
    if (series == "C") return SmallBore(P(), o, booster, z, Z);
    if (series == "K") return Bore85(P(), o, booster, z, Z);
    if (series == "L") return Bore115(P(), o, booster, z, Z);
    return Crank(P(), series, o, booster, z, Z);
}

TEST(Sweep, FiniteOrCleanFailure) {
    const std::vector<const char*> crank = {"AMMONIA", "R22", "R134a", "R404A", "R507A",
                                            "PROPANE", "R12", "R23",   "R502"};
    const std::vector<SweepSeries> all = {
        {"HA", crank, {2, 8}},
        {"HB", crank, {4, 12, 16}},
        {"HJ", crank, {4, 8}},
        {"A", crank, {2, 8}},
        {"B", crank, {4, 16}},
        {"J", crank, {4, 8}},
        {"C", crank, {4, 8}},
        {"K", {"AMMONIA", "R22", "R134a", "R404A", "R507A", "R12"}, {2, 8}},
        {"L", {"AMMONIA", "R22", "R134a", "R404A", "R507A"}, {4, 8}},
    };
    std::map<std::string, int> failed;
    int points = 0;
    for (const auto& s : all)
        for (const char* refrigerant : s.refrigerants)
            for (std::int16_t booster : {0, -1})
                for (std::int16_t Z : s.cylinders)
                    for (std::int16_t z : {Z, static_cast<std::int16_t>(Z / 2)})
                        for (float Te = -50; Te <= 10; Te += 10)
                            for (float Tc = 20; Tc <= 50; Tc += 10)
                                for (float n = 400; n <= 1800; n += 350) {
                                    ++points;
                                    Result r;
                                    try {
                                        // The point is built inside the try, so a fault in the
                                        // property library is counted under the same key as one in
                                        // the curves and would upset the exact comparison below.
                                        r = RunFamily(s.series, MakeOp(refrigerant, Te, Tc, n), booster, z,
                                                      Z);
                                    } catch (const ArithmeticFault&) {
                                        ++failed[std::string(s.series) + " " + refrigerant + " b" +
                                                 std::to_string(booster)];
                                        continue;
                                    }
                                    // The assertion ends the whole test at the first value that is
                                    // not finite, which avoids thousands of repeats of one error.
                                    ASSERT_TRUE(std::isfinite(r.etaV) && std::isfinite(r.W))
                                        << s.series << " " << refrigerant << " booster " << booster << " z "
                                        << z << "/" << Z << " Te " << Te << " Tc " << Tc << " n " << n;
                                }
    // Only the R134a combinations without a curve fail, and every point of them.
    for (const auto& [what, count] : failed) std::printf("  failed: %s x %d\n", what.c_str(), count);
    // Gives 560 points. It fits the series with two cylinder counts; HB has three and would need
    // 840, but no HB combination is expected to fail.
    const int perCombination = 2 * 2 * 7 * 4 * 5;  // cylinders, load, Te, Tc, n
    const std::map<std::string, int> expected = {
        {"HJ R134a b-1", perCombination}, {"A R134a b0", perCombination},  {"A R134a b-1", perCombination},
        {"B R134a b0", perCombination},   {"B R134a b-1", perCombination}, {"J R134a b0", perCombination},
        {"J R134a b-1", perCombination},
    };
    // Comparing the whole map catches three things at once: an unexpected failing combination, a
    // combination that starts to succeed, and one that fails at only part of its points.
    EXPECT_EQ(failed, expected);
    // The table makes 87920 points. The lower bound only detects loops that have stopped running,
    // and leaves room to trim the table.
    EXPECT_GT(points, 40000);
}

TEST(Sweep, HostileInputsFailCleanly) {
    // Zero is an ordinary temperature but an impossible suction pressure, so a finite result and a
    // fault are both accepted. Any other exception type escapes the handler and fails the test.
    const double bad[] = {std::nan(""), INFINITY, -INFINITY, 1e300, -1e300, 0};
    const char* series[] = {"HA", "HB", "A", "B", "C", "K", "L"};
    int faults = 0;
    for (const char* s : series)
        for (const char* refrigerant : {"R22", "AMMONIA", "R404A"})
            for (std::int16_t booster : {0, -1})
                for (int field = 0; field < 6; ++field)
                    for (double v : bad) {
                        Op o = MakeOp(refrigerant, -20, 35, 1000);
                        // The order of these pointers gives the field number printed in a failure:
                        // 0 is Te, 3 is Ps, 5 is n. Only one field is replaced each time, so the
                        // rest of the point stays normal.
                        float* target[] = {&o.Te, &o.Tc, &o.Ts, &o.Ps, &o.Pd, &o.n};
                        *target[field] = static_cast<float>(v);
                        try {
                            const Result r = RunFamily(s, o, booster, 4, 6);
                            EXPECT_TRUE(std::isfinite(r.etaV) && std::isfinite(r.W))
                                << s << " " << refrigerant << " field " << field << " value " << v;
                        } catch (const ArithmeticFault&) {
                            ++faults;
                        }
                    }
    // Without this the test would pass even if bad values never caused a fault anywhere in the
    // 1512 runs.
    EXPECT_GT(faults, 0);
}

}  // namespace
