// The cycle sketch of the calculation screens and their layout.

#include <gtest/gtest.h>

#include "recip/screens/tests/calculation_screens_support.h"

namespace verko::recip {
namespace {

using namespace screentest;

// ---- Cycle sketch ---------------------------------------------------------------------------

// The switched lines of the two-stage sketch, and the table of when they show.
const char* const kSwitchedLines[] = {"linPrs",  "linPrsHgas", "linPrsHint", "linPrsL",
                                      "linConB", "linCongas",  "linExpB",    "linExpC",
                                      "linEvaB", "linInt",     "linPm"};
struct SketchCase {
    const char* what;
    bool gasCooler;
    bool intercooler;
    std::int16_t dx;
    float sideLoad;
    bool lines[11];  // in the order of kSwitchedLines
    bool shmBoxes;
    bool scmBoxes;
    bool results;
};
constexpr bool S = true;
constexpr bool H = false;
const SketchCase kSketchCases[] = {
    // Prs Hgas Hint PrsL ConB Congas ExpB ExpC EvaB Int Pm
    {"neither, water", false, false, 0, 0, {S, H, H, H, H, S, H, S, H, H, H}, false, false, false},
    {"neither, direct expansion",
     false,
     false,
     -1,
     0,
     {H, H, S, S, H, S, H, S, H, S, S},
     false,
     false,
     false},
    {"neither, water with side load",
     false,
     false,
     0,
     1000,
     {H, H, S, S, H, S, H, S, H, S, S},
     false,
     false,
     false},
    {"neither, dx with side load",
     false,
     false,
     -1,
     1000,
     {H, H, S, S, H, S, H, S, H, S, S},
     false,
     false,
     false},
    {"intercooler only", false, true, 0, 0, {H, H, S, S, S, S, S, H, S, S, S}, true, true, true},
    {"gas cooler only", true, false, 0, 0, {H, S, H, S, H, H, H, S, H, S, S}, true, false, true},
    {"gas cooler only, side load",
     true,
     false,
     0,
     1000,
     {H, S, H, S, H, H, H, S, H, S, S},
     true,
     false,
     true},
    {"both", true, true, 0, 0, {H, S, H, S, S, H, S, H, S, S, S}, true, true, true},
    {"both, dx and side load", true, true, -1, 1000, {H, S, H, S, S, H, S, H, S, S, S}, true, true, true},
};

template <typename Form>
void ExpectSketchTable(Form& form) {
    // The design draws both coolers.
    for (std::size_t i = 0; i < std::size(kSwitchedLines); ++i)
        EXPECT_EQ(!form.template findChild<QWidget*>(kSwitchedLines[i])->isHidden(), kSketchCases[7].lines[i])
            << "design " << kSwitchedLines[i];
    for (const SketchCase& c : kSketchCases) {
        SCOPED_TRACE(c.what);
        form.mnuGasCooler->setChecked(c.gasCooler);
        form.mnuIntCooler->setChecked(c.intercooler);
        form.state.SideLoad = c.sideLoad;
        form.txtShm->setText("x");
        form.txtScm->setText("x");
        // Through the screen digit of the screen code, as the option menus call it.
        UpdateCycleDiagram(2.5f, 4.0f, c.dx);
        for (std::size_t i = 0; i < std::size(kSwitchedLines); ++i) {
            const auto* line = form.template findChild<QWidget*>(kSwitchedLines[i]);
            ASSERT_NE(line, nullptr) << kSwitchedLines[i];
            EXPECT_EQ(!line->isHidden(), c.lines[i]) << kSwitchedLines[i];
        }
        EXPECT_EQ(!form.txtShm->isHidden(), c.shmBoxes);
        EXPECT_EQ(!form.cboShm->isHidden(), c.shmBoxes);
        EXPECT_EQ(!form.txtScm->isHidden(), c.scmBoxes);
        EXPECT_EQ(!form.cboScm->isHidden(), c.scmBoxes);
        for (QWidget* result :
             std::initializer_list<QWidget*>{form.lblPmIndi, form.cboPm, form.lblTmIndi, form.cboTm})
            EXPECT_EQ(!result->isHidden(), c.results) << result->objectName().toStdString();
        // A shown box takes the held value; a hidden one keeps its text.
        EXPECT_EQ(form.txtShm->text(), c.shmBoxes ? "2.5" : "x");
        EXPECT_EQ(form.txtScm->text(), c.scmBoxes ? "4" : "x");
    }
}

TEST_F(CalculationScreensTest, TwoStageSketchFollowsTheCoolersOilCoolerAndSideLoad) {
    auto* recom = Open<frmReCom>(kUnitTwoStageScreen);
    ASSERT_NE(recom, nullptr);
    ExpectSketchTable(*recom);
    CloseAll();
    auto* sepa = Open<frmReSepa>(kCompoundScreen);
    ASSERT_NE(sepa, nullptr);
    ExpectSketchTable(*sepa);
}

TEST_F(CalculationScreensTest, SingleStageSketchShowsItsIntermediateLineForDirectExpansionOnly) {
    auto* resin = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(resin, nullptr);
    EXPECT_EQ(resin->findChild<QWidget*>("Linint"), resin->Linint);
    UpdateCycleDiagram(0, 5, -1);
    EXPECT_FALSE(resin->Linint->isHidden());
    UpdateCycleDiagram(0, 5, 0);
    EXPECT_TRUE(resin->Linint->isHidden());
    // The screen code names the screen: another digit reaches no sketch here.
    Program().gScreenCode = 11;
    UpdateCycleDiagram(0, 5, -1);
    EXPECT_TRUE(resin->Linint->isHidden());
}

// ---- Layout ---------------------------------------------------------------------------------

TEST_F(CalculationScreensTest, SizePlacementAndEveryControlInsideItsParent) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(screen.form);
        ShowCalculationScreen(screen.which);
        auto* form = qobject_cast<CalculationScreenForm*>(OpenCalculationScreen());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->ClientArea()->size(), QSize(screen.clientWidth, screen.clientHeight));
        const services::TwipsPoint expected = services::CascadedPosition(
            services::ScreenSizeTwips(*form), services::OuterSizeTwips(*form), screen.cascadeSteps);
        const services::TwipsPoint at = services::PositionTwips(*form);
        // The window is placed before it is shown, when the window system's frame is not
        // known yet: a few pixels, far below one cascade step (some 200 twips).
        EXPECT_NEAR(at.left, expected.left, 60);
        EXPECT_NEAR(at.top, expected.top, 60);
        for (QWidget* control : form->ClientArea()->findChildren<QWidget*>()) {
            const QWidget* parent = control->parentWidget();
            if (parent != form->ClientArea() && !qobject_cast<const QGroupBox*>(parent)) continue;
            EXPECT_TRUE(parent->rect().contains(control->geometry()))
                << control->objectName().toStdString() << " lies outside "
                << parent->objectName().toStdString();
        }
        CloseAll();
    }
}

}  // namespace
}  // namespace verko::recip
