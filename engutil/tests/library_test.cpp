/*
 * Loads EngUtil.so through a temporary program folder and checks it from the outside: registration
 * text, type information, direct interface calls, calls by name and the unload answer. The fixture
 * registers the library and then creates one object of each class, and the test bodies reach the
 * code through those objects or through the loader. gtest builds a new fixture for each test, so
 * no folder or object carries over from one to the next. Numbers are only sampled here; the weight
 * lies on status codes, argument order and result types.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engutil/engutil.h"
#include "platform/testing/program_folder.h"

using namespace verko::automation;
using namespace verko::engutil;

namespace {

// The library copied into a temporary program folder, registered there by its own entry
// point, and its three objects created by class identifier.
class EngUtilLibrary : public ::testing::Test {
  protected:
    // A fatal ASSERT failure here makes gtest skip the test body, so the tests use round_, conv_
    // and work_ without checking them again.
    void SetUp() override {
        // Must come before the Object calls, which find a class by the identifier that
        // registration has recorded.
        folder_.AddLibrary("EngUtil.so");
        ASSERT_EQ(folder_.Classes().Object(kCLSID_NumRound, kIID__NumRound, round_), kOk)
            << folder_.Classes().LastError();
        ASSERT_EQ(folder_.Classes().Object(kCLSID_UnitConv, kIID__UnitConv, conv_), kOk);
        ASSERT_EQ(folder_.Classes().Object(kCLSID_CompWork, kIID__CompWork, work_), kOk);
    }

    // Copies the names out of the type information in the order it lists them. GetTypeInfo has to
    // succeed, because the loop reads through info directly.
    std::vector<std::string> MemberNames(IDispatch* object) {
        const TypeInfo* info = nullptr;
        EXPECT_EQ(object->GetTypeInfo(0, &info), kOk);
        std::vector<std::string> names;
        for (const MemberInfo& m : info->members) names.emplace_back(m.name);
        return names;
    }

    // Declared before the pointers so that it is destroyed after them: members go in reverse
    // order, and the objects are released while their library's folder still exists.
    verko::testing::TempProgramFolder folder_;
    ComPtr<_NumRound> round_;
    ComPtr<_UnitConv> conv_;
    ComPtr<_CompWork> work_;
};

// Looks only for the text form of each identifier in classes.reg; the layout around it is not
// pinned.
TEST_F(EngUtilLibrary, RegistersItsThreeClasses) {
    std::ifstream in(folder_.Path() / "classes.reg");
    std::stringstream text;
    text << in.rdbuf();
    for (const Guid& id : {kCLSID_NumRound, kCLSID_UnitConv, kCLSID_CompWork})
        EXPECT_NE(text.str().find(id.ToString()), std::string::npos) << id.ToString();
}

// Vector equality compares length, order and spelling, so adding, renaming or moving a member in
// an interface fails here until the list is changed too.
TEST_F(EngUtilLibrary, MembersInInterfaceOrder) {
    EXPECT_EQ(MemberNames(round_.Get()), (std::vector<std::string>{"RoundDecimals", "RoundSignificant",
                                                                   "CountRangePoints", "RangeStep"}));
    EXPECT_EQ(MemberNames(work_.Get()),
              (std::vector<std::string>{"IsothermalPower", "AdiabaticPower", "IsothermalEfficiency",
                                        "AdiabaticEfficiency"}));
    EXPECT_EQ(MemberNames(conv_.Get()),
              (std::vector<std::string>{
                  "DensityKgLToKgM3",  "DensityKgLToLbGal", "DensityKgM3ToKgL",  "DensityLbGalToKgL",
                  "SpecHeatKcalToBtu", "SpecHeatKcalToJ",   "SpecHeatBtuToKcal", "SpecHeatJToKcal",
                  "PowerKwToHp",       "HeatTrToKcalH",     "HeatKcalHToMcalH",  "HeatKcalHToTr",
                  "PercentToRatio",    "RatioToPercent",    "HeatKwToKcalH",     "HeatMcalHToKcalH",
                  "HeatKbtuHToKcalH",  "HeatKcalHToJrt",    "HeatKcalHToKbtuH",  "HeatKcalHToKw",
                  "PressKgfToPsia",    "PressPsiaToKgf",    "FlowM3HToCfm",      "MassKgfHToKgH",
                  "TorqueKgfm",        "PowerKwToPs",       "HeatJrtToKcalH",    "MassKgfHToLbH",
                  "FlowLMinToGpm",     "PressKgfToKpa",     "PressKgfToMpa",     "PressKgfToBar",
                  "PressKpaToKgf",     "PressMpaToKgf",     "PressBarToKgf",     "TempFToC",
                  "TempDiffFToK",      "TempDiffKToF",      "TempCToF",          "TorqueNm"}));
}

TEST_F(EngUtilLibrary, CallsThroughTheInterfaces) {
    double d = 0;
    // Mode "Up" with 0 decimals takes 30.25 to the next whole number, 31.
    ASSERT_EQ(round_->RoundDecimals(0, 30.25, "Up", &d), kOk);
    EXPECT_EQ(d, 31);
    std::int16_t n = 0;
    // The points are 40, 35 and 30, so both ends count.
    ASSERT_EQ(round_->CountRangePoints(40, 30, 5, &n), kOk);
    EXPECT_EQ(n, 3);
    float f = 0;
    ASSERT_EQ(conv_->TempDiffKToF(5, &f), kOk);
    EXPECT_FLOAT_EQ(f, 9);
    // 100 kW at 2950 rpm is 100000 / (2 * pi * 2950 / 60) = 323.705 Nm.
    ASSERT_EQ(conv_->TorqueNm(100, 2950, &f), kOk);
    EXPECT_NEAR(f, 323.705, 1e-3);
    // Equals 98.0665 * ln(10 / 1) * 3600 / 3600 = 225.806.
    ASSERT_EQ(work_->IsothermalPower(1, 10, 3600, &d), kOk);
    EXPECT_NEAR(d, 225.806461, 1e-6);
    // A null result pointer is answered with a status instead of being written through.
    EXPECT_EQ(conv_->TempCToF(1, nullptr), kPointer);
}

TEST_F(EngUtilLibrary, CallsByName) {
    // Arguments stand in declaration order: digits, value, mode. The lower-case name in the call
    // below also shows that case does not matter.
    std::vector<Variant> args{std::int16_t{2}, 2.675, std::string("Off")};
    Variant result;
    ASSERT_EQ(CallByName(round_.Get(), "rounddecimals", args, &result), kOk);
    // std::get throws when the variant holds another type, so these lines check the result type as
    // well as the number.
    EXPECT_EQ(std::get<double>(result), 2.68);

    args = {100.0, 2950.0};
    ASSERT_EQ(CallByName(conv_.Get(), "TorqueKgfm", args, &result), kOk);
    EXPECT_NEAR(std::get<float>(result), 33.0087, 1e-3);

    args = {1.4, 1.0, 10.0, 3600.0, 400.0};
    ASSERT_EQ(CallByName(work_.Get(), "AdiabaticEfficiency", args, &result), kOk);
    EXPECT_NEAR(std::get<double>(result), 319.445941 / 400, 1e-9);

    // One argument where two are needed is refused by count; a text where a number is needed is
    // refused by type.
    args = {1.0};
    EXPECT_EQ(CallByName(conv_.Get(), "TorqueNm", args, &result), kBadParamCount);
    args = {std::string("hot")};
    EXPECT_EQ(CallByName(conv_.Get(), "TempCToF", args, &result), kTypeMismatch);
}

// Every member of every class answers awkward numbers with a value and a success.
TEST_F(EngUtilLibrary, EveryMemberIsTotal) {
    // 1e300 is finite as a double but beyond the float range, so it also exercises the narrowing
    // in members that return float.
    const double awkward[] = {0.0,
                              -0.0,
                              -1.0,
                              1e300,
                              -1e300,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    // The casts give the three different interface pointers one common type, which the braced list
    // needs.
    for (IDispatch* object : {static_cast<IDispatch*>(round_.Get()), static_cast<IDispatch*>(conv_.Get()),
                              static_cast<IDispatch*>(work_.Get())}) {
        const TypeInfo* info = nullptr;
        ASSERT_EQ(object->GetTypeInfo(0, &info), kOk);
        for (const MemberInfo& m : info->members) {
            for (double x : awkward) {
                std::vector<Variant> args;
                // The same value fills every parameter at once, so mixed cases such as a zero
                // divisor with a normal numerator are not tried here.
                for (int i = 0; i < m.parameterCount; ++i) args.emplace_back(x);
                // The rounding members take a whole digit count and a mode text.
                if (m.name == "RoundDecimals" || m.name == "RoundSignificant")
                    args = {std::int16_t{2}, x, std::string("Up")};
                // Fresh for each call, so a value left by an earlier member cannot pass for this
                // one's answer.
                Variant result;
                EXPECT_EQ(object->Invoke(m.dispId, args, &result), kOk) << m.name << " at " << x;
                EXPECT_FALSE(std::holds_alternative<std::monostate>(result)) << m.name << " at " << x;
            }
        }
    }
}

// Covers the refusing side: the fixture still holds round_, conv_ and work_ when the library is
// asked.
TEST_F(EngUtilLibrary, CanUnloadOnlyWithoutObjects) {
    HResult status = kOk;
    void* library = folder_.Classes().Library(kCLSID_NumRound, &status);
    ASSERT_NE(library, nullptr);
    // dlsym returns an untyped pointer, so DllCanUnloadNowFn must match the exported function's
    // real signature.
    auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(dlsym(library, "DllCanUnloadNow"));
    ASSERT_NE(canUnload, nullptr);
    EXPECT_EQ(canUnload(), kFalse);  // the loader keeps its three objects
}

}  // namespace
