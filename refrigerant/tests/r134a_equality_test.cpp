// The R134a answers against the code they replaced (r134a_reference.cpp), bit for bit, over
// random inputs: values compared as bit patterns, failures by their kind.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "refrigerant/src/r134a.h"
#include "refrigerant/tests/r134a_reference.h"

namespace verko::refrigerant::r134a {
namespace {

// Sanitizer builds run the same comparisons on a tenth of the inputs.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kScale = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kScale = 10;
#else
constexpr int kScale = 1;
#endif
#else
constexpr int kScale = 1;
#endif

constexpr int kInputsPerMethod = 100000 / kScale;

struct Outcome {
    bool failed = false;
    rt::FaultKind kind{};
    std::uint64_t bits = 0;
    bool operator==(const Outcome&) const = default;
};

template <typename F>
Outcome Attempt(F&& f) {
    Outcome o;
    try {
        o.bits = std::bit_cast<std::uint64_t>(static_cast<double>(f()));
    } catch (const rt::ArithmeticFault& e) {
        o.failed = true;
        o.kind = e.kind;
    }
    return o;
}

std::string Describe(const Outcome& o) {
    if (o.failed) return "fault " + std::to_string(static_cast<int>(o.kind));
    std::ostringstream s;
    s.precision(17);
    s << std::bit_cast<double>(o.bits);
    return s.str();
}

// Inputs as the programs pass them and well beyond: the working range, typed decimals, the
// edges of the critical point and of absolute zero, magnitudes from 1e-20 to 1e20 and the
// values that are not numbers.
class Inputs {
  public:
    explicit Inputs(std::uint64_t seed) : rng_(seed) {}

    double Temperature() {  // degC
        switch (Pick(10)) {
            case 0:
            case 1:
            case 2:
            case 3:
                return Uniform(-110, 105);
            case 4:
                return std::round(Uniform(-100, 100) * 10) / 10;  // typed to 0.1
            case 5:
                return std::round(Uniform(-100, 100));
            case 6:
                return Uniform(100, 102);  // about the critical temperature
            case 7:
                return Uniform(-300, 400);
            case 8:
                return Wide();
            default:
                return Special();
        }
    }

    double Pressure() {  // kgf/cm2 abs
        switch (Pick(10)) {
            case 0:
            case 1:
            case 2:
            case 3:
                return Uniform(0, 45);
            case 4:
                return std::round(Uniform(0, 40) * 100) / 100;
            case 5:
                return std::exp(Uniform(std::log(1e-8), std::log(1e4)));
            case 6:
                return 0;
            case 7:
                return -Uniform(0, 50);
            case 8:
                return Wide();
            default:
                return Special();
        }
    }

    // A temperature about the saturation temperature of p: on it, within and just beyond the
    // 1e-4 K that counts as saturated, or sub- and superheated.
    double TemperatureNear(double tsat) {
        static constexpr double kOffsets[] = {0,       1e-5,     -1e-5, 5e-5,  -5e-5,
                                              9.99e-5, -9.99e-5, 1e-4,  -1e-4, 2e-4};
        if (Pick(2) == 0) return tsat + kOffsets[Pick(std::size(kOffsets))];
        return tsat + Uniform(-30, 30);
    }

    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

  private:
    double Wide() {
        const double m = std::exp(Uniform(std::log(1e-20), std::log(1e20)));
        return Pick(2) ? m : -m;
    }
    double Special() {
        static constexpr double kValues[] = {0,
                                             -0.0,
                                             -273.15,
                                             -273.15 + 1e-13,
                                             101.15,
                                             101.15 - 1e-9,
                                             -40,
                                             40,
                                             1e300,
                                             -1e300,
                                             1e-300,
                                             std::numeric_limits<double>::infinity(),
                                             -std::numeric_limits<double>::infinity(),
                                             std::numeric_limits<double>::quiet_NaN(),
                                             std::numeric_limits<double>::max(),
                                             std::numeric_limits<double>::denorm_min()};
        return kValues[Pick(std::size(kValues))];
    }

    std::mt19937_64 rng_;
};

struct Tally {
    int failures = 0;
    int mismatches = 0;
    std::string first;
    void Add(const Outcome& now, const Outcome& before, const std::string& input) {
        if (before.failed) ++failures;
        if (now == before) return;
        if (++mismatches <= 5)
            first += input + ": now " + Describe(now) + ", before " + Describe(before) + "\n";
    }
};

void Report(const char* what, const Tally& t) {
    EXPECT_EQ(t.mismatches, 0) << what << "\n" << t.first;
    // The inputs reach the failures as well as the answers.
    EXPECT_GT(t.failures, kInputsPerMethod / 50) << what;
    EXPECT_LT(t.failures, kInputsPerMethod * 9 / 10) << what;
}

std::string Args(double a) {
    std::ostringstream s;
    s.precision(17);
    s << "(" << a << ")";
    return s.str();
}
std::string Args(double a, double b) {
    std::ostringstream s;
    s.precision(17);
    s << "(" << a << ", " << b << ")";
    return s.str();
}

// Zsvol and Zgent at one state, now against before.
void AddVapourCalls(Tally& t, double tc, double p) {
    t.Add(Attempt([&] { return Zsvol(tc, p); }), Attempt([&] { return reference::Zsvol(tc, p); }),
          "Zsvol" + Args(tc, p));
    t.Add(Attempt([&] { return Zgent(tc, p); }), Attempt([&] { return reference::Zgent(tc, p); }),
          "Zgent" + Args(tc, p));
}

TEST(R134aEquality, MethodsOfTemperature) {
    struct Method {
        const char* name;
        double (*now)(double);
        double (*before)(double);
    };
    const Method methods[] = {
        {"Zpres", Zpres, reference::Zpres},
        {"Zlent", Zlent, reference::Zlent},
        {"Zdensity", Zdensity, reference::Zdensity},
    };
    for (const Method& m : methods) {
        Inputs in(0x7a1e5 + std::hash<std::string>{}(m.name));
        Tally t;
        for (int i = 0; i < kInputsPerMethod; ++i) {
            const double x = in.Temperature();
            t.Add(Attempt([&] { return m.now(x); }), Attempt([&] { return m.before(x); }), Args(x));
        }
        Report(m.name, t);
    }
}

TEST(R134aEquality, Ztemp) {
    Inputs in(0x5e7);
    Tally t;
    for (int i = 0; i < kInputsPerMethod; ++i) {
        // Every fourth pressure is a saturation pressure handed back, as the screens do.
        double p = in.Pressure();
        if (i % 4 == 0) {
            const Outcome o = Attempt([&] { return Zpres(in.Uniform(-100, 100)); });
            if (!o.failed) p = std::bit_cast<double>(o.bits);
        }
        t.Add(Attempt([&] { return Ztemp(p); }), Attempt([&] { return reference::Ztemp(p); }), Args(p));
    }
    Report("Ztemp", t);
}

// The saturation temperature's shortcut answers the cut of the secant's root, bit for bit,
// where it answers at all: over the pressure range, for the saturation pressures the screens
// hand back, and for pressures whose root lies within a few tenths of a microkelvin of a step
// of the cut (1e-4 K), where it must leave the answer to the secant.
TEST(R134aEquality, SaturationTemperatureShortcut) {
    Inputs in(0x5a75);
    int answered = 0, left = 0, mismatches = 0, nearSteps = 0, nearAnswered = 0;
    std::string first;
    for (int i = 0; i < kInputsPerMethod; ++i) {
        double P = 0;
        bool nearStep = false;
        switch (in.Pick(3)) {
            case 0:
                P = std::exp(in.Uniform(std::log(kSaturationSafeMinPa), std::log(kSaturationSafeMaxPa)));
                break;
            case 1:
                P = reference::Zpres(std::round(in.Uniform(-75, 85) * 10) / 10) * 98066.5;
                break;
            default: {
                const double step = std::round(in.Uniform(197, 358) * 1e4) / 1e4;
                P = reference::VapourPressure(step + in.Uniform(-5e-7, 5e-7));
                nearStep = true;
            }
        }
        const double before = Cut(reference::SaturationTemperature(P), 9);
        double now = 0;
        if (!SaturationTemperatureCut(P, now)) {
            ++left;
            continue;
        }
        ++answered;
        if (nearStep) {
            ++nearSteps;
            const double y = reference::SaturationTemperature(P) * 1e4;
            if (std::min(y - std::floor(y), std::ceil(y) - y) < 1.5e-3) ++nearAnswered;
        }
        if (std::bit_cast<std::uint64_t>(now) != std::bit_cast<std::uint64_t>(before) && ++mismatches <= 5)
            first += Args(P) + ": now " + std::to_string(now) + ", before " + std::to_string(before) + "\n";
    }
    EXPECT_EQ(mismatches, 0) << first;
    // The shortcut answers nearly everywhere but right at the steps of the cut.
    EXPECT_GT(answered, kInputsPerMethod / 2);
    EXPECT_GT(left, kInputsPerMethod / 20);
    EXPECT_GT(nearSteps, 0);
    EXPECT_EQ(nearAnswered, 0);
}

TEST(R134aEquality, MethodsOfTemperatureAndPressure) {
    struct Method {
        const char* name;
        double (*now)(double, double);
        double (*before)(double, double);
    };
    const Method methods[] = {
        {"Zgent", Zgent, reference::Zgent},
        {"Zsvol", Zsvol, reference::Zsvol},
    };
    for (const Method& m : methods) {
        Inputs in(0x9e7 + std::hash<std::string>{}(m.name));
        Tally t;
        for (int i = 0; i < kInputsPerMethod; ++i) {
            const double p = in.Pressure();
            double tc = in.Temperature();
            if (in.Pick(2) == 0) {
                const Outcome sat = Attempt([&] { return Ztemp(p); });
                if (!sat.failed) tc = in.TemperatureNear(std::bit_cast<double>(sat.bits));
            }
            t.Add(Attempt([&] { return m.now(tc, p); }), Attempt([&] { return m.before(tc, p); }),
                  Args(tc, p));
        }
        Report(m.name, t);
    }
}

// Zgent and Zsvol asked in turn at one state, as a point asks them of its suction gas: the
// later calls may take what the first one worked out, in either order, after a call at
// another state between them and after a call that failed.
TEST(R134aEquality, CallsInTurnAtOneState) {
    struct Method {
        const char* name;
        double (*now)(double, double);
        double (*before)(double, double);
    };
    const Method methods[] = {{"Zgent", Zgent, reference::Zgent}, {"Zsvol", Zsvol, reference::Zsvol}};
    Inputs in(0x7e57);
    Tally t;
    for (int i = 0; i < kInputsPerMethod / 2; ++i) {
        double p = in.Pressure();
        if (in.Pick(2) == 0) {
            const Outcome o = Attempt([&] { return Zpres(in.Uniform(-80, 90)); });
            if (!o.failed) p = std::bit_cast<double>(o.bits);
        }
        double tc = in.Temperature();
        if (in.Pick(2) == 0) {
            const Outcome sat = Attempt([&] { return Ztemp(p); });
            if (!sat.failed) tc = in.TemperatureNear(std::bit_cast<double>(sat.bits));
        }
        for (int call = 0; call < 4; ++call) {
            if (in.Pick(5) == 0) (void)Attempt([&] { return Zgent(in.Temperature(), in.Pressure()); });
            const Method& m = methods[in.Pick(2)];
            t.Add(Attempt([&] { return m.now(tc, p); }), Attempt([&] { return m.before(tc, p); }),
                  std::string(m.name) + Args(tc, p));
        }
    }
    EXPECT_EQ(t.mismatches, 0) << t.first;
    EXPECT_GT(t.failures, 0);
}

// Both sides of each shortcut's edge: pressures about the edges of the range where the
// saturation work cannot fail (Ztemp leaves out the densities there, Zgent and Zsvol may
// leave out the saturation temperature), temperatures about the two pressures 0.1 % off
// saturation that decide the phase without it, and about its lowest temperature.
TEST(R134aEquality, AboutTheEdgesOfTheShortcuts) {
    constexpr double kPa = 98066.5;
    Inputs in(0xed9e);
    Tally t;
    int inside = 0, outside = 0, decided = 0, undecided = 0;
    const auto offset = [&] {  // relative, from 1e-13 to 1e-2, either sign
        const double m = std::exp(in.Uniform(std::log(1e-13), std::log(1e-2)));
        return in.Pick(2) ? m : -m;
    };
    const int n = kInputsPerMethod / 4;
    for (int i = 0; i < n; ++i) {
        const double edge = in.Pick(2) ? kSaturationSafeMinPa : kSaturationSafeMaxPa;
        const double p = edge / kPa * (1 + offset());
        (SaturationCannotFail(p * kPa) ? inside : outside) += 1;
        t.Add(Attempt([&] { return Ztemp(p); }), Attempt([&] { return reference::Ztemp(p); }), Args(p));
    }
    for (int i = 0; i < n; ++i) {
        double p, tc;
        if (in.Pick(4) == 0) {  // about the lowest temperature decided from the pressures
            p = std::exp(in.Uniform(std::log(kSaturationSafeMinPa), std::log(kSaturationSafeMaxPa))) / kPa;
            tc = kPhaseFromPressuresMinK * (1 + offset()) - 273.15;
        } else {  // about psat(T) = p (1 +- margin)
            p = (in.Pick(8) == 0
                     ? (in.Pick(2) ? kSaturationSafeMinPa : kSaturationSafeMaxPa) * (1 + offset())
                     : std::exp(in.Uniform(std::log(kSaturationSafeMinPa), std::log(kSaturationSafeMaxPa)))) /
                kPa;
            const double side = in.Pick(2) ? 1 + kPhasePressureMargin : 1 - kPhasePressureMargin;
            const Outcome at =
                Attempt([&] { return SaturationTemperature(p * kPa / side * (1 + offset())); });
            if (at.failed) continue;
            tc = std::bit_cast<double>(at.bits) - 273.15;
        }
        const double T = tc + 273.15;
        const Outcome psat = Attempt([&] { return VapourPressure(T); });
        if (!psat.failed && SaturationCannotFail(p * kPa))
            (PhaseFromPressures(T, p * kPa, std::bit_cast<double>(psat.bits)) == Phase::Unknown ? undecided
                                                                                                : decided) +=
                1;
        AddVapourCalls(t, tc, p);
    }
    EXPECT_EQ(t.mismatches, 0) << t.first;
    // Each edge is reached from both sides.
    EXPECT_GT(inside, n / 4);
    EXPECT_GT(outside, n / 4);
    EXPECT_GT(decided, n / 8);
    EXPECT_GT(undecided, n / 8);

    // About the two bands near saturation that decide from the slope of the vapour pressure
    // (within 0.9e-4 K saturated, beyond 1.1e-4 K liquid or vapour) and about the 1e-4 K
    // between them; and about the ends of the temperatures whose saturated state cannot fail.
    std::map<Phase, int> phases;
    int insideT = 0, outsideT = 0;
    static constexpr double kBands[] = {kSaturatedWithinK, kOffSaturationK, 1e-4};
    for (int i = 0; i < n; ++i) {
        double tc, p;
        if (in.Pick(4) == 0) {
            const double edge = in.Pick(2) ? kSaturationSafeMinK : kSaturationSafeMaxK;
            const double T = edge * (1 + offset() * 1e-3);
            (SaturationAtTemperatureCannotFail(T) ? insideT : outsideT) += 1;
            tc = T - 273.15;
            const Outcome at = Attempt([&] { return VapourPressure(T); });
            p = at.failed ? 1 : std::bit_cast<double>(at.bits) / kPa;
            for (double q : {0.0, p})
                t.Add(Attempt([&] { return Zgent(tc, q); }), Attempt([&] { return reference::Zgent(tc, q); }),
                      "Zgent" + Args(tc, q));
            t.Add(Attempt([&] { return Zpres(tc); }), Attempt([&] { return reference::Zpres(tc); }),
                  "Zpres" + Args(tc));
            t.Add(Attempt([&] { return Zlent(tc); }), Attempt([&] { return reference::Zlent(tc); }),
                  "Zlent" + Args(tc));
            t.Add(Attempt([&] { return Zdensity(tc); }), Attempt([&] { return reference::Zdensity(tc); }),
                  "Zdensity" + Args(tc));
        } else {
            p = std::exp(in.Uniform(std::log(kSaturationSafeMinPa), std::log(kSaturationSafeMaxPa))) / kPa;
            const double tsat = SaturationTemperature(p * kPa);
            const double band = kBands[in.Pick(std::size(kBands))] * (in.Pick(2) ? 1 : -1);
            const double T = tsat + band * (1 + offset() * 0.1);
            tc = T - 273.15;
            phases[PhaseFromPressures(T, p * kPa, VapourPressure(T))] += 1;
        }
        AddVapourCalls(t, tc, p);
    }
    EXPECT_EQ(t.mismatches, 0) << t.first;
    EXPECT_GT(insideT, n / 16);
    EXPECT_GT(outsideT, n / 16);
    for (Phase phase : {Phase::Unknown, Phase::Liquid, Phase::Vapour, Phase::Saturated})
        EXPECT_GT(phases[phase], n / 32) << static_cast<int>(phase);
}

// Saturated and barely superheated states as the calculation screens hand them over: the
// saturation pressure of t taken back from Zpres, and Zgent and Zsvol at t plus a superheat of
// 0, 0.01 K, about the 1e-4 K that counts as saturated, and beyond; Zpres, Zlent and Zdensity
// at the same t. Temperatures across the working range, as typed, and about its edges and the
// critical point.
TEST(R134aEquality, SaturationStatesAsThePointsPassThem) {
    static constexpr double kSuperheats[] = {
        0,       0,        0.01, -0.01, 1e-5,    -1e-5,    5e-5,   -5e-5,   9e-5, -9e-5, 9.5e-5, -9.5e-5,
        9.99e-5, -9.99e-5, 1e-4, -1e-4, 1.05e-4, -1.05e-4, 1.1e-4, -1.1e-4, 2e-4, 1e-3,  0.1,    10};
    Inputs in(0x5a7e);
    Tally pres, lent, density, gent, svol;
    for (int i = 0; i < kInputsPerMethod; ++i) {
        double t;
        switch (in.Pick(8)) {
            case 0:
                t = std::round(in.Uniform(-100, 100) * 10) / 10;
                break;
            case 1:
                t = std::round(in.Uniform(-100, 100));
                break;
            case 2: {  // about the ends of the working range, 196 K and 359 K
                const double edge = in.Pick(2) ? 196 - 273.15 : 359 - 273.15;
                t = edge + in.Uniform(-1, 1) * std::pow(10.0, -static_cast<double>(in.Pick(12)));
                break;
            }
            case 3:
                t = in.Uniform(95, 102);  // towards the critical temperature
                break;
            default:
                t = in.Uniform(-110, 105);
        }
        pres.Add(Attempt([&] { return Zpres(t); }), Attempt([&] { return reference::Zpres(t); }), Args(t));
        lent.Add(Attempt([&] { return Zlent(t); }), Attempt([&] { return reference::Zlent(t); }), Args(t));
        density.Add(Attempt([&] { return Zdensity(t); }), Attempt([&] { return reference::Zdensity(t); }),
                    Args(t));
        const Outcome p = Attempt([&] { return reference::Zpres(t); });
        if (p.failed) continue;
        const double pk = std::bit_cast<double>(p.bits);
        double dt = kSuperheats[in.Pick(std::size(kSuperheats))];
        if (in.Pick(4) == 0) dt = in.Uniform(-1, 1) * std::exp(in.Uniform(std::log(1e-7), std::log(30)));
        const double ts = t + dt;
        gent.Add(Attempt([&] { return Zgent(ts, pk); }), Attempt([&] { return reference::Zgent(ts, pk); }),
                 Args(ts, pk));
        svol.Add(Attempt([&] { return Zsvol(ts, pk); }), Attempt([&] { return reference::Zsvol(ts, pk); }),
                 Args(ts, pk));
    }
    for (const auto& [name, t] :
         {std::pair{"Zpres", &pres}, std::pair{"Zlent", &lent}, std::pair{"Zdensity", &density},
          std::pair{"Zgent", &gent}, std::pair{"Zsvol", &svol}})
        EXPECT_EQ(t->mismatches, 0) << name << "\n" << t->first;
    // Subcooled states fail Zsvol on its division; the rest of the working range answers.
    EXPECT_GT(svol.failures, kInputsPerMethod / 20);
    EXPECT_LT(pres.failures, kInputsPerMethod / 5);
}

// The whole state, every output, in K and Pa.
TEST(R134aEquality, WholeState) {
    Inputs in(0x57a7e);
    Tally t;
    for (int i = 0; i < kInputsPerMethod; ++i) {
        const double T = in.Pick(4) == 0 ? 0 : in.Temperature() + 273.15;
        const double P = in.Pick(4) == 0 ? 0 : in.Pressure() * 98066.5;
        State now{}, before{};
        const Outcome a = Attempt([&] {
            now = CalcStateR134a(T, P);
            return 0.0;
        });
        const Outcome b = Attempt([&] {
            before = reference::CalcStateR134a(T, P);
            return 0.0;
        });
        t.Add(a, b, Args(T, P));
        if (!a.failed && !b.failed) {
            const double n[] = {now.tsat, now.psat, now.rhoLiquid, now.rhoVapour, now.hLiquid, now.hVapour};
            const double o[] = {before.tsat,      before.psat,    before.rhoLiquid,
                                before.rhoVapour, before.hLiquid, before.hVapour};
            for (int k = 0; k < 6; ++k)
                t.Add(Outcome{false, {}, std::bit_cast<std::uint64_t>(n[k])},
                      Outcome{false, {}, std::bit_cast<std::uint64_t>(o[k])},
                      Args(T, P) + " output " + std::to_string(k));
        }
    }
    Report("CalcStateR134a", t);
}

// The cut alone against the text round trip, on values that land on, just beside and far
// from short decimals, at every magnitude the text writes without and with an exponent.
// The enthalpy from products, which the cut takes where it is certain, lies within the bound
// the cut allows for of the enthalpy as written, over liquid and vapour states of the working
// range and well beyond its densities.
TEST(R134aEquality, EnthalpyByProductsWithinItsBound) {
    Inputs in(0xe9b);
    int beyond = 0;
    std::string first;
    for (int i = 0; i < 200000 / kScale; ++i) {
        const double T = in.Uniform(0.3, 1) * 374.3;
        const double rho = std::exp(in.Uniform(std::log(0.01), std::log(3000)));
        double scale = 0;
        const double quick = EnthalpyByProducts(T, rho, scale);
        const double exact = Enthalpy(T, rho);
        const double bound = 8 * 8.0 * (std::nextafter(scale, 1e300) - scale);
        if (!(std::fabs(quick - exact) <= bound) && ++beyond <= 5)
            first += Args(T, rho) + ": " + std::to_string(quick - exact) + "\n";
    }
    EXPECT_EQ(beyond, 0) << first;
}

// The vapour pressure's power of tau against the library's power, bit for bit: over the
// working range of tau, at every scale below it, at powers of two and their neighbours, and
// beyond 1, where only the library answers.
TEST(R134aEquality, PowThreeHalvesIsTheLibraryPower) {
    Inputs in(0x15);
    std::vector<double> ts = {1.0, 0.5, 0.25, 0x1p-500, 0x1p-501, 0.0, 1.5, 4.0};
    for (int e = 1; e <= 60; ++e) {
        const double p = std::ldexp(1.0, -e);
        ts.insert(ts.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, 1.0)});
    }
    for (int i = 0; i < 2000000 / kScale; ++i)
        ts.push_back(i % 2 ? in.Uniform(0, 0.8) : std::exp(in.Uniform(std::log(1e-30), 0)));
    int mismatches = 0;
    std::string first;
    for (const double t : ts) {
        const auto ours = std::bit_cast<std::uint64_t>(PowThreeHalves(t));
        const auto library = std::bit_cast<std::uint64_t>(std::pow(t, 1.5));
        if (ours != library && ++mismatches <= 5) first += Args(t) + "\n";
    }
    EXPECT_EQ(mismatches, 0) << first;
}

// The enthalpy from the polynomial lies within its slack of the enthalpy as written, over the
// temperatures and densities where it is taken, liquid and vapour alike, and is refused beyond.
TEST(R134aEquality, EnthalpyByPolynomialWithinItsBound) {
    Inputs in(0x9017);
    int beyond = 0, taken = 0;
    std::string first;
    for (int i = 0; i < 200000 / kScale; ++i) {
        const double T = in.Uniform(0.45, 1.05) * 374.3;
        const double rho = 508 * std::exp(in.Uniform(std::log(5e-4), std::log(4.5)));
        double slack = 0, h = 0;
        const bool inBox = T >= 0.5 * 374.3 && T <= 374.3 && rho >= 0.508 && rho <= 2032;
        if (!EnthalpyByPolynomial(T, rho, slack, h)) {
            if (inBox && ++beyond <= 5) first += Args(T, rho) + ": refused\n";
            continue;
        }
        ++taken;
        const double exact = Enthalpy(T, rho);
        if (!(std::fabs(h - exact) <= slack) && ++beyond <= 5)
            first += Args(T, rho) + ": " + std::to_string(h - exact) + " over " + std::to_string(slack) + "\n";
    }
    EXPECT_EQ(beyond, 0) << first;
    EXPECT_GT(taken, 200000 / kScale / 2);
}

// Where the cut of x is called certain for a slack, every number within that slack of x reads
// back from its text as that cut: the ends of the slack, points inside it, and near steps of
// the cut and powers of ten, where it must refuse.
TEST(R134aEquality, ACertainCutHoldsOverItsSlack) {
    Inputs in(0xce47);
    int certain = 0, refused = 0, mismatches = 0;
    std::string first;
    for (int i = 0; i < 200000 / kScale; ++i) {
        const int width = in.Pick(2) ? 8 : 9;
        const double scale = std::pow(10.0, static_cast<double>(in.Pick(10)) - 3);
        double x = in.Uniform(0.1, 1) * scale;
        if (in.Pick(2)) {  // within a few slacks of a step of the cut
            const double unit = std::pow(10.0, std::floor(std::log10(x)) - (width - 3));
            x = (std::round(x / unit) + in.Uniform(-1e-5, 1e-5)) * unit;
        }
        if (in.Pick(2)) x = -x;
        const double slack = std::fabs(x) * std::exp(in.Uniform(std::log(1e-15), std::log(1e-6)));
        double cut = 0;
        if (!CutIfCertain(x, width, slack, cut)) {
            ++refused;
            continue;
        }
        ++certain;
        for (double near :
             {x - slack, x + slack, x - slack / 2, x + slack / 3, in.Uniform(x - slack, x + slack)}) {
            const double text = rt::Val(rt::Str(near).substr(0, static_cast<std::size_t>(width)));
            if (std::bit_cast<std::uint64_t>(text) != std::bit_cast<std::uint64_t>(cut) && ++mismatches <= 5)
                first += Args(x, near) + " width " + std::to_string(width) + "\n";
        }
    }
    EXPECT_EQ(mismatches, 0) << first;
    EXPECT_GT(certain, 200000 / kScale / 4);
    EXPECT_GT(refused, 200000 / kScale / 20);
}

TEST(R134aEquality, CutIsTheTextRoundTrip) {
    Inputs in(0xc07);
    int mismatches = 0;
    std::string first;
    for (int i = 0; i < 1000000 / kScale; ++i) {
        double x;
        switch (in.Pick(4)) {
            case 0:
                x = std::exp(in.Uniform(std::log(1e-7), std::log(1e17)));
                break;
            case 1: {  // a short decimal and its neighbours
                const double scale = std::pow(10.0, static_cast<double>(in.Pick(20)) - 6);
                x = std::round(in.Uniform(1, 1e8)) / 1e4 * scale;
                const std::size_t side = in.Pick(3);
                if (side == 1) x = std::nextafter(x, 0.0);
                if (side == 2) x = std::nextafter(x, 1e300);
                break;
            }
            case 2: {  // just below a power of ten
                x = std::pow(10.0, static_cast<double>(in.Pick(24)) - 6) * (1 - in.Uniform(0, 1e-12));
                break;
            }
            default:
                x = in.Uniform(-2000, 2000);
        }
        if (in.Pick(2)) x = -x;
        for (int width : {8, 9}) {
            const double now = Cut(x, width);
            const double before = rt::Val(rt::Str(x).substr(0, static_cast<std::size_t>(width)));
            if (std::bit_cast<std::uint64_t>(now) != std::bit_cast<std::uint64_t>(before) &&
                ++mismatches <= 5)
                first += Args(x) + " width " + std::to_string(width) + ": now " +
                         Describe({false, {}, std::bit_cast<std::uint64_t>(now)}) + ", before " +
                         Describe({false, {}, std::bit_cast<std::uint64_t>(before)}) + "\n";
        }
    }
    EXPECT_EQ(mismatches, 0) << first;
    // Zero of either sign reads back as +0; what is not a number reads back as 0.
    for (double x :
         {0.0, -0.0, std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(std::bit_cast<std::uint64_t>(Cut(x, 9)), std::bit_cast<std::uint64_t>(0.0)) << x;
}

}  // namespace
}  // namespace verko::refrigerant::r134a
