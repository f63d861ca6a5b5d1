/*
 * Builds one program folder with the registered library for the whole suite, hands a test fresh
 * objects from it, and packs a late-bound call into one comparable value.
 */
#include "screwcalc/tests/rilo_library.h"

#include <utility>

namespace verko::screwcalc::test {

Outcome ByName(automation::IDispatch* object, std::string_view member,
               std::vector<automation::Variant> args) {
    automation::Variant result;
    // args is a private copy that the call writes back into, so the caller's vector keeps its
    // values.
    const automation::HResult hr = automation::CallByName(object, member, args, &result);
    return {hr, std::move(args), std::move(result)};
}

void RiloLibrary::SetUpTestSuite() {
    folder_ = new verko::testing::TempProgramFolder();
    folder_->AddLibrary("Ovirilous160.so");
}

void RiloLibrary::TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
}

void RiloLibrary::SetUp() {
    auto& classes = folder_->Classes();
    // A failure here keeps the test body from running.
    ASSERT_EQ(classes.Create(kCLSID_Rilo1, kIID__Rilo1, rilo1_.Out()), automation::kOk)
        << classes.LastError();
    ASSERT_EQ(classes.Create(kCLSID_Rilo2, kIID__Rilo2, rilo2_.Out()), automation::kOk)
        << classes.LastError();
    ASSERT_EQ(classes.Create(kCLSID_Rilo3, kIID__Rilo3, rilo3_.Out()), automation::kOk)
        << classes.LastError();
}

}  // namespace verko::screwcalc::test
