/*
 * Checks the message services: one that records messages and answers from a queue, the guard that
 * installs a service for a scope, and one that shows a real QMessageBox. The real box blocks its
 * caller, so a timer queued beforehand finds it and presses a button from within its event loop.
 */
#include "platform/services/message_service.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace verko::services;

namespace {

void EnsureApplication() {
    // Static because QApplication keeps referring to argc and argv for as long as it exists.
    static int argc = 1;
    static char name[] = "qt_services_tests";
    static char* argv[] = {name, nullptr};
    // Qt allows one application object in a process, so an existing one is used.
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

QMessageBox* OpenMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    return nullptr;
}

}  // namespace

TEST(MessageService, ARecordingServiceAnswersInOrderThenWithTheFirstButton) {
    RecordingMessageService recording;
    ScopedMessageService scoped(recording);
    SetProgramTitle("tarvel");
    // Only the first call has an answer waiting; the later ones get the first button of their set,
    // Yes and then OK.
    recording.Answer(MessageAnswer::kNo);

    EXPECT_EQ(MessageBox("Save?", MessageButtons::kYesNo, MessageIcon::kQuestion), MessageAnswer::kNo);
    EXPECT_EQ(MessageBox("Again?", MessageButtons::kYesNoCancel), MessageAnswer::kYes);
    EXPECT_EQ(MessageBox("Done", "Own title", MessageButtons::kOkCancel), MessageAnswer::kOk);
    Beep();

    // The beep is counted apart, so three messages are recorded and not four.
    ASSERT_EQ(recording.shown.size(), 3u);
    EXPECT_EQ(recording.shown[0].text, "Save?");
    EXPECT_EQ(recording.shown[0].title, "tarvel");
    EXPECT_EQ(recording.shown[0].icon, MessageIcon::kQuestion);
    EXPECT_EQ(recording.shown[2].title, "Own title");
    EXPECT_EQ(recording.beeps, 1);
}

TEST(MessageService, TheGuardPutsThePreviousServiceBack) {
    RecordingMessageService outer, inner;
    ScopedMessageService first(outer);
    {
        ScopedMessageService second(inner);
        MessageBox("inner");
    }
    MessageBox("outer");
    EXPECT_EQ(inner.shown.size(), 1u);
    EXPECT_EQ(outer.shown.size(), 1u);
}

TEST(MessageService, TheQtServiceShowsAMessageBoxAndReturnsTheButtonPressed) {
    EnsureApplication();
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = OpenMessageBox();
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        // No is not the first button, so the result must come from the click.
        box->button(QMessageBox::No)->click();
    });
    QtMessageService qt;
    EXPECT_EQ(qt.MessageBox("続けますか？", "tarvel", MessageButtons::kYesNo, MessageIcon::kWarning),
              MessageAnswer::kNo);
    EXPECT_EQ(text, QString::fromUtf8("続けますか？"));
    EXPECT_EQ(title, "tarvel");
    EXPECT_EQ(icon, QMessageBox::Warning);
}
