#pragma once
// One operating point of a single-stage screw compressor: model key and rotor profile,
// refrigerant properties, full-load performance with the correction factors, oil feed and
// part load from the screw library, then the energy balance over the compressor for the
// mass flow, capacity and discharge temperature, the side port and economizer when the
// port carries flow, liquid injection when that oil cooling is chosen, and the discharge
// flows. Reads the operating point, model and options from the state and writes the
// results there.

#include <string>

#include "screw/calc/program_state.h"

namespace verko::screw {

// What the core works out once per point and hands to the side-port and oil-cooling
// calculations. Enthalpies kcal/kgf, specific volume m3/kgf.
struct PointState {
    double W = 0;    // oil heat factor, kcal/h per (L/min x K)
    double K = 0;    // ratio of specific heats
    double vs = 0;   // suction specific volume
    double he = 0;   // evaporator outlet (only the added superheat counts)
    double hs = 0;   // suction
    double hl = 0;   // liquid before expansion
    double hgd = 0;  // saturated vapour at the discharge pressure
    double cpd = 0;  // mean specific heat of the discharge gas, kcal/(kgf K)
    double hm = 0;   // port gas (set by the side-port calculation)
    double hc = 0;   // liquid after the economizer (set by the side-port calculation)
    std::string profile;
};

// Discharge-gas enthalpy is the straight line hgd + cpd x (T - Tc) through the saturated
// vapour at Tc and the superheated state J kelvin above saturation: J is 20 K for R134a,
// 50 K for every other refrigerant.
double DischargeLineSpan(std::string_view ref);

struct SidePortSearchStats;

// Throws CalcError (with gErrorCode) when the point cannot be computed. `portStats`, when
// given, receives how the search of the side-port pressure went.
void CalcSinglePerformance(ScrewState& s, SidePortSearchStats* portStats = nullptr);

}  // namespace verko::screw
