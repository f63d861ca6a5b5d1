/*
 * Adjusts an efficiency and a power in place. The caller's factors come first, then, for the
 * region text "Pena", listed series and models other than the large compound ones, the factors by
 * refrigerant and port, and the efficiency cap comes last.
 */
#include "screw/calc/correction_factors.h"

#include "screw/calc/model_codes.h"

namespace verko::screw {

namespace {

// Character n (1-based) of a text, or the empty text past its end.
std::string_view Column(std::string_view text, std::size_t n) {
    return n >= 1 && n <= text.size() ? text.substr(n - 1, 1) : std::string_view();
}

std::string_view Region(const ScrewState& s) {
    const std::string_view env = s.gEnvLine;
    // Characters 11 to 14 of the line; the length test keeps substr from throwing on a shorter
    // one.
    return env.size() >= 11 ? env.substr(10, 4) : std::string_view();
}

bool HasCatalogueFactors(std::string_view series) {
    return series == "TDZ" || series == "PN/R" || series == "RW" || series == "C";
}

}  // namespace

void ApplyCorrectionFactors(const ScrewState& s, std::string_view series, std::string_view ref,
                            std::string_view modelKey, double evFactor, double powerFactor, double& ev,
                            double& power) {
    ev = ev * evFactor;
    power = power * powerFactor;
    if (Region(s) == "Pena" && HasCatalogueFactors(series) && !IsLargeCompoundModel(modelKey)) {
        RefrigerantCorrection(s, ref, modelKey, ev, power);
        power = R134aPowerCorrection(ref, modelKey, power);
    }
    // The cap follows all factors, since they can push the efficiency past it: 0.95 x 1.05 =
    // 0.9975 becomes 0.98.
    if (ev > 0.98) ev = 0.98;
}

void RefrigerantCorrection(const ScrewState& s, std::string_view ref, std::string_view modelKey, double& ev,
                           double& power) {
    double fEv = 1;
    double fP = 1;
    const bool twoStage = s.gCalcKind == 1 || s.gCalcKind == 2;
    const bool normalPort = Column(modelKey, 11) == " ";
    if (ref == "R22" || ref == "AMMONIA") {
        if (twoStage) {
            // Two-stage machines get only the power factor, whatever their port.
            fP = 0.97;
        } else if (normalPort) {
            // A single-stage R22 machine at 0.80 and 100 kW becomes 0.84 and 97 kW, unless the
            // port loads below reset both factors.
            fEv = 1.05;
            fP = ref == "R22" || s.gEconomizer == "Y" ? 0.97 : 1;
            // Any load on the port but the economizer alone leaves the catalogue values.
            if (s.gOilCoolD == "Y" || s.gPortLoad > 0 || s.gOilCoolA == "Y") {
                fEv = 1;
                fP = 1;
            }
        }
    }
    ev = ev * fEv;
    power = power * fP;
}

double R134aPowerCorrection(std::string_view ref, std::string_view modelKey, double power) {
    if (ref != "R134a" || Column(modelKey, 11) != " ") return power;
    return Column(modelKey, 10) == "L" ? power * 1.07 : power * 1.05;
}

}  // namespace verko::screw
