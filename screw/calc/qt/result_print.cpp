#include "screw/calc/qt/result_print.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "platform/appdata/settings.h"
#include "platform/services/print_surface.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/result_table.h"

namespace verko::screw {

namespace {

namespace fs = std::filesystem;
using services::PrintSurface;

// Page geometry in twips: the origin sits this far in from the top left corner of the
// printable area; value columns are this wide and start after the row names and units.
constexpr double kMargin = 1134;
constexpr double kPitch = 1500;
constexpr double kValueColumnOffset = 916;
constexpr double kUnitX = 2750;
constexpr double kSecondHeaderColumnX = 3402;
constexpr double kRightReserve = 2268;  // both margins
constexpr double kFooterRuleFromBottom = kRightReserve + 100;
constexpr int kBodyTopLines = 9;
constexpr double kFooterNoticeWidth = 3969;
constexpr double kBodyFontSize = 10;
constexpr double kFooterFontSize = 6;
constexpr double kNoticeFontSize = 7;
constexpr int kFieldCharacters = 10;
constexpr std::string_view kReleaseDate = "2000-10-31";

const std::string kNoText;

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        fields.emplace_back(
            line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
        if (tab == std::string_view::npos) return fields;
        from = tab + 1;
    }
}

// One page drawn with a print position that each printed text moves to the start of the
// next line, as the printer's own cursor did.
class PageWriter {
  public:
    explicit PageWriter(PrintSurface& surface) : p_(surface) {}

    double Width() const { return p_.PageWidth(); }
    double Height() const { return p_.PageHeight(); }

    void SetSize(double size) {
        services::PrintFont font = p_.Font();
        font.size = size;
        p_.SetFont(font);
    }
    double Size() const { return p_.Font().size; }
    double LineHeight(std::string_view text) { return p_.TextHeight(text.empty() ? " " : text); }

    void Home() {
        Print(" ");
        MoveTo(0, 0);
    }
    void MoveTo(double x, double y) {
        x_ = x;
        y_ = y;
    }
    double Y() const { return y_; }
    // The text at the print position; the position goes to the left of the next line.
    void Print(std::string_view text) {
        p_.DrawText(kMargin + x_, kMargin + y_, text);
        y_ += LineHeight(text);
        x_ = 0;
    }
    void PrintAt(double x, double y, std::string_view text) {
        MoveTo(x, y);
        Print(text);
    }
    double TextWidth(std::string_view text) { return p_.TextWidth(text); }
    // Where a text right-aligned in a field of ten characters from x starts; a longer text
    // starts at x.
    double RightAlignedX(double x, std::string_view text) {
        const double field = p_.TextWidth(std::string(kFieldCharacters, '0'));
        const double width = p_.TextWidth(text);
        return width < field ? x + field - width : x;
    }
    void PrintRightAt(double x, double y, std::string_view text) { PrintAt(RightAlignedX(x, text), y, text); }
    void Line(double x1, double y1, double x2, double y2) {
        p_.DrawLine(kMargin + x1, kMargin + y1, kMargin + x2, kMargin + y2);
    }

  private:
    PrintSurface& p_;
    double x_ = 0;
    double y_ = 0;
};

// The pages of one printout: which table lines and value columns go on which page.
struct PageLayout {
    double lineHeight = 0;
    // How far the unit and value columns stand right of their places, so that every row name
    // ends before its unit.
    double columnShift = 0;
    int linesPerPage = 0;  // body lines of every page down
    int columnsPerPage = 0;
    int valueColumns = 0;
    int pagesAcross = 0;
    int firstBodyLine = 0;
    int lastBodyLine = 0;  // the last line that prints anything
    // The first and last table line of each page down.
    std::vector<std::pair<int, int>> pagesDown;
};

int FirstBodyLine(const ScrewState& s) {
    switch (s.gCalcKind) {
        case 1:
            return 7;
        case 2:
            return 6;
        default:
            return 5;
    }
}

class ResultPrinter {
  public:
    ResultPrinter(ScrewState& s, const PrintFileContents& table, PrintSurface& surface)
        : s_(s), t_(table), surface_(surface), page_(surface) {}

    // False when the paper cannot hold one body line or one value column.
    bool Lay() {
        const double width = page_.Width();
        const double height = page_.Height();
        const double lh = page_.LineHeight(t_.Field(1, 1));
        layout_.lineHeight = lh;
        layout_.firstBodyLine = FirstBodyLine(s_);
        // Every page down holds the body lines whose whole height lies between the first body
        // line and the footer rule, whatever the font's line height; value columns of the width
        // left beside the row names and units, less one. Both are counted towards the far
        // edge, so a paper that leaves no room at all would count backwards.
        const double bodyTop = kBodyTopLines * lh;
        const double footerRule = height - kFooterRuleFromBottom;
        // Empty lines at the end of the table print nothing and start no page.
        layout_.lastBodyLine = t_.LineCount();
        while (layout_.lastBodyLine > layout_.firstBodyLine && BlankLine(layout_.lastBodyLine))
            --layout_.lastBodyLine;
        layout_.columnShift = UnitColumnShift(s_, t_, surface_);
        const double right = kMargin + 2 * kPitch + layout_.columnShift - width;
        if (footerRule - bodyTop < lh || right >= -kMargin) return false;
        layout_.linesPerPage = CountRangePoints(bodyTop, footerRule, lh) - 1;
        layout_.columnsPerPage = CountRangePoints(-kMargin, right, kPitch) - 1;
        if (layout_.linesPerPage < 1 || layout_.columnsPerPage < 1) return false;
        layout_.valueColumns = std::max(t_.fieldCount - 2, 0);
        layout_.pagesAcross = static_cast<int>(
            RoundDecimals(0, static_cast<double>(layout_.valueColumns) / layout_.columnsPerPage, "Up"));
        CutPagesDown();
        return true;
    }

    void PrintPages() {
        const int pageCount = layout_.pagesAcross * static_cast<int>(layout_.pagesDown.size());
        for (int across = 1; across <= layout_.pagesAcross; ++across) {
            for (int down = 1; down <= static_cast<int>(layout_.pagesDown.size()); ++down) {
                page_.Home();
                PrintPageHeader();
                PrintColumnHeads(down);
                PrintTableBody(down, across);
                const int page = surface_.Page();
                PrintPageFooter(page, pageCount);
                if (pageCount > 1 && page != pageCount) surface_.NewPage();
            }
        }
    }

  private:
    // Field 1, two blanks, field 3 of a table line.
    std::string NameAndValue(int line) const { return t_.Field(1, line) + "  " + t_.Field(3, line); }

    void PrintPageHeader() {
        const double lh = layout_.lineHeight;
        const double saved = page_.Size();
        page_.SetSize(kBodyFontSize);
        page_.PrintAt(0, 0, ScreenTitle(s_));
        page_.PrintRightAt(page_.Width() - kRightReserve - kPitch, 0, t_.Field(3, 2));
        page_.Line(0, lh + 100, page_.Width() - kRightReserve, lh + 100);
        page_.Line(0, lh + 150, page_.Width() - kRightReserve, lh + 150);
        page_.PrintAt(0, 3 * lh, t_.gPrintHeader.empty() ? kNoText : t_.gPrintHeader.front());
        page_.MoveTo(0, 4 * lh);
        switch (s_.gCalcKind) {
            case 1:
                page_.Print(NameAndValue(3));
                page_.Print(NameAndValue(6));
                page_.PrintAt(kSecondHeaderColumnX, 4 * lh, NameAndValue(4));
                page_.PrintAt(kSecondHeaderColumnX, page_.Y(), NameAndValue(5));
                break;
            case 2:
                page_.Print("");
                page_.Print(NameAndValue(5));
                page_.PrintAt(kSecondHeaderColumnX, 4 * lh, NameAndValue(3));
                page_.PrintAt(kSecondHeaderColumnX, page_.Y(), NameAndValue(4));
                break;
            case 3:
                page_.Print(NameAndValue(3));
                page_.Print(NameAndValue(4));
                break;
            default:
                break;
        }
        page_.SetSize(saved);
        page_.MoveTo(0, 0);
    }

    bool BlankLine(int line) const {
        for (int f = 1; f <= t_.fieldCount; ++f)
            if (!t_.Field(f, line).empty()) return false;
        return true;
    }

    // A line with no value in any column: a blank line, or a remark under the table.
    bool LineWithoutValue(int line) const {
        for (int f = 3; f <= t_.fieldCount; ++f)
            if (!t_.Field(f, line).empty()) return false;
        return true;
    }

    // Pages down hold as many lines as fit, the first page included. Lines without a value
    // at the end of the table (its remarks) never stand on a page of their own: when they
    // would, the last line with a value goes over with them, provided they all fit there.
    void CutPagesDown() {
        const int perPage = layout_.linesPerPage;
        const int last = layout_.lastBodyLine;
        for (int first = layout_.firstBodyLine; first <= last;) {
            int end = std::min(first + perPage - 1, last);
            if (end < last) {
                int lastValue = last;
                while (lastValue > end && LineWithoutValue(lastValue)) --lastValue;
                if (lastValue == end) {
                    // What follows holds no value: carry the last value line of this page.
                    int carried = end;
                    while (carried > first && LineWithoutValue(carried)) --carried;
                    if (carried > first && last - carried + 1 <= perPage) end = carried - 1;
                }
            }
            layout_.pagesDown.emplace_back(first, end);
            first = end + 1;
        }
        if (layout_.pagesDown.empty()) layout_.pagesDown.emplace_back(layout_.firstBodyLine, last);
    }

    int FirstLine(int down) const { return layout_.pagesDown[static_cast<std::size_t>(down - 1)].first; }
    int LastLine(int down) const { return layout_.pagesDown[static_cast<std::size_t>(down - 1)].second; }
    double RowY(int line, int down) const {
        return layout_.lineHeight * (kBodyTopLines + line - FirstLine(down));
    }

    void PrintColumnHeads(int down) {
        const double saved = page_.Size();
        page_.SetSize(kBodyFontSize);
        for (int line = FirstLine(down); line <= LastLine(down); ++line) {
            page_.PrintAt(0, RowY(line, down), t_.Field(1, line));
            page_.PrintRightAt(kUnitX + layout_.columnShift, RowY(line, down), t_.Field(2, line));
        }
        page_.SetSize(saved);
        page_.MoveTo(0, 0);
    }

    void PrintTableBody(int down, int across) {
        const double saved = page_.Size();
        page_.SetSize(kBodyFontSize);
        const int cpp = layout_.columnsPerPage;
        const int first = cpp * (across - 1) + 1;
        const int last = std::min(cpp * across, layout_.valueColumns);
        for (int c = first; c <= last; ++c) {
            const double x = kPitch * (c - cpp * (across - 1) + 1) + kValueColumnOffset + layout_.columnShift;
            page_.PrintRightAt(x, 7 * layout_.lineHeight, std::to_string(c));
            for (int line = FirstLine(down); line <= LastLine(down); ++line)
                page_.PrintRightAt(x, RowY(line, down), t_.Field(c + 2, line));
        }
        page_.SetSize(saved);
        page_.MoveTo(0, 0);
    }

    void PrintPageFooter(int page, int pageCount) {
        const std::array<std::string, 7> texts = FooterTexts(s_);
        const double width = page_.Width();
        const double height = page_.Height();
        const double top = height - kRightReserve;
        const double saved = page_.Size();
        page_.Line(0, height - kFooterRuleFromBottom, width - kRightReserve, height - kFooterRuleFromBottom);
        page_.SetSize(kFooterFontSize);
        page_.PrintAt(width / 2 - kPitch, top, std::to_string(page) + "/" + std::to_string(pageCount));
        page_.Print(texts[0]);
        page_.Print(texts[1]);
        page_.Print(texts[5] + "  " + texts[6]);
        page_.Print(texts[2]);
        page_.Print(s_.gEnvTitleLine);
        page_.SetSize(kNoticeFontSize);
        const double noticeX = width - kRightReserve - kFooterNoticeWidth;
        page_.PrintAt(noticeX, top + 200, texts[3]);
        page_.PrintAt(noticeX, page_.Y(), texts[4]);
        page_.SetSize(saved);
        page_.MoveTo(0, 0);
    }

    ScrewState& s_;
    const PrintFileContents& t_;
    PrintSurface& surface_;
    PageWriter page_;
    PageLayout layout_;
};

}  // namespace

// A row name runs from the left margin and must end a blank's width before its unit. The
// program's names leave room for their units in its font at every unit system; in a wider
// font the user chose, the unit and value columns move right by what the widest name lacks,
// so that nothing prints over a name (a page may then hold a value column less). Remarks,
// which have no unit, run on across the page.
double UnitColumnShift(const ScrewState& s, const PrintFileContents& table, PrintSurface& surface) {
    PageWriter page(surface);
    const double blank = page.TextWidth(" ");
    double shift = 0;
    for (int line = FirstBodyLine(s); line <= table.LineCount(); ++line) {
        const std::string& name = table.Field(1, line);
        const std::string& unit = table.Field(2, line);
        if (name.empty() || unit.empty()) continue;
        shift = std::max(shift, page.TextWidth(name) + blank - page.RightAlignedX(kUnitX, unit));
    }
    return shift;
}

const std::string& PrintFileContents::Field(int f, int n) const {
    if (n < 1 || n > LineCount()) return kNoText;
    const std::vector<std::string>& line = gPrintTable[static_cast<std::size_t>(n - 1)];
    if (f < 1 || f > static_cast<int>(line.size())) return kNoText;
    return line[static_cast<std::size_t>(f - 1)];
}

bool ReadPrintFile(const ScrewState& s, std::int16_t kind, PrintFileContents& contents) {
    contents = {};
    const std::string_view name = kind == kPrintGridFile ? kGridPrintFileName : kResultFileName;
    rt::Reason why;
    const std::optional<std::string> content =
        appdata::ReadFileBytes(appdata::ProgramFolder() / std::string(name), kMaxResultFileBytes, &why);
    if (!content) {
        ShowMessageAbout(s, kPrintFileUnreadableWarning, FileFaultSubject(s, name, why));
        return false;
    }
    std::vector<std::string> lines;
    for (const std::string_view line : appdata::SplitLines(*content)) lines.emplace_back(line);
    // The last "IS" that follows other lines ends the header; an "IS" of its own at the top
    // is no header.
    std::size_t headerEnd = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "IS" && i > 0) headerEnd = i;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "IS") continue;
        if (i < headerEnd) {
            contents.gPrintHeader.push_back(lines[i]);
            continue;
        }
        contents.gPrintTable.push_back(SplitFields(lines[i]));
        contents.fieldCount =
            std::max(contents.fieldCount, static_cast<int>(contents.gPrintTable.back().size()));
    }
    if (contents.gPrintHeader.empty()) contents.gPrintHeader.emplace_back();
    return true;
}

std::string ScreenTitle(const ScrewState& s) {
    switch (s.gCalcKind) {
        case 1:
            return CaptionText(s, 88);
        case 2:
            return CaptionText(s, 89);
        case 3:
            return CaptionText(s, 87);
        default:
            return {};
    }
}

std::array<std::string, 7> FooterTexts(const ScrewState& s) {
    const std::string_view region = s.gEnvLine.size() >= 14 ? std::string_view(s.gEnvLine).substr(10, 4) : "";
    std::string edition;
    if (region == "Pjpn") edition = CaptionText(s, 48);
    if (region == "Pena") edition = CaptionText(s, 49);
    if (s.gIndicateFactors == 0) edition += "*";
    return {edition,
            std::string(kReleaseDate),
            CaptionText(s, 172),
            CaptionText(s, 173),
            CaptionText(s, 174),
            CaptionText(s, 175),
            std::string(kProgramVersion)};
}

bool PrintResults(ScrewState& s, std::int16_t kind) {
    PrintFileContents table;
    if (!ReadPrintFile(s, kind, table) || table.LineCount() == 0) {
        ShowMessage(s, kPrintFailedWarning);
        return false;
    }
    std::unique_ptr<PrintSurface> surface;
    try {
        // Without a document the print service has told the user why.
        surface = services::BeginPrintDocument(ScreenTitle(s), appdata::ProgramFolder());
        if (!surface) return false;
        surface->SetPenWidth(3);
        services::PrintFont font;
        font.name = s.gFont.name;
        font.size = kBodyFontSize;
        surface->SetFont(font);

        ResultPrinter printer(s, table, *surface);
        if (!printer.Lay()) {
            surface.reset();  // the job is dropped unprinted
            ShowMessage(s, kPaperTooSmallWarning);
            return false;
        }
        printer.PrintPages();
    } catch (const std::exception&) {
        surface.reset();
        ShowMessage(s, kPrintFailedWarning);
        return false;
    }
    // A failed end has been reported by the print service.
    return surface->EndDocument();
}

}  // namespace verko::screw
