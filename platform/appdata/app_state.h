#pragma once
// The program-wide variables every program of the system holds, under their given names:
// the environment and font settings, the words files in force, the unit system with its
// display units, the customize settings, the user-file record buffer and the input
// calculator hand-off. A program's own state object derives from this one and adds its
// own variables; there is one such object per program, and one reset puts all of it back
// to the start of a run.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/appdata/user_file.h"

namespace verko::appdata {

struct ApplicationState {
    virtual ~ApplicationState() = default;
    // Back to the values of a program that has just started.
    virtual void Reset() { *this = ApplicationState(); }

    // ---- Environment (settings.h) ----
    // The edition code as read (language and catalogue fields edited in memory only).
    std::string gEnvironmentText;
    // The title line of the environment file.
    std::string gTitleText;
    // -1 when the catalogue-mode label `lblEdition` is shown, else 0.
    std::int16_t gShowEdition = 0;
    // Calculation timing: -1 recalculate after every accepted input, 0 on request only.
    std::int16_t gAutoCalcChecked = 0;

    // ---- Font settings (settings.h) ----
    // Line 1 (name) and line 2 (size, a number as text) are used; lines 3-7 are only held.
    std::string gFontName;
    std::string gFontSize;
    std::string gFontLine3;
    std::string gFontLine4;
    std::string gFontLine5;
    std::string gFontLine6;
    std::string gFontLine7;

    // ---- Words files in force (words.h), empty until `SelectLanguageFiles` first runs ----
    std::string gMainWordsFile;
    std::string gSubWordsFile;

    // ---- Units (units.h) ----
    // Unit system in force: "SI", "GI" or "FI". Line 1 of the customize file at start, then
    // the screens' unit-system menu.
    std::string gUnitSystem;
    // Display unit of each quantity, set together from gUnitSystem; empty until the first
    // SetUnitGlobalsForSystem. gTonUnit is the unit of the report's capacity-in-tons row.
    std::string gCapacityUnit;
    std::string gPowerUnit;
    std::string gPressureUnit;
    std::string gTempUnit;
    std::string gVolumeFlowUnit;
    std::string gMassFlowUnit;
    std::string gTonUnit;

    // ---- Customize settings (customize_file.h), numbered as in the file ----
    std::array<std::string, 3> gCustomTexts;
    std::array<std::int16_t, 11> gCustomFlags{};
    std::array<double, 11> gCustomValues{};

    // ---- User file (user_file.h): the one record buffer of every reader and writer ----
    UserFileRecord gUserRecord;

    // ---- Input calculator hand-off (platform/forms/form_services.h) ----
    // The text handed to the input calculator and back.
    std::string gCalculatorText;
    // Where the calculator opens: the screen position (twips) of the box's top right corner.
    float gCalculatorLeft = 0;
    float gCalculatorTop = 0;
};

// The state object of the running program: the program's own type when it has installed
// its maker (`InstallStateMaker`), else a plain ApplicationState.
ApplicationState& App();

// Makes the program's state object. A program installs it while its objects are being
// initialised, before any code asks for App(); the object is made at the first App().
void InstallStateMaker(std::function<std::unique_ptr<ApplicationState>()> maker);

}  // namespace verko::appdata
