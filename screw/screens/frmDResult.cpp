#include "screw/screens/frmDResult.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <fstream>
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
#include "screw/screens/calc_screen.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/form_tables.h"
#include "screw/screens/screen_rules.h"
#include "screw/screens/screens.h"

namespace verko::screw {

namespace {

constexpr const char* kResultFile = "datasres.tmp";

int Px(double twips) {
    return services::TwipsToPixels(twips);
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

bool frmDResult::LoadDetailGrid() {
    appdata::ChangeToProgramFolder();
    std::ifstream in(appdata::ProgramFolder() / kResultFile, std::ios::binary);
    if (!in) return false;
    std::vector<std::vector<std::string>> rows;
    int widest = -1;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "IS") continue;
        widest = std::max(widest, static_cast<int>(std::count(line.begin(), line.end(), '\t')));
        std::vector<std::string> cells;
        std::string::size_type start = 0;
        for (;;) {
            const auto tab = line.find('\t', start);
            cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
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
    const bool ordinaryCompound = s_.gCalcKind == 1 && !IsLargeCompoundModel(s_.gSizeH);
    for (int c = 0; c < columns; ++c) {
        double width = 1800;
        if (c == 0) width = 3300;
        if (ordinaryCompound && c == 1) width = 1500;
        if (ordinaryCompound && c == 2) width = 2100;
        grid_->setColumnWidth(c, Px(width));
    }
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
    grid_->setCurrentCell(0, 0);
    return true;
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

bool frmDResult::WriteDetailGridFile(const std::string& path, bool inProgramFolder) {
    std::filesystem::path target(path);
    if (inProgramFolder) {
        appdata::ChangeToProgramFolder();
        target = appdata::ProgramFolder() / path;
    }
    const int rows = grid_->rowCount();
    const int columns = grid_->columnCount();
    if (rows > 0 && columns > 0)
        grid_->setRangeSelected(QTableWidgetSelectionRange(0, 0, rows - 1, columns - 1), true);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << title_->text().toStdString() << "\r\nIS\r\n";
    if (rows > 0 && columns > 0) out << RangeText(0, 0, rows - 1, columns - 1);
    out << "\r\n";
    out.close();
    return static_cast<bool>(out);
}

void frmDResult::mnuNewSave_Click() {
    services::SaveDialogRequest request;
    request.title = CaptionText(s_, 164);
    request.filter = CaptionText(s_, 165);
    request.defaultExtension = "txt";
    request.initialFolder = appdata::ProgramFolder().string();
    request.fileName = "*.txt";
    const std::optional<std::string> path = services::CurrentSaveDialogService().AskSavePath(request);
    if (path && !path->empty()) {
        services::ShowHourglass();
        repaint();
        // A failed write ends the command without a message; the grid and pointer return.
        (void)WriteDetailGridFile(*path, false);
    }
    grid_->viewport()->update();
    services::ShowDefaultPointer();
}

void frmDResult::mnuPrint_Click() {
    services::ShowHourglass();
    if (WriteDetailGridFile(std::string(kGridPrintFileName), true))
        PrintResults(s_, kPrintGridFile);
    else
        ShowMessage(s_, kPrintFailedWarning);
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
        if (!window->LoadDetailGrid()) {
            // Only this window closes; the screen and its results stay.
            ShowMessage(s, 73);
            window->deleteLater();
            return nullptr;
        }
        return window;
    });
}

}  // namespace verko::screw
