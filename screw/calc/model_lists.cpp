/*
 * Reads list files into the rows of an outline, and turns a picked row back into a stage's series,
 * D, L and P. The tree exists only as row order and level: a level 1 row owns the level 2 rows
 * after it, up to the next level 1 row, so loading and searching both depend on that order.
 * Loading appends a series row and then its models. The way back from a stage to a row rebuilds
 * the line that the list would hold and looks for exactly that text.
 */
#include "screw/calc/model_lists.h"

#include <optional>

#include "platform/appdata/settings.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/rilo_calls.h"

namespace verko::screw {

namespace {

// The lists are small; anything larger is not a list of ours and is not read.
constexpr std::uintmax_t kMaxListFileBytes = 256 * 1024;

// The lines of a list of the program folder; nothing when there is no such list here or it
// cannot be read, and then, for a named list, the file and why in `problems`. A list that is
// not UTF-8 text (garbage, or saved in another encoding) gives no rows: its lines would show
// as garbage and decode into nothing.
std::optional<std::vector<std::string>> ReadListFile(std::string_view fileName,
                                                     std::vector<appdata::FileProblem>* problems) {
    // An empty name stands for a list that does not exist in this arrangement. Returning before
    // the read keeps it out of `problems`.
    if (fileName.empty()) return std::nullopt;
    appdata::ChangeToProgramFolder();
    const std::filesystem::path path = appdata::ProgramFile(fileName);
    rt::Reason why;
    const std::optional<std::string> content =
        appdata::ReadUtf8FileBytes(path, kMaxListFileBytes, appdata::TextLines::kAny, &why);
    if (!content) {
        if (problems) problems->push_back({path, {}, why});
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (std::string_view line : appdata::SplitLines(*content)) lines.emplace_back(line);
    return lines;
}

}  // namespace

std::string OutlineModel::FullPath(int row) const {
    // The -1 of an outline without a current row ends here too and gives an empty path.
    if (row < 0 || row >= static_cast<int>(rows.size())) return {};
    if (rows[row].level <= 1) return rows[row].text;
    // The nearest earlier row of a lower level is the parent. With levels 1, 2, 2 the path of row
    // 2 skips row 1 and joins the texts of rows 0 and 2. One parent is enough for an outline of
    // two levels.
    for (int parent = row - 1; parent >= 0; --parent)
        if (rows[parent].level < rows[row].level) return rows[parent].text + pathSeparator + rows[row].text;
    return rows[row].text;
}

std::string SeriesListFileName(const ScrewState& s) {
    if (!KnownDisplayLanguage(appdata::LanguageField(s.gEnvLine))) return {};
    // Kind 1 is decided first, so gLowStageBuild matters for kind 2 alone.
    if (s.gCalcKind == 1) return "sseriesc.dat";
    if (s.gCalcKind == 2 && s.gLowStageBuild == -1) return "sseriesb.dat";
    return "sseriess.dat";
}

std::string ModelListFileName(const ScrewState& s, std::string_view series) {
    if (!KnownDisplayLanguage(appdata::LanguageField(s.gEnvLine))) return {};
    // These three series use one list for every kind and build, so they are answered before either
    // is looked at.
    if (series == "RW") return "srw.dat";
    if (series == "10T/11T") return "s10t11t.dat";
    if (series == "C") return "sc.dat";
    const bool low = s.gLowStageBuild == -1;
    if (series == "TDZ") {
        // The empty name makes the series appear without model rows and without a reported
        // problem.
        if (s.gCalcKind == 1) return {};
        if (s.gCalcKind == 2) return low ? "stdzcl.dat" : "stdzch.dat";
        return "stdzs.dat";
    }
    if (series == "PN/R") {
        if (s.gCalcKind == 1) return {};
        if (s.gCalcKind == 2) return low ? "spncl.dat" : "spnch.dat";
        return "spns.dat";
    }
    return {};
}

bool LoadOutlineFromFile(std::string_view fileName, OutlineModel& outline,
                         std::vector<appdata::FileProblem>* problems) {
    const std::optional<std::vector<std::string>> lines = ReadListFile(fileName, problems);
    if (!lines) return false;
    // Model rows carry no link to their series. They belong to whichever level 1 row was appended
    // last, so the caller must push that row first.
    for (const std::string& line : *lines) outline.rows.push_back({line, 2, OutlinePicture::kLeaf, false});
    return true;
}

namespace {

// The code must stay in front, followed by a space: the other functions cut the row text at the
// first space to get the code back.
std::string SeriesRowText(std::string_view code, std::string_view seriesCaption) {
    return std::string(code) + " " + std::string(seriesCaption);
}

}  // namespace

std::vector<appdata::FileProblem> LoadSeriesOutline(const ScrewState& s, OutlineModel& outline,
                                                    std::string_view seriesCaption) {
    std::vector<appdata::FileProblem> problems;
    const std::optional<std::vector<std::string>> series = ReadListFile(SeriesListFileName(s), &problems);
    if (!series) return problems;
    for (const std::string& code : *series) {
        outline.rows.push_back({SeriesRowText(code, seriesCaption), 1, OutlinePicture::kClosedFolder, false});
        // The file is chosen by the bare code, not by the captioned row text. The result is
        // ignored because a failed read is already in `problems` and the next series must still
        // load.
        LoadOutlineFromFile(ModelListFileName(s, code), outline, &problems);
    }
    return problems;
}

void CaptionSeriesRows(OutlineModel& outline, std::string_view seriesCaption) {
    // Cutting at the first space drops the old caption, so repeated calls do not pile captions up.
    // A row without a space counts as code from end to end.
    for (OutlineRow& row : outline.rows)
        if (row.level == 1) row.text = SeriesRowText(row.text.substr(0, row.text.find(' ')), seriesCaption);
}

bool SelectModelFromOutline(ScrewState& s, const OutlineModel& outline, std::string& series, std::string& d,
                            std::string& l, std::string& p) {
    if (outline.currentRow < 0 || outline.currentRow >= static_cast<int>(outline.rows.size())) return false;
    std::string path = outline.FullPath(outline.currentRow);
    if (path.starts_with('\\')) path.erase(0, 1);
    // A path "PN/R Series\LINE" gives the series text "PN/R" and the model text "LINE". The split
    // looks for a backslash, so pathSeparator must keep its default. When a series row is current
    // there is no separator, and its whole text goes in as the model text.
    const std::string seriesText = path.substr(0, path.find(' '));
    const std::size_t separator = path.find('\\');
    const std::string modelText = separator == std::string::npos ? path : path.substr(separator + 1);

    std::string model, speed;
    // The stage's series, D, L and P are filled by the call itself; the model and speed it also
    // returns are dropped.
    Rilo3Calls(s).K_S3(s.gCalcKind, seriesText, modelText, series, model, d, l, p, speed);
    // D is compared as text three characters wide, so frame 80 matches only with its leading
    // blank.
    return (s.gCalcKind == 2 || s.gCalcKind == 3) && (d == " 80" || d == "100");
}

std::string ModelListLine(std::string_view series, std::string_view d, std::string_view l,
                          std::string_view p) {
    ScrewState plain;  // kind 3 without package codes or options: no prefix, no suffix
    std::string line = FullModelCode(plain, "", series, d, l, p, "N", "N", "N", 0);
    // Four letters give way to three, "LLPN" to "LLU". The designation must contain "LLPN" here,
    // because replace throws std::out_of_range for a position that was not found.
    if (series == "PN/R" && l.starts_with("LL")) {
        // The library reads a PN/R rotor length up to "*" or, failing that, up to "U".
        line.replace(line.find("LLPN"), 4, "LLU");
    }
    // Only the last character is swapped, so a line ending in "LB" comes to end in "L Booster".
    // This relies on the port being the end of the line, with no suffix after it.
    if (p.size() >= 2 && p[1] == 'B') line.replace(line.size() - 1, 1, " Booster");
    return line;
}

int FindSeriesRow(const OutlineModel& outline, std::string_view series) {
    for (int i = 0; i < static_cast<int>(outline.rows.size()); ++i) {
        const OutlineRow& row = outline.rows[i];
        if (row.level != 1) continue;
        // Only the code before the first space is compared, so the language of the caption does
        // not matter.
        const std::string_view code = std::string_view(row.text).substr(0, row.text.find(' '));
        if (code == series) return i;
    }
    return -1;
}

int FindModelRow(const OutlineModel& outline, std::string_view series, std::string_view line) {
    const int seriesRow = FindSeriesRow(outline, series);
    if (seriesRow < 0) return -1;
    // The search stops at the next series row, so an equal line under another series is not taken.
    for (int i = seriesRow + 1; i < static_cast<int>(outline.rows.size()) && outline.rows[i].level == 2; ++i)
        if (outline.rows[i].text == line) return i;
    return -1;
}

bool SelectDefaultModelRow(const ScrewState& s, OutlineModel& outline) {
    const bool low = s.gLowStageBuild == -1;
    const std::string& series = low ? s.gSeriesL : s.gSeriesH;
    // For kind 1 without the low-stage build, gSizeH already holds the list line whole and is
    // compared as it is. The other cases rebuild the line from the parts of the L or H set.
    const std::string line = s.gCalcKind == 1 && !low ? s.gSizeH
                             : low ? ModelListLine(s.gSeriesL, s.gSizeL, s.gVariantL, s.gPortL)
                                   : ModelListLine(s.gSeriesH, s.gSizeH, s.gVariantH, s.gPortH);
    // The lookup comes before any change, which is what leaves the outline untouched on failure.
    // Once it succeeds, the series row is known to exist, so the index used below cannot be -1.
    const int row = FindModelRow(outline, series, line);
    if (row < 0) return false;
    OutlineRow& seriesRow = outline.rows[FindSeriesRow(outline, series)];
    seriesRow.expanded = true;
    seriesRow.picture = OutlinePicture::kOpenFolder;
    outline.currentRow = row;
    return true;
}

}  // namespace verko::screw
