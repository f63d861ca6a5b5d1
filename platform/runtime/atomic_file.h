#pragma once
// Files are replaced whole: the new content goes to a temporary file in the same folder,
// which is renamed over the old file only when it is complete and on the disk. On any
// failure the old file stays as it was and the temporary file is removed.
//
// - The temporary name is `<file>.~<16 random hex digits>`, created exclusively; a name
//   that is taken is drawn again. Its writer holds a lock on it until it is renamed, so a
//   temporary file of the same target that nobody holds is the leftover of a run that was
//   killed, and is removed by the next replacement.
// - Who may read the new file is its `FileSharing`: a file the programs keep in the
//   program folder gets the same mode whoever writes it; a file a user saves for
//   themselves keeps the mode of their own file it replaces. No new file ever carries a
//   set-user-ID, set-group-ID or sticky bit.
// - Only a regular file is replaced. A file that is a symbolic link is replaced at the
//   link's final target: the link stays and every holder of the link sees the new content.
//   A link is followed only when it and every link it leads through belong to the user who
//   runs the program and it ends at a regular file of that user; any other link, or one
//   that leads to no file, is refused and left as it is.
// - After the rename the folder is synced as well, so the new name survives a power cut.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/reason.h"

namespace verko::rt {

// Who may read and replace a file that is written.
enum class FileSharing {
    // A file the programs keep in the program folder, which every user of the installation
    // reads and replaces: mode 0644, or 0664 where the folder's group may write and the
    // file belongs to that group; neither the umask nor the file it replaces counts.
    kFolderUsers,
    // A file a user saves where they choose: the permission bits of that user's own file it
    // replaces, with read for its owner; else those the umask gives a new file.
    kOwner,
};

// A replacement under way, for writers that must write by name (a printer driver).
// Destroyed before Commit, it removes its temporary file.
class PendingReplacement {
  public:
    PendingReplacement() = default;
    ~PendingReplacement();
    PendingReplacement(const PendingReplacement&) = delete;
    PendingReplacement& operator=(const PendingReplacement&) = delete;

    // Creates the temporary file for `path`; false with the reason when it cannot.
    bool Begin(const std::filesystem::path& path, Reason* why = nullptr,
               FileSharing sharing = FileSharing::kFolderUsers);
    // The temporary file: open for writing, and its name.
    int Descriptor() const { return fd_; }
    const std::filesystem::path& TemporaryPath() const { return temporary_; }
    // The file that is replaced (the final target of a link).
    const std::filesystem::path& Target() const { return target_; }
    // Puts the temporary file on the disk and renames it over the target.
    bool Commit(Reason* why = nullptr);
    // Removes the temporary file; the target stays as it was.
    void Abandon();

  private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    FileSharing sharing_ = FileSharing::kFolderUsers;
    int fd_ = -1;
};

// Gives the open file `fd` in `folder` the mode of a file the programs keep in the program
// folder (FileSharing::kFolderUsers): 0644, or 0664 where the folder's group may write and
// the file belongs to that group. False with errno set when it cannot.
bool ShareWithFolderUsers(int fd, const std::filesystem::path& folder);

// Replaces `path` by a file that `fill` writes; `fill` gets the open descriptor and returns
// false on failure; `why` says what went wrong.
bool ReplaceFileAtomically(const std::filesystem::path& path, const std::function<bool(int fd)>& fill,
                           Reason* why = nullptr, FileSharing sharing = FileSharing::kFolderUsers);
// The same with the whole content given.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, Reason* why = nullptr,
                         FileSharing sharing = FileSharing::kFolderUsers);
// Writes all of `bytes` at the descriptor's position.
bool WriteAll(int fd, std::string_view bytes);

// Removes the temporary files of `target` (its folder, its name) that no running
// replacement holds; returns how many. Every replacement calls it first.
int RemoveStaleTemporaries(const std::filesystem::path& target);
// The same for every target in `folder` whose name `ofTarget` accepts (print jobs, whose
// names are new every time).
int RemoveStaleTemporaries(const std::filesystem::path& folder,
                           const std::function<bool(std::string_view targetName)>& ofTarget);

}  // namespace verko::rt
