#pragma once
// Series and model codes of the screw program: the designation shown and printed for a
// stage, the short stage labels, the program's refrigerant list, the data refrigerant of
// the screw library, and every default that depends on the series. A stage is named by
// its series, frame code D (3 characters; in kind 1 the whole compound designation),
// rotor-length code L (6 characters) and port code P (3 characters).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screw/calc/program_state.h"

namespace verko::screw {

// The two large compound models of series C, as the screw library names them.
inline constexpr std::array<std::string_view, 2> kLargeCompoundModels = {"5040LLC", "6350LLC"};
// The whole D compared with both.
bool IsLargeCompoundModel(std::string_view d);

// "F" for a name beginning "R", "N" ammonia, "P" propane, "PPN" propylene, else empty.
std::string RefrigerantLetter(std::string_view refrigerant);

// Designation of a single-stage or separate-stage machine; the suffix letter only in
// kind 3. Reads gCalcKind, gQKDMode and gQKDJacket.
std::string FullModelCode(const ScrewState& s, std::string_view refrigerant, std::string_view series,
                          std::string_view d, std::string_view l, std::string_view p,
                          std::string_view economizer, std::string_view methodD, std::string_view methodA,
                          double sideLoad);
// Designation of a compound machine (kind 1).
std::string CompoundModelCode(std::string_view refrigerant, std::string_view d);
// Short stage label: characters 1-4 of the key, a blank, characters 10-11.
std::string ShortModelLabel(std::string_view modelKey);

// ---- Rotor data ----
// The standard rotor's performance tables begin at frame 125: the smaller PN/R frames have
// performance data on the old rotor only.
bool HasOldRotorDataOnly(std::string_view series, std::string_view d);
// The old-rotor flag of a stage once (series, d) is picked in place of (lastSeries, lastD): a
// frame with data on the old rotor only takes the old rotor, leaving such a frame for one with
// standard data returns to the standard rotor, and a series other than PN/R has no old rotor;
// any other pick keeps the stage's choice.
std::string RotorAfterPick(std::string_view lastSeries, std::string_view lastD, std::string_view series,
                           std::string_view d, std::string_view oldRotor);

// Warnings of a model that cannot be calculated at all; the box names the model.
inline constexpr std::int16_t kWarnOldRotorDataOnly = 97;
inline constexpr std::int16_t kWarnNoR134aOnOldRotor = 98;
struct ModelRefusal {
    std::int16_t warning = 0;
    std::string models;  // the designations concerned, as the screens show them
};
// Fails the point (kErrOldRotorDataOnly) when a stage is set to the standard rotor but its
// frame has data on the old rotor only; the library would answer it with no capacity.
void CheckStandardRotorData(ScrewState& s);
// The model-level warning that a failure code stands for, with the models it concerns:
// kErrOldRotorDataOnly, and kErrR134aOnRecords (the old rotor's records hold no R134a).
// Nothing for any other code.
std::optional<ModelRefusal> ModelRefusalOfCode(const ScrewState& s, std::int16_t code);

// Index 0 gives the count "7", 1..7 the program's refrigerants; any other index empty.
std::string RefrigerantItem(std::int16_t index);
inline constexpr std::int16_t kRefrigerantCount = 7;
// 0-based position of the name in the list; the count when it is not there.
std::int16_t RefrigerantListIndex(std::string_view refrigerant);

// The refrigerant whose data set the screw library runs with. Reads gCalcKind.
std::string RefrigerantForData(const ScrewState& s, std::string_view refrigerant, std::string_view modelKey,
                               std::string_view profile);
// Temperature to hand to the library: `temperature` itself when the data refrigerant is
// the refrigerant, else the data refrigerant's saturation temperature at the line's
// pressure ("Pd": pressure - drop, "Ps": pressure + drop, other: the pressure).
double SaturationTempAtLine(ScrewState& s, std::string_view refrigerant, std::string_view dataRefrigerant,
                            std::string_view line, double temperature, double pressure, double drop);

// ---- Defaults by series ----
inline constexpr double kDefaultOilSpecificHeat = 0.46;  // kcal/kg K
inline constexpr double kDefaultOilDensity = 0.88;       // kg/L
// The default compound machine of kind 1: a line of the compound model list.
inline constexpr std::string_view kDefaultCompoundModel = "2016LLC-MBM-51";

void DefaultOilProperties(double& specificHeat, double& density);
std::string DefaultSingleSeries();
std::string DefaultLowStageSeries();
std::string DefaultCompoundSeries(const ScrewState& s);
std::string DefaultCompoundModel();
std::string DefaultRefrigerant();
std::string DefaultVariantForSeries(std::string_view series);
// Reads gLowStageBuild: the low stage starts on a booster port.
std::string DefaultPortForSeries(const ScrewState& s, std::string_view series);
std::string DefaultSizeForSeries(std::string_view series, std::string_view oldRotor);
// degC; reads gRef.
double DefaultOilTemperature(const ScrewState& s, std::string_view series, std::string_view d);
// kgf/cm2
double DefaultOilPressureDiff(std::string_view series, std::string_view d);

}  // namespace verko::screw
