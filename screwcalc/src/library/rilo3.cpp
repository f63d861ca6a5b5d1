// The class Rilo3: model code, series and rotor geometry.

#include "screwcalc/src/library/binding.h"
#include "screwcalc/src/model_code.h"

namespace verko::screwcalc::library {

namespace {

// Exposes the model-code and rotor-geometry functions as interface members. Each method forwards
// its arguments to the function of the same name in model_code; the answer comes back through a
// result pointer, refused with kPointer when null, or through the reference arguments. Nothing is
// remembered between calls, so a caller chains steps by handing the texts on, for example the
// series and flag set by K_S2 to K_RH.
const MemberBinding<_Rilo3> kMembers[] = {
    RILO_MEMBER(_Rilo3, K_B),  RILO_MEMBER(_Rilo3, RO),   RILO_MEMBER(_Rilo3, Vi),
    RILO_MEMBER(_Rilo3, K_S1), RILO_MEMBER(_Rilo3, K_S2), RILO_MEMBER(_Rilo3, K_RH),
    RILO_MEMBER(_Rilo3, K_G),  RILO_MEMBER(_Rilo3, K_S3), RILO_MEMBER(_Rilo3, K_MK),
    RILO_MEMBER(_Rilo3, K_NK), RILO_MEMBER(_Rilo3, K_SH),
};

// Stays below kMembers, which it reads during initialization; the constructor hands both to the
// base class.
const TypeInfo kTypeInfo = MakeTypeInfo("_Rilo3", kIID__Rilo3, kMembers);

class Rilo3 final : public RiloObject<_Rilo3, std::size(kMembers)> {
  public:
    Rilo3() : RiloObject(kTypeInfo, kMembers) {}

    // Unless FlgAny is true, P is rewritten with or without the booster mark, and Model is
    // composed anew from D, L and P. When FlgErr comes back as "Y1", neither has been touched.
    HResult K_B(bool& FlgAny, bool& Flgprin, std::string& Seri, std::string& D, std::string& L, double& Pd,
                double& Ps, std::string& Model, std::string& P, bool& FlgAns, std::string& FlgErr) override {
        return Guarded(
            [&] { screwcalc::K_B(FlgAny, Flgprin, Seri, D, L, Pd, Ps, Model, P, FlgAns, FlgErr); });
    }
    HResult RO(std::string& Model, std::string& Profile, double& Rpm, double* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::RO(Model, Profile, Rpm); });
    }
    // P arrives as a view and is copied, because the function takes a string by value.
    HResult Vi(std::string_view P, double* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::Vi(std::string(P)); });
    }
    HResult K_S1(std::string& Model, std::string& ModelL, std::string& ModelH, double& Rpm) override {
        return Guarded([&] { screwcalc::K_S1(Model, ModelL, ModelH, Rpm); });
    }
    HResult K_S2(std::string& Model, std::string& P, std::string& FlgAVi, std::string& Seri,
                 std::string& FlgOldPNR, double& ViNom) override {
        return Guarded([&] { screwcalc::K_S2(Model, P, FlgAVi, Seri, FlgOldPNR, ViNom); });
    }
    HResult K_RH(std::string& Seri, std::string& FlgOldPNR, std::string* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::K_RH(Seri, FlgOldPNR); });
    }
    HResult K_G(std::string& D, std::string& L, std::string& P, std::string* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::K_G(D, L, P); });
    }
    // Cycle decides which arguments are inputs: 2 and 3 cut the parts out of TmpModel, 1 takes
    // TmpModel as D, and other values compose Model from the D, L and P passed in.
    HResult K_S3(std::int16_t& Cycle, std::string& TmpSeri, std::string& TmpModel, std::string& Seri,
                 std::string& Model, std::string& D, std::string& L, std::string& P,
                 std::string& SpeedReg) override {
        return Guarded([&] { screwcalc::K_S3(Cycle, TmpSeri, TmpModel, Seri, Model, D, L, P, SpeedReg); });
    }
    HResult K_MK(std::string& Seri, std::string& SpeedReg, double& RpmNK, double* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::K_MK(Seri, SpeedReg, RpmNK); });
    }
    // Reverses K_MK for the same Seri and SpeedReg: with "TDZ" and "1.5", 2000 becomes 3000 there
    // and 3000 becomes 2000 here.
    HResult K_NK(std::string& Seri, std::string& SpeedReg, double& Rpm, double* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::K_NK(Seri, SpeedReg, Rpm); });
    }
    HResult K_SH(std::string& Model, std::string* result) override {
        if (!result) return kPointer;
        return Guarded([&] { *result = screwcalc::K_SH(Model); });
    }
};

}  // namespace

HResult GetRilo3ClassObject(const Guid& clsid, const Guid& iid, void** out) {
    return GetClassObject<Rilo3>(clsid, kCLSID_Rilo3, iid, out);
}

}  // namespace verko::screwcalc::library
