#include "screw/screens/frmDResult.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <sstream>

#include "platform/appdata/formatting.h"
#include "platform/appdata/settings.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/clipboard.h"
#include "platform/services/save_dialog.h"
#include "platform/services/twips.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/program_state.h"
#include "screw/calc/qt/result_print.h"
#include "screw/calc/result_table.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/form_tables.h"
#include "screw/screens/screen_rules.h"
#include "screw/screens/screens.h"

namespace verko::screw {

namespace {

// The result table is never saved over a file of the program folder.
constexpr std::int16_t kProgramFileWarning = 96;
constexpr std::int16_t kNotSavedWarning = 99;

int Px(double twips) {
    return services::TwipsToPixels(twips);
}

// An existing file that lies in the program folder (links followed).
bool IsProgramFolderFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(path, error);
    return !error && std::filesystem::is_regular_file(file, error) &&
           std::filesystem::equivalent(file.parent_path(), appdata::ProgramFolder(), error);
}

// The room a window's frame takes: its own once the window system has framed it, else that
// of the active window, which the same window system frames alike.
QSize FrameRoom(const QWidget& window) {
    const QWidget* framed = &window;
    if (window.frameGeometry().size() == window.size()) framed = QApplication::activeWindow();
    return framed ? (framed->frameGeometry().size() - framed->size()).expandedTo(QSize(0, 0)) : QSize(0, 0);
}

}  // namespace

std::string ExpandLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        out.push_back(c);
        if (c == '\r') out.push_back('\n');
    }
    return out;
}

frmDResult::frmDResult(ScrewState& s, const std::string& caption) : s_(s) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmDResult"));
    setWindowTitle(FromUtf8(caption));
    services::ShowHourglass();

    QMenu* file = menuBar()->addMenu(FromUtf8(CaptionText(s_, 105)));
    auto add = [this](QMenu* menu, const char* name, std::int16_t text) {
        QAction* entry = menu->addAction(FromUtf8(CaptionText(s_, text)));
        entry->setObjectName(QString::fromLatin1(name));
        return entry;
    };
    connect(add(file, "mnuCloseItem", 103), &QAction::triggered, this, &QWidget::close);
    file->addSeparator();
    connect(add(file, "mnuNewSave", 154), &QAction::triggered, this, [this] { mnuNewSave_Click(); });
    file->addSeparator();
    QAction* print = add(file, "mnuPrint", 104);
    print->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    connect(print, &QAction::triggered, this, [this] { mnuPrint_Click(); });
    file->addSeparator();
    connect(add(file, "mnuExitItem", 107), &QAction::triggered, this, [] { EndProgram(); });
    QMenu* edit = menuBar()->addMenu(FromUtf8(CaptionText(s_, 111)));
    QAction* copy = add(edit, "mnuCopyItem", 106);
    copy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    connect(copy, &QAction::triggered, this, [this] { mnuCopyItem_Click(); });

    auto* client = new QWidget(this);
    setCentralWidget(client);
    auto* rule = new QFrame(client);
    rule->setFrameShape(QFrame::HLine);
    titleLabel_ = new QLabel(FromUtf8(CaptionText(s_, 166)), client);
    title_ = new QLineEdit(client);
    title_->installEventFilter(this);
    grid_ = new QTableWidget(client);
    grid_->installEventFilter(this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    progress_ = new QProgressBar(client);
    progress_->hide();

    // Title row above the grid; the grid takes the rest of the window.
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rule);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(Px(120), Px(45), Px(105), 0);
    titleRow->addWidget(titleLabel_);
    titleRow->addWidget(title_, 1);
    layout->addLayout(titleRow);
    layout->addWidget(grid_, 1);
    layout->addWidget(progress_);

    ApplyFontToForm(s_, *this);
    for (QWidget* w : std::initializer_list<QWidget*>{grid_, titleLabel_, title_}) ApplyFontToControl(s_, *w);
    QFont bold = grid_->font();
    bold.setBold(true);
    grid_->setFont(bold);
    resize(Px(7620), Px(4740));
    services::ShowDefaultPointer();
}

QAction* frmDResult::Entry(const std::string& name) const {
    return findChild<QAction*>(QString::fromStdString(name));
}

bool frmDResult::LoadDetailGrid(rt::Reason& why) {
    appdata::ChangeToProgramFolder();
    const std::optional<std::string> content =
        appdata::ReadFileBytes(appdata::ProgramFolder() / kResultFileName, kMaxResultFileBytes, &why);
    if (!content) return false;
    std::vector<std::vector<std::string>> rows;
    int widest = -1;
    for (const std::string_view line : appdata::SplitLines(*content)) {
        if (line == "IS") continue;
        widest = std::max(widest, static_cast<int>(std::count(line.begin(), line.end(), '\t')));
        std::vector<std::string> cells;
        std::string::size_type start = 0;
        for (;;) {
            const auto tab = line.find('\t', start);
            cells.emplace_back(
                line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        rows.push_back(std::move(cells));
    }
    if (rows.empty()) return false;
    const int columns = widest + 1;
    grid_->setColumnCount(columns);
    grid_->setRowCount(static_cast<int>(rows.size()));
    grid_->setHorizontalScrollBarPolicy(columns + 1 > 4 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QStringList letters;
    for (int c = 1; c <= columns; ++c) letters << FromUtf8(appdata::ColumnLetters(c));
    grid_->setHorizontalHeaderLabels(letters);
    QStringList numbers;
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) numbers << QString::number(r);
    grid_->setVerticalHeaderLabels(numbers);
    grid_->verticalHeader()->setFixedWidth(Px(400));
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid_->horizontalHeader()->setFixedHeight(Px(255));
    grid_->verticalHeader()->setDefaultSectionSize(Px(280));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::vector<std::string>& cells = rows[static_cast<std::size_t>(r)];
            auto* item = new QTableWidgetItem(c < static_cast<int>(cells.size())
                                                  ? FromUtf8(cells[static_cast<std::size_t>(c)])
                                                  : QString());
            const Qt::Alignment align = c == 0 ? Qt::AlignLeft : c == 1 ? Qt::AlignHCenter : Qt::AlignRight;
            item->setTextAlignment(align | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
    }
    // A column keeps its design width unless a text of it is wider (the table's title, long
    // names in the program font): then it widens so that no cell is cut.
    const bool ordinaryCompound = s_.gCalcKind == 1 && !IsLargeCompoundModel(s_.gSizeH);
    for (int c = 0; c < columns; ++c) {
        double width = 1800;
        if (c == 0) width = 3300;
        if (ordinaryCompound && c == 1) width = 1500;
        if (ordinaryCompound && c == 2) width = 2100;
        grid_->resizeColumnToContents(c);
        grid_->setColumnWidth(c, std::max(Px(width), grid_->columnWidth(c)));
    }
    grid_->setCurrentCell(0, 0);
    FitToTable();
    return true;
}

void frmDResult::FitToTable() {
    // The menu, title and rule around the grid: what the window wants beyond the grid's own
    // wish, asked once with the grid sized to its contents.
    grid_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    const QSize around = sizeHint() - grid_->sizeHint();
    grid_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    // The whole table with its headers, its frame and the vertical scroll bar it always has.
    const int frame = 2 * grid_->frameWidth();
    const QSize table(grid_->verticalHeader()->width() + grid_->horizontalHeader()->length() +
                          grid_->verticalScrollBar()->sizeHint().width() + frame,
                      grid_->horizontalHeader()->height() + grid_->verticalHeader()->length() + frame);
    resize((table + around).expandedTo(QSize(Px(7620), Px(4740))));
}

void frmDResult::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (placed_) return;
    placed_ = true;
    // No larger than the free area of the screen, and opened where the windows cascade,
    // moved back only as far as needed to lie wholly inside that area.
    const QRect free = screen()->availableGeometry();
    const QSize room = free.size() - FrameRoom(*this);
    QSize wanted = size();
    // A table wider than the screen scrolls sideways: its scroll bar takes a row's room.
    if (wanted.width() > room.width()) wanted.rheight() += grid_->horizontalScrollBar()->sizeHint().height();
    resize(wanted.boundedTo(room));
    const QRect outer = frameGeometry();
    const int left = std::max(free.left(), std::min(outer.left(), free.right() + 1 - outer.width()));
    const int top = std::max(free.top(), std::min(outer.top(), free.bottom() + 1 - outer.height()));
    if (left != outer.left() || top != outer.top()) move(left, top);
}

std::string frmDResult::RangeText(int top, int left, int bottom, int right) const {
    std::string text;
    for (int r = top; r <= bottom; ++r) {
        if (r > top) text += '\r';
        for (int c = left; c <= right; ++c) {
            if (c > left) text += '\t';
            const QTableWidgetItem* item = grid_->item(r, c);
            if (item) text += item->text().toStdString();
        }
    }
    return ExpandLineBreaks(text);
}

std::string frmDResult::SelectionText() const {
    const QList<QTableWidgetSelectionRange> ranges = grid_->selectedRanges();
    if (ranges.isEmpty()) {
        const int r = grid_->currentRow();
        const int c = grid_->currentColumn();
        if (r < 0 || c < 0) return {};
        return RangeText(r, c, r, c);
    }
    const QTableWidgetSelectionRange& range = ranges.front();
    return RangeText(range.topRow(), range.leftColumn(), range.bottomRow(), range.rightColumn());
}

bool frmDResult::WriteDetailGridFile(const std::string& path, bool inProgramFolder, std::string* why) {
    std::filesystem::path target(path);
    if (inProgramFolder) {
        appdata::ChangeToProgramFolder();
        target = appdata::ProgramFolder() / path;
    }
    const int rows = grid_->rowCount();
    const int columns = grid_->columnCount();
    if (rows > 0 && columns > 0)
        grid_->setRangeSelected(QTableWidgetSelectionRange(0, 0, rows - 1, columns - 1), true);
    std::string text = title_->text().toStdString() + "\r\nIS\r\n";
    if (rows > 0 && columns > 0) text += RangeText(0, 0, rows - 1, columns - 1);
    text += "\r\n";
    // Replaced whole, and only a regular file: never a FIFO or a device under the name. The
    // print file is the folder users'; a table saved where the user chose is the user's own.
    rt::Reason reason;
    if (appdata::WriteFileAtomically(
            target, text, &reason,
            inProgramFolder ? appdata::FileSharing::kFolderUsers : appdata::FileSharing::kOwner))
        return true;
    if (why) *why = FileFaultSubject(s_, target.string(), reason);
    return false;
}

void frmDResult::mnuNewSave_Click() {
    services::SaveDialogRequest request;
    request.title = CaptionText(s_, 164);
    request.filter = CaptionText(s_, 165);
    request.defaultExtension = "txt";
    request.initialFolder = services::UserDocumentsFolder();
    request.fileName = "*.txt";
    const std::optional<std::string> path = services::CurrentSaveDialogService().AskSavePath(request);
    if (path && !path->empty() && IsProgramFolderFile(*path)) {
        // The program's own files (texts, settings, model lists) are never replaced by a table.
        ShowMessage(s_, kProgramFileWarning);
    } else if (path && !path->empty()) {
        services::ShowHourglass();
        repaint();
        // A table that could not be written is not passed over in silence.
        std::string why;
        if (!WriteDetailGridFile(*path, false, &why)) ShowMessageAbout(s_, kNotSavedWarning, why);
    }
    grid_->viewport()->update();
    services::ShowDefaultPointer();
}

void frmDResult::mnuPrint_Click() {
    services::ShowHourglass();
    std::string why;
    if (WriteDetailGridFile(std::string(kGridPrintFileName), true, &why))
        PrintResults(s_, kPrintGridFile);
    else
        ShowMessageAbout(s_, kPrintFailedWarning, why);
    grid_->viewport()->update();
    services::ShowDefaultPointer();
}

void frmDResult::mnuCopyItem_Click() {
    services::ShowHourglass();
    if (!services::SetClipboardText(SelectionText())) {
        services::SetClipboardText("");
        ShowMessage(s_, 74);
    }
    grid_->viewport()->update();
    services::ShowDefaultPointer();
}

bool frmDResult::eventFilter(QObject* watched, QEvent* event) {
    if (watched == title_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
        if (key->key() == Qt::Key_F1) {
            ShowHelp(s_, 46);
            return true;
        }
    }
    if (watched == grid_) {
        if (event->type() == QEvent::FocusIn) Entry("mnuCopyItem")->setEnabled(true);
        if (event->type() == QEvent::FocusOut) Entry("mnuCopyItem")->setEnabled(false);
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            ShowHelp(s_, 17);
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick && s_.gOutputProtect == -1) ShowMessage(s_, 31);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmDResult::closeEvent(QCloseEvent* event) {
    // Closing the newest window disables the screen's label that names it.
    if (CalcScreen* screen = OpenCalculationScreen()) {
        if (QLabel* label = screen->controls.Get<QLabel>("lblResult(1)")) {
            if (TextAfterHash(windowTitle().toStdString()) == TextAfterHash(label->text().toStdString()))
                label->setEnabled(false);
        }
    }
    event->accept();
}

void InstallDetailResultWindow(ScrewState& s) {
    SetResultWindowFactory([&s](const std::string& caption) -> QWidget* {
        auto* window = new frmDResult(s, caption);
        rt::Reason why;
        if (!window->LoadDetailGrid(why)) {
            // Only this window closes; the screen and its results stay.
            ShowMessageAbout(s, 73, FileFaultSubject(s, kResultFileName, why));
            window->deleteLater();
            return nullptr;
        }
        return window;
    });
}

}  // namespace verko::screw
