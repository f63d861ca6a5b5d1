#include "platform/services/clipboard.h"

#include <gtest/gtest.h>

#include <QClipboard>

#include "platform/services/tests/qt_test_app.h"

using namespace verko::services;

TEST(Clipboard, TheRecordingServiceKeepsTextsOrRefuses) {
    RecordingClipboardService recording;
    ScopedClipboardService scoped(recording);
    EXPECT_TRUE(SetClipboardText("a\tb\r\nc\td"));
    recording.refuse = true;
    EXPECT_FALSE(SetClipboardText("x"));
    ASSERT_EQ(recording.texts.size(), 1u);
    EXPECT_EQ(recording.texts[0], "a\tb\r\nc\td");
}

TEST(Clipboard, TheQtServiceReplacesTheClipboardText) {
    test_support::TestApplication();
    QGuiApplication::clipboard()->setText("old");
    QtClipboardService qt;
    ASSERT_TRUE(qt.SetText("冷凍能力\t12.5\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("冷凍能力\t12.5\r\n"));
}
