// The library Ovirilous160 as the screw program meets it: classes created by class
// identifier from a program folder, members called by interface order and by name.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/automation/class_loader.h"
#include "platform/testing/program_folder.h"
#include "screwcalc/rilo.h"
#include "screwcalc/tests/rilo_library.h"

using namespace verko::automation;
using namespace verko::screwcalc;
using namespace verko::screwcalc::test;
using verko::testing::TempProgramFolder;

namespace {

using Frame = RiloLibrary;

// The parameter count leaves out the result: RO is listed with 3, while the direct call passes a
// fourth argument, the pointer for the returned value.
struct Member {
    const char* name;
    int parameters;
};

// The order is part of the check. A member's identifier is its position counted from 1, so AT is 1
// and ET_TK is 2, and an entry put in the middle would shift the identifiers after it.
const Member kRilo1[] = {
    {"AT", 7},    {"ET_TK", 10}, {"ET_JD", 11}, {"ET_KY", 5}, {"ET_EA", 5}, {"ET_ER", 7}, {"ET_A", 15},
    {"KY_C", 25}, {"S_C", 26},   {"H_RW", 10},  {"KY_T", 27}, {"YS_T", 27}, {"S_T", 26},  {"KY_T2", 27},
};
// "Vi" stands here with two parameters and in the next list with one. Names belong to their own
// interface, so the two don't collide.
const Member kRilo2[] = {
    {"A_T_S", 3}, {"A_T_KK", 7}, {"A_C", 5},    {"A_KY_KK", 11}, {"Vi", 2},      {"SK_RW", 1},
    {"SK", 5},    {"O_T", 3},    {"YS_A", 0},   {"YS_E", 0},     {"O_KY_KK", 4}, {"S_KY_KK", 10},
    {"JD_H", 3},  {"JD_S", 4},   {"S_S_KK", 9}, {"K_N_KK", 4},   {"A_K_KK", 7},  {"K_T_KK", 5},
    {"P_RW", 7},  {"O_K_KK", 5}, {"HR_OI", 4},  {"YS_RW", 4},
};
const Member kRilo3[] = {
    {"K_B", 11}, {"RO", 3},   {"Vi", 1},   {"K_S1", 4}, {"K_S2", 6}, {"K_RH", 2},
    {"K_G", 3},  {"K_S3", 9}, {"K_MK", 3}, {"K_NK", 3}, {"K_SH", 1},
};

// The array is taken by reference, so the compiler deduces N from the list, and a member too many
// or too few on either side shows as a size mismatch.
template <std::size_t N>
void ExpectInterface(IDispatch* object, const char* interfaceName, const Guid& iid,
                     const Member (&members)[N]) {
    std::uint32_t count = 0;
    ASSERT_EQ(object->GetTypeInfoCount(&count), kOk);
    EXPECT_EQ(count, 1u);
    const TypeInfo* info = nullptr;
    ASSERT_EQ(object->GetTypeInfo(0, &info), kOk);
    EXPECT_EQ(info->libraryName, "OVIRilo160");
    EXPECT_EQ(info->libraryDescription, "OVI Rilo 1.60");
    EXPECT_EQ(info->libraryVersion, "1.0");
    EXPECT_EQ(info->libraryId, kLIBID_OVIRilo160);
    EXPECT_EQ(info->interfaceName, interfaceName);
    EXPECT_EQ(info->interfaceId, iid);
    // Stops the test on a wrong count, because the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(info->members.size(), N);
    for (std::size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(members[i].name);
        EXPECT_EQ(info->members[i].name, members[i].name);
        EXPECT_EQ(info->members[i].parameterCount, members[i].parameters);
        EXPECT_EQ(info->members[i].dispId, static_cast<DispId>(i + 1));
        DispId id = 0;
        // Looking up the lower-case spelling shows that names are found without regard to case:
        // "k_s1" must give the identifier of "K_S1".
        std::string lower = members[i].name;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ASSERT_EQ(object->GetIDsOfNames(lower, &id), kOk);
        EXPECT_EQ(id, info->members[i].dispId);
        // A call with one argument too many is refused before the member runs.
        std::vector<Variant> args(members[i].parameters + 1);
        // No result pointer is needed, as the count is checked first. For YS_A, which takes
        // nothing, a single argument is already one too many.
        EXPECT_EQ(object->Invoke(id, args, nullptr), kBadParamCount);
    }
}

}  // namespace

TEST_F(Frame, EveryClassIsCreatedByItsIdentifierWithItsInterface) {
    auto rilo1 = Create<_Rilo1>(kCLSID_Rilo1, kIID__Rilo1);
    auto rilo2 = Create<_Rilo2>(kCLSID_Rilo2, kIID__Rilo2);
    auto rilo3 = Create<_Rilo3>(kCLSID_Rilo3, kIID__Rilo3);
    // The raw pointers are used right after this, so the test has to end here if one of the
    // objects could not be created.
    ASSERT_TRUE(rilo1 && rilo2 && rilo3);
    ExpectInterface(rilo1.Get(), "_Rilo1", kIID__Rilo1, kRilo1);
    ExpectInterface(rilo2.Get(), "_Rilo2", kIID__Rilo2, kRilo2);
    ExpectInterface(rilo3.Get(), "_Rilo3", kIID__Rilo3, kRilo3);
    // The lists hold 14, 22 and 11 members. The total guards against an entry that was dropped
    // from a list and from the library alike.
    EXPECT_EQ(std::size(kRilo1) + std::size(kRilo2) + std::size(kRilo3), 47u);

    // Each class answers its own interface and IDispatch, not another class's.
    ComPtr<IUnknown> other;
    EXPECT_EQ(rilo1->QueryInterface(kIID__Rilo3, other.Out()), kNoInterface);
    // The same refusal has to come from creation through the class loader, not just from an object
    // that already exists.
    EXPECT_EQ(Folder().Classes().Create(kCLSID_Rilo2, kIID__Rilo1, other.Out()), kNoInterface);
    ComPtr<IDispatch> dispatch = rilo3.As<IDispatch>(kIID_IDispatch);
    EXPECT_TRUE(dispatch);

    Variant r;
    std::vector<Variant> none;
    EXPECT_EQ(CallByName(rilo3.Get(), "NoSuchMember", none, &r), kUnknownName);
    // K_G is a member of Rilo3, so Rilo1 must not know the name.
    EXPECT_EQ(CallByName(rilo1.Get(), "K_G", none, &r), kUnknownName);
}

// The unload answer depends on which factories and objects of the library are alive, so the order
// of creation and release below is the test itself. Another live object from the same library
// would change the results.
TEST_F(Frame, EntryPointsServeAllThreeClassesAndCountObjects) {
    TempProgramFolder folder;
    folder.AddLibrary("Ovirilous160.so");
    HResult status = kFail;
    void* library = folder.Classes().Library(kCLSID_Rilo1, &status);
    ASSERT_NE(library, nullptr) << folder.Classes().LastError();
    // All classes live in one library, so asking for another class has to return the same handle
    // and not load it a second time.
    EXPECT_EQ(folder.Classes().Library(kCLSID_Rilo3, &status), library);
    // dlsym returns an untyped pointer. The cast must match the exported signature exactly,
    // because the compiler can't check it.
    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(library, "DllGetClassObject"));
    auto canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(dlsym(library, "DllCanUnloadNow"));
    ASSERT_TRUE(getClassObject && canUnloadNow);
    EXPECT_NE(dlsym(library, "DllRegisterServer"), nullptr);
    EXPECT_NE(dlsym(library, "DllUnregisterServer"), nullptr);

    // Starts as a valid address, so the null found after the failed call proves that the call
    // cleared it.
    void* out = &status;
    // The identifier of the type library is a well-formed identifier but names no class, so no
    // factory may come back for it.
    EXPECT_EQ(getClassObject(&kLIBID_OVIRilo160, &kIID_IClassFactory, &out), kClassNotAvailable);
    EXPECT_EQ(out, nullptr);

    EXPECT_EQ(canUnloadNow(), kOk);
    {
        // The factory and the object live inside this block, so both are released before the last
        // check after it.
        ComPtr<IClassFactory> factory;
        ASSERT_EQ(getClassObject(&kCLSID_Rilo2, &kIID_IClassFactory, factory.Out()), kOk);
        // A factory alone is enough to keep the library loaded.
        EXPECT_EQ(canUnloadNow(), kFalse);
        ComPtr<_Rilo2> object;
        ASSERT_EQ(factory->CreateInstance(nullptr, kIID__Rilo2, object.Out()), kOk);
        // With the factory gone, the next answer rests on the object alone, which shows that
        // objects are counted as well.
        factory.Reset();
        EXPECT_EQ(canUnloadNow(), kFalse);
    }
    // Leaving the block released the last object, so the count must be back at zero.
    EXPECT_EQ(canUnloadNow(), kOk);
}

// Rilo3 members called through the interface and by name with the same values leave the
// same status, the same arguments and the same result.
TEST_F(Frame, Rilo3ByOrderAndByNameAgree) {
    auto rilo3 = Create<_Rilo3>(kCLSID_Rilo3, kIID__Rilo3);
    ASSERT_TRUE(rilo3);
    using Direct = std::function<Outcome(_Rilo3*, const std::vector<Variant>&)>;
    // Each row carries its arguments once and a function that makes the same call through the
    // interface, so the two ways can't be given different values by mistake.
    struct Row {
        const char* member;
        std::vector<Variant> args;
        Direct direct;
    };

    // Unpacks the arguments into local variables, because the member changes them in place, and
    // returns them afterwards in parameter order. The comparison goes by position, so this order
    // must match the interface.
    const Direct kB = [](_Rilo3* o, const std::vector<Variant>& a) {
        bool any = Bool(a[0]), prin = Bool(a[1]), ans = Bool(a[9]);
        std::string seri = Str(a[2]), d = Str(a[3]), l = Str(a[4]), model = Str(a[7]), p = Str(a[8]),
                    err = Str(a[10]);
        double pd = Dbl(a[5]), ps = Dbl(a[6]);
        const HResult hr = o->K_B(any, prin, seri, d, l, pd, ps, model, p, ans, err);
        return Outcome{hr, {any, prin, seri, d, l, pd, ps, model, p, ans, err}, {}};
    };
    const Direct ro = [](_Rilo3* o, const std::vector<Variant>& a) {
        std::string model = Str(a[0]), profile = Str(a[1]);
        // The -7 marks a result that was never written. On failure the result is reported as
        // empty, which is what the call by name gives.
        double rpm = Dbl(a[2]), r = -7;
        const HResult hr = o->RO(model, profile, rpm, &r);
        return Outcome{hr, {model, profile, rpm}, Succeeded(hr) ? Variant(r) : Variant()};
    };
    // The port goes in by value, so the arguments are handed back as they came instead of being
    // read from locals.
    const Direct vi = [](_Rilo3* o, const std::vector<Variant>& a) {
        double r = -7;
        const HResult hr = o->Vi(Str(a[0]), &r);
        return Outcome{hr, a, Succeeded(hr) ? Variant(r) : Variant()};
    };
    // K_S1 returns nothing, hence the empty last member. Its effects show in the strings and in
    // the speed.
    const Direct s1 = [](_Rilo3* o, const std::vector<Variant>& a) {
        std::string model = Str(a[0]), low = Str(a[1]), high = Str(a[2]);
        double rpm = Dbl(a[3]);
        const HResult hr = o->K_S1(model, low, high, rpm);
        return Outcome{hr, {model, low, high, rpm}, {}};
    };
    const Direct s2 = [](_Rilo3* o, const std::vector<Variant>& a) {
        std::string model = Str(a[0]), p = Str(a[1]), avi = Str(a[2]), seri = Str(a[3]), old = Str(a[4]);
        double viNom = Dbl(a[5]);
        const HResult hr = o->K_S2(model, p, avi, seri, old, viNom);
        return Outcome{hr, {model, p, avi, seri, old, viNom}, {}};
    };
    const Direct rh = [](_Rilo3* o, const std::vector<Variant>& a) {
        std::string seri = Str(a[0]), old = Str(a[1]), r = "unset";
        const HResult hr = o->K_RH(seri, old, &r);
        return Outcome{hr, {seri, old}, Succeeded(hr) ? Variant(r) : Variant()};
    };
    const Direct g = [](_Rilo3* o, const std::vector<Variant>& a) {
        std::string d = Str(a[0]), l = Str(a[1]), p = Str(a[2]), r = "unset";
        const HResult hr = o->K_G(d, l, p, &r);
        return Outcome{hr, {d, l, p}, Succeeded(hr) ? Variant(r) : Variant()};
    };
    const Direct s3 = [](_Rilo3* o, const std::vector<Variant>& a) {
        // The cycle must be held as a 16-bit integer; std::get throws if the row holds another
        // kind.
        std::int16_t cycle = std::get<std::int16_t>(a[0]);
        std::string tmpSeri = Str(a[1]), tmpModel = Str(a[2]), seri = Str(a[3]), model = Str(a[4]),
                    d = Str(a[5]), l = Str(a[6]), p = Str(a[7]), speedReg = Str(a[8]);
        const HResult hr = o->K_S3(cycle, tmpSeri, tmpModel, seri, model, d, l, p, speedReg);
        return Outcome{hr, {cycle, tmpSeri, tmpModel, seri, model, d, l, p, speedReg}, {}};
    };
    // Builds the caller for K_MK or K_NK, which have the same parameters. The flag is captured by
    // value because the returned function outlives this call.
    const auto speed = [](bool multiply) {
        return Direct([multiply](_Rilo3* o, const std::vector<Variant>& a) {
            std::string seri = Str(a[0]), speedReg = Str(a[1]);
            double rpm = Dbl(a[2]), r = -7;
            const HResult hr = multiply ? o->K_MK(seri, speedReg, rpm, &r) : o->K_NK(seri, speedReg, rpm, &r);
            return Outcome{hr, {seri, speedReg, rpm}, Succeeded(hr) ? Variant(r) : Variant()};
        });
    };
    const Direct sh = [](_Rilo3* o, const std::vector<Variant>& a) {
        std::string model = Str(a[0]), r = "unset";
        const HResult hr = o->K_SH(model, &r);
        return Outcome{hr, {model}, Succeeded(hr) ? Variant(r) : Variant()};
    };

    const Row rows[] = {
        {"K_B", {false, false, S("TDZ"), S("160"), S("L     "), 7.0, 2.5, S(""), S("L  "), false, S("")}, kB},
        {"K_B", {false, false, S("RW"), S("160"), S("L     "), 7.0, 2.5, S("x"), S("LB "), true, S("")}, kB},
        // A fault after FlgAns and FlgErr were written: a failed call that keeps them.
        {"K_B", {false, false, S("TDZ"), S("160"), S("L     "), 7.0, 2.5, S("x"), S("L"), true, S("?")}, kB},
        {"RO", {S("250L     L    "), S("O"), 2950.0}, ro},
        {"RO", {S("320LL    M    "), S("A"), 3550.0}, ro},
        {"RO", {S("999L     L    "), S("O"), 2950.0}, ro},
        {"Vi", {S("KB ")}, vi},
        {"Vi", {S("L")}, vi},
        {"K_S1", {S("1612LSxxMBLx62"), S(""), S(""), 1.0}, s1},
        {"K_S1", {S("4032LSxxMBLx*1"), S(""), S(""), 1.0}, s1},
        {"K_S2", {S("100L     L    "), S("H  "), S("N"), S(""), S(""), 0.0}, s2},
        {"K_RH", {S("XYZ"), S("N")}, rh},
        {"K_RH", {S("PN/R"), S("Y")}, rh},
        {"K_G", {S("80"), S("L"), S("M")}, g},
        {"K_S3", {std::int16_t{2}, S("PN/R"), S("125LUD-M"), S(""), S(""), S(""), S(""), S(""), S("")}, s3},
        {"K_S3", {std::int16_t{2}, S("RW"), S("RW160L"), S(""), S(""), S(""), S(""), S(""), S("")}, s3},
        {"K_MK", {S("TDZ"), S("1.809"), 1450.0}, speed(true)},
        {"K_NK", {S("C"), S("0"), 1450.0}, speed(false)},
        {"K_NK", {S("C"), S("2"), 1450.0}, speed(false)},
        {"K_SH", {S("1610LSxxMBLx53")}, sh},
    };
    for (const Row& row : rows) {
        // Index 6 is the String kind. Rows that start with a Boolean or an Integer show just the
        // member name.
        SCOPED_TRACE(std::string(row.member) + " " + (row.args[0].index() == 6 ? Str(row.args[0]) : ""));
        // Both calls start from the same constant arguments, so what the first one writes can't
        // reach the second.
        const Outcome direct = row.direct(rilo3.Get(), row.args);
        const Outcome named = ByName(rilo3.Get(), row.member, row.args);
        // Failing rows are compared as well: a fault must give the same status and leave the same
        // partly written arguments both ways.
        EXPECT_EQ(named.hr, direct.hr);
        EXPECT_EQ(named.args, direct.args);
        EXPECT_EQ(named.result, direct.result);
    }
}

// The edge cases of the frame, by name as the screw program's late calls see them.
TEST_F(Frame, Rilo3EdgeCases) {
    auto rilo3 = Create<_Rilo3>(kCLSID_Rilo3, kIID__Rilo3);
    ASSERT_TRUE(rilo3);

    // A port code that is not listed gives 3.65; the by-value port stays as passed.
    for (const char* port : {"X  ", "L", ""}) {
        // The quotes make the empty port visible in a failure message.
        SCOPED_TRACE(::testing::Message() << "'" << port << "'");
        const Outcome vi = ByName(rilo3.Get(), "Vi", {S(port)});
        ASSERT_EQ(vi.hr, kOk);
        EXPECT_EQ(Dbl(vi.result), 3.65);
        // The by-name call must not hand back a padded or changed port, even for "L" and "".
        EXPECT_EQ(Str(vi.args[0]), port);
    }
    // A series that isn't listed gets the answer "O" and no error.
    const Outcome rh = ByName(rilo3.Get(), "K_RH", {S("NOPE"), S("N")});
    ASSERT_EQ(rh.hr, kOk);
    EXPECT_EQ(Str(rh.result), "O");

    // A frame the geometry table does not hold: a failed call, nothing returned.
    const Outcome ro = ByName(rilo3.Get(), "RO", {S("999L     L    "), S("O"), 2950.0});
    // The call by name reports the status of the fault and leaves the result empty, so a caller
    // can't take a leftover number for a displacement.
    EXPECT_EQ(ro.hr, kDivisionByZero);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ro.result));
    std::string model = "999L     L    ", profile = "O";
    double rpm = 2950, displacement = -7;
    EXPECT_TRUE(Failed(rilo3->RO(model, profile, rpm, &displacement)));
    // Through the interface the output variable is left alone on failure, so callers have to test
    // the status before they read it.
    EXPECT_EQ(displacement, -7);
    // The same object answers correctly after the two failed calls.
    const Outcome ok = ByName(rilo3.Get(), "RO", {S("250L     L    "), S("O"), 2950.0});
    ASSERT_EQ(ok.hr, kOk);
    EXPECT_DOUBLE_EQ(Dbl(ok.result), 2360);

    // Outputs written before a fault stay written.
    const Outcome kb =
        ByName(rilo3.Get(), "K_B",
               {false, false, S("TDZ"), S("160"), S("L     "), 7.0, 2.5, S("x"), S("L"), true, S("?")});
    // The port "L" has one character instead of three, and that ends the call with a fault.
    EXPECT_EQ(kb.hr, kInvalidProcedureCall);
    // The flag went in as true and the text as "?", so both were written before the fault. The
    // model still reads "x", which shows that the call never got as far as writing it.
    EXPECT_FALSE(Bool(kb.args[9]));
    EXPECT_EQ(Str(kb.args[10]), "N");
    EXPECT_EQ(Str(kb.args[7]), "x");

    // By-reference outputs come back in place; an Integer is taken for a Boolean.
    const Outcome booster = ByName(rilo3.Get(), "k_b",
                                   {std::int16_t{0}, std::int16_t{-1}, S("TDZ"), S("160"), S("L     "), 15.0,
                                    4.0, S(""), S("L  "), false, S("")});
    ASSERT_EQ(booster.hr, kOk);
    // The port went in as "L  ", the answer as false and the model as an empty string. All three
    // come back changed, and the new port appears in the 13-character model code.
    EXPECT_EQ(Str(booster.args[8]), "LB ");
    EXPECT_TRUE(Bool(booster.args[9]));
    EXPECT_EQ(Str(booster.args[7]), "160L     LB  ");

    // A value that does not convert is refused before the member runs.
    EXPECT_EQ(ByName(rilo3.Get(), "K_G", {S("160"), 1.0, S("L  ")}).hr, kTypeMismatch);
    // A String of digits is not converted to a Double, although an Integer is accepted for a
    // Boolean.
    EXPECT_EQ(ByName(rilo3.Get(), "RO", {S("250L     L    "), S("O"), S("2950")}).hr, kTypeMismatch);
}

TEST_F(Frame, ObjectsKeepNoStateBetweenCalls) {
    auto first = Create<_Rilo3>(kCLSID_Rilo3, kIID__Rilo3);
    ASSERT_TRUE(first);
    // The speed goes in as 0.0 and the model is one that K_S1 recognises, so the call has
    // something to write.
    const std::vector<Variant> args{S("1612LSxxMBLx62"), S(""), S(""), 0.0};
    const Outcome before = ByName(first.Get(), "K_S1", args);
    // A call that ends in a fault comes first among the disturbances, followed by a model cut
    // short and a different member. None may leave anything behind in the object.
    ByName(first.Get(), "RO", {S("999L     L    "), S("O"), 2950.0});
    ByName(first.Get(), "K_S1", {S("4032"), S(""), S(""), 0.0});
    ByName(first.Get(), "K_S3",
           {std::int16_t{2}, S("RW"), S("RW160L-M"), S(""), S(""), S(""), S(""), S(""), S("")});
    auto second = Create<_Rilo3>(kCLSID_Rilo3, kIID__Rilo3);
    // The first object is asked again after the other calls, and a new object is asked the same.
    // Both must match the answer from before.
    const Outcome again = ByName(first.Get(), "K_S1", args);
    const Outcome fresh = ByName(second.Get(), "K_S1", args);
    EXPECT_EQ(again.args, before.args);
    EXPECT_EQ(fresh.args, before.args);
    // Shows that the compared arguments were really written. If K_S1 left its arguments alone, the
    // equalities above would hold without meaning.
    EXPECT_EQ(Dbl(before.args[3]), 3150);
}

// Every member of Rilo1 and Rilo2 takes its arguments by name in the kinds of its
// parameters and answers a result of its type; ErrString comes back "".
TEST_F(Frame, EveryRilo1AndRilo2MemberAnswersByName) {
    auto rilo1 = Create<_Rilo1>(kCLSID_Rilo1, kIID__Rilo1);
    auto rilo2 = Create<_Rilo2>(kCLSID_Rilo2, kIID__Rilo2);
    ASSERT_TRUE(rilo1 && rilo2);
    // Parameter kinds in order: s String, d Double, b Boolean, v Variant; result kind after ':'.
    struct Row {
        // The pointers don't own the objects, so rilo1 and rilo2 must stay alive for as long as
        // the rows are used.
        IDispatch* object;
        const char* member;
        const char* kinds;
    } rows[] = {
        {rilo1.Get(), "AT", "ssddddd"},
        {rilo1.Get(), "ET_TK", "ssdddddddd:d"},
        {rilo1.Get(), "ET_JD", "sdsdddddddd:d"},
        {rilo1.Get(), "ET_KY", "sdddd:d"},
        {rilo1.Get(), "ET_EA", "ddddd:d"},
        {rilo1.Get(), "ET_ER", "bdsdddd:d"},
        {rilo1.Get(), "ET_ER", "bdsddvd:d"},
        {rilo1.Get(), "ET_A", "sdsdddddddddddd"},
        {rilo1.Get(), "KY_C", "sdsssdsddddddsdddbdddddds"},
        {rilo1.Get(), "S_C", "ssddsssddsdddddddsdddbddds"},
        {rilo1.Get(), "H_RW", "sddsddbdds"},
        {rilo1.Get(), "KY_T", "sdsssdsddddddsdddbdddddddds"},
        {rilo1.Get(), "YS_T", "sddsssdddsddddddddsdddbddds"},
        {rilo1.Get(), "S_T", "ssddsssddsdddddddsdddbddds"},
        {rilo1.Get(), "KY_T2", "sdsssdsddddddsdddbdddddddds"},
        {rilo2.Get(), "A_T_S", "ssd:b"},
        {rilo2.Get(), "A_T_KK", "bsssssd"},
        {rilo2.Get(), "A_C", "ssdss"},
        {rilo2.Get(), "A_KY_KK", "bdsssddsssd"},
        {rilo2.Get(), "Vi", "sd"},
        {rilo2.Get(), "SK_RW", "d:d"},
        {rilo2.Get(), "SK", "ssbds"},
        {rilo2.Get(), "O_T", "dss:s"},
        {rilo2.Get(), "YS_A", ":d"},
        {rilo2.Get(), "YS_E", ":d"},
        {rilo2.Get(), "O_KY_KK", "bssd"},
        {rilo2.Get(), "S_KY_KK", "bdssssddsd"},
        {rilo2.Get(), "JD_H", "ssd:b"},
        {rilo2.Get(), "JD_S", "sdds"},
        {rilo2.Get(), "S_S_KK", "bdssddssd"},
        {rilo2.Get(), "K_N_KK", "bssd"},
        {rilo2.Get(), "A_K_KK", "bsssssd"},
        {rilo2.Get(), "K_T_KK", "bsssd"},
        {rilo2.Get(), "P_RW", "sdsddbd"},
        {rilo2.Get(), "O_K_KK", "bsssd"},
        {rilo2.Get(), "HR_OI", "ssds"},
        {rilo2.Get(), "YS_RW", "ssss"},
    };
    // These members have ErrString as their last parameter, which is why the check below reads the
    // last argument.
    const std::vector<std::string> withErrString = {"KY_C", "S_C", "H_RW", "KY_T", "YS_T", "S_T", "KY_T2"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.member);
        const std::string kinds = row.kinds;
        const std::size_t colon = kinds.find(':');
        // The letters before the colon give the number of arguments. "sdddd:d" makes five, and
        // ":d" makes none, as for YS_A.
        std::vector<Variant> args(colon == std::string::npos ? kinds.size() : colon);
        for (std::size_t i = 0; i < args.size(); ++i) {
            switch (kinds[i]) {
                case 's':
                    args[i] = std::string("x");
                    break;
                case 'd':
                    args[i] = 1.5;
                    break;
                case 'b':
                    args[i] = true;
                    break;
                default:
                    // A Variant parameter gets an Integer here. The other ET_ER row passes a
                    // Double in the same place, so both kinds are tried.
                    args[i] = std::int16_t{2};
                    break;
            }
        }
        const Outcome out = ByName(row.object, row.member, args);
        // KY_C divides by the oil-temperature constant of the frame, 0 for the model "x":
        // a failed call that has cleared ErrString first.
        ASSERT_EQ(out.hr, std::string(row.member) == "KY_C" ? kDivisionByZero : kOk);
        if (colon == std::string::npos) {
            // A member without a result must leave it empty, not set to zero.
            EXPECT_TRUE(std::holds_alternative<std::monostate>(out.result));
        } else {
            const char k = kinds[colon + 1];
            // The kind has to match exactly; an Integer where a Double is declared would fail.
            const bool ofItsType = (k == 'd' && std::holds_alternative<double>(out.result)) ||
                                   (k == 'b' && std::holds_alternative<bool>(out.result)) ||
                                   (k == 's' && std::holds_alternative<std::string>(out.result));
            EXPECT_TRUE(ofItsType);
        }
        if (std::find(withErrString.begin(), withErrString.end(), row.member) != withErrString.end()) {
            EXPECT_EQ(Str(out.args.back()), "");
        }
        // A String where a Double belongs (or the reverse) is a type mismatch.
        if (!args.empty() && (args[0].index() == 6 || args[0].index() == 5)) {
            // Works on a copy with just the first argument changed, so the refusal can have no
            // other cause. Members without arguments, or with a Boolean first, are passed over.
            std::vector<Variant> wrong = args;
            wrong[0] = args[0].index() == 6 ? Variant(1.0) : S("1");
            EXPECT_EQ(ByName(row.object, row.member, wrong).hr, kTypeMismatch);
        }
    }
}

// S_T for a series it does not list: zeros and an empty ErrString, without a fault; the
// by-value parameters of H_RW stay as passed.
TEST_F(Frame, Rilo1FullLoadForAnUnlistedSeriesAndByValueArguments) {
    auto rilo1 = Create<_Rilo1>(kCLSID_Rilo1, kIID__Rilo1);
    ASSERT_TRUE(rilo1);
    for (const char* seri : {"V", "C", "XYZ", ""}) {
        SCOPED_TRACE(seri);
        // The values sit in named variables because S_T takes its parameters by reference and
        // writes its outputs into them.
        std::string gasT = "AMMONIA", gasF = "AMMONIA", s = seri, model = "160L     L    ", profile = "O",
                    speedReg = "1.0", oil = "MO", err = "before";
        // The three outputs start at 9 and the error text at "before", so the zeros and the empty
        // string expected below must have been written by the call.
        double k = 1.31, z = 0, viNom = 2.63, rpm = 2950, tc = 35, te = -15, ts = -10, toil = 40, pd = 14,
               ps = 2.4, poil = 0, sh = 0, sg = 0, vis = 0, ev = 9, kw = 9, vth = 9;
        bool lim = false;
        ASSERT_EQ(rilo1->S_T(gasT, gasF, k, z, s, model, profile, viNom, rpm, speedReg, tc, te, ts, toil, pd,
                             ps, poil, oil, sh, sg, vis, lim, ev, kw, vth, err),
                  kOk);
        EXPECT_EQ(ev, 0);
        EXPECT_EQ(kw, 0);
        EXPECT_EQ(vth, 0);
        EXPECT_EQ(err, "");

        // Repeats the call by name with the same 26 values in parameter order. The efficiency,
        // power and flow outputs are at 22 to 24 and the error text at 25.
        std::vector<Variant> args{S("AMMONIA"), S("AMMONIA"), 1.31,   0.0,      S(seri), S("160L     L    "),
                                  S("O"),       2.63,         2950.0, S("1.0"), 35.0,    -15.0,
                                  -10.0,        40.0,         14.0,   2.4,      0.0,     S("MO"),
                                  0.0,          0.0,          0.0,    false,    9.0,     9.0,
                                  9.0,          S("before")};
        const Outcome named = ByName(rilo1.Get(), "S_T", args);
        ASSERT_EQ(named.hr, kOk);
        EXPECT_EQ(Dbl(named.args[22]), 0);
        EXPECT_EQ(Dbl(named.args[23]), 0);
        EXPECT_EQ(Dbl(named.args[24]), 0);
        EXPECT_EQ(Str(named.args[25]), "");
    }

    const std::vector<Variant> hrw{S("R22"), 1.18,  0.0,   S("160L     L    "), 0.5, -10.0, true,
                                   0.8,      100.0, S("x")};
    const Outcome out = ByName(rilo1.Get(), "H_RW", hrw);
    ASSERT_EQ(out.hr, kOk);
    // Comparing whole Variants checks the kind as well as the value, so a Double that came back as
    // an Integer would fail too.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out.args[i], hrw[i]) << i;
    // The error text went in as "x"; unlike the five arguments before, it is an output and comes
    // back cleared.
    EXPECT_EQ(Str(out.args[9]), "");
}
