/*
 * Forwards property requests to the OVIVelmic object and turns a failed status into a thrown
 * fault, so a caller gets a delivered number or an exception. The getters pass a local for the
 * library to fill and let Checked judge the status before that local is returned. ProgramVelmic
 * supplies the object; its pointer must be tested for null before a Props is built on it, because
 * Props keeps a plain reference.
 */
#include "recip/calc/curves/refrigerant_access.h"

#include "platform/automation/class_loader.h"
#include "platform/runtime/checked_math.h"

namespace verko::recip {

using automation::HResult;

namespace {

// Called after the member has run: `value` is read only once the status is known.
double Checked(HResult hr, const double& value) {
    if (automation::Failed(hr)) {
        // The cases need no break because Fault throws instead of returning.
        switch (hr) {
            case automation::kDivisionByZero:
                rt::checked::Fault(rt::FaultKind::DivisionByZero, "refrigerant property: division by zero");
            case automation::kOverflow:
                rt::checked::Fault(rt::FaultKind::Overflow, "refrigerant property: overflow");
            default:
                rt::checked::Fault(rt::FaultKind::InvalidArgument, "refrigerant property call failed");
        }
    }
    // The reference parameter matters: C++ leaves the evaluation order of the caller's two
    // arguments open, so a by-value parameter could copy the initial 0 before the library call
    // fills it.
    return value;
}

}  // namespace

double Props::Akappa(std::string_view r) const {
    double v = 0;
    return Checked(v_.Akappa(r, &v), v);
}

double Props::Kappa(std::string_view r) const {
    // The match is exact and case-sensitive; for ammonia the library is not called, so this path
    // cannot fail.
    return r == "AMMONIA" ? 1.31 : Akappa(r);
}

double Props::ZRSV(std::string_view r) const {
    double v = 0;
    return Checked(v_.ZRSV(r, &v), v);
}

double Props::MolWt(std::string_view r) const {
    double v = 0;
    return Checked(v_.MolWt(r, &v), v);
}

double Props::Zpres(std::string_view r, double t) const {
    double v = 0;
    return Checked(v_.Zpres(r, t, &v), v);
}

double Props::Ztemp(std::string_view r, double p) const {
    double v = 0;
    return Checked(v_.Ztemp(r, p, &v), v);
}

double Props::Zlent(std::string_view r, double t) const {
    double v = 0;
    return Checked(v_.Zlent(r, t, &v), v);
}

double Props::Zgent(std::string_view r, double t, double p) const {
    double v = 0;
    return Checked(v_.Zgent(r, t, p, &v), v);
}

double Props::Zsvol(std::string_view r, double t, double p) const {
    double v = 0;
    return Checked(v_.Zsvol(r, t, p, &v), v);
}

double Props::Zdensity(std::string_view r, double t) const {
    double v = 0;
    return Checked(v_.Zdensity(r, t, &v), v);
}

// The pointer is borrowed: the local ComPtr drops its own reference on return, so callers must not
// release it.
refrigerant::_OVIVelmic* ProgramVelmic(rt::Reason* why) {
    automation::ComPtr<refrigerant::_OVIVelmic> v;
    auto& classes = automation::ProgramClasses();
    if (automation::Failed(classes.Object(refrigerant::kCLSID_OVIVelmic, refrigerant::kIID__OVIVelmic, v))) {
        if (why) *why = classes.LastFailure();
        return nullptr;
    }
    // The loader keeps its own reference for the rest of the run.
    return v.Get();
}

}  // namespace verko::recip
