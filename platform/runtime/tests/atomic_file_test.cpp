#include "platform/runtime/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace verko::rt;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporaryFile) {
    const fs::path dir = fs::temp_directory_path() / ("verko_atomic_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "a.txt";
    ASSERT_TRUE(WriteFileAtomically(file, "first"));
    ASSERT_TRUE(WriteFileAtomically(file, "second\r\n"));
    EXPECT_EQ(Read(file), "second\r\n");

    // A writer that fails keeps the old file as it was.
    std::string why;
    EXPECT_FALSE(ReplaceFileAtomically(
        file, [](int) { return false; }, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(Read(file), "second\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // No folder to write in: refused, with the reason.
    why.clear();
    EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "b.txt", "x", &why));
    EXPECT_FALSE(why.empty());
    fs::remove_all(dir);
}
