#pragma once
// The engineering-utility component EngUtil as its callers see it: the classes NumRound,
// UnitConv and CompWork, their identifiers and default interfaces. Members keep this
// order; each returns a status and delivers its value through the trailing parameter.
// Every member answers any argument with a value (not-a-number and infinities included);
// only a missing result pointer fails the call.

#include <cstdint>
#include <string_view>

#include "platform/automation/automation.h"

namespace verko::engutil {

using automation::HResult;

inline constexpr automation::Guid kCLSID_NumRound =
    automation::MakeGuid("{6B1F0E30-5A7C-4C21-9D3E-48A2C7F10B60}");
inline constexpr automation::Guid kCLSID_UnitConv =
    automation::MakeGuid("{6B1F0E31-5A7C-4C21-9D3E-48A2C7F10B60}");
inline constexpr automation::Guid kCLSID_CompWork =
    automation::MakeGuid("{6B1F0E32-5A7C-4C21-9D3E-48A2C7F10B60}");
inline constexpr automation::Guid kIID__NumRound =
    automation::MakeGuid("{6B1F0E33-5A7C-4C21-9D3E-48A2C7F10B60}");
inline constexpr automation::Guid kIID__UnitConv =
    automation::MakeGuid("{6B1F0E34-5A7C-4C21-9D3E-48A2C7F10B60}");
inline constexpr automation::Guid kIID__CompWork =
    automation::MakeGuid("{6B1F0E35-5A7C-4C21-9D3E-48A2C7F10B60}");
inline constexpr automation::Guid kLIBID_EngUtil =
    automation::MakeGuid("{6B1F0E36-5A7C-4C21-9D3E-48A2C7F10B60}");

inline constexpr std::string_view kEngUtilName = "EngUtil";
inline constexpr std::string_view kEngUtilDescription = "Engineering utility 1.0";
inline constexpr std::string_view kEngUtilVersion = "1.0";

// Rounding and ranges. Modes (compared exactly): "Off" to nearest, a half away from zero;
// "Up" away from zero; "Down" toward zero; any other text rounds as "Off". Halves are
// judged on the shortest decimal text of the value, so 2.675 is a half.
struct _NumRound : automation::IDispatch {
    // Value rounded to Digits decimals (a negative count rounds to tens, hundreds ...).
    virtual HResult RoundDecimals(std::int16_t Digits, double Value, std::string_view Mode,
                                  double* result) = 0;
    // Value rounded to Digits significant figures; fewer than 1 leaves it as it is.
    virtual HResult RoundSignificant(std::int16_t Digits, double Value, std::string_view Mode,
                                     double* result) = 0;
    // Points from From towards To spaced by |Step|, both ends counted, none beyond To; 1 when
    // From equals To, when Step is 0 and for any argument that is not finite; at most 32767.
    virtual HResult CountRangePoints(double From, double To, double Step, std::int16_t* result) = 0;
    // |Step| signed towards To: point k is From + (k - 1) x result; 0 where the range has one point.
    virtual HResult RangeStep(double From, double To, double Step, double* result) = 0;

  protected:
    ~_NumRound() = default;
};

// Conversions between the internal units and the display units, results in single
// precision (beyond its range: an infinity of the right sign). Pressures are absolute.
// The torque members take a shaft power in kW and a speed in rpm; a speed not above 0
// gives 0.
struct _UnitConv : automation::IDispatch {
    virtual HResult DensityKgLToKgM3(double Value, float* result) = 0;
    virtual HResult DensityKgLToLbGal(double Value, float* result) = 0;
    virtual HResult DensityKgM3ToKgL(double Value, float* result) = 0;
    virtual HResult DensityLbGalToKgL(double Value, float* result) = 0;
    virtual HResult SpecHeatKcalToBtu(double Value, float* result) = 0;
    virtual HResult SpecHeatKcalToJ(double Value, float* result) = 0;
    virtual HResult SpecHeatBtuToKcal(double Value, float* result) = 0;
    virtual HResult SpecHeatJToKcal(double Value, float* result) = 0;
    virtual HResult PowerKwToHp(double Value, float* result) = 0;
    virtual HResult HeatTrToKcalH(double Value, float* result) = 0;
    virtual HResult HeatKcalHToMcalH(double Value, float* result) = 0;
    virtual HResult HeatKcalHToTr(double Value, float* result) = 0;
    virtual HResult PercentToRatio(double Value, float* result) = 0;
    virtual HResult RatioToPercent(double Value, float* result) = 0;
    virtual HResult HeatKwToKcalH(double Value, float* result) = 0;
    virtual HResult HeatMcalHToKcalH(double Value, float* result) = 0;
    virtual HResult HeatKbtuHToKcalH(double Value, float* result) = 0;
    virtual HResult HeatKcalHToJrt(double Value, float* result) = 0;
    virtual HResult HeatKcalHToKbtuH(double Value, float* result) = 0;
    virtual HResult HeatKcalHToKw(double Value, float* result) = 0;
    virtual HResult PressKgfToPsia(double Value, float* result) = 0;
    virtual HResult PressPsiaToKgf(double Value, float* result) = 0;
    virtual HResult FlowM3HToCfm(double Value, float* result) = 0;
    virtual HResult MassKgfHToKgH(double Value, float* result) = 0;
    virtual HResult TorqueKgfm(double Power, double Speed, float* result) = 0;
    virtual HResult PowerKwToPs(double Value, float* result) = 0;
    virtual HResult HeatJrtToKcalH(double Value, float* result) = 0;
    virtual HResult MassKgfHToLbH(double Value, float* result) = 0;
    virtual HResult FlowLMinToGpm(double Value, float* result) = 0;
    virtual HResult PressKgfToKpa(double Value, float* result) = 0;
    virtual HResult PressKgfToMpa(double Value, float* result) = 0;
    virtual HResult PressKgfToBar(double Value, float* result) = 0;
    virtual HResult PressKpaToKgf(double Value, float* result) = 0;
    virtual HResult PressMpaToKgf(double Value, float* result) = 0;
    virtual HResult PressBarToKgf(double Value, float* result) = 0;
    virtual HResult TempFToC(double Value, float* result) = 0;
    virtual HResult TempDiffFToK(double Value, float* result) = 0;
    virtual HResult TempDiffKToF(double Value, float* result) = 0;
    virtual HResult TempCToF(double Value, float* result) = 0;
    virtual HResult TorqueNm(double Power, double Speed, float* result) = 0;

  protected:
    ~_UnitConv() = default;
};

// Theoretical compression power in kW of a volume flow V (m3/h at suction) from Ps to Pd
// (kgf/cm2 abs), and its ratio to a shaft power (kW). A power that cannot be formed (a
// pressure not above 0, kappa not above 0, an argument or result that is not finite) is 0,
// and so is an efficiency over a shaft power of 0.
struct _CompWork : automation::IDispatch {
    virtual HResult IsothermalPower(double Ps, double Pd, double V, double* result) = 0;
    virtual HResult AdiabaticPower(double Kappa, double Ps, double Pd, double V, double* result) = 0;
    virtual HResult IsothermalEfficiency(double Ps, double Pd, double V, double ShaftPower,
                                         double* result) = 0;
    virtual HResult AdiabaticEfficiency(double Kappa, double Ps, double Pd, double V, double ShaftPower,
                                        double* result) = 0;

  protected:
    ~_CompWork() = default;
};

}  // namespace verko::engutil
