/*
 * Gives the calculation typed calls into the screw library, one class for each of its three
 * objects. The classes keep nothing but a reference to the shared ScrewState, which must outlive
 * them. Values and string_views only go in, while non-const references go in and may come back
 * changed. Several calls also hand back a text in FlgErr or ErrString: that is a second channel
 * beside the exception, and a normal return says nothing about it.
 */
#pragma once
// The screw library as the screw program calls it, through its gRilo1, gRilo2 and gRilo3
// objects. Every member works on copies of its by-reference arguments and writes them back
// only when the call has succeeded: a failed call leaves the caller's variables exactly as
// they were and throws AutomationFault, which the calculation turns into its own error.
// Flags that the program holds as int16 (-1 true, 0 false) are passed as such.

#include <cstdint>
#include <string>
#include <string_view>

#include "screw/calc/program_state.h"

namespace verko::screw {

// FlgLim is a bool& here but an int16 by value in Rilo2Calls. A bool passed on to those calls
// needs translating, since true converts to 1 and not to -1.
class Rilo1Calls {
  public:
    explicit Rilo1Calls(ScrewState& s) : s_(s) {}

    // Gas and Model are non-const references too, so literals do not compile here and both names
    // may come back changed.
    void AT(std::string& Gas, std::string& Model, double& Vth, double& Gl, double& Ga, double& dEv,
            double& dKw);
    // For the library model the side-port search calls a member of this name twice per trial
    // pressure, first with provisional flows and then with corrected ones. Gl is a mass flow: Vth
    // times the efficiency, divided by Vs.
    double ET_TK(std::string_view Gas, std::string_view Model, double LoInd, double Vth, double Rpm,
                 double Pm, double Pm2, double Gl, double Gm, double Vs);
    // Pm2 and tmpPm2 are neighbouring doubles, so a swap compiles. The side-port search passes the
    // corrected pocket pressure as Pm2 and the first one, found without port flow, as tmpPm2.
    double ET_JD(std::string_view Gas, double K, std::string_view Model, double LoInd, double Rpm, double Ps,
                 double Pd, double Pm, double Pm2, double tmpPm2, double Qm2);
    double ET_KY(std::string_view Model, double LoInd, double Ps, double Pm, double Pm2);
    // The side-port search passes Gl = 1 and Gm = 0 to get the pocket pressure without port flow,
    // then calls again with the computed flows.
    double ET_EA(double K, double LoInd, double Ps, double Gl, double Gm);
    // The result is a volume flow, which the side-port search divides by Vm for the mass flow: 50
    // at a Vm of 0.1 gives 500.
    double ET_ER(bool FlgTrue, double MW, std::string_view Model, double Rpm, double Pm, double Pm2,
                 double Vm);
    // C1 ... C11 written, C12 returned.
    double ET_A(std::string& Gas, double& K, std::string& Model, double& C1, double& C2, double& C3,
                double& C4, double& C5, double& C6, double& C7, double& C8, double& C9, double& C10,
                double& C11);
    // KY_T has QoilS and QoilF between QoilJ and QoilTptb, where this list has neither.
    void KY_C(std::string& Gas, double& K, std::string& Seri, std::string& Model, std::string& Profile,
              double& Rpm, std::string& SpeedReg, double& LoInd, double& Ts, double& Toil, double& Pd,
              double& Ps, double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis,
              bool& FlgLim, double& QoilI, double& QoilJ, double& QoilTptb, double& QoilMain,
              double& QoilSide, double& QoilT, std::string& ErrString);
    // S_C and S_T have the same parameter list, so calling the wrong one still compiles.
    void S_C(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri,
             std::string& Model, std::string& Profile, double& ViNom, double& Rpm, std::string& SpeedReg,
             double& Tc, double& Te, double& Ts, double& Toil, double& Pd, double& Ps, double& Poil,
             std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis, bool& FlgLim, double& Ev,
             double& Kw, double& Vth, std::string& ErrString);
    void H_RW(std::string_view Gas, double K, double Z, std::string_view Model, double LoInd, double& Ts,
              bool& FlgLim, double& Ev, double& Kw, std::string& ErrString);
    void KY_T(std::string& Gas, double& K, std::string& Seri, std::string& Model, std::string& Profile,
              double& Rpm, std::string& SpeedReg, double& LoInd, double& Ts, double& Toil, double& Pd,
              double& Ps, double& Poil, std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis,
              bool& FlgLim, double& QoilI, double& QoilJ, double& QoilS, double& QoilF, double& QoilTptb,
              double& QoilMain, double& QoilSide, double& QoilT, std::string& ErrString);
    void YS_T(std::string& Gas, double& K, double& Z, std::string& Seri, std::string& Model,
              std::string& Profile, double& ViNom, double& Rpm, double& Load, std::string& FlgCap, double& Ev,
              double& Kw, double& Vth, double& Ts, double& Toil, double& Pd, double& Ps, double& Poil,
              std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis, bool& FlgLim,
              double& LoInd, double& PEv, double& PKw, std::string& ErrString);
    void S_T(std::string& GasT, std::string& GasF, double& K, double& Z, std::string& Seri,
             std::string& Model, std::string& Profile, double& ViNom, double& Rpm, std::string& SpeedReg,
             double& Tc, double& Te, double& Ts, double& Toil, double& Pd, double& Ps, double& Poil,
             std::string& FlgOilSolu, double& OilSH, double& OilSG, double& OilVis, bool& FlgLim, double& Ev,
             double& Kw, double& Vth, std::string& ErrString);

  private:
    ScrewState& s_;
};

// After an AutomationFault, FlgErr still holds its text from before the call and must not be read
// as the result of this one.
class Rilo2Calls {
  public:
    explicit Rilo2Calls(ScrewState& s) : s_(s) {}

    bool A_T_S(std::string_view D, std::string_view L, double Pd);
    void A_T_KK(std::int16_t FlgLim, std::string_view Seri, std::string_view D, std::string_view Gas,
                std::string_view L, std::string& FlgErr, double& Pd);
    void A_C(std::string_view FlgJacket, std::string_view FlgOCD, double Pm, std::string_view D,
             std::string& FlgErr);
    void A_KY_KK(std::int16_t FlgLim, double K, std::string_view Seri, std::string_view D, std::string_view L,
                 double Pd, double Ps, std::string_view Gas, std::string_view P, std::string& FlgErr,
                 double& Poil);
    void Vi(std::string& FlgErr, double& ViNom);
    double SK_RW(double LoInd);
    void SK(std::string_view Seri, std::string_view D, std::int16_t FlgHi, double& LoInd,
            std::string& FlgErr);
    std::string O_T(double Td, std::string_view Seri, std::string_view D);
    double YS_A();
    // The side-port search uses the result of this name as a load limit: at or below it the port
    // counts as closed.
    double YS_E();
    void O_KY_KK(std::int16_t FlgLim, std::string_view D, std::string& FlgErr, double& Toil);
    // Pd is given here and dPoil may change; in S_S_KK dPoil is given and Pd may change.
    void S_KY_KK(std::int16_t FlgLim, double K, std::string_view Seri, std::string_view D, std::string_view L,
                 std::string_view P, double Pd, double Ps, std::string& FlgErr, double& dPoil);
    bool JD_H(std::string_view Model, std::string_view FlgMotor, double Kw);
    void JD_S(std::string_view Model, double Rpm, double Kw, std::string& FlgErr);
    void S_S_KK(std::int16_t FlgLim, double K, std::string_view Seri, std::string_view D, double Ps,
                double dPoil, std::string_view P, std::string& FlgErr, double& Pd);
    void K_N_KK(std::int16_t FlgLim, std::string_view Compound, std::string& FlgErr, double& Rpm);
    void A_K_KK(std::int16_t FlgLim, std::string_view Seri, std::string_view D, std::string_view Gas,
                std::string_view L, std::string& FlgErr, double& Ps);
    void K_T_KK(std::int16_t FlgLim, std::string_view D, std::string_view L, std::string& FlgErr,
                double& Rpm);
    // Pump: -1 when the oil differential pressure had to be raised, else 0.
    void P_RW(std::string_view Gas, double K, std::string_view D, double Pd, double Ps, std::int16_t& Pump,
              double& dPoil);

  private:
    ScrewState& s_;
};

class Rilo3Calls {
  public:
    explicit Rilo3Calls(ScrewState& s) : s_(s) {}

    double RO(std::string_view Model, std::string_view Profile, double Rpm);
    double Vi(std::string_view P);
    void K_S1(std::string_view Model, std::string& ModelL, std::string& ModelH, double& Rpm);
    void K_S2(std::string_view Model, std::string_view P, std::string_view FlgAVi, std::string& Seri,
              std::string& FlgOldPNR, double& ViNom);
    std::string K_RH(std::string_view Seri, std::string_view FlgOldPNR);
    std::string K_G(std::string_view D, std::string_view L, std::string_view P);
    // Seri to SpeedReg change together or not at all, so a failure cannot pair one model with the
    // D, L or P of another.
    void K_S3(std::int16_t Cycle, std::string_view TmpSeri, std::string_view TmpModel, std::string& Seri,
              std::string& Model, std::string& D, std::string& L, std::string& P, std::string& SpeedReg);

  private:
    ScrewState& s_;
};

}  // namespace verko::screw
