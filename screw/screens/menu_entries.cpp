// Print trigger and the option entries of both calculation screens: protections, display
// toggles, catalogue region, injection stops, liquid subcooler and the extended
// refrigerant list. Each flips its module-level value with the entry's tick and
// recalculates.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/services/busy_pointer.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/program_state.h"
#include "screw/calc/qt/result_print.h"
#include "screw/calc/screen_model.h"
#include "screw/calc/units.h"
#include "screw/calc/velmic_calls.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/form_tables.h"
#include "screw/screens/frmCalc.h"
#include "screw/screens/screens.h"

namespace verko::screw {

namespace {

// The toolkit flips a checkable entry's mark before its handler runs; the handlers decide
// by the mark before the click.
bool WasTicked(QAction* entry) {
    // Reads the present mark, so it must be called before a handler sets the mark itself. After a
    // click on an entry without a tick isChecked() is already true and this gives false.
    return !entry->isChecked();
}

}  // namespace

// The triggered signal comes from a user's click and not from setChecked(), so the handlers can
// correct a mark without being called again.
void CalcScreen::WireMenus() {
    auto on = [this](const char* name, auto handler) {
        connect(Item(name), &QAction::triggered, this, handler);
    };
    connect(controls.Get<QPushButton>("cmdPrint"), &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    on("mnuPrint", [this] { cmdPrint_Click(); });
    on("mnuPro", [this] { mnuPro_Click(); });
    on("mnuProO", [this] { mnuProO_Click(); });
    on("mnuEv", [this] { mnuShow_Click("mnuEv"); });
    on("mnuSEad", [this] { mnuShow_Click("mnuSEad"); });
    on("mnuSEis", [this] { mnuShow_Click("mnuSEis"); });
    on("mnuENA(0)", [this] { mnuENA_Click(0); });
    on("mnuENA(1)", [this] { mnuENA_Click(1); });
    on("mnuInjStop", [this] { mnuInjStop_Click(false); });
    // These two entries belong to the two-stage screen. The loop below names them for both screens
    // and skips an entry for which Item gives null.
    if (compound_) {
        on("mnuInjStopL", [this] { mnuInjStop_Click(true); });
        on("mnuLsc", [this] { mnuLsc_Click(); });
    }
    on("mnuRef", [this] { mnuRef_Click(); });
    on("mnuCalc", [this] { mnuCalc_Click(); });
    for (const char* name : {"mnuPro", "mnuProO", "mnuEv", "mnuSEad", "mnuSEis", "mnuENA(0)", "mnuENA(1)",
                             "mnuInjStop", "mnuInjStopL", "mnuLsc", "mnuRef"})
        if (QAction* entry = Item(name)) entry->setCheckable(true);
}

void CalcScreen::cmdPrint_Click() {
    services::ShowHourglass();
    PrintResults(s_, kPrintResultFile);
    services::ShowDefaultPointer();
}

void CalcScreen::mnuCalc_Click() {
    services::ShowHourglass();
    // Stays 0 through the dialog and the calculation, so changes made by the program are not
    // watched as typing.
    mEditWatch = 0;
    {
        frmCalc dialog(s_, this);
        // The braces destroy the dialog before the screen is repainted and the calculation starts.
        RunLoopDialog(dialog);
    }
    repaint();
    // With the loop armed by the dialog this runs the loop.
    Calculate();
    mEditWatch = -1;
    services::ShowDefaultPointer();
}

// The tick means that the protection is off: ticked stores 0, unticked stores -1. The note appears
// only when the protection is being switched off.
void CalcScreen::mnuPro_Click() {
    services::ShowHourglass();
    QAction* entry = Item("mnuPro");
    if (!WasTicked(entry)) {
        ShowNote(s_, 6);
        s_.gInputProtect = 0;
        entry->setChecked(true);
    } else {
        s_.gInputProtect = -1;
        entry->setChecked(false);
    }
    repaint();
    Calculate();
    services::ShowDefaultPointer();
}

// Works like mnuPro_Click, but for gOutputProtect: a tick stores 0 and shows a note, no tick
// stores -1.
void CalcScreen::mnuProO_Click() {
    services::ShowHourglass();
    QAction* entry = Item("mnuProO");
    if (!WasTicked(entry)) {
        ShowNote(s_, 10);
        entry->setChecked(true);
        s_.gOutputProtect = 0;
    } else {
        entry->setChecked(false);
        s_.gOutputProtect = -1;
    }
    repaint();
    Calculate();
    services::ShowDefaultPointer();
}

void CalcScreen::mnuShow_Click(const std::string& name) {
    services::ShowHourglass();
    // A name other than the first two falls through to gShowEis, so a new display entry needs its
    // own case here.
    std::string& flag = name == "mnuEv" ? s_.gShowEv : name == "mnuSEad" ? s_.gShowEad : s_.gShowEis;
    const bool ticked = Item(name)->isChecked();
    // This handler uses the mark after the click. The two-stage screen stores "YY" and the
    // single-stage screen "Y".
    flag = ticked ? (compound_ ? "YY" : "Y") : "N";
    repaint();
    Calculate();
    services::ShowDefaultPointer();
}

void CalcScreen::mnuENA_Click(std::int16_t index) {
    services::ShowHourglass();
    // The two entries exclude each other. Both marks are set from the index because a click on the
    // ticked entry has just removed its tick.
    Item("mnuENA(0)")->setChecked(index == 0);
    Item("mnuENA(1)")->setChecked(index == 1);
    // Padding to 14 characters makes sure that positions 10 to 13 exist, since replace throws if
    // its start is beyond the end. What follows them, such as the user class from position 15, is
    // kept.
    if (s_.gEnvLine.size() < 14) s_.gEnvLine.resize(14, ' ');
    s_.gEnvLine.replace(10, 4, index == 0 ? "Pjpn" : "Pena");
    ShowEditionLabel(s_, *Label("lblEdition"));
    repaint();
    Calculate();
    services::ShowDefaultPointer();
}

void CalcScreen::mnuInjStop_Click(bool lowStage) {
    services::ShowHourglass();
    QAction* entry = Item(lowStage ? "mnuInjStopL" : "mnuInjStop");
    const bool wasTicked = WasTicked(entry);
    // Back to the mark before the click: the note comes before the tick.
    entry->setChecked(wasTicked);
    // Only switching the stop on brings a note: 29 for the low stage, 28 for the high stage of the
    // two-stage screen and 8 on the single-stage screen.
    if (!wasTicked) ShowNote(s_, lowStage ? 29 : (compound_ ? 28 : 8));
    std::int16_t& flag = lowStage ? s_.gStopInjL : s_.gStopInjH;
    // The mark was put back above, so this one toggle leads to the state the user asked for and
    // stores the matching flag.
    flag = ToggleMenuCheck(*entry);
    repaint();
    Calculate();
    services::ShowDefaultPointer();
}

void CalcScreen::mnuLsc_Click() {
    services::ShowHourglass();
    const bool ticked = Item("mnuLsc")->isChecked();
    s_.gEconomizer = ticked ? "Y" : "N";
    const bool show = s_.gEconomizer == "Y";
    // The boxes are about to be hidden, so gShm must not go on counting in the calculation.
    if (!show) s_.gShm = 0;
    for (const char* name : {"cboShm", "cboScm", "txtShm", "txtScm"}) controls[name]->setVisible(show);
    ShowDiagram();
    repaint();
    Calculate();
    services::ShowDefaultPointer();
}

void CalcScreen::mnuRef_Click() {
    services::ShowHourglass();
    // Clearing and refilling a combo changes its index several times. mLoading marks these changes
    // as the program's own until the list is complete.
    mLoading = -1;
    QAction* entry = Item("mnuRef");
    QComboBox* combo = Combo("cboRef");
    if (!WasTicked(entry)) {
        entry->setChecked(true);
        ComboModel list;
        VelmicCalls velmic(s_);
        velmic.EntryComboBox_AddItem(list);
        combo->clear();
        for (const std::string& name : list.items) combo->addItem(FromUtf8(name));
        // The new list has its own order, so the index of the present refrigerant is looked up
        // again.
        combo->setCurrentIndex(velmic.GetComboBox_ListIndex(s_.gRef));
        ShowNote(s_, 26);
    } else {
        ShowNote(s_, 27);
        MenuEntryModel model{true, true};
        ComboModel list;
        // Fills the list and its index and decides the mark; all three are then copied to the
        // widgets.
        ResetRefrigerantList(s_, model, list);
        entry->setChecked(model.checked);
        combo->clear();
        for (const std::string& name : list.items) combo->addItem(FromUtf8(name));
        combo->setCurrentIndex(list.listIndex);
    }
    // Must be back at 0 before the calculation, since with -1 the screen still counts as loading.
    mLoading = 0;
    repaint();
    Calculate();
    services::ShowDefaultPointer();
}

}  // namespace verko::screw
