// The class Rilo2: operating-limit checks.

#include "screwcalc/src/library/binding.h"
#include "screwcalc/src/limit_checks.h"

namespace verko::screwcalc::library {

namespace {

// Exposes the operating-limit checks as interface members, each a thin shell around the free
// function of the same name in limit_checks. A call enters through a Rilo2 method, runs the check
// inside Guarded and returns its status, while flags and corrected values travel back through the
// reference arguments. Those arguments are written as the check proceeds, so they can have changed
// even when a call fails. Rilo2 adds no fields of its own and the checks keep nothing between
// calls, so the members can be called in any order.
const MemberBinding<_Rilo2> kMembers[] = {
    RILO_MEMBER(_Rilo2, A_T_S),   RILO_MEMBER(_Rilo2, A_T_KK),  RILO_MEMBER(_Rilo2, A_C),
    RILO_MEMBER(_Rilo2, A_KY_KK), RILO_MEMBER(_Rilo2, Vi),      RILO_MEMBER(_Rilo2, SK_RW),
    RILO_MEMBER(_Rilo2, SK),      RILO_MEMBER(_Rilo2, O_T),     RILO_MEMBER(_Rilo2, YS_A),
    RILO_MEMBER(_Rilo2, YS_E),    RILO_MEMBER(_Rilo2, O_KY_KK), RILO_MEMBER(_Rilo2, S_KY_KK),
    RILO_MEMBER(_Rilo2, JD_H),    RILO_MEMBER(_Rilo2, JD_S),    RILO_MEMBER(_Rilo2, S_S_KK),
    RILO_MEMBER(_Rilo2, K_N_KK),  RILO_MEMBER(_Rilo2, A_K_KK),  RILO_MEMBER(_Rilo2, K_T_KK),
    RILO_MEMBER(_Rilo2, P_RW),    RILO_MEMBER(_Rilo2, O_K_KK),  RILO_MEMBER(_Rilo2, HR_OI),
    RILO_MEMBER(_Rilo2, YS_RW),
};

// Takes in kMembers and therefore stays below it: objects of one source file are initialized in
// the order of their definitions.
const TypeInfo kTypeInfo = MakeTypeInfo("_Rilo2", kIID__Rilo2, kMembers);

// The checks themselves live in limit_checks.cpp; each member hands its arguments through
// and a result member writes its result only on success.
class Rilo2 final : public RiloObject<_Rilo2, std::size(kMembers)> {
  public:
    Rilo2() : RiloObject(kTypeInfo, kMembers) {}

    // A null result pointer is answered with kPointer before the check runs. The comparison is
    // strict and expects the length code padded to six characters: for D "320" and L "LL    " a Pd
    // of 15 gives false and 15.1 gives true.
    HResult A_T_S(std::string& D, std::string& L, double& Pd, bool* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::A_T_S(D, L, Pd); });
    }
    // Pd is input and output at once. For Seri "RW" and D "160" a Pd of 22 comes back as 20 with
    // "Y", and exactly 20 reports "S". With FlgLim false the 22 is put back and FlgErr reads
    // "RCharc".
    HResult A_T_KK(bool& FlgLim, std::string& Seri, std::string& D, std::string& Gas, std::string& L,
                   std::string& FlgErr, double& Pd) override {
        return Guarded([&] { screwcalc::A_T_KK(FlgLim, Seri, D, Gas, L, FlgErr, Pd); });
    }
    HResult A_C(std::string& FlgJacket, std::string& FlgOCD, double& Pm, std::string& D,
                std::string& FlgErr) override {
        return Guarded([&] { screwcalc::A_C(FlgJacket, FlgOCD, Pm, D, FlgErr); });
    }
    // The check forms the difference Poil - Pd and leaves the limits to S_KY_KK. For Seri "TDZ" on
    // a smaller model without a booster port, Pd 10 and Poil 15 differ by 5; the maximum is 4, so
    // with FlgLim true Poil comes back as 14.
    HResult A_KY_KK(bool& FlgLim, double& K, std::string& Seri, std::string& D, std::string& L, double& Pd,
                    double& Ps, std::string& Gas, std::string& P, std::string& FlgErr,
                    double& Poil) override {
        return Guarded([&] { screwcalc::A_KY_KK(FlgLim, K, Seri, D, L, Pd, Ps, Gas, P, FlgErr, Poil); });
    }
    HResult Vi(std::string& FlgErr, double& ViNom) override {
        return Guarded([&] { screwcalc::Vi(FlgErr, ViNom); });
    }
    HResult SK_RW(double LoInd, double* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::SK_RW(LoInd); });
    }
    // For Seri "RW" with D "125" the load indicator is raised to the next step, so 0.6 becomes
    // 0.75 and 0.2 becomes 0.5.
    HResult SK(std::string& Seri, std::string& D, bool& FlgHi, double& LoInd, std::string& FlgErr) override {
        return Guarded([&] { screwcalc::SK(Seri, D, FlgHi, LoInd, FlgErr); });
    }
    HResult O_T(double& Td, std::string& Seri, std::string& D, std::string* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::O_T(Td, Seri, D); });
    }
    HResult YS_A(double* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::YS_A(); });
    }
    HResult YS_E(double* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::YS_E(); });
    }
    HResult O_KY_KK(bool& FlgLim, std::string& D, std::string& FlgErr, double& Toil) override {
        return Guarded([&] { screwcalc::O_KY_KK(FlgLim, D, FlgErr, Toil); });
    }
    HResult S_KY_KK(bool& FlgLim, double& K, std::string& Seri, std::string& D, std::string& L,
                    std::string& P, double& Pd, double& Ps, std::string& FlgErr, double& dPoil) override {
        return Guarded([&] { screwcalc::S_KY_KK(FlgLim, K, Seri, D, L, P, Pd, Ps, FlgErr, dPoil); });
    }
    HResult JD_H(std::string_view Model, std::string_view FlgMotor, double Kw, bool* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::JD_H(std::string(Model), std::string(FlgMotor), Kw); });
    }
    // The power limit follows a straight line through the two listed speeds: at 3250 rpm it is
    // 1120 + 230 * 300 / 600 = 1235. Only FlgErr is written.
    HResult JD_S(std::string& Model, double& Rpm, double& Kw, std::string& FlgErr) override {
        return Guarded([&] { screwcalc::JD_S(Model, Rpm, Kw, FlgErr); });
    }
    HResult S_S_KK(bool& FlgLim, double& K, std::string& Seri, std::string& D, double& Ps, double& dPoil,
                   std::string& P, std::string& FlgErr, double& Pd) override {
        return Guarded([&] { screwcalc::S_S_KK(FlgLim, K, Seri, D, Ps, dPoil, P, FlgErr, Pd); });
    }
    HResult K_N_KK(bool& FlgLim, std::string& Compound, std::string& FlgErr, double& Rpm) override {
        return Guarded([&] { screwcalc::K_N_KK(FlgLim, Compound, FlgErr, Rpm); });
    }
    HResult A_K_KK(bool& FlgLim, std::string& Seri, std::string& D, std::string& Gas, std::string& L,
                   std::string& FlgErr, double& Ps) override {
        return Guarded([&] { screwcalc::A_K_KK(FlgLim, Seri, D, Gas, L, FlgErr, Ps); });
    }
    // The fixed speeds of the length code "LL    " are tested after the range limits. With D "320"
    // and FlgLim true, 3700 is first cut to 3600 with "Y3" and then ends at 2950 with "Y7".
    HResult K_T_KK(bool& FlgLim, std::string& D, std::string& L, std::string& FlgErr, double& Rpm) override {
        return Guarded([&] { screwcalc::K_T_KK(FlgLim, D, L, FlgErr, Rpm); });
    }
    // dPoil changes only when Pump comes back true. It is then set so that Pd + dPoil lies 1.1
    // above the lifted Ps, just clear of the threshold of 1.
    HResult P_RW(std::string& Gas, double& K, std::string& D, double& Pd, double& Ps, bool& Pump,
                 double& dPoil) override {
        return Guarded([&] { screwcalc::P_RW(Gas, K, D, Pd, Ps, Pump, dPoil); });
    }
    HResult O_K_KK(bool& FlgLim, std::string& Seri, std::string& D, std::string& FlgErr,
                   double& Ts) override {
        return Guarded([&] { screwcalc::O_K_KK(FlgLim, Seri, D, FlgErr, Ts); });
    }
    HResult HR_OI(std::string& Seri, std::string& Model, double& OF, std::string& FlgErr) override {
        return Guarded([&] { screwcalc::HR_OI(Seri, Model, OF, FlgErr); });
    }
    HResult YS_RW(std::string& Seri, std::string& D, std::string& FlgCap, std::string& FlgErr) override {
        return Guarded([&] { screwcalc::YS_RW(Seri, D, FlgCap, FlgErr); });
    }
};

}  // namespace

// Rilo2 sits in the unnamed namespace, so other source files reach it only through this function.
HResult GetRilo2ClassObject(const Guid& clsid, const Guid& iid, void** out) {
    return GetClassObject<Rilo2>(clsid, kCLSID_Rilo2, iid, out);
}

}  // namespace verko::screwcalc::library
