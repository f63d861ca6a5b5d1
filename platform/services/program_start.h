#pragma once
// Starting a sibling program of the program folder: by the absolute path of its
// executable, without a shell and without arguments, in the program folder. The start goes
// through a replaceable service so that tests never start a real program.

#include <filesystem>
#include <string_view>
#include <vector>

namespace verko::services {

class ProgramStartService {
  public:
    virtual ~ProgramStartService() = default;
    // Starts `executable` (an absolute path) detached, with `workingFolder` as its current
    // folder; false when it could not be started.
    virtual bool StartDetached(const std::filesystem::path& executable,
                               const std::filesystem::path& workingFolder) = 0;
};

// QProcess::startDetached with no arguments.
class QtProgramStartService final : public ProgramStartService {
  public:
    bool StartDetached(const std::filesystem::path& executable,
                       const std::filesystem::path& workingFolder) override;
};

// Keeps every start asked for and answers `succeed`.
class RecordingProgramStartService final : public ProgramStartService {
  public:
    struct Started {
        std::filesystem::path executable;
        std::filesystem::path workingFolder;
    };
    bool StartDetached(const std::filesystem::path& executable,
                       const std::filesystem::path& workingFolder) override;

    std::vector<Started> started;
    bool succeed = true;
};

ProgramStartService& CurrentProgramStartService();
// Installs `service` (nullptr: the Qt service again) and returns the one it replaces.
ProgramStartService* SetProgramStartService(ProgramStartService* service);

class ScopedProgramStartService {
  public:
    explicit ScopedProgramStartService(ProgramStartService& service)
        : previous_(SetProgramStartService(&service)) {}
    ~ScopedProgramStartService() { SetProgramStartService(previous_); }
    ScopedProgramStartService(const ScopedProgramStartService&) = delete;
    ScopedProgramStartService& operator=(const ScopedProgramStartService&) = delete;

  private:
    ProgramStartService* previous_;
};

// The absolute path of `fileName` in `programFolder`, or nothing (empty path) when the
// name leads outside the folder (a path, "..", a link pointing elsewhere) or names no
// executable regular file.
std::filesystem::path ProgramInFolder(const std::filesystem::path& programFolder, std::string_view fileName);

// Starts the program `fileName` of the program folder. A name outside the folder, a
// missing file or a failed start shows a message (the program start text of
// service_texts.h) and returns false; the caller stays open.
bool StartProgramInFolder(const std::filesystem::path& programFolder, std::string_view fileName);

}  // namespace verko::services
