// TEMPORARY: stands in for full_load.cpp until the full-load performance is built, so that
// the library links. Delete this file together with adding full_load.cpp.

#include "screwcalc/src/full_load.h"

namespace verko::screwcalc {

void S_T(std::string&, std::string&, double&, double&, std::string&, std::string&, std::string&, double&,
         double&, std::string&, double&, double&, double&, double&, double&, double&, double&, std::string&,
         double&, double&, double&, bool&, double& Ev, double& Kw, double& Vth, std::string& ErrString) {
    Ev = Kw = Vth = 0;
    ErrString.clear();
}

void S_C(std::string&, std::string&, double&, double&, std::string&, std::string&, std::string&, double&,
         double&, std::string&, double&, double&, double&, double&, double&, double&, double&, std::string&,
         double&, double&, double&, bool&, double& Ev, double& Kw, double& Vth, std::string& ErrString) {
    Ev = Kw = Vth = 0;
    ErrString.clear();
}

}  // namespace verko::screwcalc
