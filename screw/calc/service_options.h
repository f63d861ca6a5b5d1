#pragma once
// The service side of the calculation screens without a window: the password that shows
// option menu B (or menus B and C), and the option reset that hides both menus again and
// returns every setting they govern to its default.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "screw/calc/program_state.h"
#include "screw/calc/screen_model.h"

namespace verko::screw {

// The option menus of a calculation screen as the service dialogs see them.
struct ServiceMenusModel {
    bool optiBVisible = false;
    bool optiCVisible = false;
    MenuEntryModel mnuPro, mnuProO, mnuEv, mnuSEad, mnuSEis, mnuVi, mnuKeisuu;
};

enum class ServicePasswordResult { kRefused, kMenuB, kMenusBC };

// The typed text against the installation's password file (the one the reciprocating
// program reads): the word of the second entry opens menus B and C, the first menu B. Each
// counts only wholly in upper or wholly in lower case and with no blank around it.
ServicePasswordResult CheckScrewServicePassword(const std::filesystem::path& file, std::string_view typed);

// Shows the menus for `result` and returns the notes to show, in order (4 when refused).
// `series` is the single-stage screen's series code, or "xxx" on the two-stage screen: the
// any-Vi entry is enabled only for "TDZ".
std::vector<std::int16_t> ApplyServicePassword(ServicePasswordResult result, std::string_view series,
                                               ServiceMenusModel& menus);

// The option reset of frmSing (`twoStage` false) or frmComp. `screen` carries the port combo
// and the print-language ticks, or is nullptr.
void ClearServiceOptions(ScrewState& s, bool twoStage, ServiceMenusModel& menus, CalcScreenModel* screen);

}  // namespace verko::screw
