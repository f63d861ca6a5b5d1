// Sets one service password of the reciprocating program in its settings file: reads the
// word from standard input (one line) and stores only its salted hash.
//
//   tarvel_set_password first|second [settings file]
//
// The default file is tarvelpw.dat in the current folder; the other entry is kept.

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/appdata/service_passwords.h"
#include "platform/appdata/settings.h"
#include "platform/runtime/regular_file.h"

int main(int argc, char** argv) {
    const std::string entry = argc > 1 ? argv[1] : "";
    if (entry != "first" && entry != "second") {
        std::cerr << "usage: tarvel_set_password first|second [settings file]\n";
        return 2;
    }
    const std::string path = argc > 2 ? argv[2] : std::string(verko::appdata::kServicePasswordFileName);
    // The word is not echoed when typed at a terminal.
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
        std::cerr << "word: ";
    }
    std::string word;
    std::getline(std::cin, word);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << "\n";
    }
    if (!word.empty() && word.back() == '\r') word.pop_back();
    if (verko::appdata::NormalisePasswordText(word).empty()) {
        std::cerr << "an empty word is refused\n";
        return 1;
    }
    const std::string hash = verko::appdata::HashServicePassword(word);
    word.assign(word.size(), '\0');
    if (hash.empty()) {
        std::cerr << "hashing failed\n";
        return 1;
    }
    // Read and written as the programs read and write their settings files: a FIFO, a device
    // or an oversized file is refused, and the file is replaced whole, so a failed run
    // leaves the old entries as they were.
    std::string why;
    verko::rt::FileRefusal refusal = verko::rt::FileRefusal::kNone;
    const std::optional<std::string> content =
        verko::rt::ReadRegularFile(path, verko::appdata::kMaxServicePasswordFileBytes, &why, &refusal);
    if (!content && refusal != verko::rt::FileRefusal::kMissing) {
        std::cerr << "cannot read " << path << ": " << why << "; nothing written\n";
        return 1;
    }
    std::vector<std::string> lines;
    if (content)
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
    if (!verko::appdata::WriteFileAtomically(path, out.str(), &why)) {
        std::cerr << "cannot write " << path << ": " << why << "\n";
        return 1;
    }
    return 0;
}
