#pragma once
// A calculation core that cannot compute a point stops with a numbered error: it sets
// gErrorCode and throws CalcError carrying the same code, and the calculate procedure of
// the screen turns the code into its warning. Any other failure (a library call, an
// arithmetic fault) reaches the screen as its own exception and shows the general warning.

#include <cstdint>
#include <stdexcept>

#include "screw/calc/program_state.h"

namespace verko::screw {

// Codes of gErrorCode set by the performance cores and the model checks before them.
inline constexpr std::int16_t kErrPortPressureSearch = 1;  // every stage of the pressure search failed
inline constexpr std::int16_t kErrInjectionNoConvergence = 2;
inline constexpr std::int16_t kErrHighSuctionTempLoop = 3;
inline constexpr std::int16_t kErrPortBelowSuction = 4;
inline constexpr std::int16_t kErrEconomizerHeatsLiquid = 7;
inline constexpr std::int16_t kErrInjectionNegative = 8;
inline constexpr std::int16_t kErrFlatPortSecant = 9;
// The screw library answers a volumetric efficiency below 0 (coefficient records or the
// small frames far outside their pressure ratios): the point has no meaning.
inline constexpr std::int16_t kErrNegativeVolEff = 12;
// R134a asked of a model whose data are coefficient records: the library holds no R134a
// records and would compute the point from another gas's.
inline constexpr std::int16_t kErrR134aOnRecords = 13;
// The side-port balance holds only at a port pressure at or beyond a line pressure, with more
// gas through the port than the pocket can take below the port pressure, against a pocket
// pressure of 0 or below, or with the port running on its own power.
inline constexpr std::int16_t kErrImplausiblePortBalance = 14;
// A stage set to the standard rotor whose frame has performance data on the old rotor only.
inline constexpr std::int16_t kErrOldRotorDataOnly = 15;

class CalcError : public std::runtime_error {
  public:
    CalcError(std::int16_t code, const char* what) : std::runtime_error(what), code_(code) {}
    std::int16_t Code() const { return code_; }

  private:
    std::int16_t code_;
};

// gErrorCode := code, then throws.
[[noreturn]] void RaiseCalcError(ScrewState& s, std::int16_t code, const char* what);

// The value itself when it is finite; otherwise an arithmetic fault.
double CheckedResult(double value);

}  // namespace verko::screw
