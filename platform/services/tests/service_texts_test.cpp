/*
 * Checks how a service message is put together: a default text chosen by the display language, or
 * a text the program set itself, with the path or name filled in. The language is switched by
 * scoped objects that last for one block, while a text that was set stays until an empty one
 * replaces it, so the second test ends by clearing its own.
 */
#include "platform/services/service_texts.h"

#include <gtest/gtest.h>

#include "platform/appdata/own_words.h"

using namespace verko::services;
using verko::appdata::ScopedDisplayLanguage;
using verko::appdata::WordsLanguage;

// Before the program knows its display language the boxes speak both, Japanese first; after,
// the display language alone.
TEST(ServiceTexts, TheDefaultFollowsTheDisplayLanguageOnceItIsKnown) {
    // The flags say which languages the message must contain under that setting; a false one means
    // that language must be absent.
    struct Case {
        WordsLanguage language;
        bool japanese;
        bool english;
    };
    for (const Case c : {Case{WordsLanguage::kBoth, true, true}, Case{WordsLanguage::kJapanese, true, false},
                         Case{WordsLanguage::kEnglish, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.language));
        const ScopedDisplayLanguage language(c.language);
        for (const ServiceText which : {ServiceText::kPrintedToPdf, ServiceText::kPrintFailed,
                                        ServiceText::kProgramStartFailed, ServiceText::kTextFileUnreadable}) {
            const std::string text = ServiceMessage(which, "/opt/verko/report.pdf");
            // 0xE3 is the first UTF-8 byte of U+3000 to U+3FFF, which holds both kana and the
            // Japanese full stop.
            const bool japanese = text.find("\xE3") != std::string::npos;  // a kana or a Japanese stop
            // The path has small letters too, so only one before it counts as English. With no
            // English and the path at 30, the first letter is the "o" at 31, and 31 < 30 is false.
            const bool english = text.find_first_of("abcdefghijklmnopqrstuvwxyz") < text.find("/opt");
            EXPECT_EQ(japanese, c.japanese) << text;
            EXPECT_EQ(english, c.english) << text;
            EXPECT_TRUE(text.ends_with("\n\n/opt/verko/report.pdf")) << text;
            EXPECT_EQ(text.find("%1"), std::string::npos);
        }
    }
    const ScopedDisplayLanguage english(WordsLanguage::kEnglish);
    EXPECT_EQ(ServiceMessage(ServiceText::kPrintedToPdf, "x"),
              "No printer is installed; the pages were saved as a PDF file.\n\nx");
}

TEST(ServiceTexts, AProgramsOwnTextReplacesTheDefaultUntilCleared) {
    SetServiceText(ServiceText::kProgramStartFailed, "Cannot start %1 (%1).");
    EXPECT_EQ(ServiceMessage(ServiceText::kProgramStartFailed, "halvik"), "Cannot start halvik (halvik).");
    // A lone percent sign is kept as it is.
    SetServiceText(ServiceText::kProgramStartFailed, "100% failed: %1");
    EXPECT_EQ(ServiceMessage(ServiceText::kProgramStartFailed, "x"), "100% failed: x");
    // An empty text removes the program's own one, so the words of the default are found again.
    SetServiceText(ServiceText::kProgramStartFailed, "");
    EXPECT_NE(ServiceMessage(ServiceText::kProgramStartFailed, "x").find("could not be started"),
              std::string::npos);
}
