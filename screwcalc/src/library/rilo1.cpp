// The class Rilo1: full-load performance, capacity control, oil feed, side port.

#include "screwcalc/src/full_load.h"
#include "screwcalc/src/library/binding.h"

namespace verko::screwcalc::library {

namespace {

const MemberBinding<_Rilo1> kMembers[] = {
    RILO_MEMBER(_Rilo1, AT),    RILO_MEMBER(_Rilo1, ET_TK), RILO_MEMBER(_Rilo1, ET_JD),
    RILO_MEMBER(_Rilo1, ET_KY), RILO_MEMBER(_Rilo1, ET_EA), RILO_MEMBER(_Rilo1, ET_ER),
    RILO_MEMBER(_Rilo1, ET_A),  RILO_MEMBER(_Rilo1, KY_C),  RILO_MEMBER(_Rilo1, S_C),
    RILO_MEMBER(_Rilo1, H_RW),  RILO_MEMBER(_Rilo1, KY_T),  RILO_MEMBER(_Rilo1, YS_T),
    RILO_MEMBER(_Rilo1, S_T),   RILO_MEMBER(_Rilo1, KY_T2),
};

const TypeInfo kTypeInfo = MakeTypeInfo("_Rilo1", kIID__Rilo1, kMembers);

// Members other than S_T and S_C answer their start values (0, "") until the side-port,
// capacity-control and oil-feed calculations are built; ErrString is always "".
class Rilo1 final : public RiloObject<_Rilo1, std::size(kMembers)> {
  public:
    Rilo1() : RiloObject(kTypeInfo, kMembers) {}

    // Side port (liquid injection into the port): comes with the side-port work.
    HResult AT(std::string&, std::string&, double&, double&, double&, double&, double&) override {
        return kOk;
    }
    HResult ET_TK(std::string_view, std::string_view, double, double, double, double, double, double, double,
                  double, double* result) override {
        return StartValue(result, 0.0);
    }
    HResult ET_JD(std::string_view, double, std::string_view, double, double, double, double, double, double,
                  double, double, double* result) override {
        return StartValue(result, 0.0);
    }
    HResult ET_KY(std::string_view, double, double, double, double, double* result) override {
        return StartValue(result, 0.0);
    }
    HResult ET_EA(double, double, double, double, double, double* result) override {
        return StartValue(result, 0.0);
    }
    HResult ET_ER(bool, double, std::string_view, double, double, const Variant&, double,
                  double* result) override {
        return StartValue(result, 0.0);
    }
    HResult ET_A(std::string&, double&, std::string&, double&, double&, double&, double&, double&, double&,
                 double&, double&, double&, double&, double&, double&) override {
        return kOk;
    }

    // Oil feed of a compound stage: comes with the oil-feed work.
    HResult KY_C(std::string&, double&, std::string&, std::string&, std::string&, double&, std::string&,
                 double&, double&, double&, double&, double&, double&, std::string&, double&, double&,
                 double&, bool&, double&, double&, double&, double&, double&, double&,
                 std::string& ErrString) override {
        ErrString.clear();
        return kOk;
    }

    HResult S_C(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri,
                std::string& Model, std::string& Profile, double& ViNom, double& Rpm, std::string& SpeedReg,
                double& Tc, double& Te, double& Ts, double& Toil, double& Pd, double& Ps, double& Poil,
                std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis, bool& FlgLim,
                double& Ev, double& Kw, double& Vth, std::string& ErrString) override {
        return Guarded([&] {
            screwcalc::S_C(GasT, GasF, K, Z, Seri, Model, Profile, ViNom, Rpm, SpeedReg, Tc, Te, Ts, Toil, Pd,
                           Ps, Poil, FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, Ev, Kw, Vth, ErrString);
        });
    }

    // Series RW below full load: comes with the capacity-control work.
    HResult H_RW(std::string_view, double, double, std::string_view, double, double&, bool&, double&, double&,
                 std::string& ErrString) override {
        ErrString.clear();
        return kOk;
    }

    // Oil feed of a single-stage machine: comes with the oil-feed work.
    HResult KY_T(std::string&, double&, std::string&, std::string&, std::string&, double&, std::string&,
                 double&, double&, double&, double&, double&, double&, std::string&, double&, double&,
                 double&, bool&, double&, double&, double&, double&, double&, double&, double&, double&,
                 std::string& ErrString) override {
        ErrString.clear();
        return kOk;
    }

    // Part load: comes with the capacity-control work.
    HResult YS_T(std::string&, double&, double&, std::string&, std::string&, std::string&, double&, double&,
                 double&, std::string&, double&, double&, double&, double&, double&, double&, double&,
                 double&, std::string&, double&, double&, double&, bool&, double&, double&, double&,
                 std::string& ErrString) override {
        ErrString.clear();
        return kOk;
    }

    HResult S_T(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri,
                std::string& Model, std::string& Profile, double& ViNom, double& Rpm, std::string& SpeedReg,
                double& Tc, double& Te, double& Ts, double& Toil, double& Pd, double& Ps, double& Poil,
                std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis, bool& FlgLim,
                double& Ev, double& Kw, double& Vth, std::string& ErrString) override {
        return Guarded([&] {
            screwcalc::S_T(GasT, GasF, K, Z, Seri, Model, Profile, ViNom, Rpm, SpeedReg, Tc, Te, Ts, Toil, Pd,
                           Ps, Poil, FlgOilSolu, OilSH, OilSG, OilVis, FlgLim, Ev, Kw, Vth, ErrString);
        });
    }

    // Oil feed, second form: comes with the oil-feed work.
    HResult KY_T2(std::string&, double&, std::string&, std::string&, std::string&, double&, std::string&,
                  double&, double&, double&, double&, double&, double&, std::string&, double&, double&,
                  double&, bool&, double&, double&, double&, double&, double&, double&, double&, double&,
                  std::string& ErrString) override {
        ErrString.clear();
        return kOk;
    }
};

}  // namespace

HResult GetRilo1ClassObject(const Guid& clsid, const Guid& iid, void** out) {
    return GetClassObject<Rilo1>(clsid, kCLSID_Rilo1, iid, out);
}

}  // namespace verko::screwcalc::library
