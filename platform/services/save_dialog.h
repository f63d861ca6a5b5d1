#pragma once
// The save-as common dialog through a replaceable service, so tests choose a file name
// without a window.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verko::services {

struct SaveDialogRequest {
    std::string title;
    std::string filter;            // "Text (*.txt)|*.txt" style pairs, '|' separated
    std::string defaultExtension;  // without the dot
    std::string initialFolder;
    std::string fileName;
};

class SaveDialogService {
  public:
    virtual ~SaveDialogService() = default;
    // The full path chosen, nothing on Cancel. The dialog asks before overwriting a file.
    virtual std::optional<std::string> AskSavePath(const SaveDialogRequest& request) = 0;
};

// QFileDialog::getSaveFileName.
class QtSaveDialogService final : public SaveDialogService {
  public:
    std::optional<std::string> AskSavePath(const SaveDialogRequest& request) override;
};

// Keeps every request; queued answers in order (nothing = Cancel), Cancel when none queued.
class RecordingSaveDialogService final : public SaveDialogService {
  public:
    std::optional<std::string> AskSavePath(const SaveDialogRequest& request) override;
    void Answer(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }

    std::vector<SaveDialogRequest> asked;

  private:
    std::deque<std::optional<std::string>> answers_;
};

// Where a save dialog starts: the user's documents folder, or the home folder when there
// is none.
std::string UserDocumentsFolder();

SaveDialogService& CurrentSaveDialogService();
// Installs `service` (nullptr: the Qt service again) and returns the one it replaces.
SaveDialogService* SetSaveDialogService(SaveDialogService* service);

class ScopedSaveDialogService {
  public:
    explicit ScopedSaveDialogService(SaveDialogService& service)
        : previous_(SetSaveDialogService(&service)) {}
    ~ScopedSaveDialogService() { SetSaveDialogService(previous_); }
    ScopedSaveDialogService(const ScopedSaveDialogService&) = delete;
    ScopedSaveDialogService& operator=(const ScopedSaveDialogService&) = delete;

  private:
    SaveDialogService* previous_;
};

}  // namespace verko::services
