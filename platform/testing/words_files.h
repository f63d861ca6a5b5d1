#pragma once
// Words files for tests whose every text names its number ("<prefix>n"), so a caption or
// message shows which number it was taken from.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace verko::testing {

inline void WriteNumberedWordsFile(const std::filesystem::path& path, const std::string& prefix) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int n = 0; n <= 999; ++n) {
        char key[8];
        std::snprintf(key, sizeof key, "%03d: ", n);
        out << key << prefix << n << "\r\n";
    }
}

}  // namespace verko::testing
