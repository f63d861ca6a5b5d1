#pragma once
// Refrigerant properties as the reciprocating calculations ask for them: through the
// program's OVIVelmic object. A failed call throws rt::ArithmeticFault, so the point
// that asked ends as failed instead of going on with a value that was never delivered.

#include <string_view>

#include "platform/runtime/reason.h"
#include "refrigerant/ovivelmic.h"

namespace verko::recip {

class Props {
  public:
    explicit Props(refrigerant::_OVIVelmic& velmic) : v_(velmic) {}

    double Akappa(std::string_view refrigerant) const;
    // Ratio of specific heats as the curves use it: 1.31 for "AMMONIA", the library's value otherwise.
    double Kappa(std::string_view refrigerant) const;
    double ZRSV(std::string_view refrigerant) const;
    double MolWt(std::string_view refrigerant) const;
    double Zpres(std::string_view refrigerant, double t) const;
    double Ztemp(std::string_view refrigerant, double p) const;
    double Zlent(std::string_view refrigerant, double t) const;
    double Zgent(std::string_view refrigerant, double t, double p) const;
    double Zsvol(std::string_view refrigerant, double t, double p) const;
    double Zdensity(std::string_view refrigerant, double t) const;

    refrigerant::_OVIVelmic& Velmic() const { return v_; }

  private:
    refrigerant::_OVIVelmic& v_;
};

// The program's OVIVelmic object, created by class identifier from the program folder on
// first use and kept until the program ends; nullptr (with the reason in `why`) when the
// library cannot be had.
refrigerant::_OVIVelmic* ProgramVelmic(rt::Reason* why = nullptr);

}  // namespace verko::recip
