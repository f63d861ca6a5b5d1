/*
 * Sets the calling contract for a calculation library reached through automation objects: the
 * identifiers that name its classes and interfaces, and three abstract interfaces over
 * automation::IDispatch. A caller holds an interface pointer and calls through its virtual slots.
 * The operating point travels in the arguments of the call, since the interfaces declare no data
 * of their own. Answers come back in the caller's variables or through the result pointer, with an
 * HResult beside them. Both sides have to be built with the same declarations, because a slot's
 * position and parameter types are all that connects a call to its member.
 */
#pragma once
// The classes Rilo1, Rilo2 and Rilo3 of the screw-calculation library Ovirilous160 as its
// callers see them: identifiers and the default interfaces _Rilo1, _Rilo2, _Rilo3.
//
// Members keep this order. A by-reference parameter is a C++ reference: the member reads
// it and writes its outputs straight into the caller's variable. A by-value string is a
// string_view (the member works on its own copy). A member with a result delivers it
// through the trailing pointer, which a failed call leaves as it was; by-reference outputs
// written before an arithmetic fault keep their values.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/automation/automation.h"

namespace verko::screwcalc {

using automation::HResult;
using automation::Variant;

// The seven identifiers differ only in the last digit of their first group: 0 to 2 are the
// classes, 3 to 5 their default interfaces in the same order, 6 the type library. An object is
// looked up by the whole value, so one altered digit names something else.
inline constexpr automation::Guid kCLSID_Rilo1 =
    automation::MakeGuid("{1D46E140-C932-4CA0-A1D7-6F37B9B451D1}");
inline constexpr automation::Guid kCLSID_Rilo2 =
    automation::MakeGuid("{1D46E141-C932-4CA0-A1D7-6F37B9B451D1}");
inline constexpr automation::Guid kCLSID_Rilo3 =
    automation::MakeGuid("{1D46E142-C932-4CA0-A1D7-6F37B9B451D1}");
// A class identifier selects what to create, an interface identifier what to ask an object for.
// Both have the type automation::Guid, so the compiler accepts one in the place of the other.
inline constexpr automation::Guid kIID__Rilo1 =
    automation::MakeGuid("{1D46E143-C932-4CA0-A1D7-6F37B9B451D1}");
inline constexpr automation::Guid kIID__Rilo2 =
    automation::MakeGuid("{1D46E144-C932-4CA0-A1D7-6F37B9B451D1}");
inline constexpr automation::Guid kIID__Rilo3 =
    automation::MakeGuid("{1D46E145-C932-4CA0-A1D7-6F37B9B451D1}");
inline constexpr automation::Guid kLIBID_OVIRilo160 =
    automation::MakeGuid("{1D46E146-C932-4CA0-A1D7-6F37B9B451D1}");

// Type library and file of the library.
inline constexpr std::string_view kOVIRilo160Name = "OVIRilo160";
inline constexpr std::string_view kOVIRilo160Description = "OVI Rilo 1.60";
// Kept apart from the 1.60 in the description and the 1.06 of the library file: three separate
// texts, none of which can be derived from another.
inline constexpr std::string_view kOVIRilo160Version = "1.0";
inline constexpr std::string_view kOvirilous160FileVersion = "1.06";

// Performance: full-load performance, capacity control, oil feed, side port.
struct _Rilo1 : automation::IDispatch {
    // Non-const references need variables of exactly these types: a string literal for Gas or a
    // number written in the call does not compile. A caller that needs its inputs unchanged passes
    // copies.
    virtual HResult AT(std::string& Gas, std::string& Model, double& Vth, double& Gl, double& Ga, double& dEv,
                       double& dKw) = 0;
    // Eight doubles follow the two strings, so the compiler cannot notice two of them exchanged,
    // such as Pm and Pm2. Being by value, they may be literals or expressions.
    virtual HResult ET_TK(std::string_view Gas, std::string_view Model, double LoInd, double Vth, double Rpm,
                          double Pm, double Pm2, double Gl, double Gm, double Vs, double* result) = 0;
    // Ps stands before Pd here, while KY_C, S_C, YS_T and their relatives take Pd first. An
    // argument list copied from one of those exchanges the two pressures and still compiles.
    virtual HResult ET_JD(std::string_view Gas, double K, std::string_view Model, double LoInd, double Rpm,
                          double Ps, double Pd, double Pm, double Pm2, double tmpPm2, double Qm2,
                          double* result) = 0;
    virtual HResult ET_KY(std::string_view Model, double LoInd, double Ps, double Pm, double Pm2,
                          double* result) = 0;
    virtual HResult ET_EA(double K, double LoInd, double Ps, double Gl, double Gm, double* result) = 0;
    // Pm2 comes as a Variant, which carries its type along with the value; ET_TK, ET_JD and ET_KY
    // take it as a plain double.
    virtual HResult ET_ER(bool FlgTrue, double MW, std::string_view Model, double Rpm, double Pm,
                          const Variant& Pm2, double Vm, double* result) = 0;
    // C1 to C12 are twelve separate references, so a caller that keeps them in an array passes
    // each element by itself, in order.
    virtual HResult ET_A(std::string& Gas, double& K, std::string& Model, double& C1, double& C2, double& C3,
                         double& C4, double& C5, double& C6, double& C7, double& C8, double& C9, double& C10,
                         double& C11, double& C12) = 0;
    virtual HResult KY_C(std::string& Gas, double& K, std::string& Seri, std::string& Model,
                         std::string& Profile, double& Rpm, std::string& SpeedReg, double& LoInd, double& Ts,
                         double& Toil, double& Pd, double& Ps, double& Poil, std::string& FlgOilSolu,
                         double& OilSH, double& OilSG, double& OilVis, bool& FlgLim, double& QoilI,
                         double& QoilJ, double& QoilTptb, double& QoilMain, double& QoilSide, double& QoilT,
                         std::string& ErrString) = 0;
    // S_T has the same parameter types in the same order. Exchanging the two declarations would
    // therefore still compile, yet send each call to the other member in a library built with the
    // old order.
    virtual HResult S_C(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri,
                        std::string& Model, std::string& Profile, double& ViNom, double& Rpm,
                        std::string& SpeedReg, double& Tc, double& Te, double& Ts, double& Toil, double& Pd,
                        double& Ps, double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG,
                        double& OilVis, bool& FlgLim, double& Ev, double& Kw, double& Vth,
                        std::string& ErrString) = 0;
    // Mixes both ways of passing: the arguments up to LoInd are the member's own copies, while
    // those from Ts on are the caller's variables and may be changed by the call.
    virtual HResult H_RW(std::string_view Gas, double K, double Z, std::string_view Model, double LoInd,
                         double& Ts, bool& FlgLim, double& Ev, double& Kw, std::string& ErrString) = 0;
    // The list of KY_C with QoilS and QoilF added between QoilJ and QoilTptb, 27 arguments instead
    // of 25. KY_T2 takes exactly this list, so the choice between those two rests on the name
    // alone.
    virtual HResult KY_T(std::string& Gas, double& K, std::string& Seri, std::string& Model,
                         std::string& Profile, double& Rpm, std::string& SpeedReg, double& LoInd, double& Ts,
                         double& Toil, double& Pd, double& Ps, double& Poil, std::string& FlgOilSolu,
                         double& OilSH, double& OilSG, double& OilVis, bool& FlgLim, double& QoilI,
                         double& QoilJ, double& QoilS, double& QoilF, double& QoilTptb, double& QoilMain,
                         double& QoilSide, double& QoilT, std::string& ErrString) = 0;
    // Ev, Kw and Vth stand before the temperatures and pressures here, but after FlgLim in S_C and
    // S_T; after FlgLim this member has LoInd, PEv and PKw.
    virtual HResult YS_T(std::string& Gas, double& K, double& Z, std::string& Seri, std::string& Model,
                         std::string& Profile, double& ViNom, double& Rpm, double& Load, std::string& FlgCap,
                         double& Ev, double& Kw, double& Vth, double& Ts, double& Toil, double& Pd,
                         double& Ps, double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG,
                         double& OilVis, bool& FlgLim, double& LoInd, double& PEv, double& PKw,
                         std::string& ErrString) = 0;
    virtual HResult S_T(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri,
                        std::string& Model, std::string& Profile, double& ViNom, double& Rpm,
                        std::string& SpeedReg, double& Tc, double& Te, double& Ts, double& Toil, double& Pd,
                        double& Ps, double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG,
                        double& OilVis, bool& FlgLim, double& Ev, double& Kw, double& Vth,
                        std::string& ErrString) = 0;
    virtual HResult KY_T2(std::string& Gas, double& K, std::string& Seri, std::string& Model,
                          std::string& Profile, double& Rpm, std::string& SpeedReg, double& LoInd, double& Ts,
                          double& Toil, double& Pd, double& Ps, double& Poil, std::string& FlgOilSolu,
                          double& OilSH, double& OilSG, double& OilVis, bool& FlgLim, double& QoilI,
                          double& QoilJ, double& QoilS, double& QoilF, double& QoilTptb, double& QoilMain,
                          double& QoilSide, double& QoilT, std::string& ErrString) = 0;

  protected:
    // Protected, so code outside the class and its derived classes cannot delete an object through
    // a _Rilo1 pointer; the object's end is left to its implementation.
    ~_Rilo1() = default;
};

// Operating-limit checks.
struct _Rilo2 : automation::IDispatch {
    virtual HResult A_T_S(std::string& D, std::string& L, double& Pd, bool* result) = 0;
    // A_K_KK has the same parameter types and differs only in its last argument, Ps instead of Pd.
    // Calling the wrong one compiles and hands over the wrong pressure.
    virtual HResult A_T_KK(bool& FlgLim, std::string& Seri, std::string& D, std::string& Gas, std::string& L,
                           std::string& FlgErr, double& Pd) = 0;
    virtual HResult A_C(std::string& FlgJacket, std::string& FlgOCD, double& Pm, std::string& D,
                        std::string& FlgErr) = 0;
    // FlgErr is a string apart from the HResult and is not the last argument here: Poil follows
    // it. S_KY_KK ends in dPoil instead and takes P ahead of the pressures.
    virtual HResult A_KY_KK(bool& FlgLim, double& K, std::string& Seri, std::string& D, std::string& L,
                            double& Pd, double& Ps, std::string& Gas, std::string& P, std::string& FlgErr,
                            double& Poil) = 0;
    virtual HResult Vi(std::string& FlgErr, double& ViNom) = 0;
    virtual HResult SK_RW(double LoInd, double* result) = 0;
    virtual HResult SK(std::string& Seri, std::string& D, bool& FlgHi, double& LoInd,
                       std::string& FlgErr) = 0;
    virtual HResult O_T(double& Td, std::string& Seri, std::string& D, std::string* result) = 0;
    // Takes no input, as YS_E does, so the number cannot depend on a model, gas or pressure given
    // in the call.
    virtual HResult YS_A(double* result) = 0;
    virtual HResult YS_E(double* result) = 0;
    // K_N_KK shares these parameter types but reads the first string as Compound and the number as
    // Rpm.
    virtual HResult O_KY_KK(bool& FlgLim, std::string& D, std::string& FlgErr, double& Toil) = 0;
    virtual HResult S_KY_KK(bool& FlgLim, double& K, std::string& Seri, std::string& D, std::string& L,
                            std::string& P, double& Pd, double& Ps, std::string& FlgErr, double& dPoil) = 0;
    virtual HResult JD_H(std::string_view Model, std::string_view FlgMotor, double Kw, bool* result) = 0;
    virtual HResult JD_S(std::string& Model, double& Rpm, double& Kw, std::string& FlgErr) = 0;
    virtual HResult S_S_KK(bool& FlgLim, double& K, std::string& Seri, std::string& D, double& Ps,
                           double& dPoil, std::string& P, std::string& FlgErr, double& Pd) = 0;
    virtual HResult K_N_KK(bool& FlgLim, std::string& Compound, std::string& FlgErr, double& Rpm) = 0;
    virtual HResult A_K_KK(bool& FlgLim, std::string& Seri, std::string& D, std::string& Gas, std::string& L,
                           std::string& FlgErr, double& Ps) = 0;
    // O_K_KK matches these types too, with Seri and D where D and L stand here, and Ts in the
    // place of Rpm.
    virtual HResult K_T_KK(bool& FlgLim, std::string& D, std::string& L, std::string& FlgErr,
                           double& Rpm) = 0;
    // Has neither FlgErr nor a result pointer; what it finds can come back only through the
    // references, among them the bool Pump.
    virtual HResult P_RW(std::string& Gas, double& K, std::string& D, double& Pd, double& Ps, bool& Pump,
                         double& dPoil) = 0;
    virtual HResult O_K_KK(bool& FlgLim, std::string& Seri, std::string& D, std::string& FlgErr,
                           double& Ts) = 0;
    virtual HResult HR_OI(std::string& Seri, std::string& Model, double& OF, std::string& FlgErr) = 0;
    virtual HResult YS_RW(std::string& Seri, std::string& D, std::string& FlgCap, std::string& FlgErr) = 0;

  protected:
    ~_Rilo2() = default;
};

// Model code, series and rotor geometry.
struct _Rilo3 : automation::IDispatch {
    virtual HResult K_B(bool& FlgAny, bool& Flgprin, std::string& Seri, std::string& D, std::string& L,
                        double& Pd, double& Ps, std::string& Model, std::string& P, bool& FlgAns,
                        std::string& FlgErr) = 0;
    virtual HResult RO(std::string& Model, std::string& Profile, double& Rpm, double* result) = 0;
    // Unlike the Vi of _Rilo2, which works on two references, this one takes P by value and
    // delivers a double through the pointer.
    virtual HResult Vi(std::string_view P, double* result) = 0;
    // The L model comes before the H model, and all three models are plain strings, so a reversed
    // pair goes unnoticed.
    virtual HResult K_S1(std::string& Model, std::string& ModelL, std::string& ModelH, double& Rpm) = 0;
    virtual HResult K_S2(std::string& Model, std::string& P, std::string& FlgAVi, std::string& Seri,
                         std::string& FlgOldPNR, double& ViNom) = 0;
    virtual HResult K_RH(std::string& Seri, std::string& FlgOldPNR, std::string* result) = 0;
    virtual HResult K_G(std::string& D, std::string& L, std::string& P, std::string* result) = 0;
    // Cycle must be a std::int16_t variable: an int does not bind to this reference. TmpSeri and
    // TmpModel are separate from Seri and Model, so the call can hold both pairs at once.
    virtual HResult K_S3(std::int16_t& Cycle, std::string& TmpSeri, std::string& TmpModel, std::string& Seri,
                         std::string& Model, std::string& D, std::string& L, std::string& P,
                         std::string& SpeedReg) = 0;
    // Shares its parameter types with K_NK; only the speed passed, RpmNK here and Rpm there, tells
    // the two calls apart.
    virtual HResult K_MK(std::string& Seri, std::string& SpeedReg, double& RpmNK, double* result) = 0;
    virtual HResult K_NK(std::string& Seri, std::string& SpeedReg, double& Rpm, double* result) = 0;
    virtual HResult K_SH(std::string& Model, std::string* result) = 0;

  protected:
    ~_Rilo3() = default;
};

}  // namespace verko::screwcalc
