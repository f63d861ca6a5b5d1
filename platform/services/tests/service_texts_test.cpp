#include "platform/services/service_texts.h"

#include <gtest/gtest.h>

using namespace verko::services;

TEST(ServiceTexts, TheDefaultNamesTheArgumentInBothLanguages) {
    const std::string text = ServiceMessage(ServiceText::kPrintedToPdf, "/opt/verko/report.pdf");
    EXPECT_NE(text.find("PDF ファイル"), std::string::npos);
    EXPECT_NE(text.find("saved as a PDF file"), std::string::npos);
    EXPECT_NE(text.find("/opt/verko/report.pdf"), std::string::npos);
    EXPECT_EQ(text.find("%1"), std::string::npos);
}

TEST(ServiceTexts, AProgramsOwnTextReplacesTheDefaultUntilCleared) {
    SetServiceText(ServiceText::kProgramStartFailed, "Cannot start %1 (%1).");
    EXPECT_EQ(ServiceMessage(ServiceText::kProgramStartFailed, "halvik"), "Cannot start halvik (halvik).");
    // A lone percent sign is kept as it is.
    SetServiceText(ServiceText::kProgramStartFailed, "100% failed: %1");
    EXPECT_EQ(ServiceMessage(ServiceText::kProgramStartFailed, "x"), "100% failed: x");
    SetServiceText(ServiceText::kProgramStartFailed, "");
    EXPECT_NE(ServiceMessage(ServiceText::kProgramStartFailed, "x").find("could not be started"),
              std::string::npos);
}
