// Building a form from its tables: names, places, frames, menu entries and captions.
#include "platform/forms/form_tables.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <string>

#include "platform/forms/form_window.h"
#include "platform/services/twips.h"
#include "platform/testing/qt_application.h"

namespace verko::forms {
namespace {

using enum ControlKind;

// One frame with three controls inside it and one label outside. Between them they cover numbered
// captions, a fixed text, the user font and a hidden control.
constexpr ControlSpec kControls[] = {
    Control(kFrame, "fraComp", 300, 150, 3000, 1500).Caption(61),
    Control(kLabel, "lblSeri", 60, 360, 840, 300).In("fraComp").Caption(80).UserFont(),
    Control(kTextBox, "txtRpm", 930, 330, 750, 330).In("fraComp"),
    Control(kLabel, "lblURpm", 1700, 360, 500, 300).In("fraComp").Text(" rpm"),
    Control(kValueLabel, "lblRTIndi", 300, 1800, 990, 330).UserFont().Hidden(),
};

// Just mnuExit and mnuEdition get handlers in TableForm, so the other entries show what the tables
// alone produce.
constexpr MenuSpec kMenus[] = {
    MenuTitle("mnuFile").Caption(10),
    Item("mnuExit", "mnuFile").Caption(15).Shortcut("Ctrl+Q"),
    Separator("mnuF1", "mnuFile"),
    Submenu("mnuOilCooler", "mnuFile").Caption(31),
    CheckItem("mnuOilCoolerType(0)", "mnuOilCooler").Caption(32).Checked(),
    CheckItem("mnuEdition", "mnuFile"),
    MenuTitle("mnuOptionC").Text("特別C").Hidden(),
};

// Builds itself from the two tables and brings the base members the tests call into its public
// part. The handlers are matched to menu entries by name.
class TableForm final : public FormWindow {
  public:
    TableForm() : FormWindow("frmTable", 6000, 3000) {
        BuildFromTables(
            kControls, kMenus,
            {{"mnuExit", [this] { ++exits; }},
             {"mnuEdition", [this] { editionCheckedBefore = IsChecked(Find<QAction>("mnuEdition")); }}});
    }
    using FormWindow::ApplyTableCaptions;
    using FormWindow::Find;
    using FormWindow::UserFontControls;

    int exits = 0;
    // Starts as true, so that a false value proves the handler ran and saw the item unchecked.
    bool editionCheckedBefore = true;
};

class FormTablesTest : public ::testing::Test {
  protected:
    // Qt needs its application object before the first widget is made.
    void SetUp() override { verko::testing::TestApplication(); }
};

TEST_F(FormTablesTest, ControlsTakeTheirNamesPlacesAndFrames) {
    TableForm form;
    auto* frame = form.Find<QGroupBox>("fraComp");
    auto* seri = form.Find<QLabel>("lblSeri");
    EXPECT_EQ(seri->parentWidget(), frame);
    EXPECT_EQ(frame->parentWidget(), form.ClientArea());
    // The place counts from the frame's corner, not the form's: at 15 twips a pixel, 60, 360, 840
    // and 300 twips give 4, 24, 56 and 20 pixels.
    EXPECT_EQ(seri->geometry(), QRect(services::TwipsToPixels(60), services::TwipsToPixels(360),
                                      services::TwipsToPixels(840), services::TwipsToPixels(300)));
    EXPECT_EQ(form.Find<QLineEdit>("txtRpm")->parentWidget(), frame);
    EXPECT_EQ(form.Find<QLabel>("lblURpm")->text(), " rpm");
    // The form is not shown here, so isVisible() would be false for its other controls too;
    // isHidden() tells the control's own state.
    EXPECT_TRUE(form.Find<QLabel>("lblRTIndi")->isHidden());
    // A name that is not in the tables throws instead of giving a null pointer.
    EXPECT_THROW(form.Find<QLabel>("lblMissing"), std::logic_error);
}

TEST_F(FormTablesTest, EntriesWithoutAHandlerAreDisabledAndCheckHandlersSeeTheOldState) {
    TableForm form;
    QAction* exit = form.Find<QAction>("mnuExit");
    EXPECT_TRUE(exit->isEnabled());
    EXPECT_EQ(exit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    exit->trigger();
    EXPECT_EQ(form.exits, 1);

    QAction* type = form.Find<QAction>("mnuOilCoolerType(0)");
    // A missing handler disables the entry but leaves the check state of its table row in place.
    EXPECT_FALSE(type->isEnabled()) << "an entry not built yet";
    EXPECT_TRUE(type->isCheckable());
    EXPECT_TRUE(type->isChecked());

    QAction* edition = form.Find<QAction>("mnuEdition");
    // Qt flips a checkable action before it signals the trigger. The handler must still find the
    // old state, unchecked, and as it sets no check itself the item ends unchecked.
    edition->trigger();
    EXPECT_FALSE(form.editionCheckedBefore);
    EXPECT_FALSE(edition->isChecked()) << "the handler decides the check";

    // Whether a menu shows in its bar is a property of its menu action, not of the menu widget.
    EXPECT_FALSE(form.Find<QMenu>("mnuOptionC")->menuAction()->isVisible());
    EXPECT_EQ(form.Find<QMenu>("mnuOptionC")->title(), "特別C");
}

TEST_F(FormTablesTest, CaptionsAndFontGroupsComeFromTheTables) {
    TableForm form;
    form.ApplyTableCaptions([](std::int16_t n) { return "Text " + std::to_string(n); });
    EXPECT_EQ(form.Find<QGroupBox>("fraComp")->title(), "Text 61");
    EXPECT_EQ(form.Find<QLabel>("lblSeri")->text(), "Text 80");
    EXPECT_EQ(form.Find<QLabel>("lblURpm")->text(), " rpm") << "a caption of the form's own stays";
    EXPECT_EQ(form.Find<QMenu>("mnuFile")->title(), "Text 10");
    EXPECT_EQ(form.Find<QMenu>("mnuOilCooler")->title(), "Text 31");
    EXPECT_EQ(form.Find<QAction>("mnuExit")->text(), "Text 15");
    EXPECT_EQ(form.Find<QAction>("mnuOilCoolerType(0)")->text(), "Text 32");

    const std::vector<QWidget*> user = form.UserFontControls();
    // Two rows carry UserFont(), one in the frame and one hidden outside it; both are expected, in
    // table order. The size is asserted first because the next lines index the list.
    ASSERT_EQ(user.size(), 2u);
    EXPECT_EQ(user[0]->objectName(), "lblSeri");
    EXPECT_EQ(user[1]->objectName(), "lblRTIndi");
}

}  // namespace
}  // namespace verko::forms
