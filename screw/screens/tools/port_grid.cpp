// The side-port points over a grid of ordinary single-stage points, run on demand: every
// series with a side port on its default frame, each port option alone and all three
// together, every refrigerant of the list with the oil temperature its pick sets, Te -40 to
// 0 degC, Tc 25 to 45 degC, full and part load; and the default TDZ 160 with oil cooling
// through the port alone over a finer grid. Each point goes the way of one calculation of
// the single-stage screen (the point procedure, then the capacity check).
//
//   halvik_port_grid OUT     writes one line per point to OUT: the point, the code it fails
//                            with (0 when it calculates) and the bits of its results, then
//                            a count of the points by code. Two files written before and
//                            after a change differ only where a point's outcome changed.

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "screw/calc/calc_error.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/result_checks.h"
#include "screw/screens/point_road.h"
#include "screw/screens/tests/screw_screen_fixture.h"

namespace verko::screw::testing {
namespace {

struct Model {
    const char* series;
    const char* oldRotor;
};

struct Options {
    const char* name;
    const char* economizer;
    const char* oilCoolD;
    double portLoad;
};

struct Point {
    Model model;
    Options options;
    const char* ref;
    double load, te, tc, evFactor = 1;
};

std::string Bits(double v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    char text[20];
    std::snprintf(text, sizeof text, "%016" PRIx64, u);
    return text;
}

// The picks of the single-stage screen: defaults, the model, the refrigerant with the oil
// temperature that follows it, the port options as their dialogs leave them, the point.
void Pick(ScrewState& s, const Point& p) {
    s.gCalcKind = 3;
    InitCalcDefaults(s);
    s.gSeriesH = p.model.series;
    s.gOldRotorH = p.model.oldRotor;
    if (s.gSeriesH == "10T/11T") {
        s.gSizeH = "11 ";
        s.gVariantH = "S     ";
    } else {
        s.gSizeH = DefaultSizeForSeries(s.gSeriesH, s.gOldRotorH);
        s.gVariantH = DefaultVariantForSeries(s.gSeriesH);
        s.gPortH = DefaultPortForSeries(s, s.gSeriesH);
    }
    s.gRef = p.ref;
    s.gToil = DefaultOilTemperature(s, s.gSeriesH, s.gSizeH);
    s.gDPoil = DefaultOilPressureDiff(s.gSeriesH, s.gSizeH);
    s.gEconomizer = p.options.economizer;
    if (std::string(p.options.oilCoolD) == "Y") {
        s.gOilCoolW = "N";
        s.gOilCoolD = "Y";
    }
    s.gPortLoad = p.options.portLoad;
    s.gEvFactorH = p.evFactor;
    s.gLoadL = s.gSeriesH == "10T/11T" ? 1 : p.load;
    s.gTe = p.te;
    s.gTc = p.tc;
    DerivePointPressures(s);
}

class PortGrid : public ScrewScreenTest {
  protected:
    // Runs a point; its line, and the count of its code.
    void Run(const Point& p) {
        ScrewState& s = State();
        Pick(s, p);
        int code = 0;
        std::string fault;
        try {
            CalcPointSingle(s);
            CheckNoCapacity(s, 1);
        } catch (const CalcError& e) {
            code = e.Code();
        } catch (const std::exception& e) {
            code = -1;  // a failed library call or an arithmetic fault
            fault = e.what();
        }
        s.gErrorCode = 0;
        ++counts_[std::string(p.options.name) + " code " + std::to_string(code)];
        std::fprintf(out_, "%s%s %s %s load %.2f Te %g Tc %g evf %.2f code %d", p.model.series,
                     std::string(p.model.oldRotor) == "Y" ? "(old rotor)" : "", p.options.name, p.ref,
                     s.gLoadL, p.te, p.tc, p.evFactor, code);
        if (code == 0) {
            for (double v : {s.gCapacity, s.gPower, s.gEv, s.gPm, s.gTm, s.gTd, s.gSuctionMassFlow,
                             s.gPortMassFlow, s.gOilHeat, s.gEcoHeat, s.gDischargeFlow, s.gOilTotalH})
                std::fprintf(out_, " %s", Bits(v).c_str());
            std::fprintf(out_, " | Q %.1f P %.1f Pm/Ps %.3f Gm/G %.3f Td %.1f", s.gCapacity / 860, s.gPower,
                         s.gPm / s.gPs, s.gPortMassFlow / s.gSuctionMassFlow, s.gTd);
        }
        if (code == -1) std::fprintf(out_, " (%s)", fault.c_str());
        std::fprintf(out_, "\n");
    }

    std::FILE* out_ = nullptr;
    std::map<std::string, int> counts_;
};

TEST_F(PortGrid, EveryPoint) {
    const char* path = std::getenv("VERKO_PORT_GRID");
    ASSERT_NE(path, nullptr) << "VERKO_PORT_GRID names the file to write";
    out_ = std::fopen(path, "w");
    ASSERT_NE(out_, nullptr) << path;

    const Model models[] = {{"TDZ", "N"}, {"PN/R", "N"}, {"PN/R", "Y"}, {"RW", "N"}, {"10T/11T", "N"}};
    const Options options[] = {{"economizer", "Y", "N", 0},
                               {"port-oil-cooling", "N", "Y", 0},
                               {"side-load", "N", "N", 30000},
                               {"all-three", "Y", "Y", 30000}};
    for (const Model& m : models)
        for (const Options& o : options)
            for (std::int16_t r = 1; r <= kRefrigerantCount; ++r) {
                const std::string ref = RefrigerantItem(r);
                for (double load : {1.0, 0.8, 0.65}) {
                    if (std::string(m.series) == "10T/11T" && load != 1) continue;
                    for (double te = -40; te <= 0; te += 10)
                        for (double tc = 25; tc <= 45; tc += 10) Run({m, o, ref.c_str(), load, te, tc});
                }
            }
    // The default TDZ 160 with oil cooling through the port, finer, and with the efficiency
    // factors of the correction dialog around its default.
    for (const char* ref : {"AMMONIA", "R22", "R134a", "R404A", "R507A"})
        for (double evFactor : {1.0, 1.04, 1.05})
            for (double te = -40; te <= 0; te += 5)
                for (double tc = 25; tc <= 45; tc += 5)
                    Run({{"TDZ", "N"}, {"fine-port-oil-cooling", "N", "Y", 0}, ref, 1, te, tc, evFactor});

    // Two balances far outside ordinary use: a port flow of several times the suction gas at
    // a single-stage pressure ratio of 28 (input protection released), and a side load that
    // multiplies the shaft power.
    Run({{"TDZ", "N"}, {"named-port-oil-cooling", "N", "Y", 0}, "R404A", 1, -50, 50});
    Run({{"RW", "N"}, {"named-oil-cooling-and-side-load", "N", "Y", 30000}, "AMMONIA", 0.65, -15, 45});
    // The first one's machine and port option inside the input limits (R22 at its 40 degC oil),
    // with a port flow as large or larger against the suction gas and a port pressure as near
    // the discharge pressure.
    Run({{"TDZ", "N"}, {"limit-port-oil-cooling", "N", "Y", 0}, "R22", 1, -50, 50});
    Run({{"TDZ", "N"}, {"limit-port-oil-cooling", "N", "Y", 0}, "R134a", 1, -50, 47.5});
    for (const auto& [key, n] : counts_) std::fprintf(out_, "# %s: %d\n", key.c_str(), n);
    std::fclose(out_);
}

}  // namespace
}  // namespace verko::screw::testing
