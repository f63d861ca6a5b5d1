/*
 * Tests the refrigerant library as a program meets it: the built shared object is copied into a
 * folder, registered through its own entry point and reached through a ClassLoader by class
 * identifier. The tests of the fixture share one folder and one loader, and each asks for its
 * object again before it runs. They compare answers with values written out here, and direct
 * interface calls with calls by name. The last test needs no fixture, since it builds, copies and
 * removes program folders of its own.
 */
#include "refrigerant/ovivelmic.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/automation/class_loader.h"
#include "platform/automation/list_control.h"

using namespace verko::automation;
using namespace verko::refrigerant;
namespace fs = std::filesystem;

namespace {

// A program folder with the library copied in and registered by its own entry point,
// and the object created from it by class identifier.
class Velmic : public ::testing::Test {
  protected:
    // The library must be copied and registered before the loader is constructed on the folder.
    // The process id in the folder name keeps test runs at the same time apart, and remove_all
    // clears what an earlier process with the same id may have left.
    static void SetUpTestSuite() {
        folder_ = new fs::path(fs::temp_directory_path() / ("verko_velmic_" + std::to_string(::getpid())));
        fs::remove_all(*folder_);
        fs::create_directories(*folder_);
        const fs::path library = *folder_ / "OviVelmicus150.so";
        fs::copy_file(LIBRARY_PATH, library);
        fs::copy_file(LIBRARY_PROBE_PATH, *folder_ / kLibraryProbeName);
        // RTLD_NOW resolves the library's undefined functions at once, so a missing one shows here
        // as a null handle and not in the middle of a later call.
        void* h = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(h, nullptr);
        auto reg = reinterpret_cast<DllRegisterServerFn>(dlsym(h, "DllRegisterServer"));
        ASSERT_EQ(reg(), kOk);
        // This handle served the registration only; the loader is given the folder, not the
        // handle.
        dlclose(h);
        loader_ = new ClassLoader(*folder_);
    }
    // The v_ of each test has gone with its fixture by now. The loader is deleted while its folder
    // still exists, and the path last, because remove_all still reads it.
    static void TearDownTestSuite() {
        delete loader_;
        fs::remove_all(*folder_);
        delete folder_;
    }
    // A fatal failure here makes gtest skip the test body, which is why the tests use v_ without
    // checking it.
    void SetUp() override {
        ASSERT_EQ(loader_->Object(kCLSID_OVIVelmic, kIID__OVIVelmic, v_), kOk) << loader_->LastError();
    }

    // Static because gtest makes a new fixture for each test while folder and loader serve the
    // whole suite; pointers, so that set-up and tear-down decide when they live.
    static inline fs::path* folder_ = nullptr;
    static inline ClassLoader* loader_ = nullptr;
    ComPtr<_OVIVelmic> v_;
};

// A list control that records what it is given and counts its references. It lives on the stack of
// a test, so Release only counts and deletes nothing. The count starts at 1 for the test itself,
// and a caller that balances its calls leaves it at 1.
class FakeList final : public IListControl {
  public:
    // Either accepted identifier yields the same pointer and one more reference, which the caller
    // must release. A refusal sets the output to null and leaves the count alone.
    HResult QueryInterface(const Guid& iid, void** out) override {
        if (iid == kIID_IUnknown || iid == kIID_IListControl) {
            *out = static_cast<IListControl*>(this);
            AddRef();
            return kOk;
        }
        *out = nullptr;
        return kNoInterface;
    }
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override { return --refs; }
    HResult AddItem(std::string_view item) override {
        // Makes a string of its own, so the item outlives the text the caller passed as a view.
        items.emplace_back(item);
        return kOk;
    }
    std::vector<std::string> items;
    std::uint32_t refs = 1;
};

// Written out here and not read from the library, so that a changed spelling or order fails. The
// position is also the expected list index: AMMONIA is 0, R410A is 19.
const char* const kOffered[] = {"AMMONIA", "R22",   "R134a", "R404A", "R507A", "PROPANE", "PROPYLENE",
                                "R11",     "R12",   "R13",   "R13B1", "R14",   "R113",    "R114",
                                "R142b",   "R152a", "R23",   "R502",  "R503",  "R410A"};

}  // namespace

TEST_F(Velmic, ConstantsOfEveryKnownName) {
    struct Row {
        const char* name;
        double molWt, akappa, zrsv;
    };
    // All twenty-two known names, including R12B1 and R500, which are not offered. The order does
    // not matter, as each row is looked up by name.
    const Row rows[] = {
        {"R12", 120.913, 1.136, 1.32},        {"R22", 86.468, 1.184, 1.0},
        {"AMMONIA", 17.03, 1.28, 0.19},       {"R11", 137.368, 1.13, 1.2355},
        {"R12B1", 165.365, 1.136, 0.00281},   {"R13", 104.459, 1.172, 1.49},
        {"R13B1", 148.91, 1.135, 1.85},       {"R14", 88.005, 1.22, 1.6318},
        {"R23", 70.014, 1.191, 1.0009},       {"R113", 187.376, 1.11, 1.59},
        {"R114", 170.922, 1.08, 1.67},        {"R134a", 102.031, 1.12, 1.1366},
        {"R142b", 100.496, 1.128, 1.0441},    {"R152a", 66.051, 1.153, 0.7204},
        {"R500", 99.303, 1.127, 0.8906},      {"R502", 111.628, 1.133, 1.29},
        {"R503", 87.5, 1.21, 1.2415},         {"PROPANE", 44.096, 1.131, 0.51},
        {"PROPYLENE", 42.081, 1.154, 0.5011}, {"R404A", 97.6, 1.15, 1.18},
        {"R410A", 72.6, 1.144, 0.879},        {"R507A", 98.9, 1.15, 1.21},
    };
    for (const Row& r : rows) {
        // No constant is negative, so an output the call never wrote cannot pass for an answer.
        double m = -1, k = -1, z = -1;
        ASSERT_EQ(v_->MolWt(r.name, &m), kOk);
        ASSERT_EQ(v_->Akappa(r.name, &k), kOk);
        ASSERT_EQ(v_->ZRSV(r.name, &z), kOk);
        EXPECT_EQ(m, r.molWt) << r.name;
        EXPECT_EQ(k, r.akappa) << r.name;
        EXPECT_EQ(z, r.zrsv) << r.name;
    }
}

TEST_F(Velmic, NamesMatchExactlyAndUnknownNamesGiveZero) {
    using namespace std::string_literals;
    // Wrong case, spaces at either end, nothing at all, a trailing tab and an embedded null. The s
    // suffix keeps the characters after the null, so the last name has 11 characters; a comparison
    // that stopped at the null would take it for PROPYLENE.
    for (const std::string& name :
         {"r22"s, "Ammonia"s, "R134A"s, "R134a "s, " R22"s, ""s, "R12B1\t"s, "PROPYLENE\0x"s}) {
        std::int16_t index = -1;
        ASSERT_EQ(v_->GetComboBox_ListIndex(name, &index), kOk);
        // One past the last offered index, 19, stands for "not in the list".
        EXPECT_EQ(index, 20) << name;
        double d = -1;
        ASSERT_EQ(v_->MolWt(name, &d), kOk);
        EXPECT_EQ(d, 0) << name;
        // Set back before each call: the 0 left by the call before would otherwise look like a
        // fresh answer.
        d = -1;
        ASSERT_EQ(v_->Zpres(name, 0, &d), kOk);
        EXPECT_EQ(d, 0) << name;
        d = -1;
        ASSERT_EQ(v_->Zgent(name, 0, 1, &d), kOk);
        EXPECT_EQ(d, 0) << name;
    }
}

TEST_F(Velmic, ListAndListIndex) {
    std::string list;
    ASSERT_EQ(v_->ZList(&list), kOk);
    // A tab follows each name, the last one too, so twenty names give twenty tabs and the text
    // ends with one.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\t'), 20);
    EXPECT_EQ(list.back(), '\t');
    std::string expected;
    for (const char* n : kOffered) expected += std::string(n) + "\t";
    EXPECT_EQ(list, expected);

    for (int i = 0; i < 20; ++i) {
        std::int16_t index = -1;
        ASSERT_EQ(v_->GetComboBox_ListIndex(kOffered[i], &index), kOk);
        EXPECT_EQ(index, i) << kOffered[i];
    }
    // Known but never offered: past the end of the list, though its pressure is answered.
    std::int16_t index = 0;
    ASSERT_EQ(v_->GetComboBox_ListIndex("R12B1", &index), kOk);
    EXPECT_EQ(index, 20);
    // R500 is at index 21 of the constants table and R12B1 at 20, yet both are reported as 20.
    ASSERT_EQ(v_->GetComboBox_ListIndex("R500", &index), kOk);
    EXPECT_EQ(index, 20);
}

TEST_F(Velmic, FillsListControlsAndIgnoresOtherObjects) {
    FakeList list;
    // An entry already present shows that the call appends: the list ends with 21 items and
    // offered name i stands at i + 1.
    list.items = {"kept"};
    IUnknown* box = &list;
    ASSERT_EQ(v_->EntryComboBox_AddItem(&box), kOk);
    ASSERT_EQ(list.items.size(), 21u);
    EXPECT_EQ(list.items[0], "kept");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(list.items[i + 1], kOffered[i]);
    EXPECT_EQ(list.refs, 1u);  // no reference kept

    // Three arguments that are no list control follow: an object of another kind, a null pointer
    // and, by name, a plain number. Each call must still report success.
    IUnknown* notAList = v_.Get();
    EXPECT_EQ(v_->EntryComboBox_AddItem(&notAList), kOk);
    IUnknown* nothing = nullptr;
    EXPECT_EQ(v_->EntryComboBox_AddItem(&nothing), kOk);
    std::vector<Variant> args{1.5};
    EXPECT_EQ(CallByName(v_.Get(), "EntryComboBox_AddItem", args, nullptr), kOk);
}

TEST_F(Velmic, SpecialAnswersAndFailures) {
    double d = -1;
    // For these two names Zsvol and Zgent succeed with the fixed answer -1000000, whatever the
    // temperature.
    for (const char* name : {"R500", "R12B1"}) {
        for (double t : {-40.0, 0.0, 80.0}) {
            ASSERT_EQ(v_->Zsvol(name, t, 3.0, &d), kOk);
            EXPECT_EQ(d, -1000000) << name;
            ASSERT_EQ(v_->Zgent(name, t, 0.0, &d), kOk);
            EXPECT_EQ(d, -1000000) << name;
        }
    }
    ASSERT_EQ(v_->Zdensity("R11", 0, &d), kOk);
    EXPECT_EQ(d, 0);

    // A fault fails the call and leaves the value as it was.
    d = 42;
    // The R22 solution starts from the logarithm of the pressure, and zero has none, so the call
    // fails; the 42 shows that the output was not touched.
    EXPECT_TRUE(Failed(v_->Ztemp("R22", 0.0, &d)));
    EXPECT_EQ(d, 42);
    EXPECT_EQ(v_->MolWt("R22", nullptr), kPointer);
}

TEST_F(Velmic, TypeLibraryDescribesTheInterface) {
    const TypeInfo* info = nullptr;
    ASSERT_EQ(v_->GetTypeInfo(0, &info), kOk);
    EXPECT_EQ(info->libraryName, "OVIVelmic150");
    EXPECT_EQ(info->libraryDescription, "OVI Velmic Edition 1.50");
    const char* names[] = {"MolWt",    "ZList",  "Ztemp",
                           "Zsvol",    "ZRSV",   "Zpres",
                           "Zlent",    "Zgent",  "EntryComboBox_AddItem",
                           "Zdensity", "Akappa", "GetComboBox_ListIndex"};
    // The members are expected in this order, so the indexes below are positions in it: 3 is Zsvol
    // and 9 is Zdensity.
    ASSERT_EQ(info->members.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(info->members[i].name, names[i]);
    EXPECT_EQ(info->members[3].helpString,
              "Specific Volume(Vapor)[m3/kgf] = f( Ref., Temperature[C], Pressure[kgf/cm2abs] )");
    EXPECT_EQ(info->members[9].helpString, "Density(Liquid)[kg/L] = f( Ref., Temperature(C) )");
}

// Every numeric member called by interface order and by name gives the same answer.
TEST_F(Velmic, ByOrderAndByNameAgree) {
    // R500 and the unknown name are included so that the special answers must agree both ways too,
    // not just calculated ones.
    for (const char* name : {"AMMONIA", "R22", "R404A", "R134a", "PROPYLENE", "R11", "R500", "nope"}) {
        // One member with its arguments for the call by name, and the value and result code that
        // the direct call gave.
        struct Call {
            const char* member;
            std::vector<Variant> args;
            double byOrder;
            HResult hr;
        };
        double t = -10, p = 2.5;
        std::vector<Call> calls = {
            {"MolWt", {std::string(name)}, 0, 0},       {"ZRSV", {std::string(name)}, 0, 0},
            {"Akappa", {std::string(name)}, 0, 0},      {"Ztemp", {std::string(name), p}, 0, 0},
            {"Zpres", {std::string(name), t}, 0, 0},    {"Zlent", {std::string(name), t}, 0, 0},
            {"Zdensity", {std::string(name), t}, 0, 0}, {"Zsvol", {std::string(name), t, p}, 0, 0},
            {"zgent", {std::string(name), t, p}, 0, 0},
        };
        // The indexes follow the rows above, so a row added or moved there must be matched here.
        // The last row spells zgent in lower case, which the call by name must accept.
        calls[0].hr = v_->MolWt(name, &calls[0].byOrder);
        calls[1].hr = v_->ZRSV(name, &calls[1].byOrder);
        calls[2].hr = v_->Akappa(name, &calls[2].byOrder);
        calls[3].hr = v_->Ztemp(name, p, &calls[3].byOrder);
        calls[4].hr = v_->Zpres(name, t, &calls[4].byOrder);
        calls[5].hr = v_->Zlent(name, t, &calls[5].byOrder);
        calls[6].hr = v_->Zdensity(name, t, &calls[6].byOrder);
        calls[7].hr = v_->Zsvol(name, t, p, &calls[7].byOrder);
        calls[8].hr = v_->Zgent(name, t, p, &calls[8].byOrder);
        for (Call& c : calls) {
            Variant r;
            const HResult hr = CallByName(v_.Get(), c.member, c.args, &r);
            // Failures must agree as well, down to the code; the values are compared only after a
            // success, as a failed call gives none.
            ASSERT_EQ(hr, c.hr) << name << " " << c.member;
            if (Succeeded(hr)) {
                EXPECT_EQ(std::get<double>(r), c.byOrder) << name << " " << c.member;
            }
        }
        std::vector<Variant> args{std::string(name)};
        Variant r;
        std::int16_t index = 0;
        ASSERT_EQ(v_->GetComboBox_ListIndex(name, &index), kOk);
        ASSERT_EQ(CallByName(v_.Get(), "GetComboBox_ListIndex", args, &r), kOk);
        // std::get throws if the variant holds another type, so this also checks that the index
        // comes back as a 16-bit integer and not as a double.
        EXPECT_EQ(std::get<std::int16_t>(r), index);
    }
    std::vector<Variant> none;
    Variant r;
    ASSERT_EQ(CallByName(v_.Get(), "ZList", none, &r), kOk);
    std::string list;
    v_->ZList(&list);
    EXPECT_EQ(std::get<std::string>(r), list);
    // The number of arguments is right for Zpres, but the first is a number where the name
    // belongs, so the type is what gets refused.
    std::vector<Variant> wrong{1.0, 2.0};
    EXPECT_EQ(CallByName(v_.Get(), "Zpres", wrong, &r), kTypeMismatch);
}

// Whatever goes in, a call either answers a finite number or fails; it never crashes or hangs.
TEST_F(Velmic, HostileInputsNeverCrashOrHang) {
    const double inf = std::numeric_limits<double>::infinity();
    // Among them -273.15, which makes the absolute temperature exactly 0 in the fits with that
    // offset, so their division by T must fail cleanly.
    const double values[] = {std::nan(""), inf,     -inf,    1e300,  -1e300, 0.0,
                             -0.0,         -273.15, -1e-300, 1e-300, 500.0,  -500.0};
    for (const char* name : kOffered) {
        // Twelve values for each argument give 144 pairs a name, so 2880 rounds of six calls over
        // the twenty names.
        for (double a : values) {
            for (double b : values) {
                double d = 0;
                for (HResult hr :
                     {v_->Ztemp(name, a, &d), v_->Zpres(name, a, &d), v_->Zlent(name, a, &d),
                      v_->Zdensity(name, a, &d), v_->Zsvol(name, a, b, &d), v_->Zgent(name, a, b, &d)}) {
                    if (Succeeded(hr)) {
                        EXPECT_TRUE(std::isfinite(d)) << name << " " << a << " " << b;
                    }
                }
            }
        }
    }
}

// The registry holds the library relative to the program folder, so a program folder
// copied or installed elsewhere still creates the class and calculates.
TEST(VelmicProgramFolder, ACopiedProgramFolderCalculates) {
    const fs::path original =
        fs::temp_directory_path() / ("verko_velmic_original_" + std::to_string(::getpid()));
    const fs::path copy = fs::temp_directory_path() / ("verko_velmic_copy_" + std::to_string(::getpid()));
    fs::remove_all(original);
    fs::remove_all(copy);
    fs::create_directories(original / "bin");
    const fs::path library = original / "bin" / "OviVelmicus150.so";
    fs::copy_file(LIBRARY_PATH, library);
    fs::copy_file(LIBRARY_PROBE_PATH, original / "bin" / kLibraryProbeName);
    void* h = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr);
    auto reg = reinterpret_cast<DllRegisterServerFn>(dlsym(h, "DllRegisterServer"));
    ASSERT_EQ(reg(), kOk);
    dlclose(h);

    // Copied only after the registration, so that what it wrote in the folder travels with the
    // library.
    fs::copy(original, copy, fs::copy_options::recursive);
    fs::remove_all(original);  // nothing may lead back to where it was built
    {
        // The block ends before the folder is removed: v goes first, then the loader, in reverse
        // order of declaration.
        ClassLoader loader(copy / "bin");
        ComPtr<_OVIVelmic> v;
        ASSERT_EQ(loader.Object(kCLSID_OVIVelmic, kIID__OVIVelmic, v), kOk) << loader.LastError();
        double pressure = 0;
        ASSERT_EQ(v->Zpres("AMMONIA", 0, &pressure), kOk);
        // The ammonia fit at 0 degC is exp(10.46504 - 2160.44 / 240.425) = exp(1.47912) = 4.38908,
        // within half a unit of the fourth decimal.
        EXPECT_NEAR(pressure, 4.3891, 5e-5);
    }
    fs::remove_all(copy);
}
