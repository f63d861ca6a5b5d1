// The texts' boxes, pointer and viewer on the platform's Qt services.

#include "screw/calc/qt/text_user_interface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QWidget>

#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/text_viewer.h"
#include "platform/testing/program_folder.h"
#include "platform/testing/qt_application.h"
#include "screw/calc/tests/text_test_support.h"

namespace verko::screw {
namespace {

// Every style has to reach the message service as its own icon, while the beep is counted apart
// and adds no box. The recording service takes the boxes, and as it is declared before the scope
// that installs it, it is destroyed after that scope.
TEST(QtTextUserInterface, BoxStylesBecomeTheIconsOfTheMessageService) {
    verko::testing::TestApplication();
    services::RecordingMessageService messages;
    services::ScopedMessageService scoped(messages);
    QtTextUserInterface ui;
    ui.ShowBox("warning", "Title", TextBoxStyle::kExclamation);
    ui.ShowBox("note", "Title", TextBoxStyle::kInformation);
    ui.ShowBox("help", "Title", TextBoxStyle::kPlain);
    ui.Beep();
    // An assertion, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].icon, services::MessageIcon::kWarning);
    EXPECT_EQ(messages.shown[1].icon, services::MessageIcon::kInformation);
    EXPECT_EQ(messages.shown[2].icon, services::MessageIcon::kNone);
    EXPECT_EQ(messages.shown[0].title, "Title");
    EXPECT_EQ(messages.shown[0].buttons, services::MessageButtons::kOk);
    EXPECT_EQ(messages.beeps, 1);
}

// The pointer is checked on both sides: the value the interface reports and the state of the busy
// pointer service. It ends on the default pointer, so this case leaves no hourglass behind.
TEST(QtTextUserInterface, PointerFollowsTheHourglassOfTheBusyPointer) {
    verko::testing::TestApplication();
    QtTextUserInterface ui;
    ui.SetMousePointer(kHourglassPointer);
    EXPECT_TRUE(services::IsHourglassShown());
    EXPECT_EQ(ui.MousePointer(), kHourglassPointer);
    ui.SetMousePointer(kDefaultPointer);
    EXPECT_FALSE(services::IsHourglassShown());
    EXPECT_EQ(ui.MousePointer(), kDefaultPointer);
}

class QtTextViewerTest : public screw::testing::TextFolderTest {};

TEST_F(QtTextViewerTest, ManualOpensWrappedAndAMissingFileGivesWarning72Alone) {
    verko::testing::TestApplication();
    services::RecordingMessageService messages;
    services::ScopedMessageService scopedMessages(messages);
    QtTextUserInterface qtUi;
    // Only the user interface is supplied; the other two services stay null. qtUi is declared
    // first because the scope holds its address.
    ScopedTextServices scopedTexts(TextServices{&qtUi, nullptr, nullptr});
    s.gBeepOn = "N";
    // The number before the colon selects the text: warning 72 later shows as "cannot open",
    // without its prefix.
    WriteLines("swarnjp.dat", {"072: cannot open"});
    WriteLines("halvikjp.txt", {"manual line"});

    OpenManualInNotepad(s, 0);
    services::TextViewerWindow* viewer = nullptr;
    // The call hands back no window, so the viewer is looked up among the top-level widgets. The
    // visibility condition passes over viewers that are closed but still exist.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<services::TextViewerWindow*>(w); v && v->isVisible()) viewer = v;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Text()->toPlainText().toStdString(), "manual line\n");
    EXPECT_EQ(viewer->Text()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    viewer->close();

    // Without this, messages of the first call would count towards the two expected from the
    // second.
    messages.shown.clear();
    OpenManualInNotepad(s, 3);  // no history file
    ASSERT_EQ(messages.shown.size(), 2u) << "note 3, then warning 72 and no message of the viewer";
    EXPECT_EQ(messages.shown[1].text, "cannot open");
}

}  // namespace
}  // namespace verko::screw
