/*
 * Opens text files in the viewer window and checks what it shows, how it is titled and when it
 * refuses. The files are written into a temporary folder for each test, and messages are recorded
 * so that a refusal does not stop at a dialog. Most tests go through OpenTextViewer; the one on
 * bad bytes loads into a window directly, to see what a second, failed load leaves behind.
 */
#include "platform/services/text_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "platform/services/message_service.h"
#include "platform/testing/qt_application.h"

using namespace verko::services;
namespace fs = std::filesystem;

namespace {

class TextViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Qt needs the application object before any widget is made, and the tests build windows.
        verko::testing::TestApplication();
        ASSERT_TRUE(temp.isValid());
        folder = temp.path().toStdString();
    }
    QTemporaryDir temp;
    fs::path folder;
    RecordingMessageService messages;
    ScopedMessageService scoped{messages};
};

}  // namespace

TEST_F(TextViewerTest, ShowsAUtf8FileReadOnlyInItsOwnWindow) {
    const fs::path file = folder / "ManualJ.txt";
    // The byte order mark and the CR of each line end must both be gone from the text compared
    // below.
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF"
                                             "操作説明\r\nline 2\r\n";
    // QPointer turns null when the window is destroyed, which lets the end of the test see the
    // deletion without touching freed memory.
    QPointer<TextViewerWindow> window = OpenTextViewer(file, "マニュアル");
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("マニュアル"));
    EXPECT_EQ(window->Text()->toPlainText(), QString::fromUtf8("操作説明\nline 2\n"));
    EXPECT_TRUE(window->Text()->isReadOnly());

    // Typing changes nothing.
    window->Text()->setFocus();
    QTest::keyClicks(window->Text(), "xyz");
    EXPECT_EQ(window->Text()->toPlainText(), QString::fromUtf8("操作説明\nline 2\n"));
    EXPECT_TRUE(messages.shown.empty());

    window->close();
    // Closing only posts the deletion as an event, and no event loop runs here, so it is delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);  // deleted when closed
}

TEST_F(TextViewerTest, TheFileNameIsTheTitleWhenNoneIsGiven) {
    const fs::path file = folder / "HistoryE.txt";
    std::ofstream(file) << "v1\n";
    // This window is not closed, so it does not delete itself and the unique_ptr has to free it.
    std::unique_ptr<TextViewerWindow> window(OpenTextViewer(file));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "HistoryE.txt");
}

TEST_F(TextViewerTest, AMissingFileOrAFolderGivesAMessageAndNoWindow) {
    // Each refused file has a window made for it before loading; an equal count at the end shows
    // that none was left behind.
    const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
    EXPECT_EQ(OpenTextViewer(folder / "missing.txt"), nullptr);
    EXPECT_EQ(OpenTextViewer(folder), nullptr);
    // A FIFO or a device in place of a manual: refused at once, never waited on.
    ASSERT_EQ(::mkfifo((folder / "manual.txt").c_str(), 0600), 0);
    EXPECT_EQ(OpenTextViewer(folder / "manual.txt"), nullptr);
    // Reading /dev/zero reaches no end of file, so a reader that followed the link would go on
    // until some limit stopped it.
    fs::create_symlink("/dev/zero", folder / "history.txt");
    EXPECT_EQ(OpenTextViewer(folder / "history.txt"), nullptr);
    // One message for each refusal: the missing file, the folder, the FIFO and the link.
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_NE(messages.shown[0].text.find((folder / "missing.txt").string()), std::string::npos);
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), windowsBefore);
}

TEST_F(TextViewerTest, BadBytesShowAsReplacementCharacters) {
    const fs::path file = folder / "bad.txt";
    std::ofstream(file, std::ios::binary) << "ok \xFF end";
    TextViewerWindow window;
    ASSERT_TRUE(window.LoadFile(file));
    // The byte FF occurs nowhere in valid UTF-8; EF BF BD is the encoding of U+FFFD, the
    // replacement character.
    EXPECT_EQ(window.Text()->toPlainText(), QString::fromUtf8("ok \xEF\xBF\xBD end"));
    EXPECT_FALSE(window.LoadFile(folder / "missing.txt"));
    EXPECT_EQ(window.Text()->toPlainText(), QString::fromUtf8("ok \xEF\xBF\xBD end"));  // kept
}
