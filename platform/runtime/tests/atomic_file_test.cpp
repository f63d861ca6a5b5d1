#include "platform/runtime/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/testing/file_modes.h"
#include "platform/testing/links.h"

namespace fs = std::filesystem;
using namespace verko::rt;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("verko_atomic_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
        return names;
    }

    fs::path dir_;
};

using verko::testing::ModeOf;

}  // namespace

TEST_F(AtomicFileTest, ReplacesWholeAndLeavesNoTemporaryFile) {
    const fs::path file = dir_ / "a.txt";
    ASSERT_TRUE(WriteFileAtomically(file, "first"));
    ASSERT_TRUE(WriteFileAtomically(file, "second\r\n"));
    EXPECT_EQ(Read(file), "second\r\n");

    // A writer that fails keeps the old file as it was.
    Reason why;
    EXPECT_FALSE(ReplaceFileAtomically(
        file, [](int) { return false; }, &why));
    EXPECT_EQ(why.code, ReasonCode::kCannotWrite);
    EXPECT_EQ(Read(file), "second\r\n");
    EXPECT_EQ(Names(), std::set<std::string>{"a.txt"});

    // No folder to write in: refused, with the reason.
    why = {};
    EXPECT_FALSE(WriteFileAtomically(dir_ / "missing" / "b.txt", "x", &why));
    EXPECT_EQ(why, SystemReason(ReasonCode::kCannotCreateTemporary, ENOENT));
}

// Leftovers of a killed run, in the old fixed-name form and the random one, once blocked
// every later save and were never removed; a replacement still running must keep its own.
TEST_F(AtomicFileTest, LeftoversOfDeadRunsGoButARunningReplacementKeepsItsFile) {
    const fs::path file = dir_ / "classes.reg";
    std::ofstream(dir_ / "classes.reg.~4242-0") << "killed";
    std::ofstream(dir_ / "classes.reg.~0123456789abcdef") << "killed";
    std::ofstream(dir_ / "other.reg.~0123456789abcdef") << "not ours";
    std::ofstream(dir_ / "classes.reg.~notes") << "not a temporary name";

    PendingReplacement running;
    ASSERT_TRUE(running.Begin(dir_ / "datafont.dat"));  // another target in the same folder
    PendingReplacement sameTarget;
    ASSERT_TRUE(sameTarget.Begin(file));

    ASSERT_TRUE(WriteFileAtomically(file, "new"));
    EXPECT_EQ(Read(file), "new");
    const std::set<std::string> names = Names();
    EXPECT_FALSE(names.contains("classes.reg.~4242-0"));
    EXPECT_FALSE(names.contains("classes.reg.~0123456789abcdef"));
    EXPECT_TRUE(names.contains("other.reg.~0123456789abcdef"));
    EXPECT_TRUE(names.contains("classes.reg.~notes"));
    EXPECT_TRUE(fs::exists(running.TemporaryPath()));
    EXPECT_TRUE(fs::exists(sameTarget.TemporaryPath()));

    // Its own temporary file is still there, so it completes.
    ASSERT_TRUE(WriteAll(sameTarget.Descriptor(), "later"));
    Reason why;
    ASSERT_TRUE(sameTarget.Commit(&why)) << static_cast<int>(why.code);
    EXPECT_EQ(Read(file), "later");
}

TEST_F(AtomicFileTest, TemporaryNamesAreDrawnAtRandomAndRemovedWhenAbandoned) {
    const fs::path file = dir_ / "Tarvel.dat";
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        PendingReplacement p;
        ASSERT_TRUE(p.Begin(file));
        const std::string name = p.TemporaryPath().filename().string();
        ASSERT_EQ(name.size(), std::string("Tarvel.dat.~").size() + 16) << name;
        EXPECT_TRUE(name.starts_with("Tarvel.dat.~")) << name;
        seen.insert(name);
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_TRUE(Names().empty());
}

TEST_F(AtomicFileTest, KeepsTheModeOfTheOldFile) {
    const fs::path file = dir_ / "datafont.dat";
    std::ofstream(file) << "old";
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}, mode_t{0444}}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_TRUE(WriteFileAtomically(file, "new", nullptr, FileSharing::kOwner));
        EXPECT_EQ(ModeOf(file), mode);
    }
}

// A settings file shared through a link stays shared: the link's target gets the content.
TEST_F(AtomicFileTest, WritesThroughALinkToItsTarget) {
    fs::create_directory(dir_ / "shared");
    ASSERT_EQ(::chmod((dir_ / "shared").c_str(), 0755), 0);
    const fs::path target = dir_ / "shared" / "datacus.dat";
    std::ofstream(target) << "old";
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    fs::create_symlink(target, dir_ / "hop");
    const fs::path link = dir_ / "datacus.dat";
    fs::create_symlink("hop", link);

    Reason why;
    ASSERT_TRUE(WriteFileAtomically(link, "new", &why)) << static_cast<int>(why.code);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(target), "new");
    EXPECT_EQ(ModeOf(target), 0644u);  // a file of the folder's users
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "shared"), fs::directory_iterator()), 1);

    // A link that leads nowhere is refused and left alone.
    const fs::path dangling = dir_ / "dangling.dat";
    fs::create_symlink(dir_ / "nothing" / "here", dangling);
    EXPECT_FALSE(WriteFileAtomically(dangling, "x", &why));
    EXPECT_EQ(why, SystemReason(ReasonCode::kLinkLeadsNowhere, ENOENT));
    EXPECT_TRUE(fs::is_symlink(dangling));
}

// A save replaces regular files only: a FIFO, a device or a folder under the name, or at the
// end of a link, is refused and left as it is, and nothing is written through to it.
TEST_F(AtomicFileTest, RefusesWhatIsNoRegularFileAndLeavesItAlone) {
    const fs::path fifo = dir_ / "fifo.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path toDevice = dir_ / "device.dat";
    fs::create_symlink("/dev/null", toDevice);
    const fs::path folder = dir_ / "folder.dat";
    fs::create_directory(folder);
    for (const fs::path& path : {fifo, toDevice, folder}) {
        SCOPED_TRACE(path.filename().string());
        Reason why;
        EXPECT_FALSE(WriteFileAtomically(path, "x", &why));
        EXPECT_EQ(why, MakeReason(ReasonCode::kNotRegular));
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(toDevice));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(Names(), (std::set<std::string>{"fifo.dat", "device.dat", "folder.dat"}));
}

// A link is followed to a file of the same user only: another user's file is not replaced
// through it. (Only a superuser can give the test a file of another user.)
TEST_F(AtomicFileTest, RefusesALinkToAnotherUsersFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another user";
    const fs::path theirs = dir_ / "theirs.dat";
    std::ofstream(theirs) << "theirs";
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    const fs::path link = dir_ / "datascus.dat";
    fs::create_symlink(theirs, link);
    Reason why;
    EXPECT_FALSE(WriteFileAtomically(link, "mine", &why));
    EXPECT_EQ(why, MakeReason(ReasonCode::kLinkToOthersFile));
    EXPECT_EQ(Read(theirs), "theirs");
    // Their own file, written directly in a shared folder, is replaced as before.
    EXPECT_TRUE(WriteFileAtomically(theirs, "mine", &why)) << static_cast<int>(why.code);
    EXPECT_EQ(Read(theirs), "mine");
}

// Through a link, a run writes only where the one who runs it put the link: a link of
// another user, as the file itself or anywhere down a chain of links, is refused with the
// reason, and neither the link nor the file it leads to changes.
TEST_F(AtomicFileTest, RefusesALinkOfAnotherUserAnywhereInTheChain) {
    const std::optional<fs::path> theirs = verko::testing::LinkOfAnotherUser(dir_);
    if (!theirs) GTEST_SKIP() << "no link of another user on this system";
    const fs::path mine = dir_ / "datascus.dat";
    fs::create_symlink(*theirs, mine);
    const std::string before = Read(*theirs);
    const std::set<std::string> names = Names();
    for (const fs::path& path : {*theirs, mine}) {
        SCOPED_TRACE(path.string());
        Reason why;
        EXPECT_FALSE(WriteFileAtomically(path, "new", &why));
        EXPECT_EQ(why, MakeReason(ReasonCode::kLinkOfOtherUser));
    }
    EXPECT_EQ(Read(*theirs), before);
    EXPECT_TRUE(fs::is_symlink(*theirs));
    EXPECT_TRUE(fs::is_symlink(mine));
    EXPECT_EQ(Names(), names);
}

// A file its owner cannot read stays no longer unreadable once the program wrote it: the
// program reads it back.
TEST_F(AtomicFileTest, GivesItsOwnerReadOnAFileWrittenWithoutIt) {
    const fs::path file = dir_ / "dataenv.dat";
    std::ofstream(file) << "old";
    for (const auto& [before, after] : {std::pair<mode_t, mode_t>{0000, 0400}, {0040, 0440}, {0200, 0600}}) {
        SCOPED_TRACE(before);
        ASSERT_EQ(::chmod(file.c_str(), before), 0);
        ASSERT_TRUE(WriteFileAtomically(file, "new", nullptr, FileSharing::kOwner));
        EXPECT_EQ(ModeOf(file), after);
    }
}

// A replacement lends the new file no set-id or sticky bit, and takes a mode only from a file
// of the user who writes: what another user left under the name, or a link put there while
// the new content was written, passes nothing on (the new file would otherwise carry the
// bits of a file someone else chose, as the file of whoever writes it).
TEST_F(AtomicFileTest, NoSetIdBitAndNoModeOfAnotherUsersFileIsKept) {
    namespace vt = verko::testing;
    const vt::ScopedUmask umask(022);
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    const fs::path file = dir_ / "Tarvel.dat";
    const fs::path elsewhere = dir_ / "elsewhere.dat";
    struct Case {
        const char* earlier;
        bool anotherUser;
        mode_t mode;
        bool swapForLink;  // a link to a 04755 file takes the name between start and commit
        mode_t folderUsers;
        mode_t owner;
    };
    const Case cases[] = {
        {"another user's 04755", true, 04755, false, 0644, 0644},
        {"another user's 02755", true, 02755, false, 0644, 0644},
        {"another user's 06777", true, 06777, false, 0644, 0644},
        {"another user's 0600", true, 0600, false, 0644, 0644},
        {"own 04755", false, 04755, false, 0644, 0755},
        {"own 01640", false, 01640, false, 0644, 0640},
        {"own 0640, then a link to a 04755 file", false, 0640, true, 0644, 0640},
    };
    for (const FileSharing sharing : {FileSharing::kFolderUsers, FileSharing::kOwner}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.earlier) + (sharing == FileSharing::kOwner ? ", own file" : ""));
            fs::remove(file);
            std::ofstream(file) << "earlier";
            ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
            if (c.anotherUser && !vt::GiveToAnotherUser(file, c.mode)) {
                fs::remove(file);
                continue;  // only the superuser can give the test a file of another user
            }
            PendingReplacement pending;
            Reason why;
            ASSERT_TRUE(pending.Begin(file, &why, sharing)) << static_cast<int>(why.code);
            ASSERT_TRUE(WriteAll(pending.Descriptor(), "new"));
            if (c.swapForLink) {
                std::ofstream(elsewhere) << "setuid";
                ASSERT_EQ(::chmod(elsewhere.c_str(), 04755), 0);
                vt::GiveToAnotherUser(elsewhere, 04755);
                fs::remove(file);
                fs::create_symlink(elsewhere.filename(), file);
            }
            ASSERT_TRUE(pending.Commit(&why)) << static_cast<int>(why.code);
            EXPECT_EQ(Read(file), "new");
            EXPECT_EQ(ModeOf(file), sharing == FileSharing::kOwner ? c.owner : c.folderUsers);
            EXPECT_EQ(vt::OwnerOf(file), ::geteuid());
            if (c.swapForLink) {
                EXPECT_EQ(Read(elsewhere), "setuid");
                EXPECT_EQ(ModeOf(elsewhere), 04755u);
            }
        }
    }
}

// A file the programs keep in the program folder is read and replaced by every user of the
// folder: whatever the umask of who writes it, it is 0644, and 0664 where the folder's group
// may write and the file belongs to that group. A file the user saves for themselves keeps
// to their umask.
TEST_F(AtomicFileTest, FilesOfTheFolderUsersAreReadableWhateverTheUmask) {
    namespace vt = verko::testing;
    const vt::ScopedUmask umask(077);
    const fs::path file = dir_ / "dataenv.dat";
    struct Case {
        const char* folder;
        mode_t mode;
        bool groupOfAnotherUser;  // the folder's group is not the writer's (superuser only)
        mode_t expected;
    };
    const Case cases[] = {
        {"0755", 0755, false, 0644},
        {"0700", 0700, false, 0644},
        {"0775 of the writer's group", 0775, false, 0664},
        {"0777", 0777, false, 0664},
        {"0775 of another group", 0775, true, 0644},
        {"02775 of another group", 02775, true, 0664},  // files take the folder's group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        if (c.groupOfAnotherUser && (::geteuid() != 0 || ::chown(dir_.c_str(), 0, vt::kAnotherGroup) != 0))
            continue;
        ASSERT_EQ(::chmod(dir_.c_str(), c.mode), 0);
        for (const bool earlier : {false, true}) {
            if (!earlier) fs::remove(file);
            Reason why;
            ASSERT_TRUE(WriteFileAtomically(file, "Ejpn_Wjpn_Pjpn_Upcg_Lfac\r\n", &why))
                << static_cast<int>(why.code);
            EXPECT_EQ(ModeOf(file), c.expected) << (earlier ? "replaced" : "new");
        }
        ASSERT_EQ(::chown(dir_.c_str(), ::geteuid(), ::getegid()), 0);
    }
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    fs::remove(file);
    ASSERT_TRUE(WriteFileAtomically(file, "mine", nullptr, FileSharing::kOwner));
    EXPECT_EQ(ModeOf(file), 0600u);
}
