/*
 * Checks an input service that answers from a queue and one that opens a real Qt dialog. The Qt
 * call returns only when its dialog is closed, so the test first queues a zero timer, which fires
 * inside the dialog's event loop and plays the user.
 */
#include "platform/services/input_service.h"

#include <gtest/gtest.h>

#include <QInputDialog>
#include <QTimer>

#include "platform/services/message_service.h"
#include "platform/testing/qt_application.h"

using namespace verko::services;

namespace {

QInputDialog* OpenInputDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QInputDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

}  // namespace

TEST(InputService, ARecordingServiceAnswersQueuedTextsCancelAndThenThePreset) {
    RecordingInputService recording;
    ScopedInputService scoped(recording);
    SetProgramTitle("halvik");
    recording.Answer("ABC-12");
    // An empty answer in the queue means Cancel. That differs from a queue that has run out, where
    // the third call gets its own default text back.
    recording.Answer(std::nullopt);

    EXPECT_EQ(InputBox("Model?", "HS"), std::optional<std::string>("ABC-12"));
    // With three texts the middle one is the title; with two, the title is the program's.
    EXPECT_EQ(InputBox("Model?", "Own", "HS"), std::nullopt);
    EXPECT_EQ(InputBox("Again?", "preset"), std::optional<std::string>("preset"));

    ASSERT_EQ(recording.asked.size(), 3u);
    EXPECT_EQ(recording.asked[0].title, "halvik");
    EXPECT_EQ(recording.asked[0].defaultText, "HS");
    EXPECT_EQ(recording.asked[1].title, "Own");
}

TEST(InputService, TheQtInputBoxGivesTheTypedTextOnOkAndNothingOnCancel) {
    verko::testing::TestApplication();
    QtInputService qt;
    QString prompt;
    QTimer::singleShot(0, [&] {
        QInputDialog* dialog = OpenInputDialog();
        ASSERT_NE(dialog, nullptr);
        prompt = dialog->labelText();
        EXPECT_EQ(dialog->textValue(), "old");
        dialog->setTextValue(QString::fromUtf8("新しい値"));
        dialog->accept();
    });
    EXPECT_EQ(qt.InputBox("値を入力", "tarvel", "old"), std::optional<std::string>("新しい値"));
    EXPECT_EQ(prompt, QString::fromUtf8("値を入力"));

    QTimer::singleShot(0, [] {
        QInputDialog* dialog = OpenInputDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    // Cancel gives no value, not the default text.
    EXPECT_EQ(qt.InputBox("p", "t", "kept"), std::nullopt);
}
