#include "platform/appdata/own_words.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace verko::appdata {
namespace {

using rt::ReasonCode;

// Every reason has its words in both languages, and each language its own: a code added
// without words, or with one language copied into the other, is caught here. Each value the
// words quote in one language - a file, a name, a number, the system's text, the reason under
// it - they quote in the other.
TEST(OwnWords, EveryReasonIsWordedInBothLanguages) {
    const std::string file = "/folder/file.so";
    const std::string quoted = "{QUOTED}";
    const std::string system = std::strerror(EACCES);
    for (int code = static_cast<int>(ReasonCode::kMissing); code <= static_cast<int>(rt::kLastReasonCode);
         ++code) {
        rt::Reason reason =
            rt::CausedReason(static_cast<ReasonCode>(code), file, rt::MakeReason(ReasonCode::kNotRegular));
        reason.number = 1638;
        reason.error = EACCES;
        reason.text = quoted;
        const std::string japanese = ReasonText(reason, WordsLanguage::kJapanese);
        const std::string english = ReasonText(reason, WordsLanguage::kEnglish);
        SCOPED_TRACE(english);
        EXPECT_FALSE(japanese.empty());
        EXPECT_FALSE(english.empty());
        EXPECT_NE(japanese, english);
        EXPECT_NE(japanese.find("\xE3"), std::string::npos) << japanese;  // kana
        EXPECT_EQ(ReasonText(reason, WordsLanguage::kBoth), japanese + "\n" + english);
        for (const std::string& value : {file, quoted, std::string("1638"), system})
            EXPECT_EQ(japanese.find(value) != std::string::npos, english.find(value) != std::string::npos)
                << value << "\n"
                << japanese;
        EXPECT_EQ(japanese.find("通常のファイルではありません") != std::string::npos,
                  english.find("not a regular file") != std::string::npos)
            << japanese;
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
        {rt::SystemReason(ReasonCode::kNotWrittenWhole, ENOSPC),
         "ファイルを最後まで書き込めませんでした: ", "the file could not be written whole: "},
        {rt::QuotingReason(ReasonCode::kRecordFileTooLarge, "10000", 4000000),
         "ファイルを読み込めません: 4000000 バイト（10000 レコード）を超えています",
         "cannot read the file: it is larger than 4000000 bytes (10000 records)"},
        {rt::CausedReason(ReasonCode::kLibraryRefused, "/p/libx.so", rt::MakeReason(ReasonCode::kNotRegular)),
         "ライブラリ /p/libx.so を使用できません: 通常のファイルではありません",
         "the library /p/libx.so cannot be used: not a regular file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReasonText(c.reason, WordsLanguage::kJapanese).rfind(c.japanese, 0), 0u);
        EXPECT_EQ(ReasonText(c.reason, WordsLanguage::kEnglish).rfind(c.english, 0), 0u);
    }
    const rt::Reason denied = rt::SystemReason(ReasonCode::kCannotRead, EACCES);
    EXPECT_TRUE(ReasonText(denied, WordsLanguage::kJapanese).ends_with(std::strerror(EACCES)));
    // Without an error number there is no system's text to give.
    EXPECT_EQ(ReasonText(rt::SystemReason(ReasonCode::kNotWrittenWhole, 0), WordsLanguage::kEnglish),
              "the file could not be written whole");
}

// A reason under a reason is worded in the same language, inside the words of the one above:
// the loader's report of a file the system's loader refused, in its own words.
TEST(OwnWords, AReasonUnderAReasonIsWordedInTheSameLanguage) {
    const rt::Reason refused =
        rt::CausedReason(ReasonCode::kNotALibrary, "/p/libx.so",
                         rt::QuotingReason(ReasonCode::kLoaderRefused, "/p/libx.so: invalid ELF header"));
    EXPECT_EQ(ReasonText(refused, WordsLanguage::kEnglish),
              "the file /p/libx.so is not a library that can be loaded (the system's loader refused it: "
              "/p/libx.so: invalid ELF header)");
    EXPECT_EQ(ReasonText(refused, WordsLanguage::kJapanese),
              "ファイル /p/libx.so "
              "は読み込めるライブラリではありません（システムのローダーが読み込みを拒否しました: "
              "/p/libx.so: invalid ELF header）");
    const rt::Reason registry = rt::CausedReason(ReasonCode::kRegistryUnreadable, "/p/classes.reg",
                                                 rt::NumberReason(ReasonCode::kTooLarge, 1048576));
    EXPECT_EQ(ReasonText(registry, WordsLanguage::kJapanese),
              "クラス登録ファイル /p/classes.reg を読み込めません: ファイルが 1048576 "
              "バイトを超えています。収められる大きさを超えるため、壊れたものとして扱います");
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
