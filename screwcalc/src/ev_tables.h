#pragma once
// Volumetric-efficiency tables of the series TDZ, PN/R (profile "O") and RW, and the
// per-model factors that go with them (module modScrewPerformance).
//
// Each of the ten tables maps a 6-character key cut from the model code (frame, first two
// characters of the rotor-length code, port letter) to a 22-character text holding a, b, c
// of Ev = a - (b + c * Pd) * Pd / Ps. Whatever a table does not cover gives 0.

#include <string>
#include <string_view>

namespace verko::screwcalc {

// The table key of a model code: positions 1-3, 4-5 and 10 written over "123456".
std::string VolEffTableKey(std::string_view model);

// The ten table operations: Ev of the model at the table's gas, oil kind and data speed.
double VolEffR134aEster2950(const std::string& model, double Pd, double Ps);
double VolEffR134aEster3550(const std::string& model, double Pd, double Ps);
double VolEffR134aMineral2950(const std::string& model, double Pd, double Ps);
double VolEffR134aMineral3550(const std::string& model, double Pd, double Ps);
double VolEffR22At2950(const std::string& model, double Pd, double Ps);
double VolEffR22At3550(const std::string& model, double Pd, double Ps);
double VolEffAmmoniaAt2950(const std::string& model, double Pd, double Ps);
double VolEffAmmoniaAt3550(const std::string& model, double Pd, double Ps);
double VolEffNaturalGas2950(const std::string& model, double Pd, double Ps);
double VolEffNaturalGas3550(const std::string& model, double Pd, double Ps);

// The efficiency text a table holds for a key (22 blanks for a key it does not hold); the
// natural-gas tables hold the ammonia texts. For review and tests.
enum class VolEffTable {
    R134aEster2950,
    R134aEster3550,
    R134aMineral2950,
    R134aMineral3550,
    R22At2950,
    R22At3550,
    AmmoniaAt2950,
    AmmoniaAt3550,
    NaturalGas2950,
    NaturalGas3550,
};
std::string_view VolEffText(VolEffTable table, std::string_view key);
// The 54 keys every table knows, in table order.
std::string_view VolEffTableKeyAt(int index);
inline constexpr int kVolEffTableKeyCount = 54;

// First factor (on the efficiency of the R22, ammonia and natural-gas tables) and second
// factor (on the shaft power) of a model; ports "J" and "K" read as "L"; 0 and 0 for a key
// not listed.
void ModelFactorTable(const std::string& model, double& first, double& second);
// Power factor used instead of the second factor for "R134a"; 0 for a key not listed.
void ModelFactorR134a(const std::string& model, double& factor);

// Ev of the model at a data speed (exactly 2950 or 3550) from the table of the gas (and for
// "R134a" of the oil kind), times the displacement ratio of rotor profiles "A" and "O";
// 0 when no table applies.
double SelectVolEffTable(const std::string& model, const std::string& gas, const std::string& oilKind,
                         double speed, double Pd, double Ps);

}  // namespace verko::screwcalc
