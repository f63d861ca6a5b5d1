#pragma once
// The screw program's objects of the engineering-utility component, gUnitConv, gNumRound
// and gCompWork: each is created by class identifier from the program folder by the first
// call that needs it and kept until the program ends. The calls below are those the
// program makes; the members answer every argument, so only an object that cannot be
// created (the library missing or not registered) fails, with an AutomationFault.

#include <cstdint>
#include <string_view>

#include "engutil/engutil.h"
#include "platform/automation/class_loader.h"
#include "screw/calc/automation_objects.h"

namespace verko::screw {

extern AutomationObject<engutil::_UnitConv> gUnitConv;
extern AutomationObject<engutil::_NumRound> gNumRound;
extern AutomationObject<engutil::_CompWork> gCompWork;

// Creates the three objects through `loader` from now on and drops any made before, so
// none outlives the loader that made it (tests: a temporary program folder, and nullptr
// again before that folder goes); nullptr goes back to the program's own loader.
void UseEngUtilLoader(automation::ClassLoader* loader);

// NumRound (modes "Off", "Up", "Down").
double RoundDecimals(std::int16_t digits, double value, std::string_view mode);
double RoundSignificant(std::int16_t digits, double value, std::string_view mode);
std::int16_t CountRangePoints(double from, double to, double step);
double RangeStep(double from, double to, double step);

// UnitConv: one member by its pointer, as in Convert(&engutil::_UnitConv::TempCToF, x).
using UnitConvMember = automation::HResult (engutil::_UnitConv::*)(double, float*);
using TorqueMember = automation::HResult (engutil::_UnitConv::*)(double, double, float*);
float Convert(UnitConvMember member, double value);
float ConvertTorque(TorqueMember member, double powerKw, double rpm);

// CompWork (kgf/cm2 abs, m3/h at suction, kW).
double IsothermalPower(double ps, double pd, double v);
double AdiabaticPower(double kappa, double ps, double pd, double v);
double IsothermalEfficiency(double ps, double pd, double v, double shaftPower);
double AdiabaticEfficiency(double kappa, double ps, double pd, double v, double shaftPower);

}  // namespace verko::screw
