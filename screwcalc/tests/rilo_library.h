#pragma once
// The library Ovirilous160 as the screw program meets it: a temporary program folder per
// test suite that holds a registered copy, the three classes created by class identifier,
// and members called by name as the program's late-bound calls make them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/class_loader.h"
#include "platform/testing/program_folder.h"
#include "screwcalc/rilo.h"

namespace verko::screwcalc::test {

inline automation::Variant S(std::string_view s) {
    return automation::Variant(std::string(s));
}
inline std::string Str(const automation::Variant& v) {
    return std::get<std::string>(v);
}
inline double Dbl(const automation::Variant& v) {
    return std::get<double>(v);
}
inline bool Bool(const automation::Variant& v) {
    return std::get<bool>(v);
}

// What a call left behind: its status, every argument after it and its result.
struct Outcome {
    automation::HResult hr;
    std::vector<automation::Variant> args;
    automation::Variant result;
};

Outcome ByName(automation::IDispatch* object, std::string_view member, std::vector<automation::Variant> args);

// One object of each class per test, from a program folder shared by the suite.
class RiloLibrary : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static verko::testing::TempProgramFolder& Folder() { return *folder_; }

    template <typename I>
    static automation::ComPtr<I> Create(const automation::Guid& clsid, const automation::Guid& iid) {
        automation::ComPtr<I> object;
        EXPECT_EQ(folder_->Classes().Create(clsid, iid, object.Out()), automation::kOk)
            << folder_->Classes().LastError();
        return object;
    }

    automation::ComPtr<_Rilo1> rilo1_;
    automation::ComPtr<_Rilo2> rilo2_;
    automation::ComPtr<_Rilo3> rilo3_;

  private:
    static inline verko::testing::TempProgramFolder* folder_ = nullptr;
};

}  // namespace verko::screwcalc::test
