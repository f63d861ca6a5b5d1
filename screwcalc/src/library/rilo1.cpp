// The class Rilo1: full-load performance, capacity control, oil feed, side port.

#include "screwcalc/src/capacity_control.h"
#include "screwcalc/src/full_load.h"
#include "screwcalc/src/library/binding.h"
#include "screwcalc/src/oil_feed.h"
#include "screwcalc/src/side_port.h"

namespace verko::screwcalc::library {

namespace {

// Publishes the screw-machine calculations as members of one automation interface. Calls by name
// are resolved through kMembers, whose rows stand in interface order and must not be sorted; each
// method then runs the free function of its own name inside Guarded and returns the HResult that
// Guarded gives. Results travel in two ways: through references to the caller's variables, or
// through a result pointer that is tested for null first. The class declares no fields, so nothing
// is carried here from one call to the next.
const MemberBinding<_Rilo1> kMembers[] = {
    RILO_MEMBER(_Rilo1, AT),    RILO_MEMBER(_Rilo1, ET_TK), RILO_MEMBER(_Rilo1, ET_JD),
    RILO_MEMBER(_Rilo1, ET_KY), RILO_MEMBER(_Rilo1, ET_EA), RILO_MEMBER(_Rilo1, ET_ER),
    RILO_MEMBER(_Rilo1, ET_A),  RILO_MEMBER(_Rilo1, KY_C),  RILO_MEMBER(_Rilo1, S_C),
    RILO_MEMBER(_Rilo1, H_RW),  RILO_MEMBER(_Rilo1, KY_T),  RILO_MEMBER(_Rilo1, YS_T),
    RILO_MEMBER(_Rilo1, S_T),   RILO_MEMBER(_Rilo1, KY_T2),
};

// Must stay below kMembers: objects with dynamic initialisation in one file are set up in the
// order they are written, and this one is built from the table.
const TypeInfo kTypeInfo = MakeTypeInfo("_Rilo1", kIID__Rilo1, kMembers);

// Every member runs its computation; a member that has ErrString sets it to "" and to
// nothing else.
class Rilo1 final : public RiloObject<_Rilo1, std::size(kMembers)> {
  public:
    // Every object is given the same two file-level constants. The count in the base type comes
    // from std::size(kMembers), 14 now, so a new row changes it without an edit here.
    Rilo1() : RiloObject(kTypeInfo, kMembers) {}

    // Flow-ratio corrections of the oil-cooling calculation: writes dEv, then dKw.
    HResult AT(std::string& Gas, std::string& Model, double& Vth, double& Gl, double& Ga, double& dEv,
               double& dKw) override {
        // The prefix screwcalc:: is required: inside the class the plain name AT finds this
        // member, not the free function. The lambda captures by reference, so a throw between the
        // two writes leaves dEv new and dKw as passed.
        return Guarded([&] { screwcalc::AT(Gas, Model, Vth, Gl, Ga, dEv, dKw); });
    }
    // Side port: the members below answer through their result only, which a failed call
    // leaves untouched.
    HResult ET_TK(std::string_view Gas, std::string_view Model, double LoInd, double Vth, double Rpm,
                  double Pm, double Pm2, double Gl, double Gm, double Vs, double* result) override {
        // Tested before Guarded, so a null result ends the call before any computation runs.
        if (!result) return kPointer;
        // The assignment happens after the function has returned, so a throw skips it and *result
        // keeps its old value. The std::string copies are explicit because a string_view does not
        // convert by itself.
        return Guarded([&] {
            *result =
                screwcalc::ET_TK(std::string(Gas), std::string(Model), LoInd, Vth, Rpm, Pm, Pm2, Gl, Gm, Vs);
        });
    }
    HResult ET_JD(std::string_view Gas, double K, std::string_view Model, double LoInd, double Rpm, double Ps,
                  double Pd, double Pm, double Pm2, double tmpPm2, double Qm2, double* result) override {
        if (!result) return kPointer;
        // Eight doubles follow Model, and two exchanged by mistake would still compile. Ps stands
        // before Pd here, while S_T, S_C and the KY members have Pd first.
        return Guarded([&] {
            *result = screwcalc::ET_JD(std::string(Gas), K, std::string(Model), LoInd, Rpm, Ps, Pd, Pm, Pm2,
                                       tmpPm2, Qm2);
        });
    }
    HResult ET_KY(std::string_view Model, double LoInd, double Ps, double Pm, double Pm2,
                  double* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::ET_KY(std::string(Model), LoInd, Ps, Pm, Pm2); });
    }
    HResult ET_EA(double K, double LoInd, double Ps, double Gl, double Gm, double* result) override {
        if (!result) return kPointer;
        // All inputs are numbers passed by value, so no text is copied and the caller's variables
        // cannot change except through result.
        return Guarded([&] { *result = screwcalc::ET_EA(K, LoInd, Ps, Gl, Gm); });
    }
    HResult ET_ER(bool FlgTrue, double MW, std::string_view Model, double Rpm, double Pm, const Variant& Pm2,
                  double Vm, double* result) override {
        if (!result) return kPointer;
        // Pm2 goes on as the Variant it came in, unlike the double Pm2 of ET_TK, ET_JD and ET_KY,
        // so anything done with its type happens inside Guarded.
        return Guarded(
            [&] { *result = screwcalc::ET_ER(FlgTrue, MW, std::string(Model), Rpm, Pm, Pm2, Vm); });
    }
    // Port-model coefficients of series PN/R: writes C1 to C12 (C12 through the fifteenth
    // parameter, not as a result).
    HResult ET_A(std::string& Gas, double& K, std::string& Model, double& C1, double& C2, double& C3,
                 double& C4, double& C5, double& C6, double& C7, double& C8, double& C9, double& C10,
                 double& C11, double& C12) override {
        // There is no result pointer to test. The coefficients are separate references, so after a
        // failed call some may be new and others old; use them as a set only when the call
        // succeeded.
        return Guarded(
            [&] { screwcalc::ET_A(Gas, K, Model, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12); });
    }

    // Oil feed of one stage of a compound unit: writes QoilI, QoilJ, QoilT and ErrString.
    HResult KY_C(std::string& Gas, double& K, std::string& Seri, std::string& Model, std::string& Profile,
                 double& Rpm, std::string& SpeedReg, double& LoInd, double& Ts, double& Toil, double& Pd,
                 double& Ps, double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG,
                 double& OilVis, bool& FlgLim, double& QoilI, double& QoilJ, double& QoilTptb,
                 double& QoilMain, double& QoilSide, double& QoilT, std::string& ErrString) override {
        return Guarded([&] {
            // The list has no QoilS or QoilF, unlike KY_T and KY_T2: QoilTptb follows QoilJ
            // directly, so an argument list copied from those two does not fit.
            screwcalc::KY_C(Gas, K, Seri, Model, Profile, Rpm, SpeedReg, LoInd, Ts, Toil, Pd, Ps, Poil,
                            FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, QoilI, QoilJ, QoilTptb, QoilMain,
                            QoilSide, QoilT, ErrString);
        });
    }

    HResult S_C(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri,
                std::string& Model, std::string& Profile, double& ViNom, double& Rpm, std::string& SpeedReg,
                double& Tc, double& Te, double& Ts, double& Toil, double& Pd, double& Ps, double& Poil,
                std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis, bool& FlgLim,
                double& Ev, double& Kw, double& Vth, std::string& ErrString) override {
        return Guarded([&] {
            // Takes the same parameter types in the same order as S_T, so calling the wrong one of
            // the two compiles; only the name selects the compound-stage calculation. Ev, Kw and
            // Vth are passed straight through without local copies, so a failure code does not
            // mean that they are unchanged.
            screwcalc::S_C(GasT, GasF, K, Z, Seri, Model, Profile, ViNom, Rpm, SpeedReg, Tc, Te, Ts, Toil, Pd,
                           Ps, Poil, FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, Ev, Kw, Vth, ErrString);
        });
    }

    // Below full load (indicator in single precision) a negative Ev or Kw of frame 160
    // becomes 0.001; the five by-value parameters are the member's own copies.
    HResult H_RW(std::string_view Gas, double K, double Z, std::string_view Model, double LoInd, double& Ts,
                 bool& FlgLim, double& Ev, double& Kw, std::string& ErrString) override {
        return Guarded([&] {
            // Gas and Model reach the computation as temporary copies, so whatever it does to them
            // ends with the call. Ts, FlgLim, Ev, Kw and ErrString are the caller's own variables.
            screwcalc::H_RW(std::string(Gas), K, Z, std::string(Model), LoInd, Ts, FlgLim, Ev, Kw, ErrString);
        });
    }

    // Oil feed of a single-stage machine by series; the flows of a series it does not
    // cover are 0, QoilI as passed.
    HResult KY_T(std::string& Gas, double& K, std::string& Seri, std::string& Model, std::string& Profile,
                 double& Rpm, std::string& SpeedReg, double& LoInd, double& Ts, double& Toil, double& Pd,
                 double& Ps, double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG,
                 double& OilVis, bool& FlgLim, double& QoilI, double& QoilJ, double& QoilS, double& QoilF,
                 double& QoilTptb, double& QoilMain, double& QoilSide, double& QoilT,
                 std::string& ErrString) override {
        return Guarded([&] {
            // Eight flow references of one type stand in a row, QoilI to QoilT, so keep their
            // order with care. A caller that reuses its variables should reset QoilI: if it holds
            // 12.5 from an earlier call and the series is not covered, 12.5 remains beside flows
            // of 0.
            screwcalc::KY_T(Gas, K, Seri, Model, Profile, Rpm, SpeedReg, LoInd, Ts, Toil, Pd, Ps, Poil,
                            FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, QoilI, QoilJ, QoilS, QoilF, QoilTptb,
                            QoilMain, QoilSide, QoilT, ErrString);
        });
    }

    // Part load: writes LoInd (0 when the search fails) and, for the series with a part-load
    // model, PEv and PKw at that indicator; ErrString "".
    HResult YS_T(std::string& Gas, double& K, double& Z, std::string& Seri, std::string& Model,
                 std::string& Profile, double& ViNom, double& Rpm, double& Load, std::string& FlgCap,
                 double& Ev, double& Kw, double& Vth, double& Ts, double& Toil, double& Pd, double& Ps,
                 double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis,
                 bool& FlgLim, double& LoInd, double& PEv, double& PKw, std::string& ErrString) override {
        return Guarded([&] {
            // Ev, Kw and Vth stand before Ts here, not near the end as in S_T, and the part-load
            // values go to the separate PEv and PKw. To get the oil feed at the indicator found,
            // run this before KY_T or KY_T2 and test LoInd for 0 first, since a failed search
            // would otherwise pass on as an indicator of 0.
            screwcalc::YS_T(Gas, K, Z, Seri, Model, Profile, ViNom, Rpm, Load, FlgCap, Ev, Kw, Vth, Ts, Toil,
                            Pd, Ps, Poil, FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, LoInd, PEv, PKw,
                            ErrString);
        });
    }

    HResult S_T(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri,
                std::string& Model, std::string& Profile, double& ViNom, double& Rpm, std::string& SpeedReg,
                double& Tc, double& Te, double& Ts, double& Toil, double& Pd, double& Ps, double& Poil,
                std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis, bool& FlgLim,
                double& Ev, double& Kw, double& Vth, std::string& ErrString) override {
        return Guarded([&] {
            // Model is the caller's own string, and routines of the full-load calculation that
            // take it by reference write port letters into its position 10 while they work. Do not
            // let another thread read or change that string during the call.
            screwcalc::S_T(GasT, GasF, K, Z, Seri, Model, Profile, ViNom, Rpm, SpeedReg, Tc, Te, Ts, Toil, Pd,
                           Ps, Poil, FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, Ev, Kw, Vth, ErrString);
        });
    }

    // Oil feed as KY_T, with per-model factors in the PN/R rule.
    HResult KY_T2(std::string& Gas, double& K, std::string& Seri, std::string& Model, std::string& Profile,
                  double& Rpm, std::string& SpeedReg, double& LoInd, double& Ts, double& Toil, double& Pd,
                  double& Ps, double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG,
                  double& OilVis, bool& FlgLim, double& QoilI, double& QoilJ, double& QoilS, double& QoilF,
                  double& QoilTptb, double& QoilMain, double& QoilSide, double& QoilT,
                  std::string& ErrString) override {
        return Guarded([&] {
            // The parameter list equals that of KY_T, so either function would compile here; the
            // digit in the name is all that selects the per-model factors.
            screwcalc::KY_T2(Gas, K, Seri, Model, Profile, Rpm, SpeedReg, LoInd, Ts, Toil, Pd, Ps, Poil,
                             FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, QoilI, QoilJ, QoilS, QoilF, QoilTptb,
                             QoilMain, QoilSide, QoilT, ErrString);
        });
    }
};

}  // namespace

HResult GetRilo1ClassObject(const Guid& clsid, const Guid& iid, void** out) {
    // Rilo1 lives in the unnamed namespace, so this function is how other files reach it. The
    // requested clsid goes along with the class's own id, so a request for another class can be
    // told apart here too, not just in DllGetClassObject.
    return GetClassObject<Rilo1>(clsid, kCLSID_Rilo1, iid, out);
}

}  // namespace verko::screwcalc::library
