#pragma once
// Model codes and rotor geometry: the members of Rilo3 and the procedures behind them.
//
// A model code has 13 characters: frame 1-3, rotor-length code 4-9, port code 10-12
// (port letter at 10, booster mark "B" at 11), frequency digit of a compound stage at 13.
// Members take their parameters as the automation interface passes them (by reference
// unless the member takes a copy); an arithmetic fault throws rt::ArithmeticFault.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace verko::screwcalc {

// The designations of the two large compound models of series C, compared as whole strings.
inline constexpr std::array<std::string_view, 2> LargeCompoundModels = {"5040LLC", "6350LLC"};
bool IsLargeCompoundModel(std::string_view designation);

// Fields of a model code taken by position; a short code gives what is there (possibly "").
std::string FrameOf(std::string_view model);           // positions 1-3
std::string LengthCodeOf(std::string_view model);      // positions 4-9
std::string PortCodeOf(std::string_view model);        // positions 10-12
std::string PortLetterOf(std::string_view model);      // position 10
std::string BoosterMarkOf(std::string_view model);     // position 11
std::string FrequencyDigitOf(std::string_view model);  // position 13

// Rounds to n significant digits: mode "Off"/"OFF"/"off" half away from zero, "Up"/"UP"/"up"
// away from zero, "Down"/"DOWN"/"down" toward zero; any other mode gives 0.
double RoundSignificantByMode(std::int16_t digits, double value, std::string_view mode);

// Rotor diameter and rotor length [m] by frame (1-3) and length code (4-9); 0 when not held.
void LookupRotorGeometry(std::string_view model, double& diameter, double& length);
double GetRotorDiameter(std::string_view model);
// Theoretical displacement [m3/h], 3 significant digits. Profile first. Fails for an unknown frame.
double CalcRotorDisplacement(std::string_view profile, std::string_view model, double rpm);

std::string ComposeModelCode(std::string_view frame, std::string_view lengthCode, std::string_view portCode);
double NominalViOfPort(std::string_view portCode);
std::string GearRatioText(std::string_view compoundCode);
double MultiplyBySpeedRatio(std::string_view seri, std::string_view speedReg, double rpmNK);
double DivideBySpeedRatio(std::string_view seri, std::string_view speedReg, double rpm);
void ChooseBoosterPort(bool FlgAny, bool Flgprin, const std::string& Seri, const std::string& D,
                       const std::string& L, double Pd, double Ps, std::string& Model, std::string& P,
                       bool& FlgAns, std::string& FlgErr);

// The members of Rilo3, in interface order.
void K_B(bool& FlgAny, bool& Flgprin, std::string& Seri, std::string& D, std::string& L, double& Pd,
         double& Ps, std::string& Model, std::string& P, bool& FlgAns, std::string& FlgErr);
double RO(std::string& Model, std::string& Profile, double& Rpm);
double Vi(std::string P);
void K_S1(std::string& Model, std::string& ModelL, std::string& ModelH, double& Rpm);
void K_S2(std::string& Model, std::string& P, std::string& FlgAVi, std::string& Seri, std::string& FlgOldPNR,
          double& ViNom);
std::string K_RH(std::string& Seri, std::string& FlgOldPNR);
std::string K_G(std::string& D, std::string& L, std::string& P);
void K_S3(std::int16_t& Cycle, std::string& TmpSeri, std::string& TmpModel, std::string& Seri,
          std::string& Model, std::string& D, std::string& L, std::string& P, std::string& SpeedReg);
double K_MK(std::string& Seri, std::string& SpeedReg, double& RpmNK);
double K_NK(std::string& Seri, std::string& SpeedReg, double& Rpm);
std::string K_SH(std::string& Model);

}  // namespace verko::screwcalc
