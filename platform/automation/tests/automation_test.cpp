#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/appdata/own_words.h"
#include "platform/automation/class_loader.h"
#include "platform/automation/registry.h"
#include "platform/automation/tests/test_server.h"
#include "platform/testing/cut_library.h"
#include "platform/testing/links.h"
#include "platform/testing/nfs_like_locks.h"

using namespace verko::automation;
using namespace verko::automation::testing;
namespace fs = std::filesystem;
namespace rt = verko::rt;
namespace appdata = verko::appdata;

namespace {

// A temporary program folder holding a copy of the test server and the program that tries
// libraries before they are loaded.
class ProgramFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("verko_auto_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        library_ = folder_ / "libadder.so";
        fs::copy_file(TEST_SERVER_PATH, library_);
        fs::copy_file(LIBRARY_PROBE_PATH, folder_ / kLibraryProbeName);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Registers the copy the way an installation does: by its own entry point.
    void Register() {
        void* h = dlopen(library_.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(h, nullptr);
        auto reg = reinterpret_cast<DllRegisterServerFn>(dlsym(h, "DllRegisterServer"));
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg(), kOk);
        dlclose(h);
    }

    fs::path folder_;
    fs::path library_;
};

}  // namespace

TEST(Guid, TextRoundTripAndRejects) {
    const Guid g = MakeGuid("{6a1d0c5e-3b7f-4e51-9a0c-2f4e8d1b7c01}");
    EXPECT_EQ(g.ToString(), "{6A1D0C5E-3B7F-4E51-9A0C-2F4E8D1B7C01}");
    EXPECT_EQ(Guid::Parse(g.ToString()), g);
    for (const char* bad :
         {"", "{6A1D0C5E-3B7F-4E51-9A0C-2F4E8D1B7C0}", "6A1D0C5E-3B7F-4E51-9A0C-2F4E8D1B7C01",
          "{6A1D0C5E-3B7F-4E51-9A0C-2F4E8D1B7CX1}", "{6A1D0C5E+3B7F-4E51-9A0C-2F4E8D1B7C01}"})
        EXPECT_FALSE(Guid::Parse(bad).has_value()) << bad;
}

TEST_F(ProgramFolder, CreatesByClassIdAndCallsByOrderAndByName) {
    Register();
    ClassLoader loader(folder_);
    ComPtr<IAdder> adder;
    ASSERT_EQ(loader.Object(kCLSID_Adder, kIID_IAdder, adder), kOk) << loader.LastError();

    double byOrder = 0;
    ASSERT_EQ(adder->Add(1.5, 2.25, &byOrder), kOk);
    std::vector<Variant> args{1.5, 2.25};
    Variant byName;
    ASSERT_EQ(CallByName(adder.Get(), "add", args, &byName), kOk);
    EXPECT_EQ(std::get<double>(byName), byOrder);

    // One object per class: the second request hands out the same object.
    ComPtr<IAdder> again;
    ASSERT_EQ(loader.Object(kCLSID_Adder, kIID_IAdder, again), kOk);
    EXPECT_EQ(again.Get(), adder.Get());

    const TypeInfo* info = nullptr;
    ASSERT_EQ(adder->GetTypeInfo(0, &info), kOk);
    EXPECT_EQ(info->libraryName, "AdderLib");
    EXPECT_EQ(info->members[1].helpString, "1 / a");
}

TEST_F(ProgramFolder, DispatchRefusesWhatDoesNotFit) {
    Register();
    ClassLoader loader(folder_);
    ComPtr<IAdder> adder;
    ASSERT_EQ(loader.Object(kCLSID_Adder, kIID_IAdder, adder), kOk);
    Variant r;
    std::vector<Variant> none;
    EXPECT_EQ(CallByName(adder.Get(), "Subtract", none, &r), kUnknownName);
    EXPECT_EQ(CallByName(adder.Get(), "", none, &r), kUnknownName);
    EXPECT_EQ(CallByName(adder.Get(), "Add", none, &r), kBadParamCount);
    std::vector<Variant> text{std::string("1"), 2.0};
    EXPECT_EQ(CallByName(adder.Get(), "Add", text, &r), kTypeMismatch);
    EXPECT_EQ(adder->Invoke(99, none, &r), kMemberNotFound);

    // An arithmetic fault fails the call and leaves no value.
    double v = 7;
    EXPECT_EQ(adder->Inverse(0.0, &v), kDivisionByZero);
    EXPECT_EQ(v, 7);
    ComPtr<IUnknown> unrelated = adder.As<IUnknown>(kIID_IClassFactory);
    EXPECT_FALSE(unrelated);
}

// Libraries registered at the same time, as a parallel build registers them, all end up in
// the registry: each change reads and writes it while holding the folder's lock.
TEST_F(ProgramFolder, RegistrationsAtTheSameTimeLoseNoEntry) {
    constexpr int kEach = 150;
    const auto registerMany = [&](std::uint16_t process) {
        for (int i = 0; i < kEach; ++i) {
            const Guid id{static_cast<std::uint32_t>(i), process, 0, {}};
            rt::Reason why;
            if (!ClassRegistry::Change(
                    folder_, [&](ClassRegistry& r) { r.SetClass(id, "libadder.so"); }, &why))
                return false;
        }
        return true;
    };
    std::vector<pid_t> children;
    for (std::uint16_t process = 1; process <= 2; ++process) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) ::_exit(registerMany(process) ? 0 : 1);
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const ClassRegistry registry = ClassRegistry::Load(folder_);
    int found = 0;
    for (std::uint16_t process = 1; process <= 2; ++process)
        for (int i = 0; i < kEach; ++i)
            found += registry.LibraryOf(Guid{static_cast<std::uint32_t>(i), process, 0, {}}).has_value();
    EXPECT_EQ(found, 2 * kEach);
}

// A program folder on a file system that takes no lock (NFS refuses one on a folder) is
// still registered in, as before there were locks.
TEST_F(ProgramFolder, RegistrationGoesAheadWhereTheFolderTakesNoLock) {
    const verko::testing::NfsLikeLocks nfs;
    rt::Reason why;
    EXPECT_TRUE(ClassRegistry::Change(
        folder_, [](ClassRegistry& r) { r.SetClass(kCLSID_Adder, "libadder.so"); }, &why))
        << appdata::ReasonText(why, appdata::WordsLanguage::kEnglish);
    EXPECT_EQ(ClassRegistry::Load(folder_).LibraryOf(kCLSID_Adder), fs::path("libadder.so"));
}

TEST_F(ProgramFolder, RegisterAndUnregisterRoundTrip) {
    Register();
    auto registry = ClassRegistry::Load(folder_);
    ASSERT_TRUE(registry.LibraryOf(kCLSID_Adder).has_value());
    // Recorded relative to the program folder, so the folder can move.
    EXPECT_EQ(*registry.LibraryOf(kCLSID_Adder), fs::path("libadder.so"));
    EXPECT_EQ(registry.Lines().size(), 3u);  // class, interface, type library

    // Registering again changes nothing.
    Register();
    EXPECT_EQ(ClassRegistry::Load(folder_).Lines(), registry.Lines());

    void* h = dlopen(library_.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto unreg = reinterpret_cast<DllRegisterServerFn>(dlsym(h, "DllUnregisterServer"));
    ASSERT_NE(unreg, nullptr);
    EXPECT_EQ(unreg(), kOk);
    dlclose(h);
    EXPECT_TRUE(ClassRegistry::Load(folder_).Lines().empty());

    ClassLoader loader(folder_);
    ComPtr<IAdder> adder;
    EXPECT_EQ(loader.Object(kCLSID_Adder, kIID_IAdder, adder), kClassNotRegistered);
}

TEST_F(ProgramFolder, ResolvesLibrariesInsideTheProgramFolderOnly) {
    // What a refused library gives, and the reason the message the user sees says.
    struct Case {
        std::string path;
        HResult expected;
        std::string why = {};
    };
    const fs::path outside = folder_.parent_path() / ("verko_outside_" + std::to_string(::getpid()) + ".so");
    fs::copy_file(TEST_SERVER_PATH, outside, fs::copy_options::overwrite_existing);
    fs::create_symlink(outside, folder_ / "link.so");
    fs::create_directory(folder_ / "sub");
    fs::copy_file(TEST_SERVER_PATH, folder_ / "sub" / "inner.so");
    ASSERT_EQ(::mkfifo((folder_ / "fifo.so").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder_ / "zero.so");
    std::ofstream(folder_ / "fake.so") << "not a library";
    fs::create_symlink("loop.so", folder_ / "loop.so");
    // A library cut short inside what the loader maps would end the program when loaded.
    verko::testing::WriteCutLibrary(TEST_SERVER_PATH, folder_ / "cut.so");
    // One whole to every check on the file, that ends the program inside the system's loader.
    verko::testing::WriteLibraryWithBrokenDynamicSection(TEST_SERVER_PATH, folder_ / "broken.so");
    for (const Case& c : {
             Case{"libadder.so", kOk},
             Case{"sub/inner.so", kOk},
             Case{"sub/../libadder.so", kOk},
             Case{library_.string(), kOk},  // an absolute entry of an earlier registration
             Case{outside.string(), kAccessDenied, "outside the program folder"},
             Case{(folder_ / ".." / outside.filename()).string(), kAccessDenied,
                  "outside the program folder"},
             Case{"../" + outside.filename().string(), kAccessDenied, "outside the program folder"},
             Case{"link.so", kAccessDenied, "outside the program folder"},
             Case{"missing.so", kLibraryNotLoaded, "is missing"},
             // not missing: the reason the system gives
             Case{"fake.so/inner.so", kLibraryNotLoaded, "Not a directory"},
             Case{"loop.so", kLibraryNotLoaded, "Too many levels of symbolic links"},
             // refused at once instead of blocking the load
             Case{"fifo.so", kLibraryNotLoaded, "not a regular file"},
             Case{"zero.so", kAccessDenied, "outside the program folder"},  // the device lies outside
             Case{"fake.so", kLibraryNotLoaded, "is not a library"},
             Case{"cut.so", kLibraryNotLoaded, "cut short"},
             // SIGSEGV, or SIGABRT where the sanitizers catch it in the probe
             Case{"broken.so", kLibraryNotLoaded, "ended the test program with signal"},
         }) {
        std::ofstream(folder_ / kRegistryFileName)
            << "class " << kCLSID_Adder.ToString() << " " << c.path << "\n";
        ClassLoader loader(folder_);
        void* out = nullptr;
        EXPECT_EQ(loader.Create(kCLSID_Adder, kIID_IAdder, &out), c.expected)
            << c.path << ": " << loader.LastError();
        EXPECT_EQ(out == nullptr, c.expected != kOk) << c.path;
        if (!c.why.empty()) {
            EXPECT_NE(loader.LastError().find(c.why), std::string::npos)
                << c.path << ": " << loader.LastError();
            EXPECT_NE(loader.LastError().find(c.path.substr(c.path.rfind('/') + 1)), std::string::npos)
                << loader.LastError();
        }
        if (out) static_cast<IUnknown*>(out)->Release();
    }
    fs::remove(outside);
}

// A library is tried once, before its first load; when it cannot be tried (no probe, or one
// that does not end), it is refused with the reason and the program goes on.
TEST_F(ProgramFolder, ALibraryThatCannotBeTriedIsRefused) {
    Register();
    const fs::path probe = folder_ / kLibraryProbeName;
    {
        ClassLoader loader(folder_);
        void* out = nullptr;
        ASSERT_EQ(loader.Create(kCLSID_Adder, kIID_IAdder, &out), kOk) << loader.LastError();
        static_cast<IUnknown*>(out)->Release();
        fs::remove(probe);  // a loaded library is not tried again
        ASSERT_EQ(loader.Create(kCLSID_Adder, kIID_IAdder, &out), kOk) << loader.LastError();
        static_cast<IUnknown*>(out)->Release();
    }
    {
        ClassLoader loader(folder_);
        void* out = nullptr;
        EXPECT_EQ(loader.Create(kCLSID_Adder, kIID_IAdder, &out), kLibraryNotLoaded);
        EXPECT_EQ(out, nullptr);
        EXPECT_NE(loader.LastError().find("libadder.so"), std::string::npos) << loader.LastError();
        EXPECT_NE(loader.LastError().find(probe.string() + ": No such file"), std::string::npos)
            << loader.LastError();
    }
    {
        std::ofstream(probe) << "#!/bin/sh\nexec sleep 60\n";
        fs::permissions(probe, fs::perms::owner_all);
        ClassLoader loader(folder_);
        void* out = nullptr;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(loader.Create(kCLSID_Adder, kIID_IAdder, &out), kLibraryNotLoaded);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        EXPECT_NE(loader.LastError().find("libadder.so"), std::string::npos) << loader.LastError();
        EXPECT_NE(loader.LastError().find("did not end within 10 seconds"), std::string::npos)
            << loader.LastError();
    }
}

// The probe's end is read whatever the program inherited: an ignored SIGCHLD, or a process
// the tried library left running with the probe's error output.
TEST_F(ProgramFolder, TheProbesEndIsReadWhateverTheProgramInherited) {
    Register();
    struct sigaction ignored {};
    ignored.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGCHLD, &ignored, &before), 0);
    {
        ClassLoader loader(folder_);
        void* out = nullptr;
        EXPECT_EQ(loader.Create(kCLSID_Adder, kIID_IAdder, &out), kOk) << loader.LastError();
        if (out) static_cast<IUnknown*>(out)->Release();
    }
    ::sigaction(SIGCHLD, &before, nullptr);

    const fs::path probe = folder_ / kLibraryProbeName;
    fs::remove(probe);
    std::ofstream(probe) << "#!/bin/sh\nsleep 5 &\nexit 0\n";
    fs::permissions(probe, fs::perms::owner_all);
    ClassLoader loader(folder_);
    void* out = nullptr;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(loader.Create(kCLSID_Adder, kIID_IAdder, &out), kOk) << loader.LastError();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    if (out) static_cast<IUnknown*>(out)->Release();
}

// The registry itself as a FIFO or a device must not hang or grow the loader, and a
// registration must not overwrite a registry it could not read.
TEST_F(ProgramFolder, ASpecialRegistryIsRefusedAndNeverReplaced) {
    ASSERT_EQ(::mkfifo((folder_ / kRegistryFileName).c_str(), 0600), 0);
    ClassLoader loader(folder_);
    void* out = nullptr;
    EXPECT_EQ(loader.Create(kCLSID_Adder, kIID_IAdder, &out), kClassNotRegistered);
    EXPECT_NE(loader.LastError().find("not a regular file"), std::string::npos) << loader.LastError();
    EXPECT_FALSE(ClassRegistry::Load(folder_).Save());
    fs::remove(folder_ / kRegistryFileName);

    fs::create_symlink("/dev/zero", folder_ / kRegistryFileName);
    EXPECT_FALSE(ClassRegistry::Load(folder_).Problem().Empty());
    EXPECT_TRUE(ClassRegistry::Load(folder_).Lines().empty());
    fs::remove(folder_ / kRegistryFileName);

    std::ofstream(folder_ / kRegistryFileName) << std::string((1u << 20) + 1, '#');
    const rt::Reason tooLarge = ClassRegistry::Load(folder_).Problem();
    EXPECT_NE(appdata::ReasonText(tooLarge, appdata::WordsLanguage::kEnglish).find("larger than"),
              std::string::npos);
}

// A registry that names no class at all fails every class alike: the reason names the
// registry and says what is wrong with it, so that a program tells of the registry once.
// One that names other classes only tells which class it lacks, and where.
TEST_F(ProgramFolder, ARegistryThatNamesNoClassIsNamedWithTheReason) {
    Register();
    std::ifstream in(folder_ / kRegistryFileName, std::ios::binary);
    const std::string whole(std::istreambuf_iterator<char>(in), {});
    std::string utf16 = "\xFF\xFE";
    for (const char c : whole) utf16 += std::string{c, '\0'};
    const fs::path registry = folder_ / kRegistryFileName;
    const auto write = [&](const std::string& bytes) { std::ofstream(registry, std::ios::binary) << bytes; };
    struct Case {
        const char* what;
        std::function<void()> put;
        std::string why;
        bool registryAtFault;
    };
    const Case cases[] = {
        {"missing", [] {}, " is missing", true},
        {"empty", [&] { write(""); }, " is empty", true},
        {"blank lines", [&] { write("\r\n  \n"); }, " is empty", true},
        {"garbage", [&] { write("\x01\xFFgarbage\n{}\n"); }, " holds no class entry", true},
        {"UTF-16", [&] { write(utf16); }, " is not text", true},
        {"a folder", [&] { fs::create_directory(registry); }, " cannot be read: not a regular file", true},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(registry.c_str(), 0600), 0); },
         " cannot be read: not a regular file", true},
        {"another class only", [&] { write("class {00000000-0000-0000-0000-000000000001} libadder.so\n"); },
         "class " + kCLSID_Adder.ToString() + " is not registered in " + registry.string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(registry);
        c.put();
        ClassLoader loader(folder_);
        void* out = nullptr;
        EXPECT_EQ(loader.Create(kCLSID_Adder, kIID_IAdder, &out), kClassNotRegistered);
        EXPECT_EQ(loader.LastErrorConcernsRegistry(), c.registryAtFault);
        if (c.registryAtFault)
            EXPECT_NE(loader.LastError().find("the class registry " + registry.string() + c.why),
                      std::string::npos)
                << loader.LastError();
        else
            EXPECT_EQ(loader.LastError(), c.why);
    }
    fs::remove_all(registry);
    write(whole);
    ClassLoader loader(folder_);
    void* out = nullptr;
    ASSERT_EQ(loader.Create(kCLSID_Adder, kIID_IAdder, &out), kOk) << loader.LastError();
    static_cast<IUnknown*>(out)->Release();
    EXPECT_FALSE(loader.LastErrorConcernsRegistry());
}

// A registry behind a link of another user is not written through: registration fails,
// names the registry and says why, and the file the link leads to stays as it was.
TEST_F(ProgramFolder, ARegistryBehindALinkOfAnotherUserIsNotWrittenThrough) {
    fs::create_directory(folder_ / "elsewhere");
    const std::optional<fs::path> theirs = verko::testing::LinkOfAnotherUser(folder_ / "elsewhere");
    if (!theirs) GTEST_SKIP() << "no link of another user on this system";
    std::ifstream before(*theirs, std::ios::binary);
    const std::string kept(std::istreambuf_iterator<char>(before), {});
    fs::create_symlink(*theirs, folder_ / kRegistryFileName);
    void* h = dlopen(library_.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr);
    auto reg = reinterpret_cast<DllRegisterServerFn>(dlsym(h, "DllRegisterServer"));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(reg(), kRegistryWriteFailed);
    const std::string said = ::testing::internal::GetCapturedStderr();
    dlclose(h);
    EXPECT_NE(said.find(kRegistryFileName), std::string::npos) << said;
    EXPECT_NE(said.find("link of another user"), std::string::npos) << said;
    std::ifstream after(*theirs, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), kept);
    EXPECT_TRUE(fs::is_symlink(folder_ / kRegistryFileName));
}

// A program folder copied elsewhere still creates its classes.
TEST_F(ProgramFolder, ACopiedProgramFolderStillCreatesItsClasses) {
    Register();
    const fs::path copy = folder_.parent_path() / (folder_.filename().string() + "_copy");
    fs::remove_all(copy);
    fs::copy(folder_, copy, fs::copy_options::recursive);
    fs::remove_all(folder_);
    {
        ClassLoader loader(copy);
        ComPtr<IAdder> adder;
        ASSERT_EQ(loader.Object(kCLSID_Adder, kIID_IAdder, adder), kOk) << loader.LastError();
        double sum = 0;
        EXPECT_EQ(adder->Add(1.5, 2.25, &sum), kOk);
        EXPECT_EQ(sum, 3.75);
    }
    fs::remove_all(copy);
}

TEST_F(ProgramFolder, BadRegistryAndBadLibraryFailCleanly) {
    std::ofstream(folder_ / kRegistryFileName)
        << "garbage\n\x01\x02\nclass {nope} /x\nclass " << kCLSID_Adder.ToString() << "\n";
    ClassLoader loader(folder_);
    void* out = nullptr;
    EXPECT_EQ(loader.Create(kCLSID_Adder, kIID_IAdder, &out), kClassNotRegistered);

    // A file that is not a library.
    std::ofstream(folder_ / "fake.so") << "not a library";
    std::ofstream(folder_ / kRegistryFileName)
        << "class " << kCLSID_Adder.ToString() << " " << (folder_ / "fake.so").string() << "\n";
    ClassLoader loader2(folder_);
    EXPECT_EQ(loader2.Create(kCLSID_Adder, kIID_IAdder, &out), kLibraryNotLoaded);
    EXPECT_FALSE(loader2.LastError().empty());
}

TEST_F(ProgramFolder, CanUnloadNowFollowsObjectsAndLocks) {
    void* h = dlopen(library_.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr);
    auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(dlsym(h, "DllCanUnloadNow"));
    auto getClass = reinterpret_cast<DllGetClassObjectFn>(dlsym(h, "DllGetClassObject"));
    EXPECT_EQ(canUnload(), kOk);
    {
        ComPtr<IClassFactory> factory;
        ASSERT_EQ(getClass(&kCLSID_Adder, &kIID_IClassFactory, factory.Out()), kOk);
        EXPECT_EQ(canUnload(), kFalse);
        ComPtr<IAdder> adder;
        ASSERT_EQ(factory->CreateInstance(nullptr, kIID_IAdder, adder.Out()), kOk);
        factory.Reset();
        EXPECT_EQ(canUnload(), kFalse);
        adder.Reset();
        EXPECT_EQ(canUnload(), kOk);

        ASSERT_EQ(getClass(&kCLSID_Adder, &kIID_IClassFactory, factory.Out()), kOk);
        factory->LockServer(true);
        factory.Reset();
        EXPECT_EQ(canUnload(), kFalse);
        ASSERT_EQ(getClass(&kCLSID_Adder, &kIID_IClassFactory, factory.Out()), kOk);
        factory->LockServer(false);
        ComPtr<IUnknown> inner;
        EXPECT_EQ(
            factory->CreateInstance(reinterpret_cast<IUnknown*>(factory.Get()), kIID_IAdder, inner.Out()),
            kNoAggregation);
    }
    EXPECT_EQ(canUnload(), kOk);
    const Guid other = MakeGuid("{00000000-0000-0000-0000-000000000001}");
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(getClass(&other, &kIID_IClassFactory, &out), kClassNotAvailable);
    EXPECT_EQ(out, nullptr);
    dlclose(h);
}
