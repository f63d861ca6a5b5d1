// The classes NumRound, UnitConv and CompWork and the entry points of the library EngUtil.

#include "engutil/engutil.h"
#include "engutil/src/comp_work.h"
#include "engutil/src/num_round.h"
#include "engutil/src/unit_conv.h"
#include "platform/automation/member_binding.h"

namespace verko::engutil {
namespace {

using namespace automation;

constexpr TypeLibraryText kTypeLibrary{kEngUtilName, kEngUtilDescription, kEngUtilVersion, kLIBID_EngUtil};

// Every member answers with a value; only a missing result pointer fails.
template <typename R, typename F>
HResult Answer(R* result, F&& compute) {
    // Checked before compute runs, so a call without a result pointer does no work. Past this
    // point the status is kOk whatever the value, so it doesn't tell a 0 given for an impossible
    // input from a real 0.
    if (!result) return kPointer;
    *result = compute();
    return kOk;
}

// Entries stand in the order in which the interface declares its members; a member added there
// needs an entry here and an override in the class.
const MemberBinding<_NumRound> kNumRoundMembers[] = {
    VERKO_MEMBER(_NumRound, RoundDecimals),
    VERKO_MEMBER(_NumRound, RoundSignificant),
    VERKO_MEMBER(_NumRound, CountRangePoints),
    VERKO_MEMBER(_NumRound, RangeStep),
};
// Defined after its table, since the objects of one source file are initialized from top to bottom
// and this one is built from the table.
const TypeInfo kNumRoundInfo = MakeTypeInfo(kTypeLibrary, "_NumRound", kIID__NumRound, kNumRoundMembers);

// Wraps the free functions of num_round.h. The table length is a template argument, so it follows
// the table by itself. The calls are qualified with engutil:: because the member of the same name
// would otherwise hide the free function.
class NumRound final : public TableDispatchObject<_NumRound, std::size(kNumRoundMembers)> {
  public:
    NumRound() : TableDispatchObject(kNumRoundInfo, kNumRoundMembers) {}

    HResult RoundDecimals(std::int16_t Digits, double Value, std::string_view Mode, double* result) override {
        // Digits widens from 16 bits to int, so negating it for the unit exponent can't overflow.
        // With 2 decimals and "Off", 2.675 keeps three of its digits 2675; the next is 5, so 267
        // becomes 268 and the result 2.68.
        return Answer(result, [&] { return engutil::RoundDecimals(Digits, Value, Mode); });
    }
    HResult RoundSignificant(std::int16_t Digits, double Value, std::string_view Mode,
                             double* result) override {
        return Answer(result, [&] { return engutil::RoundSignificant(Digits, Value, Mode); });
    }
    HResult CountRangePoints(double From, double To, double Step, std::int16_t* result) override {
        // From 0 to 0.5 by a step of 0.1f the quotient is just under 5; the tolerance lifts it to
        // 5 steps, which gives 6 points.
        return Answer(result, [&] { return engutil::CountRangePoints(From, To, Step); });
    }
    HResult RangeStep(double From, double To, double Step, double* result) override {
        // Supplies the direction that the count leaves out: from 10 to 4 by 2 gives -2, and the 4
        // points are 10, 8, 6 and 4.
        return Answer(result, [&] { return engutil::RangeStep(From, To, Step); });
    }
};

const MemberBinding<_UnitConv> kUnitConvMembers[] = {
    VERKO_MEMBER(_UnitConv, DensityKgLToKgM3),  VERKO_MEMBER(_UnitConv, DensityKgLToLbGal),
    VERKO_MEMBER(_UnitConv, DensityKgM3ToKgL),  VERKO_MEMBER(_UnitConv, DensityLbGalToKgL),
    VERKO_MEMBER(_UnitConv, SpecHeatKcalToBtu), VERKO_MEMBER(_UnitConv, SpecHeatKcalToJ),
    VERKO_MEMBER(_UnitConv, SpecHeatBtuToKcal), VERKO_MEMBER(_UnitConv, SpecHeatJToKcal),
    VERKO_MEMBER(_UnitConv, PowerKwToHp),       VERKO_MEMBER(_UnitConv, HeatTrToKcalH),
    VERKO_MEMBER(_UnitConv, HeatKcalHToMcalH),  VERKO_MEMBER(_UnitConv, HeatKcalHToTr),
    VERKO_MEMBER(_UnitConv, PercentToRatio),    VERKO_MEMBER(_UnitConv, RatioToPercent),
    VERKO_MEMBER(_UnitConv, HeatKwToKcalH),     VERKO_MEMBER(_UnitConv, HeatMcalHToKcalH),
    VERKO_MEMBER(_UnitConv, HeatKbtuHToKcalH),  VERKO_MEMBER(_UnitConv, HeatKcalHToJrt),
    VERKO_MEMBER(_UnitConv, HeatKcalHToKbtuH),  VERKO_MEMBER(_UnitConv, HeatKcalHToKw),
    VERKO_MEMBER(_UnitConv, PressKgfToPsia),    VERKO_MEMBER(_UnitConv, PressPsiaToKgf),
    VERKO_MEMBER(_UnitConv, FlowM3HToCfm),      VERKO_MEMBER(_UnitConv, MassKgfHToKgH),
    VERKO_MEMBER(_UnitConv, TorqueKgfm),        VERKO_MEMBER(_UnitConv, PowerKwToPs),
    VERKO_MEMBER(_UnitConv, HeatJrtToKcalH),    VERKO_MEMBER(_UnitConv, MassKgfHToLbH),
    VERKO_MEMBER(_UnitConv, FlowLMinToGpm),     VERKO_MEMBER(_UnitConv, PressKgfToKpa),
    VERKO_MEMBER(_UnitConv, PressKgfToMpa),     VERKO_MEMBER(_UnitConv, PressKgfToBar),
    VERKO_MEMBER(_UnitConv, PressKpaToKgf),     VERKO_MEMBER(_UnitConv, PressMpaToKgf),
    VERKO_MEMBER(_UnitConv, PressBarToKgf),     VERKO_MEMBER(_UnitConv, TempFToC),
    VERKO_MEMBER(_UnitConv, TempDiffFToK),      VERKO_MEMBER(_UnitConv, TempDiffKToF),
    VERKO_MEMBER(_UnitConv, TempCToF),          VERKO_MEMBER(_UnitConv, TorqueNm),
};
const TypeInfo kUnitConvInfo = MakeTypeInfo(kTypeLibrary, "_UnitConv", kIID__UnitConv, kUnitConvMembers);

// Writes the override for a member with one double argument. Name is both the member and the free
// function it calls, so the two must be spelled alike; the override keyword turns a name the
// interface lacks into a compile error.
#define ENGUTIL_CONVERSION(Name)                                     \
    HResult Name(double Value, float* result) override {             \
        return Answer(result, [&] { return engutil::Name(Value); }); \
    }

class UnitConv final : public TableDispatchObject<_UnitConv, std::size(kUnitConvMembers)> {
  public:
    UnitConv() : TableDispatchObject(kUnitConvInfo, kUnitConvMembers) {}

    ENGUTIL_CONVERSION(DensityKgLToKgM3)
    ENGUTIL_CONVERSION(DensityKgLToLbGal)
    ENGUTIL_CONVERSION(DensityKgM3ToKgL)
    ENGUTIL_CONVERSION(DensityLbGalToKgL)
    ENGUTIL_CONVERSION(SpecHeatKcalToBtu)
    ENGUTIL_CONVERSION(SpecHeatKcalToJ)
    ENGUTIL_CONVERSION(SpecHeatBtuToKcal)
    ENGUTIL_CONVERSION(SpecHeatJToKcal)
    ENGUTIL_CONVERSION(PowerKwToHp)
    ENGUTIL_CONVERSION(HeatTrToKcalH)
    ENGUTIL_CONVERSION(HeatKcalHToMcalH)
    ENGUTIL_CONVERSION(HeatKcalHToTr)
    ENGUTIL_CONVERSION(PercentToRatio)
    ENGUTIL_CONVERSION(RatioToPercent)
    ENGUTIL_CONVERSION(HeatKwToKcalH)
    ENGUTIL_CONVERSION(HeatMcalHToKcalH)
    ENGUTIL_CONVERSION(HeatKbtuHToKcalH)
    ENGUTIL_CONVERSION(HeatKcalHToJrt)
    ENGUTIL_CONVERSION(HeatKcalHToKbtuH)
    ENGUTIL_CONVERSION(HeatKcalHToKw)
    ENGUTIL_CONVERSION(PressKgfToPsia)
    ENGUTIL_CONVERSION(PressPsiaToKgf)
    ENGUTIL_CONVERSION(FlowM3HToCfm)
    ENGUTIL_CONVERSION(MassKgfHToKgH)
    HResult TorqueKgfm(double Power, double Speed, float* result) override {
        // Written out because the macro passes one argument only. 1 kW at 60 rpm turns at 2 pi
        // rad/s, which makes 159.15 N m or about 16.23 kgf m; a speed that is not a number gives 0
        // as well.
        return Answer(result, [&] { return engutil::TorqueKgfm(Power, Speed); });
    }
    ENGUTIL_CONVERSION(PowerKwToPs)
    ENGUTIL_CONVERSION(HeatJrtToKcalH)
    ENGUTIL_CONVERSION(MassKgfHToLbH)
    ENGUTIL_CONVERSION(FlowLMinToGpm)
    ENGUTIL_CONVERSION(PressKgfToKpa)
    ENGUTIL_CONVERSION(PressKgfToMpa)
    ENGUTIL_CONVERSION(PressKgfToBar)
    ENGUTIL_CONVERSION(PressKpaToKgf)
    ENGUTIL_CONVERSION(PressMpaToKgf)
    ENGUTIL_CONVERSION(PressBarToKgf)
    ENGUTIL_CONVERSION(TempFToC)
    ENGUTIL_CONVERSION(TempDiffFToK)
    ENGUTIL_CONVERSION(TempDiffKToF)
    ENGUTIL_CONVERSION(TempCToF)
    HResult TorqueNm(double Power, double Speed, float* result) override {
        return Answer(result, [&] { return engutil::TorqueNm(Power, Speed); });
    }
};

#undef ENGUTIL_CONVERSION

const MemberBinding<_CompWork> kCompWorkMembers[] = {
    VERKO_MEMBER(_CompWork, IsothermalPower),
    VERKO_MEMBER(_CompWork, AdiabaticPower),
    VERKO_MEMBER(_CompWork, IsothermalEfficiency),
    VERKO_MEMBER(_CompWork, AdiabaticEfficiency),
};
const TypeInfo kCompWorkInfo = MakeTypeInfo(kTypeLibrary, "_CompWork", kIID__CompWork, kCompWorkMembers);

class CompWork final : public TableDispatchObject<_CompWork, std::size(kCompWorkMembers)> {
  public:
    CompWork() : TableDispatchObject(kCompWorkInfo, kCompWorkMembers) {}

    HResult IsothermalPower(double Ps, double Pd, double V, double* result) override {
        return Answer(result, [&] { return engutil::IsothermalPower(Ps, Pd, V); });
    }
    HResult AdiabaticPower(double Kappa, double Ps, double Pd, double V, double* result) override {
        // A Kappa of exactly 1 is answered by the isothermal formula, since the general one
        // divides by (Kappa - 1) / Kappa, which would be 0.
        return Answer(result, [&] { return engutil::AdiabaticPower(Kappa, Ps, Pd, V); });
    }
    HResult IsothermalEfficiency(double Ps, double Pd, double V, double ShaftPower, double* result) override {
        // A plain ratio, not a percentage: 1 to 10 kgf/cm2 at 3600 m3/h takes about 225.8 kW, so
        // over a shaft power of 300 kW it is about 0.753.
        return Answer(result, [&] { return engutil::IsothermalEfficiency(Ps, Pd, V, ShaftPower); });
    }
    HResult AdiabaticEfficiency(double Kappa, double Ps, double Pd, double V, double ShaftPower,
                                double* result) override {
        return Answer(result, [&] { return engutil::AdiabaticEfficiency(Kappa, Ps, Pd, V, ShaftPower); });
    }
};

// Registering and unregistering both read this list, so they cover the same classes. A class
// listed here also needs a branch in DllGetClassObject, or it is registered yet answered with
// kClassNotAvailable.
const std::vector<ServerRegistration> kClasses{
    {kCLSID_NumRound, kIID__NumRound, "_NumRound"},
    {kCLSID_UnitConv, kIID__UnitConv, "_UnitConv"},
    {kCLSID_CompWork, kIID__CompWork, "_CompWork"},
};
const TypeLibraryRegistration kRegistration{kLIBID_EngUtil, std::string(kEngUtilName),
                                            std::string(kEngUtilVersion)};

}  // namespace
}  // namespace verko::engutil

using namespace verko::automation;
namespace eu = verko::engutil;

extern "C" {
VERKO_EXPORT HResult DllGetClassObject(const Guid* clsid, const Guid* iid, void** out) {
    if (!clsid || !iid || !out) return kPointer;
    if (*clsid == eu::kCLSID_NumRound)
        return GetClassObject<eu::NumRound>(*clsid, eu::kCLSID_NumRound, *iid, out);
    if (*clsid == eu::kCLSID_UnitConv)
        return GetClassObject<eu::UnitConv>(*clsid, eu::kCLSID_UnitConv, *iid, out);
    if (*clsid == eu::kCLSID_CompWork)
        return GetClassObject<eu::CompWork>(*clsid, eu::kCLSID_CompWork, *iid, out);
    *out = nullptr;
    // The out pointer is cleared first, so a caller that ignores the status finds null and not an
    // old value.
    return kClassNotAvailable;
}
VERKO_EXPORT HResult DllCanUnloadNow() {
    // kFalse asks the host to keep the library loaded, because unloading it while its objects are
    // in use would leave them with no code to run.
    return ModuleCount::CanUnload() ? kOk : kFalse;
}
VERKO_EXPORT HResult DllRegisterServer() {
    return RegisterServer(reinterpret_cast<const void*>(&DllRegisterServer), eu::kClasses, eu::kRegistration);
}
VERKO_EXPORT HResult DllUnregisterServer() {
    // Passes the address of DllRegisterServer rather than its own; both lie in this library, and
    // both calls thus get the same three arguments.
    return UnregisterServer(reinterpret_cast<const void*>(&DllRegisterServer), eu::kClasses,
                            eu::kRegistration);
}
}
