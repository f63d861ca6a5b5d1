#pragma once
// A shared library cut short inside the parts the system's loader maps, as a copy broken off
// part way leaves it. Handed to the loader as it is, it ends the program that loads it.

#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace verko::testing {

// Writes to `cut` the bytes of `library` up to one byte short of the end of its loaded parts.
inline void WriteCutLibrary(const std::filesystem::path& library, const std::filesystem::path& cut) {
    std::ifstream in(library, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    Elf64_Ehdr header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    std::uint64_t end = 0;
    for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD)
            end = std::max<std::uint64_t>(end, segment.p_offset + segment.p_filesz);
    }
    std::filesystem::remove(cut);
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, end - 1);
}

}  // namespace verko::testing
