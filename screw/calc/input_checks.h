#pragma once
// Range checks of single inputs (or small groups) of the screw program. Each pulls a value
// outside its range back while input protection is on and answers with a limit flag:
//   "N" within range; "Y", "Y2", "Y3", "Ys", "Yd", "Ysd" corrected (the variant tells which
//   value); "S" exactly at a maximum of the screw library, kept; "RCharc" out of range with
//   input protection off, the typed value kept; "RCharc134" the same for an R134a condensing
//   temperature that was also above 80 degC.
// Most leave the warning to the caller; CheckLoadIndicator and CheckPressureModeLimits show
// their own. Limits that depend on the machine come from the screw library (gRilo2). A failed
// library call throws AutomationFault, which the calculation turns into its failure path.

#include <cstdint>
#include <string>
#include <string_view>

#include "screw/calc/program_state.h"
#include "screw/calc/screen_model.h"

namespace verko::screw {

// value > 80: value := 80, "Y"; else "N".
void ClampAt80(std::string& flag, double& value);
// value < 0: value := 0, "Y"; else "N".
void ClampNegativeToZero(std::string& flag, double& value);
// value > limit or value < 0: value := limit, "Y"; else "N".
void ClampToRange(double limit, std::string& flag, double& value);

// A negative subcooling becomes 0; a subcooling that would bring the liquid to the
// evaporating temperature or below becomes 5 K. Either way "Y"; the result is not checked
// again.
void CheckSubcoolRange(double tc, double te, std::string& flag, double& sc);
// Negative line drops become 0: "Ys" suction, "Yd" discharge, "Ysd" both.
void CheckNegativeSuctionDischarge(std::string& flag, double& dropSuction, double& dropDischarge);

// The load indicator of one machine (`highStage` -1 for the high stage of a compound
// machine) held to what the model allows; warning 4 when it was changed.
void CheckLoadIndicator(ScrewState& s, std::string_view series, std::string_view size, std::int16_t highStage,
                        double& load);

// Te against the suction-pressure limits of the model. A corrected Te is the saturation
// temperature at the limit, rounded down to 0.1 K.
void CheckEvaporatingRange(ScrewState& s, std::string_view series, std::string_view size,
                           std::string_view ref, std::string& flag, double& te);
// Tc against the discharge-pressure limits of the model (R134a first held to 80 degC). A
// corrected Tc is the saturation temperature at the limit, rounded down to 0.1 K.
void CheckCondensingRange(ScrewState& s, std::string_view series, std::string_view size, std::string_view ref,
                          std::string& flag, double& tc);
// The saturation temperature of gRef at pd - gDropDischarge at most 80 degC; on "Y" pd
// becomes the pressure at 80 degC.
void CheckDischargeTemp80(ScrewState& s, std::string& flag, double& pd);

// Typed discharge and suction pressures of the pressure-input mode against the model's
// limits (warnings 37, 20, 21; with protection off the boxes of the value turn red on
// `screen`, the open calculation screen or nullptr); gTc and gTe follow from them.
void CheckPressureModeLimits(ScrewState& s, CalcScreenModel* screen);

// Oil temperature rise of liquid injection: at least 15 K ("Y"), and Tc + rise at most
// 60 degC by lowering Tc ("Y2" after a raised rise, "Y3" otherwise). Protection off: both
// values stay and the flag is "RCharc".
void CheckOilTempRise(ScrewState& s, std::string& flag, double& rise, double& tc);

// Refrigerants of the two large compound models and of the sizes "10 " and "11 ". For those
// sizes `answer` := 0, or -1 with `ref` := "AMMONIA" when the refrigerant is not allowed;
// for any other size nothing is written.
void CheckRefrigerantForModel(std::string_view size, std::string& ref, std::int16_t& answer);

// "N" for one of the program's seven refrigerants, "R" for any other name, "RI" for a name
// without liquid data in the property library (listed or not).
std::string RefrigerantKind(ScrewState& s, std::string_view ref);

// Pairing of the two separate machines of the two-stage screen: both displacements are
// worked out, but no pair is refused yet, so the answer is "N".
void CheckStagePairing(ScrewState& s, std::string_view oldRotor, std::string_view keyH, std::string_view keyL,
                       double rpmH, double rpmL, std::string& flag);

}  // namespace verko::screw
