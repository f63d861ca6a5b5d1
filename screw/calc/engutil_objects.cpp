/*
 * Wraps the component's status-returning members as plain functions that return the value or
 * throw. Each wrapper calls its member through one of three global objects and passes the status
 * and the output variable to Checked. UseEngUtilLoader replaces those objects, so later calls go
 * through the new loader.
 */
#include "screw/calc/engutil_objects.h"

namespace verko::screw {

using engutil::_CompWork;
using engutil::_NumRound;
using engutil::_UnitConv;

namespace {

AutomationObject<_UnitConv> NewUnitConv() {
    return {"UnitConv", kEngUtilLibrary, engutil::kCLSID_UnitConv, engutil::kIID__UnitConv};
}
AutomationObject<_NumRound> NewNumRound() {
    return {"NumRound", kEngUtilLibrary, engutil::kCLSID_NumRound, engutil::kIID__NumRound};
}
AutomationObject<_CompWork> NewCompWork() {
    return {"CompWork", kEngUtilLibrary, engutil::kCLSID_CompWork, engutil::kIID__CompWork};
}

// A member's status is read before its value; a failure leaves the caller without one.
template <typename R>
R Checked(std::string_view member, automation::HResult status, const R& value) {
    // `value` is a reference to the wrapper's own r, so it is read after the member has filled it,
    // whichever argument is evaluated first. Taken by value, it could be copied while still 0.
    if (automation::Failed(status)) throw AutomationFault(member, status, "");
    return value;
}

}  // namespace

AutomationObject<_UnitConv> gUnitConv = NewUnitConv();
AutomationObject<_NumRound> gNumRound = NewNumRound();
AutomationObject<_CompWork> gCompWork = NewCompWork();

void UseEngUtilLoader(automation::ClassLoader* loader) {
    // Assigning new objects drops the old ones before the new loader is set, so nothing made by
    // the previous loader is used again.
    gUnitConv = NewUnitConv();
    gNumRound = NewNumRound();
    gCompWork = NewCompWork();
    gUnitConv.UseLoader(loader);
    gNumRound.UseLoader(loader);
    gCompWork.UseLoader(loader);
}

double RoundDecimals(std::int16_t digits, double value, std::string_view mode) {
    double r = 0;
    // The starting 0 of r is not returned on a failed status, because Checked throws first; the
    // other wrappers work the same way.
    return Checked("NumRound.RoundDecimals", gNumRound->RoundDecimals(digits, value, mode, &r), r);
}

double RoundSignificant(std::int16_t digits, double value, std::string_view mode) {
    double r = 0;
    return Checked("NumRound.RoundSignificant", gNumRound->RoundSignificant(digits, value, mode, &r), r);
}

std::int16_t CountRangePoints(double from, double to, double step) {
    std::int16_t r = 0;
    return Checked("NumRound.CountRangePoints", gNumRound->CountRangePoints(from, to, step, &r), r);
}

double RangeStep(double from, double to, double step) {
    double r = 0;
    return Checked("NumRound.RangeStep", gNumRound->RangeStep(from, to, step, &r), r);
}

float Convert(UnitConvMember member, double value) {
    float r = 0;
    // The member arrives as a pointer and carries no name, so a fault here reports only
    // "UnitConv". The result is a float, with about seven significant digits even though the input
    // is a double.
    return Checked("UnitConv", (gUnitConv.Get().*member)(value, &r), r);
}

float ConvertTorque(TorqueMember member, double powerKw, double rpm) {
    float r = 0;
    return Checked("UnitConv", (gUnitConv.Get().*member)(powerKw, rpm, &r), r);
}

double IsothermalPower(double ps, double pd, double v) {
    double r = 0;
    return Checked("CompWork.IsothermalPower", gCompWork->IsothermalPower(ps, pd, v, &r), r);
}

double AdiabaticPower(double kappa, double ps, double pd, double v) {
    double r = 0;
    return Checked("CompWork.AdiabaticPower", gCompWork->AdiabaticPower(kappa, ps, pd, v, &r), r);
}

double IsothermalEfficiency(double ps, double pd, double v, double shaftPower) {
    double r = 0;
    return Checked("CompWork.IsothermalEfficiency",
                   gCompWork->IsothermalEfficiency(ps, pd, v, shaftPower, &r), r);
}

double AdiabaticEfficiency(double kappa, double ps, double pd, double v, double shaftPower) {
    double r = 0;
    return Checked("CompWork.AdiabaticEfficiency",
                   gCompWork->AdiabaticEfficiency(kappa, ps, pd, v, shaftPower, &r), r);
}

}  // namespace verko::screw
