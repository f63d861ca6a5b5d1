#include "platform/appdata/own_words.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace verko::appdata {
namespace {

using rt::ReasonCode;

// Every reason has its words in both languages, and each language its own: a code added
// without words, or with one language copied into the other, is caught here.
TEST(OwnWords, EveryReasonIsWordedInBothLanguages) {
    for (int code = static_cast<int>(ReasonCode::kMissing); code <= static_cast<int>(rt::kLastReasonCode);
         ++code) {
        const rt::Reason reason{static_cast<ReasonCode>(code), 1638, EACCES, "X"};
        const std::string japanese = ReasonText(reason, WordsLanguage::kJapanese);
        const std::string english = ReasonText(reason, WordsLanguage::kEnglish);
        SCOPED_TRACE(english);
        EXPECT_FALSE(japanese.empty());
        EXPECT_FALSE(english.empty());
        EXPECT_NE(japanese, english);
        EXPECT_NE(japanese.find("\xE3"), std::string::npos) << japanese;  // kana
        EXPECT_EQ(ReasonText(reason, WordsLanguage::kBoth), japanese + "\n" + english);
    }
    EXPECT_TRUE(ReasonText(rt::Reason{}, WordsLanguage::kEnglish).empty());
}

// The reasons quote their values; the system's own error text stays the system's.
TEST(OwnWords, ReasonsQuoteTheirValuesAndTheSystemsText) {
    struct Case {
        rt::Reason reason;
        const char* japanese;
        const char* english;
    };
    const Case cases[] = {
        {rt::NumberReason(ReasonCode::kTooLarge, 1048576), "ファイルが 1048576 バイトを超えています",
         "the file is larger than 1048576 bytes"},
        {rt::NumberReason(ReasonCode::kLineTooLong, 4096), "4096 バイトを超える行があります",
         "a line is longer than 4096 bytes"},
        {rt::QuotingReason(ReasonCode::kFontSizeOutside, "5000", 1638),
         "大きさ 5000 が 1～1638 ポイントの範囲外です", "the size 5000 is outside 1 to 1638 points"},
        {rt::QuotingReason(ReasonCode::kFontNotInstalled, "Foo"),
         "フォント「Foo」がインストールされていません", "the font \"Foo\" is not installed"},
        {rt::SystemReason(ReasonCode::kCannotOpen, EACCES),
         "ファイルを開けません: ", "cannot open the file: "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReasonText(c.reason, WordsLanguage::kJapanese).rfind(c.japanese, 0), 0u);
        EXPECT_EQ(ReasonText(c.reason, WordsLanguage::kEnglish).rfind(c.english, 0), 0u);
    }
    const rt::Reason denied = rt::SystemReason(ReasonCode::kCannotRead, EACCES);
    EXPECT_TRUE(ReasonText(denied, WordsLanguage::kJapanese).ends_with(std::strerror(EACCES)));
}

TEST(OwnWords, TheDisplayLanguageIsBothUntilAProgramSetsIt) {
    const ScopedDisplayLanguage unknown(WordsLanguage::kBoth);
    EXPECT_EQ(InDisplayLanguage("日本語", "English"), "日本語\nEnglish");
    {
        const ScopedDisplayLanguage english(LanguageOfWord("Wusa"));
        EXPECT_EQ(InDisplayLanguage("日本語", "English"), "English");
        EXPECT_EQ(ReasonText(rt::MakeReason(ReasonCode::kNotRegular)), "not a regular file");
    }
    EXPECT_EQ(LanguageOfWord("Wjpn"), WordsLanguage::kJapanese);
    EXPECT_EQ(LanguageOfWord("Wxxx"), WordsLanguage::kBoth);
    EXPECT_EQ(DisplayLanguage(), WordsLanguage::kBoth);
}

}  // namespace
}  // namespace verko::appdata
