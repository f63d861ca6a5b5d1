/*
 * Turns a typed service password into visible option menus, and later takes those options back.
 * The check yields a result, ApplyServicePassword shows the menus for it, and ClearServiceOptions
 * resets the ticked settings in ScrewState and hides both menus. Ticks and settings are kept
 * apart, so the reset has to change both.
 */
#include "screw/calc/service_options.h"

#include "platform/appdata/service_passwords.h"

namespace verko::screw {

namespace {

// The setting's type picks the overload: int16 goes back to -1, a string to "N". An unticked entry
// leaves its setting untouched.
void ResetEntry(MenuEntryModel& entry, std::int16_t& value) {
    if (!entry.checked) return;
    entry.checked = false;
    value = -1;
}

void ResetEntry(MenuEntryModel& entry, std::string& value) {
    if (!entry.checked) return;
    entry.checked = false;
    value = "N";
}

// Without an "M  " item the combo is enabled but keeps its selection.
void ResetPort(CalcScreenModel* screen) {
    if (!screen) return;
    screen->cboPort.enabled = true;
    // The port combo shows the main port again ("M  ") when it lists it.
    for (std::size_t i = 0; i < screen->cboPort.items.size(); ++i)
        if (screen->cboPort.items[i] == "M  ") screen->cboPort.listIndex = static_cast<std::int16_t>(i);
}

}  // namespace

ServicePasswordResult CheckScrewServicePassword(const std::filesystem::path& file, std::string_view typed) {
    // Tested first so that the wider result wins if both entries hold the same word.
    if (appdata::CheckServicePasswordCaseForms(file, appdata::kPasswordOptionMenuC, typed))
        return ServicePasswordResult::kMenusBC;
    if (appdata::CheckServicePasswordCaseForms(file, appdata::kPasswordOptionMenuB, typed))
        return ServicePasswordResult::kMenuB;
    return ServicePasswordResult::kRefused;
}

std::vector<std::int16_t> ApplyServicePassword(ServicePasswordResult result, std::string_view series,
                                               ServiceMenusModel& menus) {
    std::vector<std::int16_t> notes;
    switch (result) {
        case ServicePasswordResult::kRefused:
            notes.push_back(4);
            return notes;
        case ServicePasswordResult::kMenusBC:
            // Read before optiBVisible is set below: with menu B hidden the notes are 25, 5,
            // otherwise just 5.
            if (!menus.optiBVisible) notes.push_back(25);
            notes.push_back(5);
            menus.optiCVisible = true;
            break;
        case ServicePasswordResult::kMenuB:
            notes.push_back(25);
            break;
    }
    menus.optiBVisible = true;
    menus.mnuVi.enabled = series == "TDZ";
    return notes;
}

void ClearServiceOptions(ScrewState& s, bool twoStage, ServiceMenusModel& menus, CalcScreenModel* screen) {
    ResetEntry(menus.mnuPro, s.gInputProtect);
    if (!twoStage && menus.mnuVi.checked) {
        ClearAnyViOption(s, screen);
        menus.mnuVi.checked = false;
        ResetPort(screen);
    }
    ResetEntry(menus.mnuEv, s.gShowEv);
    ResetEntry(menus.mnuSEad, s.gShowEad);
    ResetEntry(menus.mnuSEis, s.gShowEis);
    ResetEntry(menus.mnuProO, s.gOutputProtect);
    if (!twoStage) {
        if (s.gOldRotorH == "Y") s.gOldRotorH = "N";
    } else if (s.gCalcKind == 1) {
        if (s.gOldRotorH == "Y") {
            s.gOldRotorH = "N";
            s.gOldRotorL = s.gOldRotorH;
        }
    } else {
        // Each stage is reset by itself here, so H "N" with L "Y" ends as "N" for both.
        if (s.gOldRotorH == "Y") s.gOldRotorH = "N";
        if (s.gOldRotorL == "Y") s.gOldRotorL = "N";
    }
    if (twoStage && menus.mnuVi.checked) {
        menus.mnuVi.checked = false;
        ResetPort(screen);
        s.gAnyVi = "N";
        // The screen has its own any-Vi tick, which would otherwise stay set while gAnyVi is "N".
        if (screen) screen->mnuVi.checked = false;
    }
    if (menus.mnuKeisuu.checked) {
        menus.mnuKeisuu.checked = false;
        s.gEvFactorH = 1;
        s.gPowerFactorH = 1;
        if (twoStage) {
            s.gEvFactorL = 1;
            s.gPowerFactorL = 1;
        }
        s.gIndicateFactors = -1;
    }
    // Runs whatever was ticked, unlike the resets above.
    ReloadPrintLanguage(s, screen);
    menus.optiCVisible = false;
    menus.optiBVisible = false;
}

}  // namespace verko::screw
