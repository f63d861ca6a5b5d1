#pragma once
// Harnesses of file readers: the scratch folder as the program folder, with file problems
// kept quiet (a harness checks results, not messages), and the text numbers a file holds.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/appdata/settings.h"

namespace verko::fuzz {

inline void UseScratchProgramFolder() {
    static const bool ready = [] {
        appdata::SetProgramFolder(ScratchFolder());
        appdata::SetFileProblemHandler([](const appdata::FileProblem&) {});
        return true;
    }();
    (void)ready;
}

// Numbers to look up in a file of numbered texts: a few fixed ones (the first, ones past
// the ends of the key range) and those of the first keys ("nnn:") the file holds.
inline std::vector<std::int16_t> TextNumbers(std::string_view content) {
    std::vector<std::int16_t> numbers = {0, 1, 2, 3, 42, 61, 999, -1, 1000};
    for (const std::string_view line : appdata::SplitLines(content)) {
        if (numbers.size() >= 24) break;
        if (line.size() >= 4 && line[3] == ':' &&
            std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; }))
            numbers.push_back(static_cast<std::int16_t>(std::stoi(std::string(line.substr(0, 3)))));
    }
    return numbers;
}

}  // namespace verko::fuzz
