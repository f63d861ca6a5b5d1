#pragma once
// The model outline of the calculation screens, held without a window: series rows from
// the series-list file of the screen and arrangement, and under each the rows of its
// model-list file. A picked row decodes, through the screw library, into the model
// choice of a stage (series, D, L, P). The lists are installation data of the program
// folder; the program never writes them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appdata/settings.h"
#include "screw/calc/program_state.h"

namespace verko::screw {

enum class OutlinePicture { kClosedFolder, kOpenFolder, kLeaf };

struct OutlineRow {
    std::string text;
    std::int16_t level = 1;  // 1 series row, 2 model row
    OutlinePicture picture = OutlinePicture::kClosedFolder;
    bool expanded = false;
};

struct OutlineModel {
    std::vector<OutlineRow> rows;
    std::string pathSeparator = "\\";
    int currentRow = -1;  // -1: none
    bool enabled = true;

    void Clear() {
        rows.clear();
        currentRow = -1;
    }
    // The row's text under that of its series row, joined by the path separator.
    std::string FullPath(int row) const;
};

// File names by the calculation kind, gLowStageBuild and the display language of
// gEnvLine; empty when there is none (a series without a list in this arrangement, or a
// display language other than "Wjpn" and "Wusa").
std::string SeriesListFileName(const ScrewState& s);
std::string ModelListFileName(const ScrewState& s, std::string_view series);

// Fills the outline (appending) from the series-list file of the current kind and
// arrangement. Series rows read "<code> <seriesCaption>" (caption text 26). A series list
// that cannot be read leaves the outline as it was; a model list that cannot be read leaves
// its series row without model rows. A list that is missing, not a regular file, too large
// or not UTF-8 text cannot be read; each is returned with the reason, for the screen to tell
// (a series without a list in this arrangement is none of them).
std::vector<appdata::FileProblem> LoadSeriesOutline(const ScrewState& s, OutlineModel& outline,
                                                    std::string_view seriesCaption);
// Gives every series row the series caption of another language; its code, the model rows,
// the current row and what is expanded stay.
void CaptionSeriesRows(OutlineModel& outline, std::string_view seriesCaption);
// Appends every line of a model-list file of the program folder as a model row; false
// when there is no file of that name or it cannot be read (then added to `problems`).
bool LoadOutlineFromFile(std::string_view fileName, OutlineModel& outline,
                         std::vector<appdata::FileProblem>* problems = nullptr);

// Decodes the current row into the stage's model choice through Rilo3.K_S3 (kind 1: D is
// the line whole; L and P stay). True when the pick is a frame 80 or 100 of kinds 2 or 3,
// for which the screen shows its note. Without a current row nothing changes. A failed
// library call throws AutomationFault and changes nothing.
bool SelectModelFromOutline(ScrewState& s, const OutlineModel& outline, std::string& series, std::string& d,
                            std::string& l, std::string& p);

// The line a model-list file holds for a stage of kinds 2 and 3: the designation without
// its refrigerant letter or suffix, " Booster" after the port letter of a booster port,
// and the screw library's end mark "U" after the rotor letters of a PN/R LL model.
std::string ModelListLine(std::string_view series, std::string_view d, std::string_view l,
                          std::string_view p);

// Row of the series, or of the model line under that series; -1 when there is none.
int FindSeriesRow(const OutlineModel& outline, std::string_view series);
int FindModelRow(const OutlineModel& outline, std::string_view series, std::string_view line);

// Expands the series row of the stage's start model and makes its model row current, as
// a screen does when it opens: the H set, or the L set while gLowStageBuild is -1. The
// rows are found by their text. False, with the outline unchanged, when the lists do not
// hold that model.
bool SelectDefaultModelRow(const ScrewState& s, OutlineModel& outline);

}  // namespace verko::screw
