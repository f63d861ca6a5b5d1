#pragma once
// Damaged shared libraries that end the program that loads them, inside the system's loader:
// one cut short inside the parts the loader maps, as a copy broken off part way leaves it, and
// one whose header is whole but whose dynamic section leads the loader astray, as a file
// re-encoded as text leaves it.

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

// Writes to `broken` the bytes of `library` with a whole ELF header and loaded parts, but with
// the relocation tables of its dynamic section pointing far outside anything mapped: the
// loader reads them while relocating and faults (SIGSEGV) before it can report anything.
inline void WriteLibraryWithBrokenDynamicSection(const std::filesystem::path& library,
                                                 const std::filesystem::path& broken) {
    std::ifstream in(library, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    Elf64_Ehdr header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        if (segment.p_type != PT_DYNAMIC) continue;
        for (std::uint64_t at = segment.p_offset;
             at + sizeof(Elf64_Dyn) <= segment.p_offset + segment.p_filesz; at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry{};
            std::memcpy(&entry, bytes.data() + at, sizeof entry);
            if (entry.d_tag == DT_RELA || entry.d_tag == DT_JMPREL || entry.d_tag == DT_RELR) {
                entry.d_un.d_ptr = 0x4000000000000000;  // not even a canonical address once relocated
                std::memcpy(bytes.data() + at, &entry, sizeof entry);
            }
        }
    }
    std::filesystem::remove(broken);
    std::ofstream(broken, std::ios::binary) << bytes;
}

}  // namespace verko::testing
