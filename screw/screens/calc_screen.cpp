/*
 * Runs the calculation screen shared by the single-stage and the two-stage compressor forms. Typed
 * values go from the boxes into the shared ScrewState in internal units, Calculate works from that
 * state, and the boxes are then rewritten from it. The first edit of a group (temperatures,
 * pressures, or load and speed) locks the rest of the screen and clears the results, and Enter
 * commits the group and recalculates. mEditWatch tells a user's edit (-1) from the program's own
 * writes (0), mLoading silences handlers during the load, and mPressureInput marks typed
 * pressures. Flags in the state hold -1 for yes.
 */
#include "screw/screens/calc_screen.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/qt_translations.h"
#include "screw/calc/calc_error.h"
#include "screw/calc/formatting.h"
#include "screw/calc/input_checks.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/program_state.h"
#include "screw/calc/result_array.h"
#include "screw/calc/result_checks.h"
#include "screw/calc/result_table.h"
#include "screw/calc/rilo_calls.h"
#include "screw/calc/service_options.h"
#include "screw/calc/units.h"
#include "screw/calc/velmic_calls.h"
#include "screw/screens/dialogs/frmAnyVi.h"
#include "screw/screens/dialogs/frmCustomize.h"
#include "screw/screens/dialogs/frmOil.h"
#include "screw/screens/dialogs/frmOilCooler.h"
#include "screw/screens/dialogs/frmOptionFactor.h"
#include "screw/screens/dialogs/frmPassword.h"
#include "screw/screens/dialogs/frmQKDini.h"
#include "screw/screens/dialogs/frmRotor.h"
#include "screw/screens/dialogs/frmSideLoad.h"
#include "screw/screens/dialogs/frmSuperHeat.h"
#include "screw/screens/dialogs/frmVersion.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/point_road.h"
#include "screw/screens/screen_rules.h"
#include "screw/screens/screen_tables.h"
#include "screw/screens/screens.h"
#include "screw/screens/startup.h"

namespace verko::screw {

namespace {

// "A file cannot be opened or a program cannot be started."
constexpr std::int16_t kFileFailedWarning = 62;

// The result-file fault being handled, if it is one.
std::optional<ResultFileFault> ResultFileFaultBeingHandled() {
    // Must be called while an exception is being handled: the bare throw raises that exception
    // again so that its type can be matched here, and without one it would end the program through
    // std::terminate. The fault is returned as a copy, which outlives the inner handler.
    try {
        throw;
    } catch (const ResultFileFault& fault) {
        return fault;
    } catch (...) {
        return std::nullopt;
    }
}

// The library fault being handled, if it is one.
std::optional<LibraryFault> LibraryFaultBeingHandled() {
    // Works as ResultFileFaultBeingHandled does and has the same precondition. A fault of another
    // type gives nullopt, so Calculate can ask the two questions one after the other about the
    // same exception.
    try {
        throw;
    } catch (const LibraryFault& fault) {
        return fault;
    } catch (...) {
        return std::nullopt;
    }
}

// The boxes of one group are edited, locked and committed together: Enter in one of these reads
// all six.
const std::vector<std::string> kTempBoxes = {"txtTc", "txtTe", "txtSh", "txtSc", "txtShm", "txtScm"};
const std::vector<std::string> kPressureBoxes = {"txtPd", "txtPs"};
// Check boxes whose caption wraps onto the lines of their height.
constexpr const char* kWrappedChecks[] = {"chkPomarin", "chkOilSeparator"};

// The font a control was given (by its design or the font settings), before FitFontSize
// made it smaller for a longer text.
QFont GivenFont(const QWidget& control) {
    // The stored given font counts only while the control still wears the font FitFontSize last
    // put on it. If the font settings have replaced it since, the present font is the new given
    // one, and the next fitting starts from there.
    const QVariant fitted = control.property("fittedFont");
    if (fitted.isValid() && fitted.value<QFont>() == control.font())
        return control.property("givenFont").value<QFont>();
    return control.font();
}

// Gives `control` the largest size of its own font, down to 7.5 points, at which each of
// `words` takes no more than `room` pixels; a shorter text (after a language switch) gets the
// full size back.
void FitFontSize(QWidget& control, const QStringList& words, int room) {
    // Starts again from the given font at each call, so repeated fittings do not shrink the text
    // step by step. The size goes down by 0.25 points until the widest word fits or the limit is
    // reached; a 9 point font therefore takes at most six steps. At the limit the words may still
    // be too wide, and FitCaptions then breaks the text of check boxes.
    QFont font = GivenFont(control);
    control.setProperty("givenFont", font);
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        return std::all_of(words.begin(), words.end(),
                           [&](const QString& word) { return metrics.horizontalAdvance(word) <= room; });
    };
    while (font.pointSizeF() > 7.5 && !fits()) font.setPointSizeF(font.pointSizeF() - 0.25);
    control.setFont(font);
    control.setProperty("fittedFont", font);
}
// The refrigerant combo is locked and opened along with the unit combos of the inputs. The combos
// of the two results, cboRT and cboKW, are missing here because they follow the result area
// instead.
const std::vector<std::string> kUnitCombos = {"cboRef", "cboTc",  "cboTe", "cboSh", "cboSc",
                                              "cboShm", "cboScm", "cboPs", "cboPd"};
const std::vector<std::string> kTopMenus = {"mnuIndi", "mnuSet", "mnuOptiA", "mnuOptiB", "mnuOptiC"};

// A loop shows its progress at most this often: often enough to watch it move, rarely
// enough that painting does not cost more than the points themselves.
constexpr std::chrono::milliseconds kProgressPaintInterval{50};

// Tells, by the screen's clock, when the next progress paint of a loop is due.
class ProgressPace {
  public:
    explicit ProgressPace(const CalcScreen::ProgressClock& clock) : clock_(clock), last_(clock()) {}
    // The first paint falls due one interval after construction, and the interval is counted from
    // the last paint granted. With the clock at 0 when built, a call at 30 ms gives false, one at
    // 55 ms gives true, and the next true comes at 105 ms or later.
    bool Due() {
        const auto now = clock_();
        if (now - last_ < kProgressPaintInterval) return false;
        last_ = now;
        return true;
    }

  private:
    // Held by reference, so the clock must outlive this object. Calculate passes the screen's own
    // member and keeps the pace as a local.
    const CalcScreen::ProgressClock& clock_;
    std::chrono::steady_clock::time_point last_;
};

// Entries and controls that open windows or dialogs not part of this program yet.
const std::set<std::string> kNotOffered = {"mnuManualB", "mnuManualC"};

// The box each unit combo re-expresses, with its converters.
struct BoxUnit {
    const char* box;
    const char* combo;
    // Points to the member of ScrewState that holds the value in internal units. The box is a view
    // of it: a display is made from this member, and a commit writes back to it.
    double ScrewState::*value;
    double (*toDisplay)(std::string_view, double);
    double (*fromInput)(std::string_view, double);
};
// The first two rows convert temperatures and the next four convert temperature differences. The
// two kinds must not be mixed, since a zero offset belongs in a temperature but not in a
// difference: 5 degC is 41 degF, while a difference of 5 degC is 9 degF.
const BoxUnit kBoxUnits[] = {
    {"txtTc", "cboTc", &ScrewState::gTc, TempToDisplay, TempFromInput},
    {"txtTe", "cboTe", &ScrewState::gTe, TempToDisplay, TempFromInput},
    {"txtSh", "cboSh", &ScrewState::gSh, TempDiffToDisplay, TempDiffFromInput},
    {"txtSc", "cboSc", &ScrewState::gSc, TempDiffToDisplay, TempDiffFromInput},
    {"txtShm", "cboShm", &ScrewState::gShm, TempDiffToDisplay, TempDiffFromInput},
    {"txtScm", "cboScm", &ScrewState::gScm, TempDiffToDisplay, TempDiffFromInput},
    {"txtPd", "cboPd", &ScrewState::gPd, PressureToDisplay, PressureFromInput},
    {"txtPs", "cboPs", &ScrewState::gPs, PressureToDisplay, PressureFromInput},
};

// Accepts the name of either the box or its combo, so the edit code and the unit code share one
// table. Other names, such as cboRT, give null. UnitComboClick tests for that, while WriteBox and
// the commits pass names from the table and use the result directly.
const BoxUnit* BoxUnitOf(const std::string& name) {
    for (const BoxUnit& b : kBoxUnits)
        if (name == b.box || name == b.combo) return &b;
    return nullptr;
}

bool IsTempBox(const std::string& name) {
    return std::find(kTempBoxes.begin(), kTempBoxes.end(), name) != kTempBoxes.end();
}
bool IsPressureBox(const std::string& name) {
    return name == "txtPd" || name == "txtPs";
}

QString Text(const std::string& text) {
    return FromUtf8(text);
}

// Columns count from 1, so column 11 with length 4 reads the characters at indexes 10 to 13. A
// line that ends before the column gives an empty text and one that ends inside the field gives
// the part that is there, so a short settings line compares unequal instead of throwing.
std::string Field(std::string_view line, std::size_t column, std::size_t length) {
    if (line.size() < column) return {};
    return std::string(line.substr(column - 1, length));
}

QPixmap WarningPicture(bool warnings) {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (warnings) {
        p.setBrush(QColor(255, 200, 0));
        p.setPen(QPen(QColor(120, 80, 0), 1.5));
        const QPointF triangle[3] = {{16, 3}, {30, 28}, {2, 28}};
        p.drawPolygon(triangle, 3);
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(QPointF(16, 11), QPointF(16, 20));
        p.drawPoint(QPointF(16, 24.5));
    } else {
        p.setBrush(QColor(220, 240, 220));
        p.setPen(QPen(QColor(60, 140, 60), 1.5));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        p.setPen(QPen(QColor(40, 130, 40), 3));
        p.drawLine(QPointF(9, 16), QPointF(14, 21));
        p.drawLine(QPointF(14, 21), QPointF(23, 10));
    }
    return picture;
}

}  // namespace

// ---- Construction ------------------------------------------------------------------------

CalcScreen::CalcScreen(ScrewState& s, bool compound, const char* name, double width, double height)
    // The design sizes are those of the client area with its thin border; the caption and
    // menu bar come on top.
    : FormWindow(name, width - 30 + 90, height - 60 + 660), s_(s), compound_(compound) {
    // The controls and menus must exist before anything else in this constructor, because the
    // lines below look them up by name and use the result at once.
    BuildControls(*ClientArea(), compound ? CompControls() : SingControls(), controls);
    BuildMenus(*menuBar(), compound ? CompMenus() : SingMenus(), menus);

    // Design state of the menus.
    Item("mnuBeep")->setChecked(true);
    Item("mnuManual")->setVisible(false);
    Item("mnuH1")->setVisible(false);
    Item("mnuManualB")->setEnabled(false);
    Item("mnuManualC")->setEnabled(false);
    // Entries that are not offered start disabled, and SetEnabled and SetItemEnabled ask Offered
    // again, so enabling a whole group later does not bring them back.
    for (const auto& [entry, action] : menus.items)
        if (!Offered(entry)) action->setEnabled(false);

    Label("lblResult(1)")->setText(QStringLiteral("# -"));
    SetForeColour(*Label("lblResult(1)"), 0xFF0000);
    Label("lblResult(1)")->setEnabled(false);
    Label("lblPrs")->setText(QStringLiteral("p"));
    Label("lblEnt")->setText(QStringLiteral("h"));
    Label("lblModelIndi" + std::string(compound ? "H" : ""))->setAlignment(Qt::AlignCenter);
    controls.Get<QLabel>("imgWarning")->setPixmap(WarningPicture(true));
    controls.Get<QLabel>("imgWarningF")->setPixmap(WarningPicture(false));
    SetBackColour(*Box("txtTc"), kWhite);

    // Warning box of the texts: the result checks append their warnings here.
    TextServices& texts = CurrentTextServices();
    (compound ? texts.compWarningBox : texts.singWarningBox) = &warningText_;

    // Tab order of the design: refrigerant, speed and load, the temperatures, the pressures
    // (out of the order until a pressure edit opens them), the unit combos.
    std::vector<std::string> order = {"cboRef"};
    // The two-stage screen has a speed and a load box for each stage, the high stage first; the
    // single-stage screen has one pair.
    if (compound)
        order.insert(order.end(), {"cboRpmH", "txtIndiLoH", "cboRpmL", "txtIndiLoL"});
    else
        order.insert(order.end(), {"cboRpm", "txtIndiLo"});
    order.insert(order.end(), {"txtTe", "txtSh", "txtShm", "txtTc", "txtSc", "txtScm", "txtPd", "txtPs",
                               "cboTc", "cboPd", "cboTe", "cboPs", "cboSh", "cboSc"});
    // Qt sets the order pairwise, each call placing the second control after the first, so the
    // pairs must be linked from the front of the list to its end.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(controls[order[i - 1]], controls[order[i]]);
    // The results are shown in edit boxes but are not input, so the keyboard focus passes them by.
    for (const char* name : {"txtRt", "txtBkw", "txtWarning"}) controls[name]->setFocusPolicy(Qt::NoFocus);
    SetPressureTabOrder(false);
    // Handlers are connected last, so what was put into the controls while they were built reaches
    // none of them.
    WireControls();
    FixWindowSize();
}

// The text services hold a bare pointer to this screen's warning text, which dies with the screen.
// It is cleared only when it still points here: if a newer screen of the same kind has already
// registered its own text, that registration must stay.
CalcScreen::~CalcScreen() {
    TextServices& texts = CurrentTextServices();
    std::string*& box = compound_ ? texts.compWarningBox : texts.singWarningBox;
    if (box == &warningText_) box = nullptr;
}

bool CalcScreen::Offered(const std::string& name) {
    // The detail button and its menu entry depend on a condition asked at each call, unlike the
    // fixed names in kNotOffered.
    if ((name == "cmdDetail" || name == "mnuDetail") && !ResultWindowsOffered()) return false;
    return !kNotOffered.contains(name);
}

QLineEdit* CalcScreen::Box(const std::string& name) const {
    return controls.Get<QLineEdit>(name);
}
QComboBox* CalcScreen::Combo(const std::string& name) const {
    return controls.Get<QComboBox>(name);
}
QLabel* CalcScreen::Label(const std::string& name) const {
    return controls.Get<QLabel>(name);
}

// A name this screen does not have is skipped, which lets callers list the controls of both
// screens together. Offered has the last word, so passing true does not always enable the control.
void CalcScreen::SetEnabled(const std::string& name, bool on) {
    if (QWidget* control = controls[name]) control->setEnabled(on && Offered(name));
}

// The same name may stand for a menu or for an entry. A menu is greyed through the action that
// represents it in the menu bar, and its entries keep their own state.
void CalcScreen::SetItemEnabled(const std::string& name, bool on) {
    if (QMenu* menu = menus.Menu(name)) {
        menu->menuAction()->setEnabled(on);
        return;
    }
    if (QAction* item = Item(name)) item->setEnabled(on && Offered(name));
}

// The low stage's rotor counts only for separate machines (gCalcKind 2). With gOldRotorH "N" and
// gOldRotorL "Y" the entry is ticked for kind 2 and unticked for kind 1.
void CalcScreen::ShowRotorChoice() {
    SetChecked(Item("mnuRotor"), s_.gOldRotorH == "Y" || (s_.gCalcKind == 2 && s_.gOldRotorL == "Y"));
}

void CalcScreen::WireControls() {
    std::vector<std::string> boxes = kTempBoxes;
    boxes.insert(boxes.end(), kPressureBoxes.begin(), kPressureBoxes.end());
    const std::vector<std::string> loads = compound_ ? std::vector<std::string>{"txtIndiLoH", "txtIndiLoL"}
                                                     : std::vector<std::string>{"txtIndiLo"};
    boxes.insert(boxes.end(), loads.begin(), loads.end());
    for (const std::string& name : boxes) {
        QLineEdit* box = Box(name);
        // textChanged also fires when the program writes the box, so code that sets these boxes
        // must hold mEditWatch at 0. Otherwise showing a result would count as an edit and lock
        // the screen.
        connect(box, &QLineEdit::textChanged, this, [this, name] { BoxChanged(name); });
        box->installEventFilter(this);
    }
    const std::vector<std::string> speeds =
        compound_ ? std::vector<std::string>{"cboRpmH", "cboRpmL"} : std::vector<std::string>{"cboRpm"};
    for (const std::string& name : speeds) {
        QComboBox* combo = Combo(name);
        // textEdited fires for typing alone, so ShowInputValues can set a speed without starting
        // an edit. A pick from the list does not count as typing either and arrives through
        // activated below.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, name] { BoxChanged(name); });
        connect(combo, &QComboBox::activated, this, [this, name] { SpeedComboPick(name); });
        // Keys typed into an editable combo go to its inner edit field, so the filter must sit
        // there as well as on the combo itself.
        combo->lineEdit()->installEventFilter(this);
        combo->installEventFilter(this);
    }
    for (const char* name :
         {"cboTc", "cboTe", "cboSh", "cboSc", "cboShm", "cboScm", "cboPd", "cboPs", "cboRT", "cboKW"}) {
        const std::string unit = name;
        // This signal also fires when the program changes the index. The load is protected by
        // mLoading and RenderUnitModel by signal blockers; new code that sets these combos needs
        // one of the two.
        connect(Combo(unit), &QComboBox::currentIndexChanged, this, [this, unit] { UnitComboClick(unit); });
        Combo(unit)->installEventFilter(this);
    }
    connect(Combo("cboRef"), &QComboBox::currentIndexChanged, this, [this] { RefComboClick(); });
    Combo("cboRef")->installEventFilter(this);
    for (const char* name : {"chkPomarin", "chkOilSeparator", "txtIndiLo"})
        if (QWidget* w = controls[name]) w->installEventFilter(this);
    for (const char* name : {"cmdPrint", "cmdDetail"}) controls[name]->installEventFilter(this);
    WireOutline(0);
    if (compound_) WireOutline(1);
    WireMenus();

    connect(Item("mnuUnit(0)"), &QAction::triggered, this, [this] { mnuUnit_Click(0); });
    connect(Item("mnuUnit(1)"), &QAction::triggered, this, [this] { mnuUnit_Click(1); });
    connect(Item("mnuUnit(2)"), &QAction::triggered, this, [this] { mnuUnit_Click(2); });
    connect(Item("mnuBeep"), &QAction::triggered, this, [this] { mnuBeep_Click(); });
    connect(Item("mnuUSIndi"), &QAction::triggered, this, [this] { mnuUSIndi_Click(); });
    connect(Item("mnuRecip"), &QAction::triggered, this, [this] { mnuRecip_Click(); });
    if (compound_) {
        connect(Item("mnuSSing"), &QAction::triggered, this, [this] { SwitchScreen(3); });
        // Flips between the compound machine and the separate machines.
        connect(Item("mnuSSepa"), &QAction::triggered, this, [this] {
            // Both arrangements use this same entry: kind 1 goes to 2 and kind 2 goes to 1.
            // Another kind is left alone.
            if (s_.gCalcKind == 1 || s_.gCalcKind == 2) SwitchScreen(s_.gCalcKind == 1 ? 2 : 1);
        });
    } else {
        connect(Item("mnuSComp"), &QAction::triggered, this, [this] { SwitchScreen(1); });
        connect(Item("mnuSSepa"), &QAction::triggered, this, [this] { SwitchScreen(2); });
    }
    Label("lblResult(1)")->installEventFilter(this);
    connect(Item("mnuExit"), &QAction::triggered, this, [this] { mnuExit_Click(); });
    connect(controls.Get<QPushButton>("cmdDetail"), &QPushButton::clicked, this,
            [this] { OpenResultWindow(s_); });
    connect(Item("mnuDetail"), &QAction::triggered, this, [this] { OpenResultWindow(s_); });
    // Option dialogs: the screen shows and recalculates after OK and after Cancel alike.
    connect(Item("mnuOil"), &QAction::triggered, this,
            [this] { AfterOptionDialog(ShowOilDialog(s_, this)); });
    connect(Item("mnuKeisuu"), &QAction::triggered, this, [this] {
        // The signal arrives after the toolkit has flipped the check, so this is the state the
        // user asked for. It is put back below and applied again only when the dialog returns
        // true.
        bool ticked = IsChecked(Item("mnuKeisuu"));
        // The check follows the factors in force, not the click.
        SetChecked(Item("mnuKeisuu"), !ticked);
        if (ShowFactorDialog(s_, this, ticked)) SetChecked(Item("mnuKeisuu"), ticked);
        ShowEditionLabel(s_, *Label("lblEdition"));
        AfterOptionDialog(true);
    });
    connect(Item("mnuOilCooler"), &QAction::triggered, this, [this] {
        // The oil cooling choice can change the diagram, so the diagram is brought up to date
        // before the new calculation, whichever way the dialog was closed.
        const bool ok = ShowOilCoolerDialog(s_, this);
        ShowDiagram();
        AfterOptionDialog(ok);
    });
    // The package entry: mnu10T11T on the single-stage screen, mnuQKD on the two-stage one.
    connect(Item(compound_ ? "mnuQKD" : "mnu10T11T"), &QAction::triggered, this, [this] { PackageDialog(); });
    connect(Item("mnuSh"), &QAction::triggered, this, [this] {
        // The dialog is given the unit now chosen for this value, so that it can work in the unit
        // the user sees on the screen.
        const bool ok = ShowSuperheatDialog(s_, this, Combo("cboSh")->currentText().toStdString());
        // The check shows whether added superheat is in force, whatever the click did.
        SetChecked(Item("mnuSh"), s_.gShAddedOn == "Y");
        AfterOptionDialog(ok);
    });
    connect(Item("mnuSL"), &QAction::triggered, this, [this] {
        // The click's own toggle is undone: the dialog sets the check.
        MenuEntryModel entry{!IsChecked(Item("mnuSL")), Item("mnuSL")->isEnabled()};
        SetChecked(Item("mnuSL"), entry.checked);
        const bool ok = ShowSideLoadDialog(s_, this, entry);
        SetChecked(Item("mnuSL"), entry.checked);
        ShowDiagram();
        AfterOptionDialog(ok);
    });
    // The new preferences act at the next start: the screen itself stays as it is.
    connect(Item("mnuCustomize"), &QAction::triggered, this, [this] {
        ShowCustomizeDialog(s_, this, menus.Menu("mnuOptiB")->menuAction()->isVisible(),
                            menus.Menu("mnuOptiC")->menuAction()->isVisible());
    });
    // Setup > Rotor: the choice of the stages' rotors; the tick shows an old rotor in force.
    connect(Item("mnuRotor"), &QAction::triggered, this, [this] {
        const bool ok = ShowRotorDialog(s_, this);
        ShowRotorChoice();
        AfterOptionDialog(ok);
    });
    // Setup > Any Vi: the port and Vi dialog. The screens have no port combo; the entry's tick
    // stands for it (ticked: any Vi, the port's ratio set aside). The click's own toggle is
    // undone first: the dialog sets the tick.
    connect(Item("mnuVi"), &QAction::triggered, this, [this] {
        CalcScreenModel screen;
        screen.mnuVi.checked = !IsChecked(Item("mnuVi"));
        screen.cboPort.enabled = !screen.mnuVi.checked;
        SetChecked(Item("mnuVi"), screen.mnuVi.checked);
        const bool ok = ShowAnyViDialog(s_, this, &screen);
        SetChecked(Item("mnuVi"), screen.mnuVi.checked);
        AfterOptionDialog(ok);
    });
    for (const char* closing : {"mnuCloseB", "mnuCloseC"})
        connect(Item(closing), &QAction::triggered, this, [this] { OptionReset(); });
    connect(Item("mnuVersion"), &QAction::triggered, this, [this] { ShowVersionDialog(s_, this); });
    connect(Item("mnuDropPress"), &QAction::triggered, this, [this] {
        // The drop dialog gets the units of the suction and discharge pressure boxes, in that
        // order.
        AfterOptionDialog(ShowDropDialog(s_, this, Combo("cboPs")->currentText().toStdString(),
                                         Combo("cboPd")->currentText().toStdString()));
    });
}

namespace {
// The ticked entries of the service menus, by name.
constexpr std::pair<const char*, MenuEntryModel ServiceMenusModel::*> kServiceEntries[] = {
    {"mnuPro", &ServiceMenusModel::mnuPro},       {"mnuProO", &ServiceMenusModel::mnuProO},
    {"mnuEv", &ServiceMenusModel::mnuEv},         {"mnuSEad", &ServiceMenusModel::mnuSEad},
    {"mnuSEis", &ServiceMenusModel::mnuSEis},     {"mnuVi", &ServiceMenusModel::mnuVi},
    {"mnuKeisuu", &ServiceMenusModel::mnuKeisuu},
};
}  // namespace

// Copies the ticks and enabled states into a model without toolkit types, which the dialog can
// change freely. Entries this screen lacks keep the model's defaults, and WriteServiceMenus skips
// the same ones.
ServiceMenusModel CalcScreen::ReadServiceMenus() const {
    ServiceMenusModel m;
    m.optiBVisible = menus.Menu("mnuOptiB")->menuAction()->isVisible();
    m.optiCVisible = menus.Menu("mnuOptiC")->menuAction()->isVisible();
    for (const auto& [name, entry] : kServiceEntries)
        if (const QAction* item = Item(name)) m.*entry = MenuEntryModel{item->isChecked(), item->isEnabled()};
    return m;
}

void CalcScreen::WriteServiceMenus(const ServiceMenusModel& m) {
    for (const auto& [name, entry] : kServiceEntries)
        if (Item(name)) {
            SetChecked(Item(name), (m.*entry).checked);
            // Goes through SetItemEnabled rather than the action itself, so an entry that is not
            // offered stays disabled whatever the model says.
            SetItemEnabled(name, (m.*entry).enabled);
        }
    menus.Menu("mnuOptiC")->menuAction()->setVisible(m.optiCVisible);
    menus.Menu("mnuOptiB")->menuAction()->setVisible(m.optiBVisible);
}

// Works on copies: the present menu state is read into models, the dialog changes those, and they
// are written back only when it returns true. A cancelled dialog thus leaves the menus as they
// were and starts no calculation.
void CalcScreen::OptionReset() {
    ServiceMenusModel service = ReadServiceMenus();
    // The screens have no port combo, so the model's stays empty and untouched.
    CalcScreenModel screen;
    screen.mnuENA[0].checked = Item("mnuENA(0)")->isChecked();
    screen.mnuENA[1].checked = Item("mnuENA(1)")->isChecked();
    screen.showEditionLabel = [this] { ShowEditionLabel(s_, *Label("lblEdition")); };
    if (!ShowOptionClearDialog(s_, this, service, &screen)) return;
    WriteServiceMenus(service);
    SetChecked(Item("mnuENA(0)"), screen.mnuENA[0].checked);
    SetChecked(Item("mnuENA(1)"), screen.mnuENA[1].checked);
    AfterOptionDialog(true);
}

void CalcScreen::PackageDialog() {
    const bool ok = ShowPackageDialog(s_, this);
    // OK on a large compound model went on to the oil-cooling method.
    ShowDiagram();
    AfterOptionDialog(ok);
}

void CalcScreen::AfterOptionDialog(bool) {
    // Shown before calculating so that the values the dialog left are visible at once. The result
    // of the dialog plays no part here; callers that must tell OK from Cancel do so before
    // calling.
    ShowValues();
    Calculate();
}

// ---- Load --------------------------------------------------------------------------------

void CalcScreen::Form_Load() {
    services::ShowHourglass();
    mEditWatch = 0;
    // While this is -1, Calculate and the handlers of the unit, refrigerant and speed combos
    // return at once, so filling the lists starts no calculation on a half-built screen.
    mLoading = -1;
    mPressureInput = 0;
    AdvanceProgressBar(s_, 0);
    CenterForm(*this);
    try {
        InitCalcDefaults(s_);
    } catch (const LibraryFault& fault) {
        // The start menu opens no screen without its libraries; should one go missing all
        // the same, the screen still opens and the user learns which library and why.
        ShowLibraryFaults({fault}, WithoutLibrary::kNoPoint);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "halvik: %s\n", e.what());
        ShowMessage(s_, 64);
    }
    // The last refrigerant starts out as the one the defaults chose, so this must come after
    // InitCalcDefaults.
    mLastRef = s_.gRef;
    mPairingBlocked = 0;
    AdvanceProgressBar(s_, 1);
    InitScreen();
    AdvanceProgressBar(s_, 1);
    ApplyLanguage();
    AdvanceProgressBar(s_, 1);
    ApplyFonts();
    // ApplyLanguage has fitted the captions already, but with the fonts of that moment. Widths
    // depend on the font, so they are fitted again once ApplyFonts has run.
    FitCaptions();
    // Options and printing stay shut until a calculation has reached the point where it opens
    // them, and a failed one shuts printing again.
    EnableOptionMenus(false);
    EnablePrint(false);
    ClearResultArea();
    SetEnabled("cmdAModels", false);
    // The edition label appears only if columns 16 to 19 of the environment line read "Uvrk"; a
    // line too short for that hides it.
    Label("lblEdition")->setVisible(Field(s_.gEnvLine, 16, 4) == "Uvrk");
    AdvanceProgressBar(s_, 1);
    ShowModelLabel();
    AdvanceProgressBar(s_, 2);
    // The outline shows what the lists gave; the user learns which could not be read, and why.
    ShowUnreadableFiles(s_, unreadableLists_);
    unreadableLists_.clear();
    // The handlers are released at the very end, when lists, captions and default values are all
    // in place.
    mEditWatch = -1;
    mLoading = 0;
    services::ShowDefaultPointer();
}

void CalcScreen::FillCommonLists() {
    QComboBox* ref = Combo("cboRef");
    ref->clear();
    // Item 0 of a list is its length as text and the entries run from 1. The combo counts from 0,
    // so entry 1 lands at index 0. A length that is not a number would make stoi throw.
    const int count = std::stoi(RefrigerantItem(0));
    for (std::int16_t i = 1; i <= count; ++i) ref->addItem(Text(RefrigerantItem(i)));
    ref->setCurrentIndex(OptionListIndex(DefaultRefrigerant(), kRefrigerantList));

    // One helper serves lists that differ in their item function. It follows the same convention
    // of a count at item 0, and then selects the unit that belongs to the current unit system, so
    // all boxes start in matching units.
    auto fill = [this](const char* name, auto item, const std::string& unit, std::int16_t list) {
        QComboBox* combo = Combo(name);
        combo->clear();
        const int n = std::stoi(item(0));
        for (std::int16_t i = 1; i <= n; ++i) combo->addItem(Text(item(i)));
        combo->setCurrentIndex(OptionListIndex(unit, list));
    };
    const std::string temp = TempUnitOfSystem(s_);
    fill("cboTc", appdata::TempUnitItem, temp, kTempList);
    fill("cboPd", appdata::PressureUnitItem, PressureUnitOfSystem(s_), kPressureList);
    fill("cboTe", appdata::TempUnitItem, temp, kTempList);
    fill("cboPs", appdata::PressureUnitItem, PressureUnitOfSystem(s_), kPressureList);
    fill("cboSh", appdata::TempUnitItem, temp, kTempList);
    fill("cboSc", appdata::TempUnitItem, temp, kTempList);
    fill("cboShm", appdata::TempUnitItem, temp, kTempList);
    fill("cboScm", appdata::TempUnitItem, temp, kTempList);
    fill("cboRT", appdata::CapacityUnitItem, HeatUnitOfSystem(s_), kCapacityList);
    fill("cboKW", PowerUnitItem, PowerUnitOfSystem(s_), kPowerList);
}

void CalcScreen::FillOutline(int index, QTreeWidget* tree) {
    OutlineModel& outline = outlines[static_cast<std::size_t>(index)];
    // The model is emptied before loading, so filling the outline again does not double its rows.
    // Lists that could not be read are gathered in unreadableLists_ and reported together at the
    // end of Form_Load, not one message at a time here.
    outline.Clear();
    for (appdata::FileProblem& list : LoadSeriesOutline(s_, outline, CaptionText(s_, 26)))
        unreadableLists_.push_back(std::move(list));
    SelectDefaultModelRow(s_, outline);
    tree->clear();
    QTreeWidgetItem* series = nullptr;
    for (int row = 0; row < static_cast<int>(outline.rows.size()); ++row) {
        const OutlineRow& r = outline.rows[static_cast<std::size_t>(row)];
        QTreeWidgetItem* item = nullptr;
        // A level 1 row opens a new series and later rows hang below it. A deeper row that comes
        // before the first series has no parent to hang from and is made a top row itself.
        if (r.level == 1 || !series) {
            item = new QTreeWidgetItem(tree, QStringList{Text(r.text)});
            series = item;
        } else {
            item = new QTreeWidgetItem(series, QStringList{Text(r.text)});
        }
        // The tree item remembers its row in the model, because its position in the tree differs
        // from it. For a series with two models followed by another series, the rows are 0 to 3
        // and the second top item is row 3, not 1.
        item->setData(0, Qt::UserRole, row);
        if (r.expanded) item->setExpanded(true);
        if (row == outline.currentRow) {
            tree->setCurrentItem(item);
            tree->scrollToItem(item);
        }
    }
    QFont bold = tree->font();
    bold.setBold(true);
    tree->setFont(bold);
}

// Changes the captions of the series rows in place after a language switch. Reloading the outline
// would lose the user's selection and which series are open.
void CalcScreen::CaptionOutlines() {
    const std::string caption = CaptionText(s_, 26);
    for (int index = 0; index < (compound_ ? 2 : 1); ++index) {
        QTreeWidget* tree = Outline(index);
        // A missing tree is passed over, and the row number is checked against the model before
        // use, so an item without a matching row keeps its text.
        if (!tree) continue;
        OutlineModel& outline = outlines[static_cast<std::size_t>(index)];
        CaptionSeriesRows(outline, caption);
        // The rows stay, and with them the current row and what is expanded.
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            const int row = item->data(0, Qt::UserRole).toInt();
            if (row >= 0 && row < static_cast<int>(outline.rows.size()))
                item->setText(0, Text(outline.rows[static_cast<std::size_t>(row)].text));
        }
    }
}

void CalcScreen::TickUnitAndRegion() {
    // All three ticks are removed first, so a unit system that is none of the known ones leaves no
    // entry ticked.
    for (int i = 0; i < 3; ++i) Item("mnuUnit(" + std::to_string(i) + ")")->setChecked(false);
    if (s_.gUnitSystem == "SI")
        Item("mnuUnit(0)")->setChecked(true);
    else if (s_.gUnitSystem == "GI")
        Item("mnuUnit(1)")->setChecked(true);
    else if (s_.gUnitSystem == "FI")
        Item("mnuUnit(2)")->setChecked(true);
    // The region sits in columns 11 to 14 of the environment line. Neither entry is ticked when
    // the field holds something else.
    const std::string region = Field(s_.gEnvLine, 11, 4);
    Item("mnuENA(0)")->setChecked(region == "Pjpn");
    Item("mnuENA(1)")->setChecked(region == "Pena");
}

void CalcScreen::ApplyLanguage() {
    // The English entry's tick and Qt's own dialogs (save-as, the buttons of message boxes)
    // follow the display language, the one the load read or the entry switched to.
    const std::string_view language = appdata::LanguageField(s_.gEnvLine);
    Item("mnuUSIndi")->setChecked(language == "Wusa");
    services::UseQtTranslations(language);
    // All captions of the screen from the language files as they were when it began.
    const appdata::WordsSnapshot words;
    SetFormCaption();
    // Menus: every entry from its caption number.
    for (const MenuSpec& row : compound_ ? CompMenus() : SingMenus()) {
        // Entries without a caption number keep the text they were built with.
        if (row.caption <= 0) continue;
        std::int16_t caption = row.caption;
        // For separate machines two entries take other captions than the table gives: mnuSSepa
        // gets 108 and mnuQKD gets 181. Both depend on gCalcKind, so the kind must be set before
        // the language is applied.
        if (compound_ && s_.gCalcKind == 2 && std::string_view(row.name) == "mnuSSepa") caption = 108;
        if (compound_ && s_.gCalcKind == 2 && std::string_view(row.name) == "mnuQKD") caption = 181;
        const QString text = Text(CaptionText(s_, caption));
        if (QMenu* menu = menus.Menu(row.name))
            menu->setTitle(text);
        else
            Item(row.name)->setText(text);
    }
    // Labels, frame, buttons and check boxes of the table; a check box that wraps keeps its
    // caption as the language gives it.
    SetTableCaptions(s_, compound_ ? CompControls() : SingControls(), controls);
    // Series captions live in the outline models and not in the control table, so they are renewed
    // separately.
    CaptionOutlines();
    for (const char* name : kWrappedChecks)
        if (QWidget* box = controls[name]) box->setProperty("caption", box->property("text"));
    if (compound_) {
        // These two captions depend on the arrangement and must follow SetTableCaptions, which
        // would otherwise overwrite them with the table's text.
        Label("lblBKW")->setText(Text(CaptionText(s_, s_.gCalcKind == 2 ? 45 : 10)));
        Label("lblSModelH")->setText(Text(CaptionText(s_, s_.gCalcKind == 2 ? 31 : 29)));
    }
    ShowEditionLabel(s_, *Label("lblEdition"));
    // New texts have new widths, so fitting comes last, after the unbroken check box captions have
    // been stored in the "caption" property that it reads.
    FitCaptions();
}

void CalcScreen::FitCaptions() {
    // A caption stays this far clear of the control it names.
    constexpr int kGap = 6;
    // The captions of the result strip end at their boxes, however long the language's text.
    for (const auto& [label, box] : {std::pair{"lblRT", "txtRt"}, std::pair{"lblBKW", "txtBkw"}}) {
        QLabel* caption = Label(label);
        // Keeps the right edge fixed and lets the width grow to the left. With the box at x 200
        // the right edge is 194; a caption starting at x 100 has 94 pixels, and a text of 120
        // pixels needs 124, so it now starts at 70. The width does not shrink again for a shorter
        // text, but right alignment keeps that text beside its box.
        const int right = controls[box]->x() - kGap;
        const int width =
            std::max(caption->fontMetrics().horizontalAdvance(caption->text()) + 4, right - caption->x());
        caption->setGeometry(right - width, caption->y(), width, caption->height());
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The model captions keep their places while their text ends clear of the model label; a
    // longer text (English "Low stage") grows to the left instead of running under the label.
    for (const auto& [label, box] :
         {std::pair{"lblSModel", "lblModelIndi"}, std::pair{"lblSModelH", "lblModelIndiH"},
          std::pair{"lblSModelL", "lblModelIndiL"}}) {
        QLabel* caption = Label(label);
        // The names of both screens are listed together, and pairs this screen does not have are
        // skipped.
        if (!caption || !controls[box]) continue;
        // The place the load gave it, before any language's text moved it.
        if (!caption->property("placedLeft").isValid()) caption->setProperty("placedLeft", caption->x());
        const int right = controls[box]->x() - kGap;
        // Takes the original place or the one further left that the text needs. With the place at
        // 20 and the right edge at 94, a text of 60 pixels stays at 20 and one of 80 moves to 14.
        // Measuring from the stored place lets a shorter language return to it.
        const int left = std::min(caption->property("placedLeft").toInt(),
                                  right - caption->fontMetrics().horizontalAdvance(caption->text()));
        caption->setGeometry(left, caption->y(), right - left, caption->height());
    }
    // The two load captions of the compound machine share their row with the load box: a
    // caption longer than its room takes a smaller size of its font.
    for (const char* name : {"lblIndiLoH", "lblIndiLoL"})
        if (QLabel* caption = Label(name)) FitFontSize(*caption, {caption->text()}, caption->width());
    // A check box caption wraps at its blanks onto the lines its height gives it, and keeps
    // its words whole: a word longer than the room takes a smaller size of the font. A
    // Japanese caption has no blanks and is one word.
    for (const char* name : kWrappedChecks) {
        auto* box = controls.Get<QCheckBox>(name);
        if (!box) continue;
        // Read from the property and not from the box, whose text already holds the line breaks of
        // the last fitting.
        const QString text = box->property("caption").toString();
        const int room = box->width() - 22;
        FitFontSize(*box, text.split(QLatin1Char(' '), Qt::SkipEmptyParts), room);
        const QFontMetrics metrics(box->font());
        QString wrapped, line;
        if (!text.contains(QLatin1Char(' '))) {
            // Too long even at the smallest size: lines of even length.
            const int lines = std::max(1, (metrics.horizontalAdvance(text) + room - 1) / std::max(1, room));
            const qsizetype per = (text.size() + lines - 1) / lines;
            for (qsizetype at = 0; at + per < text.size(); at += per)
                wrapped += text.mid(at, per) + QLatin1Char('\n');
            // The characters already placed are those in wrapped without its line breaks. In the
            // example of 4, 4 and 2, wrapped is 10 long with 2 breaks, so the rest starts at
            // character 8.
            line = text.mid(wrapped.size() - wrapped.count(QLatin1Char('\n')));
            box->setText(wrapped + line);
            continue;
        }
        for (const QChar c : text) {
            // The line is measured with the next character added, so the break is made before the
            // room is exceeded. An empty line always accepts a character, which guarantees
            // progress even when the room is narrower than one letter.
            if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > room) {
                // Break after the last blank of the line when there is one.
                const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
                // The part after the last blank moves to the next line and the blank itself is
                // dropped: if "oil se" overflows at the next "p", the line becomes "oil" and the
                // next begins with "se". Without a blank the word is broken where it stands.
                if (blank > 0) {
                    wrapped += line.left(blank) + QLatin1Char('\n');
                    line = line.mid(blank + 1);
                } else {
                    wrapped += line + QLatin1Char('\n');
                    line.clear();
                }
            }
            line += c;
        }
        box->setText(wrapped + line);
    }
}

// ---- Enabling ----------------------------------------------------------------------------

void CalcScreen::EnableTemperatureBoxes(bool on) {
    for (const std::string& name : kTempBoxes) SetEnabled(name, on);
}
void CalcScreen::EnablePressureBoxes(bool on) {
    for (const std::string& name : kPressureBoxes) SetEnabled(name, on);
}
void CalcScreen::EnableLoadSpeed(bool on) {
    if (compound_) {
        for (const char* name : {"txtIndiLoH", "cboRpmH", "txtIndiLoL", "cboRpmL"}) SetEnabled(name, on);
    } else {
        for (const char* name : {"txtIndiLo", "cboRpm"}) SetEnabled(name, on);
    }
}
// This also locks the refrigerant, which is in the same list, so it cannot be changed in the
// middle of an edit.
void CalcScreen::EnableUnitCombos(bool on) {
    for (const std::string& name : kUnitCombos) SetEnabled(name, on);
}
void CalcScreen::EnableModelChoice(bool on) {
    if (compound_) {
        SetEnabled("outModel(0)", on);
        SetEnabled("outModel(1)", on);
    } else {
        for (const char* name : {"outModel", "chkPomarin", "cmdAModels"}) SetEnabled(name, on);
    }
}

// StrongFocus accepts Tab and click, ClickFocus the click alone. The pressures normally follow
// from the temperatures, so Tab skips them until an edit of a pressure makes them the input.
void CalcScreen::SetPressureTabOrder(bool on) {
    for (const std::string& name : kPressureBoxes)
        Box(name)->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void CalcScreen::EnableOptionMenus(bool on) {
    for (const std::string& name : kTopMenus) SetItemEnabled(name, on);
}

// The button and the menu entry run the same command and must be switched together.
void CalcScreen::EnablePrint(bool on) {
    SetEnabled("cmdPrint", on);
    SetItemEnabled("mnuPrint", on);
}

// Besides opening the result controls this empties the warning text, to which the checks append.
// It must therefore run before a point's checks; called after them it would throw their warnings
// away.
void CalcScreen::EnableResultArea() {
    for (const char* name :
         {"cmdDetail", "lblResult(0)", "lblRT", "lblBKW", "cboRT", "cboKW", "txtRt", "txtBkw", "txtWarning"})
        SetEnabled(name, true);
    if (compound_) {
        for (const char* name : {"lblModelIndiH", "lblModelIndiL", "lblSModelH", "lblSModelL"})
            SetEnabled(name, true);
    } else {
        for (const char* name : {"lblSModel", "lblModelIndi"}) SetEnabled(name, true);
    }
    SetItemEnabled("mnuDetail", true);
    warningText_.clear();
    controls.Get<QPlainTextEdit>("txtWarning")->clear();
}

// Puts the results back to "-" and disables them, so that no old result stands beside changed
// inputs. Names from both screens are listed, and SetEnabled skips those that are missing.
void CalcScreen::ClearResultArea() {
    for (const char* name : {"cmdDetail", "lblResult(0)", "lblResult(1)", "lblRT", "lblBKW", "cboRT", "cboKW",
                             "txtRt", "txtBkw"})
        SetEnabled(name, false);
    SetItemEnabled("mnuDetail", false);
    const std::vector<std::string> models = compound_
                                                ? std::vector<std::string>{"lblModelIndiH", "lblModelIndiL"}
                                                : std::vector<std::string>{"lblModelIndi"};
    for (const std::string& name : models) {
        SetEnabled(name, false);
        Label(name)->setText(QStringLiteral("-"));
    }
    for (const char* name : {"lblSModel", "lblSModelH", "lblSModelL"}) SetEnabled(name, false);
    {
        const QSignalBlocker quietRt(Box("txtRt"));
        const QSignalBlocker quietBkw(Box("txtBkw"));
        Box("txtRt")->setText(QStringLiteral("-"));
        Box("txtBkw")->setText(QStringLiteral("-"));
    }
    SetEnabled("txtWarning", false);
    warningText_.clear();
    controls.Get<QPlainTextEdit>("txtWarning")->clear();
    controls["imgWarning"]->hide();
    controls["imgWarningF"]->show();
}

// Copies the collected warnings to the screen, so it must follow the checks that append them. One
// of the two pictures is shown: the triangle when there is text, the tick when there is none.
void CalcScreen::ShowWarningIcons() {
    controls.Get<QPlainTextEdit>("txtWarning")->setPlainText(Text(warningText_));
    const bool any = !warningText_.empty();
    controls["imgWarning"]->setVisible(any);
    controls["imgWarningF"]->setVisible(!any);
}

// ---- Values ------------------------------------------------------------------------------

std::string CalcScreen::UnitOf(const std::string& combo) const {
    return Combo(combo)->currentText().toStdString();
}

// Takes the value in internal units and the name of a box from kBoxUnits; another name has no
// converter and must not be passed. Writing the box fires textChanged, so mEditWatch matters here
// too.
void CalcScreen::WriteBox(const std::string& box, const std::string& combo, double internal) {
    const BoxUnit* unit = BoxUnitOf(box);
    const std::string u = UnitOf(combo);
    Box(box)->setText(Text(FormatResultValue(unit->toDisplay(u, internal), u)));
}

void CalcScreen::ShowValues() {
    // Off while the program writes the boxes. It ends at -1 whatever it was before, so calling
    // ShowValues also makes the screen ready for the next edit; code that must keep the earlier
    // state uses ShowInputValues and restores the flag itself.
    mEditWatch = 0;
    ShowInputValues();
    const std::string rt = UnitOf("cboRT");
    Box("txtRt")->setText(Text(FormatResultValue(CapacityToDisplay(rt, s_.gCapacity), rt)));
    const std::string kw = UnitOf("cboKW");
    Box("txtBkw")->setText(Text(FormatResultValue(PowerToDisplay(s_, kw, s_.gPower), kw)));
    repaint();
    ColourInputValues();
    mEditWatch = -1;
}

void CalcScreen::ShowInputValues() {
    if (compound_) {
        Combo("cboRpmH")->setEditText(Text(FormatResultValue(s_.gRpmH, "rpm")));
        Combo("cboRpmL")->setEditText(Text(FormatResultValue(s_.gRpmL, "rpm")));
        // Loads are held as fractions and shown in per cent. Going through float removes the tail
        // of the multiplication: 0.29 * 100 is 28.999999999999996 in double precision and 29 as a
        // float.
        Box("txtIndiLoH")->setText(Text(FormatResultValue(static_cast<float>(s_.gLoadH * 100), "(%)")));
        Box("txtIndiLoL")->setText(Text(FormatResultValue(static_cast<float>(s_.gLoadL * 100), "(%)")));
    } else {
        // The single-stage screen keeps its speed in the high-stage member and its load in the
        // low-stage one. CommitLoadSpeed uses the same pair, and the two must stay alike.
        Combo("cboRpm")->setEditText(Text(FormatResultValue(s_.gRpmH, "rpm")));
        Box("txtIndiLo")->setText(Text(FormatResultValue(static_cast<float>(s_.gLoadL * 100), "(%)")));
    }
    for (const BoxUnit& b : kBoxUnits) WriteBox(b.box, b.combo, s_.*b.value);
}

void CalcScreen::ColourInputValues() {
    // The second argument is the value the input is compared with to choose its colour: 5 or 0 for
    // the differences and 1, full load, for the loads.
    SetForeColour(*Box("txtSc"), EqualityColor(s_.gSc, 5));
    SetForeColour(*Box("txtSh"), EqualityColor(s_.gSh, 0));
    SetForeColour(*Box("txtShm"), EqualityColor(s_.gShm, 0));
    SetForeColour(*Box("txtScm"), EqualityColor(s_.gScm, 5));
    if (compound_) {
        // The load boxes of the large compound models keep their colour; 1610/1612 keep
        // the high-stage box's.
        const std::string prefix = s_.gSizeH.substr(0, 4);
        const bool large =
            prefix == kLargeCompoundModels[0].substr(0, 4) || prefix == kLargeCompoundModels[1].substr(0, 4);
        if (!large) {
            SetForeColour(*Box("txtIndiLoL"), EqualityColor(s_.gLoadL, 1));
            if (prefix != "1610" && prefix != "1612")
                SetForeColour(*Box("txtIndiLoH"), EqualityColor(s_.gLoadH, 1));
        }
    } else {
        SetForeColour(*Box("txtIndiLo"), EqualityColor(s_.gLoadL, 1));
    }
}

// Copies the combos and box texts into a model free of toolkit types, which SelectUnitSystem
// changes and RenderUnitModel writes back. The final else of the chain below takes txtPs, the one
// box left in kBoxUnits.
void CalcScreen::ReadUnitModel(ScreenUnitBoxes& m) const {
    auto read = [this](ComboModel& combo, const char* name) {
        combo.Clear();
        for (int i = 0; i < Combo(name)->count(); ++i)
            combo.items.push_back(Combo(name)->itemText(i).toStdString());
        combo.listIndex = static_cast<std::int16_t>(Combo(name)->currentIndex());
        combo.enabled = Combo(name)->isEnabled();
    };
    read(m.cboRT, "cboRT");
    read(m.cboKW, "cboKW");
    read(m.cboTc, "cboTc");
    read(m.cboPd, "cboPd");
    read(m.cboTe, "cboTe");
    read(m.cboPs, "cboPs");
    read(m.cboSh, "cboSh");
    read(m.cboSc, "cboSc");
    read(m.cboShm, "cboShm");
    read(m.cboScm, "cboScm");
    m.txtRt = Box("txtRt")->text().toStdString();
    m.txtBkw = Box("txtBkw")->text().toStdString();
    for (const BoxUnit& b : kBoxUnits) {
        std::string text = Box(b.box)->text().toStdString();
        if (std::string_view(b.box) == "txtTc")
            m.txtTc = text;
        else if (std::string_view(b.box) == "txtTe")
            m.txtTe = text;
        else if (std::string_view(b.box) == "txtSh")
            m.txtSh = text;
        else if (std::string_view(b.box) == "txtSc")
            m.txtSc = text;
        else if (std::string_view(b.box) == "txtShm")
            m.txtShm = text;
        else if (std::string_view(b.box) == "txtScm")
            m.txtScm = text;
        else if (std::string_view(b.box) == "txtPd")
            m.txtPd = text;
        else
            m.txtPs = text;
    }
}

// Writes back the chosen units and the texts, but not the lists or enabled states. The combos are
// silenced, because each index change would otherwise run UnitComboClick in the middle of the
// update and turn mEditWatch on.
void CalcScreen::RenderUnitModel(const ScreenUnitBoxes& m) {
    auto combo = [this](const ComboModel& model, const char* name) {
        const QSignalBlocker quiet(Combo(name));
        Combo(name)->setCurrentIndex(model.listIndex);
    };
    combo(m.cboRT, "cboRT");
    combo(m.cboKW, "cboKW");
    combo(m.cboTc, "cboTc");
    combo(m.cboPd, "cboPd");
    combo(m.cboTe, "cboTe");
    combo(m.cboPs, "cboPs");
    combo(m.cboSh, "cboSh");
    combo(m.cboSc, "cboSc");
    combo(m.cboShm, "cboShm");
    combo(m.cboScm, "cboScm");
    // The flag is saved and restored, not forced to -1, so a caller that had it off still finds it
    // off.
    const std::int16_t watch = mEditWatch;
    mEditWatch = 0;
    Box("txtRt")->setText(Text(m.txtRt));
    Box("txtBkw")->setText(Text(m.txtBkw));
    Box("txtTc")->setText(Text(m.txtTc));
    Box("txtTe")->setText(Text(m.txtTe));
    Box("txtSh")->setText(Text(m.txtSh));
    Box("txtSc")->setText(Text(m.txtSc));
    Box("txtShm")->setText(Text(m.txtShm));
    Box("txtScm")->setText(Text(m.txtScm));
    Box("txtPd")->setText(Text(m.txtPd));
    Box("txtPs")->setText(Text(m.txtPs));
    mEditWatch = watch;
}

// ---- Input protocol ----------------------------------------------------------------------

void CalcScreen::BoxChanged(const std::string& name) {
    // At 0 the program itself is writing, or an edit is already open. The first keystroke of an
    // edit turns the flag off, so later ones skip the locking, which is already done.
    if (mEditWatch == 0) return;
    if (name == "cboRpm" || name == "cboRpmH") {
        // A speed the package fixes is not typed over.
        if (s_.gSeriesH == "10T/11T" && (s_.gQKDMode == "H" || s_.gQKDMode == "F")) return;
        if (compound_ && s_.gCalcKind == 1) {
            // For the compound machine a typed high-stage speed is accepted only if columns 7 and
            // 8 of the size read "**", or if a large model runs in mode "O". Otherwise nothing is
            // invalidated, and the next display of the values replaces the typed text.
            const bool free =
                Field(s_.gSizeH, 7, 2) == "**" || (IsLargeCompoundModel(s_.gSizeH) && s_.gQKDMode == "O");
            if (!free) return;
        }
    }
    // The locking comes before the paired box is written, because it sets mEditWatch to 0. Without
    // that, typing in txtTc would put "-" in txtPd, and that change would count as a pressure edit
    // and put "-" over what the user is typing.
    if (IsTempBox(name))
        InvalidateAfterTempEdit();
    else if (IsPressureBox(name))
        InvalidateAfterPressureEdit();
    else
        InvalidateAfterLoadEdit();
    // The paired value will be derived by the calculation.
    if (name == "txtTc")
        Box("txtPd")->setText(QStringLiteral("-"));
    else if (name == "txtTe")
        Box("txtPs")->setText(QStringLiteral("-"));
    else if (name == "txtPd")
        Box("txtTc")->setText(QStringLiteral("-"));
    else if (name == "txtPs")
        Box("txtTe")->setText(QStringLiteral("-"));
}

// Locks all input except the temperature boxes, so several of them can be changed before Enter.
// mEditWatch stays 0 until CommitTemperatures has succeeded.
void CalcScreen::InvalidateAfterTempEdit() {
    mEditWatch = 0;
    if (compound_) SetEnabled("chkOilSeparator", false);
    EnableOptionMenus(false);
    EnablePrint(false);
    ClearResultArea();
    EnableModelChoice(false);
    EnableLoadSpeed(false);
    EnableUnitCombos(false);
    EnablePressureBoxes(false);
}

// The counterpart for pressures: the temperatures are locked, and both pressure boxes join the Tab
// order until CommitPressures takes them out again.
void CalcScreen::InvalidateAfterPressureEdit() {
    mEditWatch = 0;
    if (compound_) SetEnabled("chkOilSeparator", false);
    EnableOptionMenus(false);
    EnablePrint(false);
    ClearResultArea();
    EnableModelChoice(false);
    EnableLoadSpeed(false);
    EnableUnitCombos(false);
    EnableTemperatureBoxes(false);
    SetPressureTabOrder(true);
}

// Leaves speed and load open and locks the rest. On the two-stage screen the calculate button is
// enabled as another way to commit besides Enter.
void CalcScreen::InvalidateAfterLoadEdit() {
    mEditWatch = 0;
    if (compound_) {
        SetEnabled("cmdCalc", true);
        SetEnabled("chkOilSeparator", false);
    }
    EnableOptionMenus(false);
    EnablePrint(false);
    ClearResultArea();
    EnableModelChoice(false);
    EnableUnitCombos(false);
    EnableTemperatureBoxes(false);
    EnablePressureBoxes(false);
}

void CalcScreen::EnterPressed(const std::string& name) {
    if (IsTempBox(name))
        CommitTemperatures();
    else if (IsPressureBox(name))
        CommitPressures();
    else
        CommitLoadSpeed();
}

// Reads all six boxes even if one is bad, so every unreadable entry turns red at once. Readable
// ones are stored in the state right away. If one fails, nothing is calculated and the rest stays
// locked until the user corrects it and presses Enter again.
void CalcScreen::CommitTemperatures() {
    services::ShowHourglass();
    mEditWatch = 0;
    bool failed = false;
    for (const std::string& name : kTempBoxes) {
        const BoxUnit* b = BoxUnitOf(name);
        QLineEdit* box = Box(name);
        SetBackColour(*box, kWhite);
        const std::optional<double> number = ReadNumber(box->text().toStdString());
        if (!number) {
            SetBackColour(*box, kRed);
            failed = true;
            continue;
        }
        s_.*b->value = b->fromInput(UnitOf(b->combo), *number);
    }
    if (failed) {
        services::ShowDefaultPointer();
        return;
    }
    // Opens exactly what InvalidateAfterTempEdit locked among the inputs. Calculate opens the
    // menus and results, but not these.
    EnableModelChoice(true);
    EnableLoadSpeed(true);
    EnableUnitCombos(true);
    EnablePressureBoxes(true);
    Calculate();
    // Set here as well as in ShowValues, because a failed calculation may end without ShowValues,
    // and the next edit would then go unnoticed.
    mEditWatch = -1;
    services::ShowDefaultPointer();
}

void CalcScreen::CommitPressures() {
    services::ShowHourglass();
    mEditWatch = 0;
    // Tells DerivePressures to keep the typed pressures. It must hold during Calculate and be
    // reset afterwards, or later changes of temperature would no longer move the pressures. After
    // an unreadable entry it stays -1 until a commit succeeds.
    mPressureInput = -1;
    bool failed = false;
    for (const std::string& name : kPressureBoxes) {
        const BoxUnit* b = BoxUnitOf(name);
        QLineEdit* box = Box(name);
        SetBackColour(*box, kWhite);
        const std::optional<double> number = ReadNumber(box->text().toStdString());
        if (!number) {
            SetBackColour(*box, kRed);
            failed = true;
            continue;
        }
        s_.*b->value = b->fromInput(UnitOf(b->combo), *number);
    }
    if (failed) {
        services::ShowDefaultPointer();
        return;
    }
    EnableModelChoice(true);
    EnableLoadSpeed(true);
    EnableUnitCombos(true);
    EnableTemperatureBoxes(true);
    Calculate();
    mEditWatch = -1;
    mPressureInput = 0;
    SetPressureTabOrder(false);
    services::ShowDefaultPointer();
}

void CalcScreen::CommitLoadSpeed() {
    services::ShowHourglass();
    mEditWatch = 0;
    bool failed = false;
    // A speed holds what its display shows; a load is read in per cent.
    auto readSpeed = [&](const char* name, double& speed) {
        QComboBox* combo = Combo(name);
        SetBackColour(*combo, kWhite);
        SetBackColour(*combo->lineEdit(), kWhite);
        const std::optional<double> number = ReadNumber(combo->currentText().toStdString());
        // The number is formatted and read again, so the calculation uses precisely what the
        // screen will show. A text that is no number, before or after formatting, marks the box
        // red and leaves the state's value alone.
        const std::optional<double> shown =
            number ? ReadNumber(FormatResultValue(*number, "rpm")) : std::nullopt;
        if (!shown) {
            SetBackColour(*combo, kRed);
            SetBackColour(*combo->lineEdit(), kRed);
            failed = true;
            return;
        }
        speed = *shown;
    };
    auto readLoad = [&](const char* name, double& load) {
        QLineEdit* box = Box(name);
        SetBackColour(*box, kWhite);
        const std::optional<double> number = ReadNumber(box->text().toStdString());
        const std::optional<double> shown =
            number ? ReadNumber(FormatResultValue(*number, "(%)")) : std::nullopt;
        if (!shown) {
            SetBackColour(*box, kRed);
            failed = true;
            return;
        }
        // Undoes the per cent of the display: 75 typed is held as 0.75.
        load = *shown / 100;
    };
    if (compound_) {
        readSpeed("cboRpmH", s_.gRpmH);
        readSpeed("cboRpmL", s_.gRpmL);
        readLoad("txtIndiLoH", s_.gLoadH);
        readLoad("txtIndiLoL", s_.gLoadL);
    } else {
        readSpeed("cboRpm", s_.gRpmH);
        readLoad("txtIndiLo", s_.gLoadL);
    }
    if (failed) {
        services::ShowDefaultPointer();
        return;
    }
    // Speed and load need no opening here, since InvalidateAfterLoadEdit left them open.
    EnableModelChoice(true);
    EnableUnitCombos(true);
    EnableTemperatureBoxes(true);
    EnablePressureBoxes(true);
    if (compound_) SetEnabled("cmdCalc", false);
    Calculate();
    mEditWatch = -1;
    services::ShowDefaultPointer();
}

// Changes the display and not the value, so no calculation is needed. The text is made from the
// state and not from the old text, so switching units back and forth adds no rounding.
void CalcScreen::UnitComboClick(const std::string& name) {
    if (mLoading == -1) return;
    mEditWatch = 0;
    const std::string unit = UnitOf(name);
    if (name == "cboRT") {
        // A disabled result box shows "-" because there is no current result, and a unit change
        // must not put an old number there.
        if (Box("txtRt")->isEnabled())
            Box("txtRt")->setText(Text(FormatResultValue(CapacityToDisplay(unit, s_.gCapacity), unit)));
    } else if (name == "cboKW") {
        if (Box("txtBkw")->isEnabled())
            Box("txtBkw")->setText(Text(FormatResultValue(PowerToDisplay(s_, unit, s_.gPower), unit)));
    } else if (const BoxUnit* b = BoxUnitOf(name)) {
        WriteBox(b->box, b->combo, s_.*b->value);
    }
    mEditWatch = -1;
    services::ShowDefaultPointer();
}

void CalcScreen::RefComboClick() {
    if (mLoading == -1) return;
    services::ShowHourglass();
    mLastRef = s_.gRef;
    s_.gRef = Combo("cboRef")->currentText().toStdString();
    // The kinds "R" and "RI" bring a note and set gRefExtended; other kinds reset it, so a change
    // back leaves no trace of the earlier refrigerant.
    const std::string kind = RefrigerantKind(s_, s_.gRef);
    if (kind == "R" || kind == "RI") {
        ShowNote(s_, 0);
        // No liquid density: the injection oil cooling cannot be computed with it (the
        // oil-cooling dialog that moves the choice off it is not part of the program yet).
        if (kind == "RI") ShowMessage(s_, 36);
        s_.gRefExtended = -1;
    } else {
        s_.gRefExtended = 0;
    }
    if (s_.gRef == "R134a") ShowNote(s_, 18);
    repaint();
    // On a compound model that is not large, the low-stage injection stop follows the refrigerant:
    // 0 for AMMONIA and -1 for others. This replaces an earlier choice of the user at each change
    // of refrigerant.
    if (compound_ && s_.gCalcKind == 1 && !IsLargeCompoundModel(s_.gSizeH)) {
        s_.gStopInjL = s_.gRef != "AMMONIA" ? -1 : 0;
        Item("mnuInjStopL")->setChecked(s_.gStopInjL == -1);
    }
    // The default oil temperature is taken again after gRef has changed, which overwrites a value
    // set before, and must come before Calculate, which uses it.
    s_.gToil = DefaultOilTemperature(s_, s_.gSeriesH, s_.gSizeH);
    Calculate();
    services::ShowDefaultPointer();
}

void CalcScreen::SpeedComboPick(const std::string& name) {
    if (mLoading == -1) return;
    // The remaining speeds, cboRpm and the high stage of the compound machine, take effect and
    // calculate at once. A pick there that cannot be read as a number keeps the old speed.
    if (name == "cboRpmL" || (name == "cboRpmH" && s_.gCalcKind == 2)) {
        // In the separate arrangement a pick is a typed change: Enter or Calculate commits it.
        BoxChanged(name == "cboRpmL" ? "cboRpmL" : "cboRpmH");
        return;
    }
    services::ShowHourglass();
    if (const std::optional<double> speed = ReadNumber(Combo(name)->currentText().toStdString()))
        s_.gRpmH = *speed;
    Calculate();
    services::ShowDefaultPointer();
}

// F1 and the right button both lead here. The speed combos choose their topic by the variant of
// their stage, compared with its padding to six characters; a control without a topic opens
// nothing.
void CalcScreen::ShowControlHelp(const std::string& name) {
    static const std::map<std::string, std::int16_t> kTopics = {
        {"txtTc", 21},    {"txtTe", 40},     {"txtPd", 37},      {"txtPs", 38},
        {"txtSh", 42},    {"txtSc", 41},     {"txtShm", 23},     {"txtScm", 24},
        {"txtIndiLo", 3}, {"txtIndiLoH", 3}, {"txtIndiLoL", 3},  {"cboTc", 6},
        {"cboTe", 6},     {"cboSh", 6},      {"cboSc", 6},       {"cboShm", 6},
        {"cboScm", 6},    {"cboPd", 5},      {"cboPs", 5},       {"cboRT", 22},
        {"cboKW", 22},    {"cboRef", 2},     {"chkPomarin", 27}, {"chkOilSeparator", 32},
        {"cmdCalc", 49},  {"cmdPrint", 16},  {"cmdDetail", 15}};
    std::int16_t topic = 0;
    if (name == "cboRpm" || name == "cboRpmH")
        topic = s_.gVariantH == "LL    " ? 25 : 14;
    else if (name == "cboRpmL")
        topic = s_.gVariantL == "LL    " ? 25 : 14;
    else if (const auto found = kTopics.find(name); found != kTopics.end())
        topic = found->second;
    else
        return;
    ShowHelp(s_, topic);
}

// Takes the keys and clicks of the watched controls before they act on them. Returning true ends
// the event here; other events go on to the base class.
bool CalcScreen::eventFilter(QObject* watched, QEvent* event) {
    // The name of the control (a speed combo's edit field answers for its combo).
    auto nameOf = [this](QObject* object) -> std::string {
        // Climbs from the object that got the event to the first parent registered under its own
        // name, so events of inner parts count for the control they belong to. An empty name means
        // that none was found below the client area.
        for (QObject* o = object; o && o != ClientArea(); o = o->parent()) {
            const std::string name = o->objectName().toStdString();
            if (controls[name] == o) return name;
        }
        return {};
    };
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const std::string name = nameOf(watched);
        if (name.empty()) return QMainWindow::eventFilter(watched, event);
        if ((name == "cmdPrint" || name == "cmdDetail") &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Enter on the focused button runs it once and goes no further.
            services::ShowHourglass();
            // click() on a disabled button does nothing. Returning true afterwards keeps the key
            // from reaching the button or the window as well.
            controls.Get<QPushButton>(name)->click();
            services::ShowDefaultPointer();
            return true;
        }
        if (!compound_ && name == "cmdAModels" && key->key() == Qt::Key_F1) {
            ShowHelp(s_, 8);
            return true;
        }
        if (name.starts_with("outModel")) {
            // The outline's own keys are tried before the general F1 branch, so the outline can
            // give a key its own meaning; keys it does not use go on to the tree.
            if (OutlineKey(name == "outModel(1)" ? 1 : 0, key->key())) return true;
            return QMainWindow::eventFilter(watched, event);
        }
        if (key->key() == Qt::Key_F1) {
            ShowControlHelp(name);
            return true;
        }
        // Covers the edit boxes and the speed combos of both screens. In the unit combos Enter
        // keeps its normal effect.
        const bool input = qobject_cast<QLineEdit*>(controls[name]) || name.starts_with("cboRpm");
        if (input && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Enter never reaches the box: it commits the group.
            EnterPressed(name);
            return true;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched);
            box && controls[box->objectName().toStdString()] == box) {
            // Only the registered edit boxes come here. The inner field of a speed combo has no
            // entry of its own in the controls and is left out.
            OnGotFocus(box);
            // A click places the cursor after the focus arrives: select once it is through.
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus()) box->selectAll();
            });
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const std::string name = nameOf(watched);
        if (name == "lblResult(1)" && mouse->button() == Qt::LeftButton && controls[name]->isEnabled()) {
            ActivateResultWindow(s_);
            return true;
        }
        // On the single-stage screen the capacity box also acts as a button: the left one starts
        // the search if a result is shown, the right one opens help. The cast relies on frmSing
        // being the screen built with compound false.
        if (!compound_ && name == "txtRt") {
            if (mouse->button() == Qt::RightButton)
                ShowHelp(s_, 9);
            else if (mouse->button() == Qt::LeftButton && controls[name]->isEnabled())
                static_cast<frmSing*>(this)->mnuSearch_Click();
            return true;
        }
        if ((name == "cmdPrint" || name == "cmdDetail") && mouse->button() == Qt::RightButton) {
            ShowControlHelp(name);
            return true;
        }
        if (!compound_ && name == "cmdAModels" && mouse->button() == Qt::RightButton) {
            ShowHelp(s_, 8);
            return true;
        }
        if (mouse->button() == Qt::RightButton && name.starts_with("outModel")) {
            OutlineRightButton(name == "outModel(1)" ? 1 : 0);
            return true;
        }
        if (mouse->button() == Qt::RightButton &&
            ((name == "txtIndiLo" && !compound_) ||
             (compound_ && (name == "chkOilSeparator" || name == "cmdCalc")))) {
            ShowControlHelp(name);
            return true;
        }
    }
    return FormWindow::eventFilter(watched, event);
}

void CalcScreen::closeEvent(QCloseEvent* event) {
    // Closing a screen unloads every window of the program.
    UnloadAllForms();
    QMainWindow::closeEvent(event);
}

// ---- Menus of this screen ----------------------------------------------------------------

void CalcScreen::mnuUnit_Click(std::int16_t index) {
    // The three entries act as one choice. The toolkit has just flipped the clicked one, so
    // clicking the entry already in force would untick it; setting all three by index prevents
    // that.
    for (int i = 0; i < 3; ++i) Item("mnuUnit(" + std::to_string(i) + ")")->setChecked(i == index);
    ScreenUnitBoxes model;
    // The model must be read before SelectUnitSystem, which converts it, and written back before
    // Calculate, which formats its results in the units the combos then show.
    ReadUnitModel(model);
    SelectUnitSystem(s_, &model, index);
    RenderUnitModel(model);
    services::ShowHourglass();
    Calculate();
    services::ShowDefaultPointer();
}

void CalcScreen::mnuBeep_Click() {
    // The toolkit has flipped the mark already: flip it back, then toggle as the entry does.
    Item("mnuBeep")->setChecked(!Item("mnuBeep")->isChecked());
    ToggleBeepSetting(*Item("mnuBeep"), s_.gBeepOn);
}

void CalcScreen::mnuUSIndi_Click() {
    services::ShowHourglass();
    QAction* entry = Item("mnuUSIndi");
    // The toolkit has flipped the mark already; the state before the click decides.
    const bool wasTicked = !entry->isChecked();
    // The language sits in columns 6 to 9, the characters at indexes 5 to 8. A shorter line is
    // filled with blanks first, because replace would throw if the line ended before index 5.
    if (s_.gEnvLine.size() < 9) s_.gEnvLine.resize(9, ' ');
    if (!wasTicked) {
        entry->setChecked(true);
        s_.gEnvLine.replace(5, 4, "Wusa");
    } else {
        MenuEntryModel model{true, true};
        SetJapaneseText(s_, model);
        entry->setChecked(model.checked);
    }
    // The switch to the new language comes first, since ApplyLanguage then reads the captions by
    // it. Calculate follows so that the warnings are composed anew, as their old text would stay
    // in the former language.
    FollowDisplayLanguage(s_);
    ApplyLanguage();
    repaint();
    Calculate();
    services::ShowDefaultPointer();
}

// No code that uses this screen may follow the hand-over, which replaces it with the other one.
void CalcScreen::SwitchScreen(std::int16_t kind) {
    services::ShowHourglass();
    // The kind is set after the old screen is gone and before the new one loads by it.
    HandOverToScreen(*this, s_, kind);
}

void CalcScreen::mnuRecip_Click() {
    LaunchReciprocatingProgram(s_);
}

void CalcScreen::mnuExit_Click() {
    EndProgram();
}

// ---- Calculation -------------------------------------------------------------------------

void CalcScreen::DerivePressures() {
    VelmicCalls v(s_);
    // With this oil cooling choice the oil temperature is tied to gTc by a fixed rise and must
    // follow each new gTc. The loop in Calculate does the same for its own points.
    if (!compound_ && s_.gOilCoolA == "Y") s_.gToil = s_.gTc + s_.gOilTempRise;
    if (mPressureInput != -1) {
        s_.gPsatTc = v.Zpres(s_.gRef, s_.gTc);
        // The discharge drop is added and the suction drop below is subtracted: saturation at 12
        // with a drop of 0.5 gives 12.5 at the discharge, and saturation at 3 with a drop of 0.2
        // gives 2.8 at the suction.
        s_.gPd = s_.gPsatTc + s_.gDropDischarge;
        SetForeColour(*Box("txtPd"), ForeColour(*Box("txtTc")));
    }
    // Outside the condition on purpose: the oil pressure rests on gPd, whether that was typed or
    // derived.
    s_.gPoil = s_.gPd + s_.gDPoil;
    if (mPressureInput != -1) {
        s_.gPsatTe = v.Zpres(s_.gRef, s_.gTe);
        s_.gPs = s_.gPsatTe - s_.gDropSuction;
        SetForeColour(*Box("txtPs"), ForeColour(*Box("txtTe")));
    }
}

void CalcScreen::Calculate() {
    // The load calls code that could lead here before the lists and values are complete.
    if (mLoading == -1) return;
    const appdata::WordsSnapshot words;  // one look at each language file per command
    lastCalculationFailed_ = false;
    try {
        if (compound_) {
            // An armed loop skips the checks and the derivation here, because it sets temperatures
            // and pressures itself for its points.
            if (s_.gLoopArmed != -1) CheckLimits();
            // A blocked pairing of the two stages ends the command before the menus, printing and
            // results are opened.
            if (mPairingBlocked == -1) return;
            if (s_.gLoopArmed != -1) DerivePressures();
        } else if (s_.gModelSweep != -1 && s_.gLoopArmed != -1) {
            CheckLimits();
            DerivePressures();
        }
        // A sweep over the model list clears the flags once, when it starts: each warning
        // and note shows at most once over all of its models.
        if (s_.gModelSweep != -1) ClearWarningFlags(s_);
        if (compound_) SetEnabled("chkOilSeparator", true);
        // From here on the parts that an edit had locked are open again. If the calculation then
        // fails, the handler below shuts printing and the results, while the option menus stay
        // open so the user can change the choice that caused it.
        EnableOptionMenus(true);
        EnablePrint(true);
        EnableResultArea();
        if (!compound_) SetEnabled("cmdAModels", true);
        ShowModelLabel();
        if (compound_ && s_.gCalcKind == 1) {
            double speed = 0;
            Rilo3Calls(s_).K_S1(s_.gSizeH, s_.gModelKeyL, s_.gModelKeyH, speed);
            // The labels are cut from the model keys after K_S1 has worked with them, so they
            // match the pair now being calculated.
            s_.gShortLabelH = ShortModelLabel(s_.gModelKeyH);
            s_.gShortLabelL = ShortModelLabel(s_.gModelKeyL);
        }
        CheckStandardRotorData(s_);

        if (s_.gLoopArmed == -1) {
            // Tc outermost, then Te, then the load of the single or low stage, then
            // (two-stage) the load of the high stage.
            int n = 0;
            for (const char* name : {"txtTc", "txtPd", "txtTe", "txtPs"}) SetForeColour(*Box(name), kBlack);
            ProgressPace pace(progressClock_);
            VelmicCalls v(s_);
            // One pass for the single-stage screen, so both machines share the same four nested
            // loops. The number of points is the product of the counts: 2 gTc, 3 gTe and 2 loads
            // give 12, and the first point of the second gTc is number 7.
            const std::int16_t countH = compound_ ? s_.gLoopCountLoadH : std::int16_t{1};
            for (int k = 1; k <= s_.gLoopCountTc; ++k) {
                // Computed from the start and the index, not by adding the step repeatedly, so
                // rounding does not build up: start 30 and step 5 give 40 at k 3.
                s_.gTc = s_.gLoopStartTc + (k - 1) * s_.gLoopStepTc;
                if (!compound_ && s_.gOilCoolA == "Y") s_.gToil = s_.gTc + s_.gOilTempRise;
                s_.gPsatTc = v.Zpres(s_.gRef, s_.gTc);
                s_.gPd = s_.gPsatTc + s_.gDropDischarge;
                s_.gPoil = s_.gPd + s_.gDPoil;
                WriteBox("txtTc", "cboTc", s_.gTc);
                WriteBox("txtPd", "cboPd", s_.gPd);
                for (int j = 1; j <= s_.gLoopCountTe; ++j) {
                    s_.gTe = s_.gLoopStartTe + (j - 1) * s_.gLoopStepTe;
                    s_.gPsatTe = v.Zpres(s_.gRef, s_.gTe);
                    s_.gPs = s_.gPsatTe - s_.gDropSuction;
                    // Depends on the suction pressure, or on gPm for two stages, so it is done
                    // again for each gTe. When the pump flag comes back as -1, the oil pressure
                    // set in the outer loop is formed anew from the present gDPoil.
                    if (s_.gSeriesH == "RW") {
                        std::int16_t pump = 0;
                        Rilo2Calls(s_).P_RW(s_.gRef, v.Akappa(s_.gRef), s_.gSizeH, s_.gPd,
                                            compound_ ? s_.gPm : s_.gPs, pump, s_.gDPoil);
                        if (pump == -1) s_.gPoil = s_.gPd + s_.gDPoil;
                    }
                    WriteBox("txtTe", "cboTe", s_.gTe);
                    WriteBox("txtPs", "cboPs", s_.gPs);
                    for (int i = 1; i <= s_.gLoopCountLoadL; ++i) {
                        // Falling steps may pass zero, and a load below that is held at 0: from
                        // 0.5 in steps of -0.25 the fourth load would be -0.25 and becomes 0.
                        s_.gLoadL =
                            std::max(0.0, SnapToOne(s_.gLoopStartLoadL + (i - 1) * s_.gLoopStepLoadL));
                        for (int l = 1; l <= countH; ++l) {
                            if (compound_)
                                s_.gLoadH = std::max(
                                    0.0, SnapToOne(s_.gLoopStartLoadH + (l - 1) * s_.gLoopStepLoadH));
                            ++n;
                            if (compound_)
                                CalcPointCompound(s_, 2);
                            else
                                CalcPointSingle(s_);
                            // Comes before the column is stored, so a point that is rejected by an
                            // exception does not enter the results.
                            CheckNoCapacity(s_, 2);
                            StoreResultColumn(s_, static_cast<std::int16_t>(n));
                            CheckAllLimits(s_, nullptr);
                            const std::string rt = UnitOf("cboRT");
                            Box("txtRt")->setText(
                                Text(FormatResultValue(CapacityToDisplay(rt, s_.gCapacity), rt)));
                            const std::string kw = UnitOf("cboKW");
                            Box("txtBkw")->setText(
                                Text(FormatResultValue(PowerToDisplay(s_, kw, s_.gPower), kw)));
                            // Only the boxes the loop writes are painted, and only when
                            // the pace allows: a paint per point cost several times the
                            // point itself.
                            if (pace.Due())
                                for (const char* name :
                                     {"txtTc", "txtPd", "txtTe", "txtPs", "txtRt", "txtBkw"})
                                    controls[name]->repaint();
                        }
                    }
                }
            }
            // The state now holds the last point of the loop, and those values stay as the
            // screen's inputs.
            ShowValues();  // its repaint shows the last point, whatever the pace
            ShowWarningIcons();
            WriteResultFile(s_);
            OpenResultWindow(s_);
            // Disarmed after the loop, and also in the handler, so the next command calculates a
            // single point again.
            s_.gLoopArmed = 0;
        } else {
            s_.gPointNo = 1;
            if (compound_)
                CalcPointCompound(s_, 1);
            else
                CalcPointSingle(s_);
            CheckNoCapacity(s_, 1);
            StoreResultColumn(s_, s_.gPointNo);
            // The warnings are collected after the values are shown, and ShowWarningIcons then
            // brings them to the screen; the file follows last.
            ShowValues();
            CheckAllLimits(s_, nullptr);
            ShowWarningIcons();
            // A sweep over the models on the single-stage screen writes no result file for its
            // single points.
            if (compound_ || s_.gModelSweep != -1) WriteResultFile(s_);
        }
        // The columns are needed until the file is written and are dropped afterwards. The handler
        // drops them too, so a later command does not find columns of an earlier one.
        s_.gResultArray.Erase();
    } catch (...) {
        // One warning for the failure, chosen by the code the failing procedure set, over
        // the boxes of the point it concerns; the results of the point before are gone by
        // then, so none stands beside the warning.
        lastCalculationFailed_ = true;
        ShowFailedPoint();
        EnablePrint(false);
        ClearResultArea();
        // The helpers raise the present exception again, so they must be called inside this
        // handler. The order matters: a library or file fault explains itself, and only without
        // one does gErrorCode choose the message.
        if (const std::optional<LibraryFault> library = LibraryFaultBeingHandled())
            ShowLibraryFaults({*library}, WithoutLibrary::kNoPoint);  // names the library and says why
        else if (const std::optional<ResultFileFault> fault = ResultFileFaultBeingHandled())
            // Names the file and says why.
            ShowMessageAbout(s_, kFileFailedWarning,
                             FileFaultSubject(s_, fault->Path().string(), fault->Why()));
        else if (const std::optional<ModelRefusal> refusal = ModelRefusalOfCode(s_, s_.gErrorCode))
            ShowMessageAbout(s_, refusal->warning, refusal->models);
        else
            ShowMessage(s_, WarningForErrorCode(compound_, s_.gErrorCode));
        // Cleared once the message is chosen, so a later failure that sets no code is not
        // explained by this one.
        s_.gErrorCode = 0;
        if (s_.gLoopArmed == -1) s_.gLoopArmed = 0;
        s_.gResultArray.Erase();
    }
}

void CalcScreen::ShowFailedPoint() {
    // The point as the checks and the derivation of the pressures left it: a refrigerant
    // just picked shows its own pressures, not those of the last point that calculated.
    const std::int16_t watch = mEditWatch;
    mEditWatch = 0;
    // This runs inside Calculate's handler, so a second exception must not leave it, or the user
    // would get no warning at all. When the inner handler ends, the first exception is again the
    // one being handled, and the helpers that follow still find it.
    try {
        ShowInputValues();
        ColourInputValues();
    } catch (...) {
        // A unit conversion that cannot be had (the failure may be its very own) leaves the
        // boxes as they stood; the failure's warning still follows.
    }
    mEditWatch = watch;
}

}  // namespace verko::screw
