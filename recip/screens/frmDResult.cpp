/*
 * Shows the calculation's report file in a grid, copies cells from it and prints it with an
 * editable title. ReportFileLines is the one reader: LoadDetailReportIntoGrid fills the window
 * from it, and WriteReportTitle rebuilds the file from a fresh read. Both rely on the same shape:
 * three leading lines, a title block, a "<Data>" line and then the rows. The constructor only
 * prepares an empty window, so the load has to be called afterwards. Printing writes the title
 * into the file first and stops if that fails.
 */
#include "recip/screens/frmDResult.h"

#include <QAction>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "platform/appdata/formatting.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/forms/form_services.h"
#include "platform/forms/service_set.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/clipboard.h"
#include "platform/services/message_service.h"
#include "platform/services/twips.h"
#include "recip/calc/points/report_file.h"
#include "recip/calc/qt/report_print.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

namespace svc = verko::services;

constexpr std::string_view kDetailReportError = "詳細出力エラー";
// 8 << 20 is 8,388,608 bytes, the size limit handed to ReadFileBytes.
constexpr std::uintmax_t kMaxReportBytes = 8u << 20;

// Grid geometry in twips.
constexpr double kFixedColumnWidth = 600;
constexpr double kFixedRowHeight = 255;
constexpr double kRowHeight = 280;
constexpr double kFirstColumnWidth = 2600;
constexpr double kColumnWidth = 1200;

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An empty optional means the file could not be read, which differs from a file that was read and
// has no lines; callers must test it before using the lines.
std::optional<std::vector<std::string>> ReportFileLines() {
    const std::optional<std::string> content =
        ReadFileBytes(ProgramFolder() / kReportFileName, kMaxReportBytes);
    if (!content) return std::nullopt;
    return ReportLines(*content);
}

}  // namespace

// "a\rb" becomes "a\r\nb". A CR that already has its LF would end up with two, so the input should
// use CR alone as its line break.
std::string ConvertCrToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out += c;
        if (c == '\r') out += '\n';
    }
    return out;
}

bool WriteReportTitle(const std::string& title) {
    if (title.empty()) return true;
    const std::optional<std::vector<std::string>> lines = ReportFileLines();
    const auto refuse = [] {
        svc::ShowDefaultPointer();
        svc::MessageBox(kDetailReportError, svc::MessageButtons::kOk, svc::MessageIcon::kWarning);
        return false;
    };
    if (!lines) return refuse();
    // The search starts at the fourth line, so a "<Data>" among the first three does not count.
    // The minimum keeps the start within a shorter file. A hit therefore proves that more than
    // three lines exist, which the copy of the first three below depends on.
    const auto data =
        std::find(lines->begin() + std::min<std::ptrdiff_t>(3, std::ssize(*lines)), lines->end(), "<Data>");
    if (data == lines->end()) return refuse();
    std::string content;
    for (auto it = lines->begin(); it != lines->begin() + 3; ++it) content += *it + "\r\n";
    // The box's own line breaks become the report's line ends.
    std::string written = title;
    // The box separates lines by LF and ConvertCrToCrLf expands only CR, so LF is turned into CR
    // first. "A\nB" becomes "A\rB" and then "A\r\nB", two report lines.
    std::replace(written.begin(), written.end(), '\n', '\r');
    content += ConvertCrToCrLf(written) + "\r\n";
    for (auto it = data; it != lines->end(); ++it) content += *it + "\r\n";
    // The same writer as the calculation's: a refusal names the file and says why.
    return WriteReportFile(content);
}

frmDResult::frmDResult(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmDResult");
    // The window deletes itself when closed, so it must be created with new and its owner must not
    // delete it again.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* central = new QWidget(this);
    // Layout uses the central widget without a null check, so it has to be in place before the
    // first resize event.
    setCentralWidget(central);
    lblTitle = new QLabel(central);
    lblTitle->setObjectName("lblTitle");
    txtTitle = new QPlainTextEdit(central);
    txtTitle->setObjectName("txtTitle");
    grdDResult = new QTableWidget(central);
    grdDResult->setObjectName("grdDResult");
    grdDResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDResult->setSelectionMode(QAbstractItemView::ContiguousSelection);
    txtTitle->installEventFilter(this);

    mnuFileItem = menuBar()->addMenu(QString());
    mnuFileItem->setObjectName("mnuFileItem");
    mnuCloseItem = mnuFileItem->addAction(QString(), this, &frmDResult::mnuCloseItem_Click);
    mnuCloseItem->setObjectName("mnuCloseItem");
    mnuFileItem->addSeparator();
    mnuPrint = mnuFileItem->addAction(QString(), this, &frmDResult::mnuPrint_Click);
    mnuPrint->setObjectName("mnuPrint");
    mnuFileItem->addSeparator();
    mnuExitItem = mnuFileItem->addAction(QString(), this, &frmDResult::mnuExitItem_Click);
    mnuExitItem->setObjectName("mnuExitItem");
    mnuModiItem = menuBar()->addMenu(QString());
    mnuModiItem->setObjectName("mnuModiItem");
    mnuCopyItem = mnuModiItem->addAction(QString(), this, &frmDResult::mnuCopyItem_Click);
    mnuCopyItem->setObjectName("mnuCopyItem");
    mnuCopyItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));

    svc::ShowHourglass();
    resize(svc::TwipsToPixels(9600), svc::TwipsToPixels(6600));
    ApplyDetailMenuCaptions();
    SetFormFontFromSettings(*this);
    for (QWidget* control : std::initializer_list<QWidget*>{grdDResult, lblTitle, txtTitle})
        SetControlFontFromSettings(*control);
    // Set before the report is loaded, because FirstColumnWidth measures with the grid's font and
    // bold text is usually wider.
    QFont bold = grdDResult->font();
    bold.setBold(true);
    grdDResult->setFont(bold);
    SetupDetailGrid();
    CenterFormOnScreen(*this);
    svc::ShowDefaultPointer();
}

void frmDResult::ApplyDetailMenuCaptions() {
    mnuFileItem->setTitle(Q(SubText(302)));
    mnuCloseItem->setText(Q(SubText(303)));
    mnuPrint->setText(Q(SubText(305)));
    mnuExitItem->setText(Q(SubText(306)));
    mnuModiItem->setTitle(Q(SubText(307)));
    mnuCopyItem->setText(Q(SubText(308)));
    lblTitle->setText(Q(SubText(309)));
}

void frmDResult::SetupDetailGrid() {
    grdDResult->verticalHeader()->setFixedWidth(svc::TwipsToPixels(kFixedColumnWidth));
    grdDResult->horizontalHeader()->setFixedHeight(svc::TwipsToPixels(kFixedRowHeight));
    grdDResult->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grdDResult->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

// With four columns and 15 twips to the pixel, the other three take 3 * 80 = 240 pixels and the
// design width of column A is 173. A label that needs 200 pixels raises the width to 200. A line
// of one cell that needs 500 asks only for 500 - 240 = 260, because it runs over the other
// columns, and the result is 260.
int frmDResult::FirstColumnWidth(const std::vector<std::vector<std::string>>& rows, int columns) const {
    // What a cell needs beside its text: the style's text margins and the grid line.
    const int margin =
        grdDResult->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grdDResult) + 1;
    // The grid elides a text that is a fraction of a pixel wider than its cell: the width
    // is taken in fractions and rounded up.
    const QFontMetricsF metrics(grdDResult->font());
    const auto needed = [&](const std::string& text) {
        return static_cast<int>(std::ceil(metrics.horizontalAdvance(Q(text)))) + 2 * margin + 1;
    };
    // Column A holds the labels: never narrower than its design width, and as wide as the
    // widest label. A line of one cell has the whole row; where even that is too narrow,
    // column A takes the rest.
    int width = svc::TwipsToPixels(kFirstColumnWidth);
    const int others = (columns - 1) * svc::TwipsToPixels(kColumnWidth);
    for (const std::vector<std::string>& cells : rows) {
        // A "<Remarks>" line is stored as a row without cells and has no first cell to measure.
        if (cells.empty()) continue;
        width =
            std::max(width, cells.size() > 1 || columns == 1 ? needed(cells[0]) : needed(cells[0]) - others);
    }
    return width;
}

bool frmDResult::LoadDetailReportIntoGrid() {
    const std::optional<std::vector<std::string>> lines = ReportFileLines();
    // Dereferences the optional, so it may be called only once the lines are known to exist; the
    // order of the test below ensures that.
    const auto found = [&] {
        const auto begin = lines->begin() + std::min<std::ptrdiff_t>(3, std::ssize(*lines));
        return std::pair{begin, std::find(begin, lines->end(), "<Data>")};
    };
    if (!lines || found().second == lines->end()) {
        // Only this window gives up; the screens and other windows stay.
        svc::MessageBox(kDetailReportError, svc::MessageButtons::kOk, svc::MessageIcon::kWarning);
        return false;
    }
    const auto [begin, data] = found();
    std::string title;
    // Empty title lines are dropped and the others each get a line break in front: "A", "", "B"
    // gives "\nA\nB".
    for (auto it = begin; it != data; ++it)
        if (!it->empty()) title += "\n" + *it;

    std::vector<std::vector<std::string>> rows;
    // Index of the last column in use. It starts at -1 so that a report without data rows gives 0
    // columns.
    std::ptrdiff_t widest = -1;
    for (auto it = data + 1; it != lines->end(); ++it) {
        std::vector<std::string> cells;
        // The marker line keeps its row in the grid but shows nothing there. An empty line
        // differs: the split gives it one empty cell.
        if (*it != "<Remarks>") {
            std::size_t start = 0;
            // Cuts at every TAB and keeps empty cells, so columns stay aligned: "a\t\tb" gives
            // "a", "", "b", and widest becomes at least 2. A line that ends in a TAB gets an empty
            // last cell.
            for (;;) {
                const std::size_t tab = it->find('\t', start);
                cells.push_back(
                    it->substr(start, tab == std::string::npos ? std::string::npos : tab - start));
                if (tab == std::string::npos) break;
                start = tab + 1;
            }
            widest = std::max(widest, std::ssize(cells) - 1);
        }
        rows.push_back(std::move(cells));
    }

    const int columns = static_cast<int>(widest + 1);
    grdDResult->setColumnCount(columns);
    grdDResult->setRowCount(static_cast<int>(rows.size()));
    // Both scroll bars from four grid columns on (the row numbers count as one).
    grdDResult->setHorizontalScrollBarPolicy(columns + 1 > 4 ? Qt::ScrollBarAlwaysOn
                                                             : Qt::ScrollBarAlwaysOff);
    grdDResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QStringList letters, numbers;
    for (int c = 1; c <= columns; ++c) letters << Q(ColumnLetters(c));
    for (int r = 1; r <= std::ssize(rows); ++r) numbers << " " + QString::number(r);
    grdDResult->setHorizontalHeaderLabels(letters);
    grdDResult->setVerticalHeaderLabels(numbers);
    for (int c = 1; c < columns; ++c) grdDResult->setColumnWidth(c, svc::TwipsToPixels(kColumnWidth));
    // The first column is sized last and on its own, because its width depends on the labels and
    // on what the other columns take.
    if (columns > 0) grdDResult->setColumnWidth(0, FirstColumnWidth(rows, columns));
    for (int r = 0; r < std::ssize(rows); ++r) {
        grdDResult->setRowHeight(r, svc::TwipsToPixels(kRowHeight));
        const auto& cells = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < std::ssize(cells); ++c) {
            auto* item = new QTableWidgetItem(Q(cells[static_cast<std::size_t>(c)]));
            const Qt::Alignment across = c == 0 ? Qt::AlignLeft : c == 1 ? Qt::AlignHCenter : Qt::AlignRight;
            item->setTextAlignment(across | Qt::AlignVCenter);
            grdDResult->setItem(r, c, item);
        }
        // A heading or remark line runs across the row, as on the printed report.
        if (cells.size() == 1 && !cells[0].empty() && columns > 1) grdDResult->setSpan(r, 0, 1, columns);
    }
    // The second line of the report is the window's caption.
    setWindowTitle(lines->size() > 1 ? Q((*lines)[1]) : QString());
    txtTitle->setPlainText(Q(title));
    // Gives the copy command a cell to work on before the user has selected one.
    if (columns > 0 && !rows.empty()) grdDResult->setCurrentCell(0, 0);
    return true;
}

// Takes the rectangle that encloses the selected ranges. Places without an item add no text but
// keep their TAB, so a heading spanned over three columns is copied as the heading and two TABs.
// With no selection the current cell's text is returned, or an empty string if that cell has no
// item.
std::string frmDResult::SelectedText() const {
    const QList<QTableWidgetSelectionRange> ranges = grdDResult->selectedRanges();
    if (ranges.isEmpty()) {
        const QTableWidgetItem* item = grdDResult->currentItem();
        return item ? item->text().toStdString() : std::string();
    }
    int top = ranges[0].topRow(), bottom = ranges[0].bottomRow();
    int left = ranges[0].leftColumn(), right = ranges[0].rightColumn();
    for (const QTableWidgetSelectionRange& range : ranges) {
        top = std::min(top, range.topRow());
        bottom = std::max(bottom, range.bottomRow());
        left = std::min(left, range.leftColumn());
        right = std::max(right, range.rightColumn());
    }
    std::string text;
    for (int r = top; r <= bottom; ++r) {
        if (r > top) text += '\r';
        for (int c = left; c <= right; ++c) {
            if (c > left) text += '\t';
            if (const QTableWidgetItem* item = grdDResult->item(r, c)) text += item->text().toStdString();
        }
    }
    return text;
}

void frmDResult::mnuCopyItem_Click() {
    svc::ShowHourglass();
    const bool copied = svc::SetClipboardText(ConvertCrToCrLf(SelectedText()));
    // The pointer goes back to normal before a message can open, so the user does not answer it
    // under an hourglass.
    svc::ShowDefaultPointer();
    // A refused copy loses nothing: the user is told and the window stays.
    if (!copied)
        svc::MessageBox(SubText(351), SubText(350), svc::MessageButtons::kOk, svc::MessageIcon::kWarning);
    grdDResult->viewport()->update();
}

void frmDResult::mnuPrint_Click() {
    svc::ShowHourglass();
    const std::string title = txtTitle->toPlainText().toStdString();
    // WriteReportTitle reports its own failures, so the return below needs no message. An empty
    // title box gives true at once, and the report is printed with the title block already in the
    // file.
    const bool titled = WriteReportTitle(title);
    svc::ShowDefaultPointer();
    if (!titled) return;
    svc::ShowHourglass();
    PrintResultPages();
    svc::ShowDefaultPointer();
    grdDResult->viewport()->update();
}

void frmDResult::mnuCloseItem_Click() {
    svc::ShowHourglass();
    // Deletion on close is deferred to the event loop, so the rest of the slot still runs on a
    // live object.
    close();
    svc::ShowDefaultPointer();
}

void frmDResult::mnuExitItem_Click() {
    svc::ShowHourglass();
    EndProgram();
}

void frmDResult::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Layout();
}

// In twips, the label takes 60 to 1260 and the title box starts at 1320, one gap further. The
// title box ends at 60 + 560 = 620 and the grid starts at 680. Sizes that depend on the window are
// held at 0 or more, because a small window would make them negative.
void frmDResult::Layout() {
    const QWidget* inner = centralWidget();
    if (isMinimized() || inner->height() <= 0) return;
    const int gap = svc::TwipsToPixels(60);
    lblTitle->setGeometry(gap, gap, svc::TwipsToPixels(1200), svc::TwipsToPixels(255));
    const int titleLeft = svc::TwipsToPixels(1320);
    txtTitle->setGeometry(titleLeft, gap, std::max(0, inner->width() - titleLeft - gap),
                          svc::TwipsToPixels(560));
    grdDResult->setGeometry(gap, svc::TwipsToPixels(680),
                            std::max(0, inner->width() - svc::TwipsToPixels(150)),
                            std::max(0, inner->height() - svc::TwipsToPixels(700)));
}

// Selects the whole title when the box gains focus, so that typing replaces it. The event is still
// passed on, because the box needs it for its own focus handling.
bool frmDResult::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTitle && event->type() == QEvent::FocusIn && !txtTitle->toPlainText().isEmpty())
        txtTitle->selectAll();
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace verko::recip
