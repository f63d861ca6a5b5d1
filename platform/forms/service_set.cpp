/*
 * Holds the one set of services in force for the process and hands its parts to the setters of the
 * service and application layers. InstallServices exchanges the set whole and gives back the
 * former one, which ScopedServices uses to restore it. EndProgram takes its handler from the set
 * in force when it is called.
 */
#include "platform/forms/service_set.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <mutex>
#include <vector>

#include "platform/forms/settings_controls.h"
#include "platform/services/clipboard.h"
#include "platform/services/input_service.h"
#include "platform/services/message_service.h"
#include "platform/services/print_surface.h"
#include "platform/services/program_start.h"

namespace verko::forms {

namespace {

std::mutex gServicesMutex;

// Built on first use, so the set has empty members until the first InstallServices call.
ServiceSet& Installed() {
    static ServiceSet set;
    return set;
}

}  // namespace

ServiceSet StandardServices() {
    ServiceSet set;
    set.fileProblems = FileProblemsAsMessages();
    return set;
}

ServiceSet InstallServices(ServiceSet set) {
    std::lock_guard lock(gServicesMutex);
    services::SetMessageService(set.messages);
    services::SetInputService(set.input);
    services::SetPrintService(set.printing);
    services::SetClipboardService(set.clipboard);
    services::SetProgramStartService(set.programStart);
    appdata::SetFileProblemHandler(set.fileProblems);
    // After the swap `set` holds the former set, ready to be returned.
    std::swap(Installed(), set);
    return set;
}

const ServiceSet& InstalledServices() {
    return Installed();
}

void EndProgram() {
    // A copy, so the function stays alive even if it installs another set while it runs.
    const std::function<void()> end = InstalledServices().programEnd;
    if (end) {
        end();
        return;
    }
    QCoreApplication::exit(0);
}

void ReleaseOpenWindows() {
    // Only windows without a parent: the others (menus, owned windows) go with theirs, and a
    // window deleted that way is not deleted again.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!window->parentWidget()) windows.emplace_back(window);
    for (const QPointer<QWidget>& window : windows) delete window.data();
}

}  // namespace verko::forms
