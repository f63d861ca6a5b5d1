// placeholder, filled in by its owner
#include "refrigerant/src/r134a.h"
namespace verko::refrigerant::r134a {
State CalcStateR134a(double, double) { return {}; }
double Zpres(double) { return 0; }
double Ztemp(double) { return 0; }
double Zlent(double) { return 0; }
double Zdensity(double) { return 0; }
double Zgent(double, double) { return 0; }
double Zsvol(double, double) { return 0; }
}  // namespace verko::refrigerant::r134a
