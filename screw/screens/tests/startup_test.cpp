// The program's start against what a program folder may hold in place of its lock file, and
// the font settings it reads on the way.

#include "screw/screens/startup.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/testing/shift_jis.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/frmStart.h"
#include "screw/screens/tests/screw_screen_fixture.h"

namespace verko::screw::testing {
namespace {

namespace fs = std::filesystem;

// The superuser passes every permission check. While this guard lives, the calling thread
// meets them as an ordinary user does: the two capabilities that override file permissions
// leave its effective set, and come back when the guard goes.
class AsOrdinaryUser {
  public:
    AsOrdinaryUser() {
        if (::geteuid() != 0) return;
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~AsOrdinaryUser() {
        if (active_) ::syscall(SYS_capset, &header_, saved_);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

class StartupTest : public ScrewScreenTest {
  protected:
    fs::path LockPath() const { return folder_ / kInstanceLockFileName; }

    // Removes whatever a case left under the lock file's name.
    void ClearLockName() const {
        std::error_code ec;
        fs::permissions(LockPath(), fs::perms::owner_all, ec);
        fs::remove_all(LockPath(), ec);
    }

    void CloseWindows() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui.boxes.clear();
        messages.shown.clear();
    }

    void TearDown() override {
        ClearLockName();
        ScrewScreenTest::TearDown();
    }
};

struct LockCase {
    const char* what;
    std::function<void(const fs::path&)> put;
};

TEST_F(StartupTest, ADamagedStaleOrForeignLockIsTakenOverAndThenHeld) {
    const auto write = [](const char* bytes, fs::perms mode) {
        return [bytes, mode](const fs::path& p) {
            std::ofstream(p, std::ios::binary) << bytes;
            fs::permissions(p, mode);
        };
    };
    const LockCase cases[] = {
        {"an empty file, as a crash while locking leaves it",
         write("", fs::perms::owner_read | fs::perms::owner_write)},
        {"garbage", write("\x01\xff garbage\n\n\n", fs::perms::owner_read | fs::perms::owner_write)},
        {"the lock of a process that no longer runs",
         write("999999\nhalvik\n\n", fs::perms::owner_read | fs::perms::owner_write)},
        {"a file of mode 000", write("", fs::perms::none)},
        {"an empty folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a link that leads nowhere", [](const fs::path& p) { fs::create_symlink("gone/halvik.lock", p); }},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLockName();
        c.put(LockPath());
        {
            InstanceLock first;
            {
                const AsOrdinaryUser ordinary;
                EXPECT_NE(Main(State(), first), nullptr);
            }
            EXPECT_TRUE(ui.boxes.empty()) << (ui.boxes.empty() ? "" : ui.boxes.front());
            EXPECT_TRUE(messages.shown.empty())
                << (messages.shown.empty() ? "" : messages.shown.front().text);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(LockPath())));
            CloseWindows();
            // Taken over means held: the next start is refused.
            InstanceLock second;
            EXPECT_EQ(Main(State(), second), nullptr);
            EXPECT_TRUE(Shown(69));
            CloseWindows();
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(LockPath()))) << "the lock file goes with the program";
    }
    EXPECT_TRUE(fs::exists("/dev/zero"));
}

// The cause stands in the display language (Japanese here); the system's own text stays as
// the system gives it.
TEST_F(StartupTest, ALockThatCannotBeHadGivesItsCauseAndTheProgramGoesOn) {
    struct CauseCase {
        const char* what;
        std::function<void()> put;
        std::function<void()> undo;
        const char* cause;
    };
    const CauseCase cases[] = {
        {"a program folder that cannot be written",
         [&] { fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec); },
         [&] { fs::permissions(folder_, fs::perms::owner_all); },
         "ファイルを作成できません: Permission denied"},
        {"a folder that holds files in the lock file's place",
         [&] {
             fs::create_directory(LockPath());
             std::ofstream(LockPath() / "kept.txt") << "someone's";
         },
         [] {}, "ファイルの入ったフォルダー"},
    };
    for (const CauseCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLockName();
        c.put();
        InstanceLock lock;
        frmStart* start = nullptr;
        {
            const AsOrdinaryUser ordinary;
            start = Main(State(), lock);
        }
        c.undo();
        EXPECT_NE(start, nullptr) << "the program goes on";
        EXPECT_FALSE(Shown(69));
        ASSERT_EQ(messages.shown.size(), 1u);
        const std::string& text = messages.shown.front().text;
        EXPECT_NE(text.find(LockPath().string()), std::string::npos) << text;
        EXPECT_NE(text.find(c.cause), std::string::npos) << text;
        CloseWindows();
    }
    EXPECT_TRUE(fs::exists(LockPath() / "kept.txt")) << "someone's folder is left as it was";
}

TEST_F(StartupTest, OnlyARunningProgramHoldsTheLock) {
    const std::string path = LockPath().string();
    int ready[2];
    int hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // Another program holding the lock; only calls that are safe after a fork.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        const char held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
        (void)!::write(ready[1], &held, 1);
        char wait = 0;
        (void)!::read(hold[0], &wait, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, '1');
    EXPECT_EQ(Main(State(), lock_), nullptr);
    EXPECT_TRUE(Shown(69));
    CloseWindows();

    // Killed, as by kill -9: its file stays, its hold does not.
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(ready[0]);
    ::close(hold[1]);
    EXPECT_NE(Main(State(), lock_), nullptr);
    EXPECT_FALSE(Shown(69));
}

// How another user meets the held lock file: 'H' held (a start of theirs is refused), 'A' not
// even readable, 'F' free, '-' no other user to ask (the test runs as an ordinary user).
char AsAnotherUser(const fs::path& lock) {
    if (::geteuid() != 0) return '-';
    const std::string path = lock.string();
    int answer[2];
    if (::pipe(answer) != 0) return '?';
    const pid_t other = ::fork();
    if (other == 0) {
        // Only calls that are safe after a fork; 65534 is the system's "nobody".
        char seen = '?';
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                seen = errno == EACCES ? 'A' : '?';
            else
                seen = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'F' : errno == EWOULDBLOCK ? 'H' : '?';
        }
        (void)!::write(answer[1], &seen, 1);
        ::_exit(0);
    }
    ::close(answer[1]);
    char seen = '?';
    if (other < 0 || ::read(answer[0], &seen, 1) != 1) seen = '?';
    ::close(answer[0]);
    if (other > 0) ::waitpid(other, nullptr, 0);
    return seen;
}

// Every user of the folder reads the lock file, so another user's start finds it held, as
// with every other file the programs keep there: 0644, or 0664 where the folder's group may
// write, whatever the umask of whoever made it and whatever mode an earlier file of theirs had.
TEST_F(StartupTest, EveryUserOfTheFolderCanReadTheLockFile) {
    struct ModeCase {
        const char* what;
        fs::perms folder;
        std::optional<fs::perms> earlier;  // a file of one's own left under the name
        unsigned expected;
    };
    constexpr fs::perms k755 = static_cast<fs::perms>(0755);
    constexpr fs::perms k775 = static_cast<fs::perms>(0775);
    const ModeCase cases[] = {
        {"a new file", k755, std::nullopt, 0644},
        {"a file left by an earlier run", k755, fs::perms::owner_read | fs::perms::owner_write, 0644},
        {"a folder its group may write", k775, std::nullopt, 0664},
    };
    const fs::perms folderWas = fs::status(folder_).permissions();
    const mode_t umaskWas = ::umask(077);
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearLockName();
        fs::permissions(folder_, c.folder);
        if (c.earlier) {
            std::ofstream(LockPath()) << "";
            fs::permissions(LockPath(), *c.earlier);
        }
        {
            InstanceLock lock;
            ASSERT_NE(Main(State(), lock), nullptr);
            EXPECT_TRUE(messages.shown.empty())
                << (messages.shown.empty() ? "" : messages.shown.front().text);
            const auto mode = static_cast<unsigned>(fs::status(LockPath()).permissions());
            EXPECT_EQ(mode, c.expected) << "mode " << std::oct << mode;
            const char other = AsAnotherUser(LockPath());
            EXPECT_TRUE(other == 'H' || other == '-') << "another user's open found " << other;
            CloseWindows();
        }
    }
    ::umask(umaskWas);
    fs::permissions(folder_, folderWas);
}

TEST_F(StartupTest, AFontSizeBeyondSinglePrecisionIsNoFont) {
    TakeFontFromStartForm(State());
    const FontSettings design = State().gFont;
    for (const char* size : {"1e300", "-1e300", "3.5e38"}) {
        SCOPED_TRACE(size);
        WriteFile("datafont.dat",
                  std::string("Arial\r\n") + size + "\r\nTrue\r\nFalse\r\nFalse\r\nFalse\r\n255\r\n");
        State().gFont = FontSettings{};
        EXPECT_FALSE(ReadFontFile(State()));
        EXPECT_EQ(State().gFont.name, design.name);
        EXPECT_EQ(State().gFont.size, design.size);
    }
    WriteFile("datafont.dat", "Arial\r\n3e38\r\nTrue\r\nFalse\r\nFalse\r\nFalse\r\n255\r\n");
    EXPECT_TRUE(ReadFontFile(State()));
    EXPECT_EQ(State().gFont.size, 3e38f);
}

// A font file whose font cannot be used (a family that is not installed, a size no window
// takes) or that is no UTF-8 text (saved as UTF-16) is told at start-up, once, by warning 63
// with the file's name and the reason, all in the display language; every window then takes
// the start menu's font, and opening a screen says nothing more.
TEST_F(StartupTest, AFontFileThatCannotBeUsedIsToldOnceByName) {
    TakeFontFromStartForm(State());
    const FontSettings design = State().gFont;
    const std::string flags = "\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n0\r\n";
    struct Case {
        const char* what;
        std::string content;
        const char* japanese;  // the subject of the warning in each display language
        const char* english;
    };
    const Case cases[] = {
        {"not installed", "NoSuchFamily\r\n9" + flags,
         "datafont.dat（フォント「NoSuchFamily」がインストールされていません）",
         "datafont.dat (the font \"NoSuchFamily\" is not installed)"},
        {"size 5000", "Noto Sans CJK JP\r\n5000" + flags,
         "datafont.dat（大きさ 5000 が 1～1638 ポイントの範囲外です）",
         "datafont.dat (the size 5000 is outside 1 to 1638 points)"},
        {"UTF-16", verko::testing::ToUtf16("Noto Sans CJK JP\r\n9" + flags),
         "datafont.dat（ファイルが UTF-8 の文字ではありません。Shift-JIS "
         "など別の文字コードで保存された可能性があります）",
         "datafont.dat (the file is not UTF-8 text; it may have been saved in another encoding, such as "
         "Shift-JIS)"},
    };
    for (const char* edition : {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "Ejpn_Wusa_Pjpn_Upcg_Lfac"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + edition);
            WriteFile("dataenv.dat", std::string(edition) + "\r\nVERKON 4.11p\r\n");
            WriteFile("datafont.dat", c.content);
            CalcScreen* screen = Open(3);
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(State().gEnvLine.substr(5, 4), std::string(edition).substr(5, 4));
            ASSERT_EQ(ui.boxes.size(), 1u);
            const bool english = std::string(edition).substr(5, 4) == "Wusa";
            EXPECT_TRUE(ShownAbout(63, english ? c.english : c.japanese)) << ui.boxes[0];
            EXPECT_EQ(State().gFont.name, design.name);
            EXPECT_EQ(State().gFont.size, design.size);
            EXPECT_EQ(screen->font().family().toStdString(), design.name);
            CloseWindows();
        }
    }
}

// The start menu's message is a few lines in a label. A start-text file of megabytes (15 MB
// in lines of 4 KB took 612 MB to lay out) is refused as damaged with warning 61; the menu
// opens without the message. A file within the bound is shown whole.
TEST_F(StartupTest, AStartTextLargerThanTheMenuCanShowIsRefused) {
    // The shipped text comes back however the test ends, for the tests after it.
    const std::shared_ptr<void> shippedBack(
        nullptr, [this, shipped = ReadFile("sstarjp.dat")](void*) { WriteFile("sstarjp.dat", shipped); });
    const std::string line = std::string(4094, 'x') + "\r\n";
    struct Case {
        std::size_t lines;
        bool shown;
    };
    for (const Case c : {Case{3700, false}, Case{kMaxStartTextBytes / line.size() + 1, false},
                         Case{kMaxStartTextBytes / line.size(), true}}) {
        SCOPED_TRACE(c.lines);
        std::string text;
        for (std::size_t i = 0; i < c.lines; ++i) text += line;
        WriteFile("sstarjp.dat", text);
        ui.boxes.clear();
        frmStart* start = Main(State(), lock_);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->lblMsg->text().isEmpty(), !c.shown);
        // Warning 61 names the file and says why, in the display language.
        const std::string warning = "）: " + WarningText(61);
        const bool named = std::any_of(ui.boxes.begin(), ui.boxes.end(), [&warning](const std::string& box) {
            return box.starts_with("sstarjp.dat（ファイルが 65536 バイトを超えています") &&
                   box.ends_with(warning);
        });
        EXPECT_EQ(named, !c.shown);
        start->close();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace verko::screw::testing
