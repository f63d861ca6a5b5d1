#pragma once
// Files are replaced whole: the new content goes to a temporary file in the same folder,
// which is renamed over the old file only when it is complete and on the disk. On any
// failure the old file stays as it was and the temporary file is removed.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace verko::rt {

// Replaces `path` by a file that `fill` writes; `fill` gets the open descriptor and returns
// false on failure; `why` says what went wrong.
bool ReplaceFileAtomically(const std::filesystem::path& path, const std::function<bool(int fd)>& fill,
                           std::string* why = nullptr);
// The same with the whole content given.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* why = nullptr);
// Writes all of `bytes` at the descriptor's position.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace verko::rt
