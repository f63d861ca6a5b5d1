// The class Rilo2: operating-limit checks.

#include "screwcalc/src/library/binding.h"

namespace verko::screwcalc::library {

namespace {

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

const TypeInfo kTypeInfo = MakeTypeInfo("_Rilo2", kIID__Rilo2, kMembers);

// Every check answers its start value (False, 0, "") and writes nothing until the
// limit-check work builds the pressure, speed, temperature, load and power checks.
class Rilo2 final : public RiloObject<_Rilo2, std::size(kMembers)> {
  public:
    Rilo2() : RiloObject(kTypeInfo, kMembers) {}

    HResult A_T_S(std::string&, std::string&, double&, bool* result) override {
        return StartValue(result, false);
    }
    HResult A_T_KK(bool&, std::string&, std::string&, std::string&, std::string&, std::string&,
                   double&) override {
        return kOk;
    }
    HResult A_C(std::string&, std::string&, double&, std::string&, std::string&) override { return kOk; }
    HResult A_KY_KK(bool&, double&, std::string&, std::string&, std::string&, double&, double&, std::string&,
                    std::string&, std::string&, double&) override {
        return kOk;
    }
    HResult Vi(std::string&, double&) override { return kOk; }
    HResult SK_RW(double, double* result) override { return StartValue(result, 0.0); }
    HResult SK(std::string&, std::string&, bool&, double&, std::string&) override { return kOk; }
    HResult O_T(double&, std::string&, std::string&, std::string* result) override {
        return StartValue(result, std::string());
    }
    HResult YS_A(double* result) override { return StartValue(result, 0.0); }
    HResult YS_E(double* result) override { return StartValue(result, 0.0); }
    HResult O_KY_KK(bool&, std::string&, std::string&, double&) override { return kOk; }
    HResult S_KY_KK(bool&, double&, std::string&, std::string&, std::string&, std::string&, double&, double&,
                    std::string&, double&) override {
        return kOk;
    }
    HResult JD_H(std::string_view, std::string_view, double, bool* result) override {
        return StartValue(result, false);
    }
    HResult JD_S(std::string&, double&, double&, std::string&) override { return kOk; }
    HResult S_S_KK(bool&, double&, std::string&, std::string&, double&, double&, std::string&, std::string&,
                   double&) override {
        return kOk;
    }
    HResult K_N_KK(bool&, std::string&, std::string&, double&) override { return kOk; }
    HResult A_K_KK(bool&, std::string&, std::string&, std::string&, std::string&, std::string&,
                   double&) override {
        return kOk;
    }
    HResult K_T_KK(bool&, std::string&, std::string&, std::string&, double&) override { return kOk; }
    HResult P_RW(std::string&, double&, std::string&, double&, double&, bool&, double&) override {
        return kOk;
    }
    HResult O_K_KK(bool&, std::string&, std::string&, std::string&, double&) override { return kOk; }
    HResult HR_OI(std::string&, std::string&, double&, std::string&) override { return kOk; }
    HResult YS_RW(std::string&, std::string&, std::string&, std::string&) override { return kOk; }
};

}  // namespace

HResult GetRilo2ClassObject(const Guid& clsid, const Guid& iid, void** out) {
    return GetClassObject<Rilo2>(clsid, kCLSID_Rilo2, iid, out);
}

}  // namespace verko::screwcalc::library
