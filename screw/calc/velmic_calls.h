#pragma once
// Refrigerant properties as the screw program calls them, through its gVelmic object.
// A failed call throws AutomationFault (the caller's own values stay as they were), so a
// point never goes on with a value that was never delivered. Units: degC, kgf/cm2 abs,
// kcal/kgf, m3/kgf, kg/L.

#include <cstdint>
#include <string_view>

#include "screw/calc/program_state.h"

namespace verko::screw {

class VelmicCalls {
  public:
    explicit VelmicCalls(ScrewState& s) : s_(s) {}

    double Zpres(std::string_view refrigerant, double temperature);
    double Ztemp(std::string_view refrigerant, double pressure);
    double Zgent(std::string_view refrigerant, double temperature, double pressure);
    double Zlent(std::string_view refrigerant, double temperature);
    double Zsvol(std::string_view refrigerant, double temperature, double pressure);
    double Zdensity(std::string_view refrigerant, double temperature);
    double Akappa(std::string_view refrigerant);
    double MolWt(std::string_view refrigerant);
    // Appends the library's offered refrigerant names to the combo (the caller clears it).
    void EntryComboBox_AddItem(ComboModel& combo);
    // 0-based position in that list; 20 when the name is not in it.
    std::int16_t GetComboBox_ListIndex(std::string_view refrigerant);

  private:
    ScrewState& s_;
};

}  // namespace verko::screw
