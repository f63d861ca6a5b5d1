// Operating-limit checks of Rilo2 through the automation layer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/checked_math.h"
#include "screwcalc/rilo.h"
#include "screwcalc/src/limit_checks.h"
#include "screwcalc/src/model_code.h"
#include "screwcalc/tests/limit_checks_cases.h"
#include "screwcalc/tests/rilo_library.h"

using namespace verko::screwcalc;
using namespace verko::screwcalc::test;
using verko::rt::ArithmeticFault;

// ---------------------------------------------------------------------------------------
// Through the automation layer: every member by name and by interface order, with the
// arguments each one writes and the ones it leaves as passed.

namespace {

using verko::automation::CallByName;
using verko::automation::HResult;
using verko::automation::IDispatch;
using verko::automation::kOk;
using verko::automation::Variant;
using namespace verko::screwcalc::test;

// A member called through its interface pointer (by order) with the values of a Variant
// list, each parameter taken as the exact type the member declares.
template <typename T>
struct Local {
    using type = std::remove_cvref_t<T>;
};
// The values of a Variant list are fetched by type with std::get, and strings travel in it as
// std::string, so a string_view parameter is stored as the owning string. The view is made from it
// only at the call, and the characters outlive the call because the store does.
template <>
struct Local<std::string_view> {
    using type = std::string;
};

// The parameter types A are deduced from the member pointer, so a changed signature needs no
// change here. The arguments are copied into typed storage, the member is called on that storage,
// and the storage is read back into an Outcome. The caller's list is const and stays as passed.
// Each Variant must already hold the exact type the parameter needs: std::get throws on another
// one, for example an int where a double is declared.
template <typename... A, std::size_t... I>
Outcome CallDirect(_Rilo2* o, HResult (_Rilo2::*m)(A...), const std::vector<Variant>& args,
                   std::index_sequence<I...>) {
    // A pointer in last place is taken as the slot for the return value. The member needs at least
    // one parameter, since the last one is looked up by index.
    constexpr bool hasResult = std::is_pointer_v<std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>>;
    // The number of entries read from args. A_T_S takes three inputs and a result pointer, so n is
    // 3 and index 3 is the result; YS_A has the result pointer alone, so n is 0 and args may be
    // empty.
    constexpr std::size_t n = sizeof...(A) - (hasResult ? 1 : 0);
    // Pointer parameters are stored as the type they point to, and references as plain values. The
    // tuple value-initialises its elements, so the result slot has a defined content even if the
    // member fails before writing it.
    std::tuple<typename Local<std::conditional_t<std::is_pointer_v<A>, std::remove_pointer_t<A>, A>>::type...>
        store;
    ((I < n ? void(std::get<I>(store) = std::get<std::tuple_element_t<I, decltype(store)>>(args[I]))
            : void()),
     ...);
    // decltype(auto) keeps the reference that static_cast yields. With plain auto the member would
    // get a copy, and its writes would not reach store, from which the outputs are read
    // afterwards.
    auto pass = [&]<std::size_t J>() -> decltype(auto) {
        using P = std::tuple_element_t<J, std::tuple<A...>>;
        if constexpr (std::is_pointer_v<P>)
            return &std::get<J>(store);
        else if constexpr (std::is_reference_v<P>)
            return static_cast<P>(std::get<J>(store));
        else
            return P(std::get<J>(store));
    };
    // The call must be complete before the arguments are copied out in the statements below; they
    // are copied whatever hr says, so a failed call shows its partial writes too.
    const HResult hr = (o->*m)(pass.template operator()<I>()...);
    Outcome out{hr, {}, {}};
    ((I < n ? out.args.push_back(Variant(std::get<I>(store))) : void()), ...);
    // Without a result pointer n equals the size of the tuple and std::get<n> would not compile,
    // so the branch has to be dropped at compile time. The result then stays an empty Variant.
    if constexpr (hasResult) out.result = std::get<n>(store);
    return out;
}
template <typename... A>
Outcome CallDirect(_Rilo2* o, HResult (_Rilo2::*m)(A...), const std::vector<Variant>& args) {
    // Supplies the indices 0 to sizeof...(A) - 1, which the other overload needs to walk the
    // parameters and the stored values in step.
    return CallDirect(o, m, args, std::index_sequence_for<A...>{});
}

// The held type is compared first: a bool never matches a number, and std::get<double>(want)
// cannot throw. Doubles may differ by kTol because a row such as 0.3165 is a printed decimal,
// while strings and flags must be equal.
bool Matches(const Variant& got, const Variant& want) {
    if (got.index() != want.index()) return false;
    if (auto g = std::get_if<double>(&got)) return std::fabs(*g - std::get<double>(want)) <= kTol;
    return got == want;
}

using LimitChecksLibrary = RiloLibrary;

}  // namespace

// Each row runs twice from the same inputs, once by name and once through the member pointer. The
// whole argument list is compared afterwards, so a write to an argument that should stay as passed
// fails the row just as a missing output does.
TEST_F(LimitChecksLibrary, EveryMemberByNameAndByOrderWritesOnlyItsOutputs) {
    auto& rilo2 = rilo2_;

    using Call = std::function<Outcome(_Rilo2*, const std::vector<Variant>&)>;
    // Member pointers of different signatures have different types; wrapping each in a Call gives
    // the table one type to hold.
    auto by = [](auto member) {
        return Call([member](_Rilo2* o, const std::vector<Variant>& a) { return CallDirect(o, member, a); });
    };
    const Variant none;
    // A new row lists its unchanged inputs again in out. In the first A_T_KK row only the last two
    // entries differ: the code becomes Y and 25 becomes 21. With the flag false the same 25 stays
    // and only the code is written.
    struct Row {
        const char* member;
        Call direct;
        std::vector<Variant> in, out;  // out: every argument after the call
        Variant result;
    } rows[] = {
        {"A_T_S", by(&_Rilo2::A_T_S), {S("320"), S("LL    "), 16.0}, {S("320"), S("LL    "), 16.0}, true},
        {"A_T_KK",
         by(&_Rilo2::A_T_KK),
         {true, S("TDZ"), S("160"), S("R22"), S("L     "), S(""), 25.0},
         {true, S("TDZ"), S("160"), S("R22"), S("L     "), S("Y"), 21.0},
         none},
        {"A_T_KK",
         by(&_Rilo2::A_T_KK),
         {false, S("TDZ"), S("160"), S("R22"), S("L     "), S("x"), 25.0},
         {false, S("TDZ"), S("160"), S("R22"), S("L     "), S("RCharc"), 25.0},
         none},
        {"A_C",
         by(&_Rilo2::A_C),
         {S("D"), S("N"), 8.0, S(kLarge1), S("")},
         {S("D"), S("N"), 8.0, S(kLarge1), S("YY")},
         none},
        {"A_KY_KK",
         by(&_Rilo2::A_KY_KK),
         {true, 1.3, S("TDZ"), S("160"), S("L     "), 10.0, 3.0, S("R22"), S("M  "), S(""), 15.0},
         {true, 1.3, S("TDZ"), S("160"), S("L     "), 10.0, 3.0, S("R22"), S("M  "), S("Y"), 14.0},
         none},
        {"A_KY_KK",
         by(&_Rilo2::A_KY_KK),
         {false, 1.3, S("TDZ"), S("160"), S("L     "), 10.0, 3.0, S("R22"), S("M  "), S(""), 15.0},
         {false, 1.3, S("TDZ"), S("160"), S("L     "), 10.0, 3.0, S("R22"), S("M  "), S("RCharc"), 15.0},
         none},
        {"Vi", by(&_Rilo2::Vi), {S(""), 6.0}, {S("Y"), 5.8}, none},
        {"SK_RW", by(&_Rilo2::SK_RW), {0.2501}, {0.2501}, 0.5},
        {"SK",
         by(&_Rilo2::SK),
         {S("RW"), S("125"), false, 0.6, S("")},
         {S("RW"), S("125"), false, 0.75, S("Y")},
         none},
        {"O_T", by(&_Rilo2::O_T), {95.1, S("RW"), S("125")}, {95.1, S("RW"), S("125")}, S("Y")},
        {"YS_A", by(&_Rilo2::YS_A), {}, {}, static_cast<double>(0.6f)},
        {"YS_E", by(&_Rilo2::YS_E), {}, {}, static_cast<double>(0.6f)},
        {"O_KY_KK",
         by(&_Rilo2::O_KY_KK),
         {true, S("10 "), S(""), 75.0},
         {true, S("10 "), S("Y"), 70.0},
         none},
        {"S_KY_KK",
         by(&_Rilo2::S_KY_KK),
         {true, 1.3, S("TDZ"), S("160"), S("L     "), S("MB "), 10.0, 3.0, S(""), 0.0},
         {true, 1.3, S("TDZ"), S("160"), S("L     "), S("MB "), 10.0, 3.0, S("Y"), 2.0},
         none},
        {"JD_H", by(&_Rilo2::JD_H), {S(kLarge1), S("27H"), 30.1}, {S(kLarge1), S("27H"), 30.1}, true},
        {"JD_S",
         by(&_Rilo2::JD_S),
         {S("320L     L    "), 3250.0, 1236.0, S("")},
         {S("320L     L    "), 3250.0, 1236.0, S("Y")},
         none},
        {"S_S_KK",
         by(&_Rilo2::S_S_KK),
         {true, 1.3, S("TDZ"), S("160"), 3.0, 0.0, S("M  "), S(""), 9.0},
         {true, 1.3, S("TDZ"), S("160"), 3.0, 0.0, S("M  "), S("Y"), 10.0},
         none},
        {"K_N_KK",
         by(&_Rilo2::K_N_KK),
         {false, S("1610LSxxMBLx53"), S(""), 4100.0},
         {false, S("1610LSxxMBLx53"), S("Y6RCharc"), 4100.0},
         none},
        {"A_K_KK",
         by(&_Rilo2::A_K_KK),
         {true, S("C"), S(kLarge1), S("R507A"), S("L     "), S(""), 0.3},
         {true, S("C"), S(kLarge1), S("R507A"), S("L     "), S("Y"), 0.3165},
         none},
        {"K_T_KK",
         by(&_Rilo2::K_T_KK),
         {true, S("320"), S("LL    "), S(""), 5000.0},
         {true, S("320"), S("LL    "), S("Y7"), 2950.0},
         none},
        {"K_T_KK",
         by(&_Rilo2::K_T_KK),
         {false, S("160"), S("L     "), S(""), 0.0},
         {false, S("160"), S("L     "), S("Y1RCharc"), 1.0},
         none},
        {"P_RW",
         by(&_Rilo2::P_RW),
         {S("R134a"), 1.0, S("160"), 8.0, 4.0, false, 0.5},
         {S("R134a"), 1.0, S("160"), 8.0, 4.0, true, 0.7},
         none},
        {"P_RW",
         by(&_Rilo2::P_RW),
         {S("R134a"), 1.0, S("160"), 8.0, 4.0, true, 0.7},
         {S("R134a"), 1.0, S("160"), 8.0, 4.0, false, 0.7},
         none},
        {"O_K_KK",
         by(&_Rilo2::O_K_KK),
         {true, S("TDZ"), S("160"), S(""), -60.0},
         {true, S("TDZ"), S("160"), S("Y"), -50.0},
         none},
        {"HR_OI",
         by(&_Rilo2::HR_OI),
         {S("TDZ"), S("160L"), 1.5, S("")},
         {S("TDZ"), S("160L"), 1.0, S("Y")},
         none},
        {"YS_RW",
         by(&_Rilo2::YS_RW),
         {S("RW"), S("125"), S("y"), S("")},
         {S("RW"), S("125"), S("N"), S("Y")},
         none},
    };

    // Held as std::string so that the search at the end compares text and not the addresses of
    // literals.
    std::vector<std::string> covered;
    for (const Row& row : rows) {
        // Some members have two rows: the row number tells them apart.
        SCOPED_TRACE(::testing::Message() << row.member << " (row " << (&row - rows) << ")");
        // CallByName writes its outputs into the list it is given, so it works on a copy and
        // row.in stays fit for the second call.
        std::vector<Variant> args = row.in;
        Variant result;
        const HResult hr = CallByName(rilo2.Get(), row.member, args, &result);
        // The two assertions end the test here, since the arguments of a failed call say nothing
        // about the row and a list of another length would make row.out[i] run past its end.
        ASSERT_EQ(hr, kOk);
        ASSERT_EQ(args.size(), row.out.size());
        for (std::size_t i = 0; i < args.size(); ++i)
            EXPECT_TRUE(Matches(args[i], row.out[i])) << "argument " << i;
        EXPECT_TRUE(Matches(result, row.result));

        // This starts from row.in and not from args, which the first call has already limited. For
        // Vi, 6.0 gives Y and 5.8; a second call on 5.8 would give N, and the two ways would seem
        // to differ.
        const Outcome direct = row.direct(rilo2.Get(), row.in);
        EXPECT_EQ(direct.hr, kOk);
        // No tolerance here: both ways run the same check on the same input and must agree to the
        // last bit, while the rows above are rounded decimals.
        EXPECT_EQ(direct.args, args);
        EXPECT_EQ(direct.result, result);
        covered.push_back(row.member);
    }
    // Guards the table itself: if the last row of a listed member is removed, this loop names it.
    // A member added to the table belongs in this list as well.
    for (const char* m : {"A_T_S",  "A_T_KK", "A_C",     "A_KY_KK", "Vi",    "SK_RW", "SK",     "O_T",
                          "YS_A",   "YS_E",   "O_KY_KK", "S_KY_KK", "JD_H",  "JD_S",  "S_S_KK", "K_N_KK",
                          "A_K_KK", "K_T_KK", "P_RW",    "O_K_KK",  "HR_OI", "YS_RW"})
        EXPECT_NE(std::find(covered.begin(), covered.end(), m), covered.end()) << m;
}

// An overflow inside a check is a failed call; the outputs written before it stay written.
TEST_F(LimitChecksLibrary, AnOverflowIsAFailedCall) {
    auto& rilo2 = rilo2_;
    // The flag starts as true so that its clearing can be seen, and 1e300 is the operand that
    // makes the calculation overflow.
    std::vector<Variant> args{S("R134a"), 1e300, S("160"), 8.0, 4.0, true, 0.5};
    Variant result;
    EXPECT_EQ(CallByName(rilo2.Get(), "P_RW", args, &result), verko::automation::kOverflow);
    EXPECT_FALSE(std::get<bool>(args[5]));  // Pump was cleared first
    // The last argument keeps its entry value because the fault ends the check before a new one is
    // stored.
    EXPECT_EQ(std::get<double>(args[6]), 0.5);

    // Frames other than 125 and 160 take a ratio of 0; with a negative exponent that divides by zero.
    args = {S("R134a"), -1.0, S("200"), 8.0, 4.0, true, 0.5};
    EXPECT_EQ(CallByName(rilo2.Get(), "P_RW", args, &result), verko::automation::kDivisionByZero);

    // By order: FlgErr was set to "N" before the power limit overflowed.
    std::string model = "320", err = "before";
    // The model starts with 32 so that the power limit applies, and err starts with a text the
    // check does not produce, so an N must come from this call.
    double rpm = 1e308, kw = 1;
    EXPECT_EQ(rilo2->JD_S(model, rpm, kw, err), verko::automation::kOverflow);
    EXPECT_EQ(err, "N");
}
