/*
 * Runs every model of a fixed list through the single-stage calculation at the operating point on
 * screen, either to fill a comparison table or to find the first model with enough capacity. Both
 * features put each model into the shared ScrewState, call Calculate and read the results back
 * from that state. They therefore save the user's selection first, and a last Calculate brings the
 * results in line with the model finally selected. The table window only holds and copies text;
 * the frmSing methods fill it.
 */
#include "screw/screens/frmAModels.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engutil/engutil.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/clipboard.h"
#include "platform/services/input_service.h"
#include "platform/services/twips.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/formatting.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/program_state.h"
#include "screw/calc/units.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/form_tables.h"
#include "screw/screens/screen_rules.h"

namespace verko::screw {

// The order matters to the search, which stops at the first model that is large enough. The last
// field is the table row: rows 0 to 2 are headings, and the unused rows 5, 18, 20 and 23 stay
// blank, which sets the groups apart. The LL model goes under PN/R in both features, unlike the
// other 320 sizes.
const std::array<SweepModel, 17> kSweepModels = {{
    {"PN/R", "PN/R", "125", "S     ", 3},
    {"PN/R", "PN/R", "125", "L     ", 4},
    {"TDZ", "TDZ", "160", "S     ", 6},
    {"TDZ", "TDZ", "160", "M     ", 7},
    {"TDZ", "TDZ", "160", "L     ", 8},
    {"TDZ", "TDZ", "200", "S     ", 9},
    {"TDZ", "TDZ", "200", "M     ", 10},
    {"TDZ", "TDZ", "200", "L     ", 11},
    {"TDZ", "TDZ", "250", "S     ", 12},
    {"TDZ", "TDZ", "250", "M     ", 13},
    {"TDZ", "TDZ", "250", "L     ", 14},
    {"TDZ", "PN/R", "320", "S     ", 15},
    {"TDZ", "PN/R", "320", "M     ", 16},
    {"TDZ", "PN/R", "320", "L     ", 17},
    {"PN/R", "PN/R", "320", "LL    ", 19},
    {"TDZ", "TDZ", "400", "S     ", 21},
    {"TDZ", "TDZ", "400", "M     ", 22},
}};

// The window deletes itself when closed, so its creator must not delete it. It is built with
// headings and cells empty, and the caller fills them through Grid().
frmAModels::frmAModels(ScrewState& s) : s_(s) {
    setObjectName(QStringLiteral("frmAModels"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint);
    grid_ = new QTableWidget(24, 4, this);
    grid_->setObjectName(QStringLiteral("grdAModels"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setColumnWidth(0, services::TwipsToPixels(2200));
    for (int c = 1; c < 4; ++c) grid_->setColumnWidth(c, services::TwipsToPixels(1600));
    // Every cell gets an item here, even those that stay blank, because SetCell writes through
    // grid->item() without a null test.
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment((c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
            // The first rows and column are the fixed cells of the table.
            if (r < 3 || c == 0) item->setBackground(palette().button());
            grid_->setItem(r, c, item);
        }
    copy_ = new QPushButton(FromUtf8(CaptionText(s_, 106)), this);
    copy_->setObjectName(QStringLiteral("cmdCopy"));
    connect(copy_, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(copy_, 0, Qt::AlignRight);
    // The font has to be set before the column widths and row heights are added up, since the
    // window is then frozen at the resulting size.
    ApplyFontToForm(s_, *this);
    int width = grid_->frameWidth() * 2 + 2;
    for (int c = 0; c < 4; ++c) width += grid_->columnWidth(c);
    int height = grid_->frameWidth() * 2 + 2;
    for (int r = 0; r < 24; ++r) height += grid_->rowHeight(r);
    grid_->setFixedSize(width + 20, height);
    adjustSize();
    setFixedSize(size());
    CenterForm(*this);
}

// A blank cell still adds its TAB, so columns stay aligned when pasted. A blank row of four cells
// becomes four TABs and a line end.
std::string frmAModels::GridText() const {
    std::string text;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        for (int c = 0; c < grid_->columnCount(); ++c) {
            text += '\t';
            if (const QTableWidgetItem* item = grid_->item(r, c)) text += item->text().toStdString();
        }
        text += "\r\n";
    }
    return text;
}

void frmAModels::cmdCopy_Click() {
    services::ShowHourglass();
    services::SetClipboardText(GridText());
    grid_->viewport()->update();
    services::ShowDefaultPointer();
}

// ---- The two features on the single-stage screen ------------------------------------------

namespace {

// The cell must lie inside the grid and already hold an item, which the frmAModels constructor
// sees to.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text) {
    grid->item(row, column)->setText(FromUtf8(text));
}

}  // namespace

// The rotor is worked out first because it depends on the series and size still in the state;
// overwriting those earlier would compare the new model with itself. The caller finds the outcome
// in the state and in lastCalculationFailed_, and has to restore the old selection itself.
void frmSing::CalculateModel(const std::string& series, const std::string& d, const std::string& l) {
    ScrewState& s = S();
    // Each model of a sweep takes the rotor a pick of it would take.
    s.gOldRotorH = RotorAfterPick(s.gSeriesH, s.gSizeH, series, d, s.gOldRotorH);
    if (s.gSeriesH != series) s.gSeriesH = series;
    s.gSizeH = d;
    s.gVariantH = l;
    Calculate();
}

// Fills a new table window with one calculation per model, then puts the user's model back and
// recalculates it, so that the screen ends where it began.
void frmSing::cmdAModels_Click() {
    ScrewState& s = S();
    services::ShowHourglass();
    // Stays at -1 through all calculations of the sweep and returns to 0 before the closing
    // Calculate, which thus runs as an ordinary one.
    s.gModelSweep = -1;
    ClearWarningFlags(s);
    // These must be copies, not references, because CalculateModel overwrites all four fields for
    // each model.
    const std::string keptSeries = s.gSeriesH, keptSize = s.gSizeH, keptVariant = s.gVariantH,
                      keptRotor = s.gOldRotorH;
    auto* window = new frmAModels(s);
    QTableWidget* grid = window->Grid();
    SetCell(grid, 0, 0, Combo("cboRef")->currentText().toStdString());
    SetCell(grid, 0, 1, "Capacity");
    SetCell(grid, 0, 2, "Absorbed Power");
    SetCell(grid, 0, 3, "Swept Volume");
    SetCell(grid, 1, 0,
            Box("txtTc")->text().toStdString() + " " + Combo("cboTc")->currentText().toStdString() + " /" +
                Box("txtTe")->text().toStdString() + " " + Combo("cboTe")->currentText().toStdString());
    SetCell(grid, 2, 0,
            Combo("cboRpm")->currentText().toStdString() + " [rpm]  " +
                Box("txtIndiLo")->text().toStdString() + " (%)");
    const std::string rt = Combo("cboRT")->currentText().toStdString();
    const std::string kw = Combo("cboKW")->currentText().toStdString();
    const std::string flow = VolumeFlowUnitOfSystem(s);
    SetCell(grid, 2, 1, rt);
    SetCell(grid, 2, 2, kw);
    SetCell(grid, 2, 3, flow);
    for (const SweepModel& model : kSweepModels) {
        // Cleared for each model so that a failed calculation cannot show the label or capacity of
        // the model before it.
        s.gCapacity = 0;
        s.gModelLabelH.clear();
        CalculateModel(model.tableSeries, model.d, model.l);
        // A model that failed shows "-" and the table goes on.
        if (lastCalculationFailed_) {
            SetCell(grid, model.gridRow, 0, s.gModelLabelH.empty() ? std::string("-") : s.gModelLabelH);
            for (int c = 1; c < 4; ++c) SetCell(grid, model.gridRow, c, "-");
            continue;
        }
        SetCell(grid, model.gridRow, 0, s.gModelLabelH);
        SetCell(grid, model.gridRow, 1, FormatResultValue(CapacityToDisplay(rt, s.gCapacity), rt));
        SetCell(grid, model.gridRow, 2, FormatResultValue(PowerToDisplay(s, kw, s.gPower), kw));
        // The swept volume is held in m3/h and converted to cfm only for the "FI" system, to match
        // the flow unit written in the heading.
        const double vth =
            s.gUnitSystem == "FI" ? Convert(&engutil::_UnitConv::FlowM3HToCfm, s.gVth) : s.gVth;
        SetCell(grid, model.gridRow, 3, FormatResultValue(vth, flow));
    }
    ++mAModelsCount;
    window->setWindowTitle(FromUtf8(CaptionText(s, 96) + "   # " + std::to_string(mAModelsCount)));
    window->show();
    window->repaint();
    lastAModels_ = window;
    // The sweep flag and all four selection fields are restored before Calculate; otherwise the
    // results would belong to the last model of the list.
    s.gModelSweep = 0;
    s.gSeriesH = keptSeries;
    s.gSizeH = keptSize;
    s.gVariantH = keptVariant;
    s.gOldRotorH = keptRotor;
    Calculate();
    services::ShowDefaultPointer();
}

// Asks for a capacity in the unit shown on screen and selects the first listed model that exceeds
// it. Unlike the table, a successful search leaves the found model in the state as the new
// selection.
void frmSing::mnuSearch_Click() {
    ScrewState& s = S();
    const std::string rtUnit = Combo("cboRT")->currentText().toStdString();
    const std::optional<std::string> answer =
        services::InputBox(CaptionText(s, 121) + "     [" + rtUnit + "]", CaptionText(s, 178), "");
    // A cancelled or empty prompt leaves before anything in the state has changed.
    if (!answer || answer->empty()) return;
    const std::optional<double> required = ReadNumber(*answer);
    if (!required) {
        services::ShowDefaultPointer();
        return;
    }
    if (*required <= 0) return;
    services::ShowHourglass();
    s.gModelSweep = -1;
    ClearWarningFlags(s);
    const std::string keptSeries = s.gSeriesH, keptSize = s.gSizeH, keptVariant = s.gVariantH,
                      keptRotor = s.gOldRotorH;
    bool found = false;
    for (const SweepModel& model : kSweepModels) {
        s.gCapacity = 0;
        CalculateModel(model.searchSeries, model.d, model.l);
        // The comparison is strict and made in the display unit. With 500 required and models
        // giving 480, 500 and 620, the third is taken. A failed model is skipped whatever capacity
        // it left behind.
        if (!lastCalculationFailed_ && CapacityToDisplay(rtUnit, s.gCapacity) > *required) {
            found = true;
            break;
        }
    }
    // No model was large enough, so the note is shown and the former selection is restored and
    // recalculated.
    if (!found) {
        ShowNote(s, 1);
        s.gSeriesH = keptSeries;
        s.gSizeH = keptSize;
        s.gVariantH = keptVariant;
        s.gOldRotorH = keptRotor;
        s.gModelSweep = 0;
        Calculate();
        services::ShowDefaultPointer();
        return;
    }
    // Needs the label and port left by the found model's calculation, so it comes before the next
    // Calculate.
    SelectSearchRow();
    s.gModelSweep = 0;
    Calculate();
    services::ShowDefaultPointer();
}

// Rebuilds the text of an outline row from the calculated label and port, then walks the outline
// to find it. For example, under "R22" a label "KTDZ-160S" with port "3B" loses its first
// character, is cut after the dash to "TDZ-" and ends as "TDZ-3 Booster".
void frmSing::SelectSearchRow() {
    ScrewState& s = S();
    std::string label = s.gModelLabelH;
    std::size_t cut = 0;
    if (s.gRef == "PROPYLENE")
        cut = 3;
    else if (s.gRef.starts_with("R") || s.gRef == "AMMONIA" || s.gRef == "PROPANE")
        cut = 1;
    // The limit on the cut matters for a short or empty label, where substr would throw if started
    // past the end.
    label = label.substr(std::min(cut, label.size()));
    if (const auto dash = label.find('-'); dash != std::string::npos) label = label.substr(0, dash + 1);
    std::string row = label + s.gPortH.substr(0, 1);
    if (s.gPortH.size() >= 2 && s.gPortH[1] == 'B') row += " Booster";
    QTreeWidget* tree = Outline(0);
    QTreeWidgetItem* last = nullptr;
    QTreeWidgetItem* expanded = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* series = tree->topLevelItem(i);
        tree->setCurrentItem(series);
        last = series;
        // Closing the branch opened before keeps the walk from leaving a trail of expanded series
        // behind it.
        if (expanded) expanded->setExpanded(false);
        series->setExpanded(true);
        expanded = series;
        if (series->text(0).toStdString() == row) break;
        for (int j = 0; j < series->childCount(); ++j) {
            last = series->child(j);
            tree->setCurrentItem(last);
            if (last->text(0).toStdString() == row) {
                SyncOutlineRow(0);
                return;
            }
        }
    }
    // Reached when a series row itself matched or when nothing did; the last row visited then
    // becomes the current one.
    if (last) tree->setCurrentItem(last);
    SyncOutlineRow(0);
}

}  // namespace verko::screw
