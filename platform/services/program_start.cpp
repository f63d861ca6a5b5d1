/*
 * Resolves a bare file name to an executable inside one folder and starts it detached, with a
 * message box when either step fails. StartProgramInFolder first asks ProgramInFolder for the
 * canonical path and hands only a path that passed its checks to the current service. That service
 * is found through one process-wide pointer, where null stands for the Qt service made on first
 * use.
 */
#include "platform/services/program_start.h"

#include <unistd.h>

#include <QProcess>
#include <QString>
#include <atomic>
#include <system_error>

#include "platform/services/message_service.h"
#include "platform/services/service_texts.h"

namespace verko::services {

namespace fs = std::filesystem;

namespace {

// Not owned: whoever installs a service keeps it alive until another takes its place.
std::atomic<ProgramStartService*> gCurrent{nullptr};

QtProgramStartService& QtService() {
    static QtProgramStartService service;
    return service;
}

QString ToQString(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// A bare file name: no folder part, not "." or "..".
bool IsBareFileName(std::string_view name) {
    // A string_view can hold a NUL, at which the C string given to access() would end.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

bool QtProgramStartService::StartDetached(const fs::path& executable, const fs::path& workingFolder) {
    QProcess process;
    process.setProgram(ToQString(executable));
    process.setArguments({});
    process.setWorkingDirectory(ToQString(workingFolder));
    return process.startDetached();
}

bool RecordingProgramStartService::StartDetached(const fs::path& executable, const fs::path& workingFolder) {
    started.push_back({executable, workingFolder});
    return succeed;
}

ProgramStartService& CurrentProgramStartService() {
    ProgramStartService* service = gCurrent.load();
    return service ? *service : QtService();
}

ProgramStartService* SetProgramStartService(ProgramStartService* service) {
    return gCurrent.exchange(service);
}

fs::path ProgramInFolder(const fs::path& programFolder, std::string_view fileName) {
    if (!IsBareFileName(fileName)) return {};
    std::error_code error;
    // Both sides of the comparison below are canonical, so a program folder that is itself reached
    // through a link still matches the parent of its programs.
    const fs::path folder = fs::canonical(programFolder, error);
    if (error) return {};
    // A link in the folder must not lead to a program elsewhere.
    const fs::path program = fs::canonical(folder / fs::path(fileName), error);
    // With the folder /opt/a, a link /opt/a/x to /opt/b/x has the parent /opt/b and is turned
    // down; a link to /opt/a/y passes, and the path of y is returned.
    if (error || program.parent_path() != folder) return {};
    if (!fs::is_regular_file(program, error) || error) return {};
    // A directory can pass X_OK too, so the check for a regular file comes first.
    if (::access(program.c_str(), X_OK) != 0) return {};
    return program;
}

bool StartProgramInFolder(const fs::path& programFolder, std::string_view fileName) {
    const fs::path program = ProgramInFolder(programFolder, fileName);
    if (program.empty()) {
        // There is no resolved path to show here, so the message names the one asked for.
        MessageBox(
            ServiceMessage(ServiceText::kProgramStartFailed, (programFolder / fs::path(fileName)).string()),
            MessageButtons::kOk, MessageIcon::kWarning);
        return false;
    }
    if (!CurrentProgramStartService().StartDetached(program, program.parent_path())) {
        MessageBox(ServiceMessage(ServiceText::kProgramStartFailed, program.string()), MessageButtons::kOk,
                   MessageIcon::kWarning);
        return false;
    }
    return true;
}

}  // namespace verko::services
