// The service password rule and the option reset, without a window.

#include "screw/calc/service_options.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/appdata/service_passwords.h"
#include "platform/testing/program_folder.h"

namespace verko::screw {
namespace {

// Test words only: the shipped file has empty entries.
constexpr const char* kMenuBWord = "quartz";
constexpr const char* kMenusBCWord = "lanterns";

// Every test gets its own password file in a temporary folder, written with the test words, so the
// outcome does not depend on the entries of the shipped file.
class ServiceOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Binary mode keeps the CR LF as written. The stream closes when SetUp returns, so the
        // file is complete before a test reads it.
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        // The entry decides what a word opens: a match with the first gives kMenuB, a match with
        // the second gives kMenusBC.
        out << "first=" << appdata::HashServicePassword(kMenuBWord, true)
            << "\r\nsecond=" << appdata::HashServicePassword(kMenusBCWord, true) << "\r\n";
    }
    std::filesystem::path File() const { return folder_.Path() / appdata::kServicePasswordFileName; }

    verko::testing::TempProgramFolder folder_;
};

TEST_F(ServiceOptionsTest, OnlyWholeUpperOrLowerCaseFormsWithoutBlanksAreAccepted) {
    using R = ServicePasswordResult;
    // Besides mixed case and blanks at either end, the cases include a word one letter short and
    // one a letter too long, so neither a prefix nor a longer text may match.
    const struct {
        const char* typed;
        R expected;
    } cases[] = {
        {"quartz", R::kMenuB},     {"QUARTZ", R::kMenuB},    {"lanterns", R::kMenusBC},
        {"LANTERNS", R::kMenusBC}, {"Quartz", R::kRefused},  {"quArtz", R::kRefused},
        {" quartz", R::kRefused},  {"quartz ", R::kRefused}, {"lantern", R::kRefused},
        {"", R::kRefused},         {"quartzz", R::kRefused},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckScrewServicePassword(File(), c.typed), c.expected) << c.typed;
}

TEST_F(ServiceOptionsTest, EmptyOrMissingEntriesRefuseEveryWord) {
    // The unnamed stream is destroyed at the end of this statement, which flushes the file before
    // the check below opens it.
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << "first=\r\nsecond=\r\n";
    EXPECT_EQ(CheckScrewServicePassword(File(), "quartz"), ServicePasswordResult::kRefused);
    // An empty entry must not be taken as the password "", or leaving the field blank would open a
    // menu.
    EXPECT_EQ(CheckScrewServicePassword(File(), ""), ServicePasswordResult::kRefused);
    // A missing file has to end in a refusal as well, not in an exception.
    std::filesystem::remove(File());
    EXPECT_EQ(CheckScrewServicePassword(File(), "lanterns"), ServicePasswordResult::kRefused);
}

TEST(ServicePasswordMenusTest, NotesMenusAndAnyViEntryFollowTheWordAndSeries) {
    using R = ServicePasswordResult;
    // Note 25 comes when menu B was hidden before, note 5 with the word for both menus, and note 4
    // with a refusal. With B already shown, the second word gives 5 alone. The Vi entry follows
    // the series: enabled for "TDZ", disabled for "C" and "xxx".
    const struct {
        R result;
        bool bShownBefore;
        const char* series;
        std::vector<std::int16_t> notes;
        bool b, c, viEnabled;
    } cases[] = {
        {R::kMenuB, false, "TDZ", {25}, true, false, true},
        {R::kMenuB, false, "C", {25}, true, false, false},
        {R::kMenusBC, false, "xxx", {25, 5}, true, true, false},
        {R::kMenusBC, true, "TDZ", {5}, true, true, true},
        {R::kRefused, false, "TDZ", {4}, false, false, true},
    };
    for (const auto& c : cases) {
        ServiceMenusModel menus;
        menus.optiBVisible = c.bShownBefore;
        EXPECT_EQ(ApplyServicePassword(c.result, c.series, menus), c.notes) << c.series;
        EXPECT_EQ(menus.optiBVisible, c.b);
        EXPECT_EQ(menus.optiCVisible, c.c);
        EXPECT_EQ(menus.mnuVi.enabled, c.viEnabled);
    }
}

// Every entry the reset looks at starts ticked, so an entry it forgets would still be ticked
// afterwards.
ServiceMenusModel AllTicked() {
    ServiceMenusModel m;
    m.optiBVisible = m.optiCVisible = true;
    for (MenuEntryModel* e :
         {&m.mnuPro, &m.mnuProO, &m.mnuEv, &m.mnuSEad, &m.mnuSEis, &m.mnuVi, &m.mnuKeisuu})
        e->checked = true;
    return m;
}

// Each value differs from the default the reset should bring back, so one that was skipped cannot
// pass by chance.
void SetServiceValues(ScrewState& s) {
    s.gInputProtect = s.gOutputProtect = 0;
    s.gShowEv = s.gShowEad = s.gShowEis = "Y";
    s.gAnyVi = "Y";
    s.gEvFactorH = s.gPowerFactorH = s.gEvFactorL = s.gPowerFactorL = 0.9;
    s.gIndicateFactors = 0;
    s.gOldRotorH = s.gOldRotorL = "Y";
}

TEST(OptionResetTest, EveryTickedEntryReturnsToItsDefaultAndBothMenusHide) {
    const struct {
        std::int16_t kind;
        const char* oldH;
        const char* oldL;
        std::string expectH, expectL;
        double lowFactor;
    } cases[] = {
        // One compound machine: the low stage takes the high stage's new flag.
        {1, "Y", "Y", "N", "N", 1},
        {1, "N", "Y", "N", "Y", 1},
        {2, "N", "Y", "N", "N", 1},
        // Single stage: only the high-stage flag and factors are the screen's.
        {3, "Y", "Y", "N", "Y", 0.9},
    };
    for (const auto& c : cases) {
        ScrewState s;
        s.gCalcKind = c.kind;
        SetServiceValues(s);
        // These must follow SetServiceValues, which sets both flags to "Y". In the case of kind 1
        // with "N" and "Y", the low flag is expected to stay "Y"; with kind 2 the same pair ends
        // as "N" and "N".
        s.gOldRotorH = c.oldH;
        s.gOldRotorL = c.oldL;
        ServiceMenusModel menus = AllTicked();
        CalcScreenModel screen;
        // The port list starts disabled and on "L  ", so the checks below can see it enabled again
        // and moved to index 1, "M  ".
        screen.cboPort.enabled = false;
        screen.cboPort.items = {"L  ", "M  "};
        screen.cboPort.listIndex = 0;
        // The second argument is true for the two-stage kinds. For kind 3 it is false, and the
        // low-stage factors keep their 0.9.
        ClearServiceOptions(s, c.kind != 3, menus, &screen);
        SCOPED_TRACE(c.kind);
        EXPECT_FALSE(menus.optiBVisible);
        EXPECT_FALSE(menus.optiCVisible);
        for (const MenuEntryModel* e : {&menus.mnuPro, &menus.mnuProO, &menus.mnuEv, &menus.mnuSEad,
                                        &menus.mnuSEis, &menus.mnuVi, &menus.mnuKeisuu})
            EXPECT_FALSE(e->checked);
        EXPECT_EQ(s.gInputProtect, -1);
        EXPECT_EQ(s.gOutputProtect, -1);
        // Joined so that one comparison covers all three flags; each must have gone back to "N".
        EXPECT_EQ(s.gShowEv + s.gShowEad + s.gShowEis, "NNN");
        EXPECT_EQ(s.gAnyVi, "N");
        EXPECT_TRUE(screen.cboPort.enabled);
        EXPECT_EQ(screen.cboPort.listIndex, 1);
        EXPECT_EQ(s.gEvFactorH, 1);
        EXPECT_EQ(s.gPowerFactorH, 1);
        EXPECT_EQ(s.gEvFactorL, c.lowFactor);
        EXPECT_EQ(s.gPowerFactorL, c.lowFactor);
        EXPECT_EQ(s.gIndicateFactors, -1);
        EXPECT_EQ(s.gOldRotorH, c.expectH);
        EXPECT_EQ(s.gOldRotorL, c.expectL);
    }
}

// An entry that is not ticked leaves its value alone, whatever the value.
TEST(OptionResetTest, UntickedEntriesLeaveTheirValues) {
    ScrewState s;
    s.gCalcKind = 3;
    SetServiceValues(s);
    ServiceMenusModel menus;
    menus.optiBVisible = true;
    // The menus are unticked here and no screen is given, so the reset must also work with a null
    // screen pointer.
    ClearServiceOptions(s, false, menus, nullptr);
    EXPECT_EQ(s.gInputProtect, 0);
    EXPECT_EQ(s.gShowEv, "Y");
    EXPECT_EQ(s.gAnyVi, "Y");
    EXPECT_EQ(s.gEvFactorH, 0.9);
    EXPECT_EQ(s.gOldRotorH, "N");  // the old rotor is reset without an entry
    EXPECT_FALSE(menus.optiBVisible);
}

}  // namespace
}  // namespace verko::screw
