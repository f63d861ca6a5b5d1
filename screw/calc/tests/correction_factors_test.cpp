/*
 * Checks how ApplyCorrectionFactors scales an ev and a power value. One loop goes through a table
 * of cases, puts the edition, the calculation kind and the port options into a fresh state, passes
 * the rest as arguments and compares the two values, which the function changes in place. The
 * expected numbers combine the user's factors, factors that depend on edition, refrigerant and
 * port, and a cap of 0.98 on ev. The state is filled in directly, so no program folder is needed.
 */
#include "screw/calc/correction_factors.h"

#include <gtest/gtest.h>

#include <string>

namespace verko::screw {
namespace {

// Rows are filled by position, so a field inserted in the middle shifts the values after it in the
// whole table.
struct FactorCase {
    const char* name;
    const char* region;
    std::int16_t kind;
    const char* series;
    const char* ref;
    // In the padded keys the size takes three characters, the variant six and the port four, so
    // the blanks count: the port starts at the tenth character.
    const char* key;
    const char* economizer;
    const char* oilCoolD;
    const char* oilCoolA;
    double portLoad;
    double evFactor, powerFactor;
    double evIn, powerIn;
    double evOut, powerOut;
};

const FactorCase kCases[] = {
    // Japanese edition: the user's factors and the cap only.
    {"jpn user factors", "Pjpn", 3, "TDZ", "R22", "160L     M   ", "N", "N", "N", 0, 1.1, 1.2, 0.8, 100, 0.88,
     120},
    {"jpn cap at 0.98", "Pjpn", 3, "TDZ", "R22", "160L     M   ", "N", "N", "N", 0, 1.02, 1, 1, 100, 0.98,
     100},
    // English edition, single stage.
    {"ena R22 normal port", "Pena", 3, "TDZ", "R22", "160L     M   ", "N", "N", "N", 0, 1, 1, 0.8, 100, 0.84,
     97},
    {"ena R22 method 2", "Pena", 3, "TDZ", "R22", "160L     M   ", "N", "Y", "N", 0, 1, 1, 0.8, 100, 0.8,
     100},
    {"ena R22 side load", "Pena", 3, "TDZ", "R22", "160L     M   ", "N", "N", "N", 500, 1, 1, 0.8, 100, 0.8,
     100},
    {"ena R22 method 3", "Pena", 3, "TDZ", "R22", "160L     M   ", "N", "N", "Y", 0, 1, 1, 0.8, 100, 0.8,
     100},
    {"ena R22 economizer", "Pena", 3, "TDZ", "R22", "160L     M   ", "Y", "N", "N", 0, 1, 1, 0.8, 100, 0.84,
     97},
    {"ena NH3 no port", "Pena", 3, "RW", "AMMONIA", "160L     M   ", "N", "N", "N", 0, 1, 1, 0.8, 100, 0.84,
     100},
    {"ena NH3 economizer", "Pena", 3, "PN/R", "AMMONIA", "160L     M   ", "Y", "N", "N", 0, 1, 1, 0.8, 100,
     0.84, 97},
    {"ena R22 booster", "Pena", 3, "TDZ", "R22", "160L     MB  ", "N", "N", "N", 0, 1, 1, 0.8, 100, 0.8, 100},
    {"ena R404A", "Pena", 3, "TDZ", "R404A", "160L     M   ", "N", "N", "N", 0, 1, 1, 0.8, 100, 0.8, 100},
    {"ena two-stage R22", "Pena", 1, "C", "R22", "160L     M   ", "N", "Y", "N", 0, 1, 1, 0.8, 100, 0.8, 97},
    {"ena two-stage NH3", "Pena", 2, "PN/R", "AMMONIA", "125L     MB  ", "N", "N", "N", 0, 1, 1, 0.8, 100,
     0.8, 97},
    // R134a power factor by port.
    {"ena R134a port L", "Pena", 3, "TDZ", "R134a", "160L     L   ", "N", "N", "N", 0, 1, 1, 0.8, 100, 0.8,
     107},
    {"ena R134a port M", "Pena", 3, "TDZ", "R134a", "160L     M   ", "N", "N", "N", 0, 1, 1, 0.8, 100, 0.8,
     105},
    {"ena R134a port MB", "Pena", 3, "TDZ", "R134a", "160L     MB  ", "N", "N", "N", 0, 1, 1, 0.8, 100, 0.8,
     100},
    {"jpn R134a port L", "Pjpn", 3, "TDZ", "R134a", "160L     L   ", "N", "N", "N", 0, 1, 1, 0.8, 100, 0.8,
     100},
    // Series and models without catalogue factors.
    {"ena series V", "Pena", 3, "V", "R22", "160L     M   ", "N", "N", "N", 0, 1, 1, 0.8, 100, 0.8, 100},
    {"ena series 10T/11T", "Pena", 3, "10T/11T", "R22", "10 L     M   ", "N", "N", "N", 0, 1, 1, 0.8, 100,
     0.8, 100},
    {"ena large compound", "Pena", 1, "C", "R22", "5040LLC", "N", "N", "N", 0, 1.1, 1, 0.9, 100, 0.98, 100},
    // A negative port increment stays as it is under the cap.
    {"ena port increment", "Pena", 3, "TDZ", "R22", "160L     M   ", "N", "N", "N", 0, 1, 1, -0.02, 3, -0.021,
     2.91},
};

TEST(CorrectionFactors, TableOfEditionsRefrigerantsAndPorts) {
    for (const FactorCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ScrewState s;
        s.gEnvLine = std::string("Ejpn_Wjpn_") + c.region + "_Uvrk_Lfac";
        s.gCalcKind = c.kind;
        s.gEconomizer = c.economizer;
        s.gOilCoolD = c.oilCoolD;
        s.gOilCoolA = c.oilCoolA;
        s.gPortLoad = c.portLoad;
        double ev = c.evIn, power = c.powerIn;
        ApplyCorrectionFactors(s, c.series, c.ref, c.key, c.evFactor, c.powerFactor, ev, power);
        // Products such as 0.8 x 1.05 are not exact in binary, hence the tolerances; power is
        // about a hundred times larger and gets the wider one.
        EXPECT_NEAR(ev, c.evOut, 1e-12);
        EXPECT_NEAR(power, c.powerOut, 1e-9);
    }
}

}  // namespace
}  // namespace verko::screw
