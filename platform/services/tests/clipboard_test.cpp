/*
 * Covers the recording clipboard service through SetClipboardText and the Qt service directly
 * against the application's clipboard.
 */
#include "platform/services/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>

#include "platform/testing/qt_application.h"

using namespace verko::services;

TEST(Clipboard, TheRecordingServiceKeepsTextsOrRefuses) {
    RecordingClipboardService recording;
    ScopedClipboardService scoped(recording);
    EXPECT_TRUE(SetClipboardText("a\tb\r\nc\td"));
    recording.refuse = true;
    EXPECT_FALSE(SetClipboardText("x"));
    // The refused "x" must not be kept. An ASSERT, because the next line reads element 0.
    ASSERT_EQ(recording.texts.size(), 1u);
    EXPECT_EQ(recording.texts[0], "a\tb\r\nc\td");
}

TEST(Clipboard, TheQtServiceReplacesTheClipboardText) {
    verko::testing::TestApplication();
    // An earlier text, so that a SetText without effect could not pass.
    QGuiApplication::clipboard()->setText("old");
    QtClipboardService qt;
    ASSERT_TRUE(qt.SetText("冷凍能力\t12.5\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("冷凍能力\t12.5\r\n"));
}
