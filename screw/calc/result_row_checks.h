#pragma once
// The limit checks that the result table runs on the stored values of each point, to mark
// the cells outside the machine's envelope. The table reaches them through this interface,
// so a test can make any check answer as it needs; the program uses `ProgramRowChecks`.
// Every check gets a copy of the stored value in its internal unit and answers with the
// limit flag ("N", "Y", "RCharc", ...); a check that answers "Y" also sets gWarnMark.

#include <string>
#include <string_view>

#include "screw/calc/program_state.h"

namespace verko::screw {

class ResultRowChecks {
  public:
    virtual ~ResultRowChecks() = default;

    // Suction-pressure limits of the evaporating temperature `te` (degC); `te` may be pulled
    // to the limit (input protection on) or kept with "RCharc" (released).
    virtual void CheckEvaporatingRange(ScrewState& s, std::string_view series, std::string_view size,
                                       std::string_view refrigerant, std::string& flag, double& te) = 0;
    // Discharge-pressure limits of the condensing temperature `tc` (degC); "RCharc134" for
    // an R134a temperature that was also above 80 degC.
    virtual void CheckCondensingRange(ScrewState& s, std::string_view series, std::string_view size,
                                      std::string_view refrigerant, std::string& flag, double& tc) = 0;
    // Built-in compression against the stage's discharge pressure: "Y" on violation, "N"
    // or empty otherwise.
    virtual std::string CheckOverCompression(ScrewState& s, std::string_view refrigerant,
                                             std::string_view port, double suctionPressure,
                                             double dischargePressure, double suctionMassFlow,
                                             double portMassFlow, double load, std::string_view stage) = 0;
    virtual void CheckMotorCapacity(ScrewState& s, std::string_view model, double speed, double power,
                                    std::string& flag) = 0;
    // "Y" when numerator / denominator exceeds 0.3 (0.2); only in the catalogue region
    // "Pjpn" and never for the user class "Upcg".
    virtual void CheckRatioAbove30(ScrewState& s, double numerator, double denominator,
                                   std::string& flag) = 0;
    virtual void CheckRatioAbove20(ScrewState& s, double numerator, double denominator,
                                   std::string& flag) = 0;
};

// The program's checks, through its library objects.
ResultRowChecks& ProgramRowChecks();

}  // namespace verko::screw
