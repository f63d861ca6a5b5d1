#pragma once
// The report file datarres.tmp: the results of the last calculation of a calculation
// screen in display form, one column per calculated point, with labels, units, limit
// marks, masked values and remarks. The print and the detail window read it back.
//
// Each screen has its writer. A writer does not calculate: it takes the screen's result
// array as the calculation stored it (internal units), converts every value to the unit
// system of the screen's unit menu, checks every column against the operating limits,
// marks or masks what lies outside, and replaces the whole file. It also leaves on the
// screen state the model designation, whether every column passed and the warnings.
//
// File form: UTF-8 text, lines ending CR LF, cells separated by TAB. Line 1 the title
// marker, line 2 the caption, line 3 the version, line 4 an empty title block, then
// "<Data>", the date, refrigerant and model rows, the quantity rows, "<Remarks>" and the
// remark rows and lines. The model row just after the refrigerant row has exactly n + 2
// fields for n points; the print counts the points by it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/screen_state.h"

namespace verko::recip {

inline constexpr std::string_view kReportFileName = "datarres.tmp";

// The date of the report's date row.
struct ReportDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
using ReportClock = std::function<ReportDate()>;

// Today in local time.
ReportDate LocalToday();

// What a writer reads besides the screen state: the check states of the screen's menus
// and the program-wide settings the report shows.
struct ReportOptions {
    // Index of the checked item of the unit-system menu (0 SI, 1 GI, 2 FI); any other
    // value means none is checked and `gUnitSystem` stays as it is.
    std::int16_t mnuUnit = -1;
    bool mnuProtect = false;         // input and output protection released
    bool mnuOutFormProtect = false;  // limit marks left out
    bool mnuEv = false;              // volumetric efficiency shown
    bool mnuIntCooler = false;       // intercooler (two-stage screens)
    bool mnuGasCooler = false;       // intermediate gas cooler (two-stage screens)
    // `gEnvironmentText`: catalogue letter of the title marker, edition "Leur" rows.
    std::string environmentText;
    // `gTorqueDetail`: "on" adds the torque block.
    std::string torqueDetail;
    // `gVersionText`, `gVersionDate` of line 3.
    std::string versionText;
    std::string versionDate;
    // The date of the date row; empty means `LocalToday`.
    ReportClock today;
};

// The texts of the file before it is written. Each sets `gUnitSystem` (from `mnuUnit`)
// and the display-unit globals, and writes the model designation(s),
// `ResultsWithinLimits` and `WarningText` into the state, and into the result array what
// it found of each column (`WithinLimits`). A column outside its limits is masked unless
// `mnuProtect` is checked; so is the column of a point that could not be computed, then
// in every cell from the array.
std::string BuildSingleStageReport(const Props& props, SingleStageState& state, const ReportOptions& options);
std::string BuildUnitTwoStageReport(const Props& props, UnitTwoStageState& state,
                                    const ReportOptions& options);
std::string BuildCompoundTwoStageReport(const Props& props, CompoundState& state,
                                        const ReportOptions& options);

// The writers of frmResin, frmReCom and frmReSepa: build the text as above and replace
// datarres.tmp of the program folder with it (a temporary file renamed over the old
// one). When the file cannot be written the old one stays, the problem goes to the
// file-problem handler and the result is false; the state is updated all the same.
bool WriteSingleStageReport(const Props& props, SingleStageState& state, const ReportOptions& options);
bool WriteUnitTwoStageReport(const Props& props, UnitTwoStageState& state, const ReportOptions& options);
bool WriteCompoundTwoStageReport(const Props& props, CompoundState& state, const ReportOptions& options);
// Replaces datarres.tmp of the program folder with `text`; when it cannot be written (or is
// refused) the old one stays, the problem, naming the file and why, goes to the
// file-problem handler and the result is false.
bool WriteReportFile(const std::string& text);

}  // namespace verko::recip
