// Runs a harness once on each input, as libFuzzer runs it on a corpus, so that the tests
// check every harness's rules on its seeds with the ordinary compiler and the sanitizers.
//   <harness>_replay <file or folder>...

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The harnesses' scratch folders go into a folder of this run, removed when it ends (after
// the harnesses' own objects).
std::string gScratch;

void MakeScratchFolder() {
    gScratch = (std::filesystem::temp_directory_path() / "verko_replay_XXXXXX").string();
    if (!::mkdtemp(gScratch.data())) {
        std::cerr << "cannot make a scratch folder\n";
        std::exit(1);
    }
    ::setenv("TMPDIR", gScratch.c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(gScratch, ignored);
    });
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    MakeScratchFolder();
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg = argv[i];
        // A seed folder or file that is not there would pass unnoticed as no input at all.
        if (fs::is_directory(arg)) {
            for (const auto& entry : fs::directory_iterator(arg))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (fs::is_regular_file(arg)) {
            inputs.push_back(arg);
        } else {
            std::cerr << arg.string() << ": no folder or regular file\n";
            return 1;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    if (inputs.empty()) {
        std::cerr << "no inputs\n";
        return 1;
    }
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            std::cerr << input.string() << ": cannot be read\n";
            return 1;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::cout << input.filename().string() << " (" << bytes.size() << " bytes)\n";
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << inputs.size() << " inputs\n";
    return 0;
}
