// Sets one service password of the reciprocating program in its settings file: reads the
// word from standard input (one line of at most 256 bytes, without NUL bytes) and
// stores only its salted hash.
//
//   tarvel_set_password first|second <settings file>
//
// The file is the program folder's tarvelpw.dat, named in full: the programs read no other,
// so the tool writes nowhere by itself. Every program folder has that file from the
// installation, so the tool replaces only a file that is there, and says which by its
// absolute path. The other entry is kept.

#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/appdata/service_passwords.h"
#include "platform/appdata/settings.h"
#include "platform/runtime/regular_file.h"

namespace {

// A service word is a few letters typed at a prompt. Input is read up to the end of the line
// and no further than a word can be, so `< /dev/zero` or a file of megabytes in one line
// ends at once; a NUL byte is no part of a typed word.
constexpr std::size_t kMaxWordBytes = 256;

std::optional<std::string> ReadWord(std::istream& in, std::string* why) {
    std::string word;
    const auto refuse = [&](std::string reason) -> std::optional<std::string> {
        word.assign(word.size(), '\0');
        *why = std::move(reason);
        return std::nullopt;
    };
    char c = 0;
    while (in.get(c) && c != '\n') {
        if (c == '\0') return refuse("the word holds a NUL byte and is refused");
        if (word.size() == kMaxWordBytes)
            return refuse("the word is longer than " + std::to_string(kMaxWordBytes) +
                          " bytes and is refused");
        word.push_back(c);
    }
    if (!word.empty() && word.back() == '\r') word.pop_back();
    if (verko::appdata::NormalisePasswordText(word).empty()) return refuse("an empty word is refused");
    return word;
}

// The named file as an absolute path: its folder as the system finds it (links and ".."
// resolved), its own name as given, so that a link in the name's place is still replaced by
// the writer's rules. This is what the tool reads, replaces and reports.
std::filesystem::path AbsoluteFile(const std::string& named) {
    std::error_code error;
    const std::filesystem::path file = std::filesystem::absolute(named, error);
    if (error) return named;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(file.parent_path(), error);
    return error ? file : folder / file.filename();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string entry = argc > 1 ? argv[1] : "";
    if ((entry != "first" && entry != "second") || argc != 3) {
        std::cerr << "usage: tarvel_set_password first|second <settings file>\n"
                  << "(the settings file is " << verko::appdata::kServicePasswordFileName
                  << " in the program folder; nothing written)\n";
        return 2;
    }
    const std::string fileName(verko::appdata::kServicePasswordFileName);
    if (std::string_view(argv[2]).empty()) {
        std::cerr << "an empty path names no file: name the program folder's " << fileName
                  << " in full; nothing written\n";
        return 2;
    }
    const std::string path = AbsoluteFile(argv[2]).string();
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::cerr << path << " is a folder: name its " << fileName << " in full; nothing written\n";
        return 2;
    }
    if (std::filesystem::path(path).filename() != fileName) {
        std::cerr << path << " is not " << fileName
                  << ", the only file the programs take their service passwords from; nothing written\n";
        return 2;
    }
    // Read and written as the programs read and write their settings files: a FIFO, a device
    // or an oversized file is refused, and the file is replaced whole, so a failed run
    // leaves the old entries as they were. It is read before the word is asked for, so a
    // wrong path is told before anything is typed.
    verko::rt::FileRefusal refusal = verko::rt::FileRefusal::kNone;
    verko::rt::Reason unread;
    const std::optional<std::string> content =
        verko::rt::ReadRegularFile(path, verko::appdata::kMaxServicePasswordFileBytes, &unread, &refusal);
    if (!content) {
        std::cerr << "cannot read " << path << ": "
                  << verko::appdata::ReasonText(unread, verko::appdata::WordsLanguage::kEnglish);
        if (refusal == verko::rt::FileRefusal::kMissing)
            std::cerr << " (every program folder has its " << fileName << " from the installation)";
        std::cerr << "; nothing written\n";
        return 1;
    }
    // The word is not echoed when typed at a terminal.
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        std::cerr << "word: ";
    }
    std::string why;
    std::optional<std::string> word = ReadWord(std::cin, &why);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << "\n";
    }
    if (!word) {
        std::cerr << why << "; nothing written\n";
        return 1;
    }
    const std::string hash = verko::appdata::HashServicePassword(*word);
    word->assign(word->size(), '\0');
    if (hash.empty()) {
        std::cerr << "hashing failed\n";
        return 1;
    }
    std::vector<std::string> lines;
    for (const std::string_view line : verko::appdata::SplitLines(*content)) lines.emplace_back(line);
    bool replaced = false;
    for (std::string& line : lines)
        if (line.rfind(entry + "=", 0) == 0) {
            line = entry + "=" + hash;
            replaced = true;
        }
    if (!replaced) lines.push_back(entry + "=" + hash);
    std::ostringstream out;
    for (const std::string& line : lines) out << line << "\r\n";
    if (verko::rt::Reason unwritten; !verko::appdata::WriteFileAtomically(path, out.str(), &unwritten)) {
        std::cerr << "cannot write " << path << ": "
                  << verko::appdata::ReasonText(unwritten, verko::appdata::WordsLanguage::kEnglish) << "\n";
        return 1;
    }
    std::cout << "the " << entry << " word is set in " << path << "\n";
    return 0;
}
