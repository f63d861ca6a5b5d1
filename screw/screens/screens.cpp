/*
 * Opens, swaps and closes the program's windows. One calculation screen is tracked as the open
 * one, and the result windows made by an installed factory are kept in a list and found again by
 * the number in their title. Both are held through QPointer, so a window that Qt has deleted reads
 * as null and has to be tested before use. The factory and the end handler can be replaced from
 * outside; without them no result window opens and the program simply exits.
 */
#include "screw/screens/screens.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QTimer>

#include "platform/appdata/settings.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/placement.h"
#include "platform/services/program_start.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/program_state.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/form_tables.h"
#include "screw/screens/screen_rules.h"

namespace verko::screw {

namespace {

QPointer<CalcScreen> gOpenScreen;
std::function<void()> gProgramEnd;
ResultWindowFactory gResultWindowFactory;
// Windows of the program in the order they were opened, as the forms collection holds them.
std::vector<QPointer<QWidget>> gResultWindows;

}  // namespace

void ShowCalculationScreen(ScrewState& s) {
    // Kind 3 is the single-stage screen, and every other value opens the two-stage one. The casts
    // give both branches the common type that the conditional needs.
    CalcScreen* screen = s.gCalcKind == 3 ? static_cast<CalcScreen*>(new frmSing(s))
                                          : static_cast<CalcScreen*>(new frmComp(s));
    // A screen lives from one showing to its unload: the next showing starts afresh.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // Set before Form_Load, whose progress steps let events run, so that code called from there
    // already finds this screen.
    gOpenScreen = screen;
    screen->Form_Load();
    screen->show();
}

void ShowLibraryFaults(const std::vector<LibraryFault>& faults, WithoutLibrary what) {
    std::string text =
        what == WithoutLibrary::kNoScreen
            ? appdata::InDisplayLanguage(
                  "ライブラリを読み込めないため、計算画面を開けません。",
                  "The calculation screen cannot be opened: a library cannot be loaded.")
            : appdata::InDisplayLanguage("ライブラリを読み込めないため、計算できません。",
                                         "The point cannot be calculated: a library cannot be loaded.");
    text += "\n";
    for (const LibraryFault& fault : faults)
        text += "\n" + fault.Library() + ": " + appdata::ReasonText(fault.Why());
    // The hourglass may still be on from the calculation and would otherwise stay over the message
    // box.
    services::ShowDefaultPointer();
    services::MessageBox(text, services::MessageButtons::kOk, services::MessageIcon::kWarning);
}

// The state is captured by reference and used after this function has returned, so it must outlive
// the pending timer call.
void HandOverToScreen(QWidget& from, ScrewState& s, std::int16_t kind) {
    // The program ends with its last window, but not in the moment between two windows.
    const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    from.close();
    // The new screen loads after the click or menu event has finished with the old window:
    // its progress steps let events run, and the old window may go in them.
    QTimer::singleShot(0, qApp, [&s, kind, quitOnLast] {
        s.gCalcKind = kind;
        ShowCalculationScreen(s);
        // Put back only once the new screen is shown; earlier, there could be a moment with no
        // window open and the program would quit.
        QGuiApplication::setQuitOnLastWindowClosed(quitOnLast);
    });
}

CalcScreen* OpenCalculationScreen() {
    return gOpenScreen.data();
}

// An installed handler replaces the exit completely, so ending the event loop is then up to the
// handler.
void EndProgram() {
    if (gProgramEnd) {
        gProgramEnd();
        return;
    }
    QCoreApplication::exit(0);
}

// After the swap the parameter holds the earlier handler, which a caller can keep and install
// again later.
std::function<void()> SetProgramEndHandler(std::function<void()> handler) {
    std::swap(gProgramEnd, handler);
    return handler;
}

// Gives -1 for checked and 0 for unchecked, so callers should test against 0 and not against 1.
std::int16_t ToggleMenuCheck(QAction& menu) {
    menu.setCheckable(true);
    menu.setChecked(!menu.isChecked());
    return menu.isChecked() ? -1 : 0;
}

void ToggleBeepSetting(QAction& menu, std::string& flag) {
    menu.setCheckable(true);
    menu.setChecked(!menu.isChecked());
    // Replaces the whole text with one letter, whatever its length was before.
    flag.assign(1, menu.isChecked() ? 'Y' : 'N');
}

ResultWindowFactory SetResultWindowFactory(ResultWindowFactory factory) {
    std::swap(gResultWindowFactory, factory);
    return factory;
}

bool ResultWindowsOffered() {
    return static_cast<bool>(gResultWindowFactory);
}

// Does nothing without an open screen or a factory, and the window count then stays as it is.
void OpenResultWindow(ScrewState& s) {
    CalcScreen* screen = gOpenScreen.data();
    if (!screen || !gResultWindowFactory) return;
    QLabel* label = screen->controls.Get<QLabel>("lblResult(1)");
    s.gResultWindowCount = static_cast<std::int16_t>(s.gResultWindowCount + 1);
    const int n = s.gResultWindowCount;
    const std::string number = WindowNumberText(n);
    // Kinds 1 and 2 have their own captions; any other kind, the single-stage 3 included, takes
    // caption 87.
    const std::int16_t title = s.gCalcKind == 1 ? 88 : s.gCalcKind == 2 ? 89 : 87;
    QWidget* window = gResultWindowFactory(CaptionText(s, title) + number);
    if (!window) return;
    label->setEnabled(true);
    // This label is more than display: ActivateResultWindow reads the number back from it to find
    // the window.
    label->setText(FromUtf8(number));
    const services::TwipsPoint at = services::PositionTwips(*screen);
    const services::TwipsSize size = services::OuterSizeTwips(*screen);
    const TwipsCorner corner = ResultWindowCorner(at.left, at.top, size.width, size.height, n);
    services::MoveTwips(*window, {corner.left, corner.top});
    gResultWindows.emplace_back(window);
    window->show();
}

void ActivateResultWindow(ScrewState& s) {
    (void)s;
    CalcScreen* screen = gOpenScreen.data();
    if (!screen) return;
    services::ShowHourglass();
    const std::string wanted =
        TextAfterHash(screen->controls.Get<QLabel>("lblResult(1)")->text().toStdString());
    for (const QPointer<QWidget>& window : gResultWindows) {
        // The list keeps the entries of deleted windows until UnloadAllForms clears it, so null
        // pointers are normal here.
        if (!window) continue;
        if (TextAfterHash(window->windowTitle().toStdString()) != wanted) continue;
        // Brings a minimized or maximized window back to its normal size before it is centred.
        window->setWindowState(Qt::WindowNoState);
        CenterForm(*window);
        window->raise();
        window->activateWindow();
        break;
    }
    services::ShowDefaultPointer();
}

// Closes the result windows, newest first, and leaves the calculation screen open. Entries already
// null are skipped.
void UnloadAllForms() {
    for (auto it = gResultWindows.rbegin(); it != gResultWindows.rend(); ++it)
        if (*it) (*it)->close();
    gResultWindows.clear();
}

void LaunchReciprocatingProgram(ScrewState& s) {
    services::ShowHourglass();
    const std::filesystem::path program =
        services::ProgramInFolder(appdata::ProgramFolder(), kReciprocatingProgram);
    // This program ends only after the other one has started. An empty path or a failed start
    // leads to message 62, and the current screen stays in use.
    if (!program.empty() &&
        services::CurrentProgramStartService().StartDetached(program, appdata::ProgramFolder())) {
        EndProgram();
        return;
    }
    services::ShowDefaultPointer();
    ShowMessage(s, 62);
}

}  // namespace verko::screw
