#include "platform/appdata/own_words.h"

#include <atomic>
#include <cstring>

namespace verko::appdata {

namespace {

std::atomic<WordsLanguage> gDisplayLanguage{WordsLanguage::kBoth};

std::string Number(std::uint64_t n) {
    return std::to_string(n);
}

// The system's own text of an error number.
std::string SystemText(int error) {
    return std::strerror(error);
}

struct Words {
    std::string japanese;
    std::string english;
};

Words WordsOf(const rt::Reason& r) {
    using rt::ReasonCode;
    switch (r.code) {
        case ReasonCode::kNone:
            return {};
        case ReasonCode::kMissing:
            return {"ファイルがありません", "the file does not exist"};
        case ReasonCode::kNotRegular:
            return {"通常のファイルではありません", "not a regular file"};
        case ReasonCode::kTooLarge:
            return {"ファイルが " + Number(r.number) +
                        " バイトを超えています。収められる大きさを超えるため、壊れたものとして扱います",
                    "the file is larger than " + Number(r.number) +
                        " bytes, more than it can hold; it is taken as damaged"};
        case ReasonCode::kLineTooLong:
            return {Number(r.number) +
                        " バイトを超える行があります。ファイルに収められる長さを超えるため、壊れたものとして"
                        "扱います",
                    "a line is longer than " + Number(r.number) +
                        " bytes, more than the file can hold; it is taken as damaged"};
        case ReasonCode::kCannotOpen:
            return {"ファイルを開けません: " + SystemText(r.error),
                    "cannot open the file: " + SystemText(r.error)};
        case ReasonCode::kCannotRead:
            return {"ファイルを読み込めません: " + SystemText(r.error),
                    "cannot read the file: " + SystemText(r.error)};
        case ReasonCode::kNotUtf8:
            return {
                "ファイルが UTF-8 の文字ではありません。Shift-JIS "
                "など別の文字コードで保存された可能性があります",
                "the file is not UTF-8 text; it may have been saved in another encoding, such as Shift-JIS"};
        case ReasonCode::kNoLine:
            return {"ファイルに行がありません", "the file holds no line"};
        case ReasonCode::kNoEditionLine:
            return {"1 行目がエディションの行ではありません", "its first line is no edition line"};
        case ReasonCode::kNoSettingLine:
            return {"空行とコメントのほかに行がありません",
                    "the file holds nothing but empty lines and comments"};
        case ReasonCode::kTooFewLines:
            return {"ファイルの行が " + Number(r.number) + " 行に足りません",
                    "the file holds fewer than " + Number(r.number) + " lines"};
        case ReasonCode::kNoNumberedText:
            return {"番号の付いた文字が 1 つもありません", "the file holds no numbered text"};
        case ReasonCode::kUnconvertibleValue:
            return {"大きさ、書式の指定または色に読み取れない値があります",
                    "the file holds a size, flag or colour that does not convert"};
        case ReasonCode::kFontSizeOutside:
            return {"大きさ " + r.text + " が 1～" + Number(r.number) + " ポイントの範囲外です",
                    "the size " + r.text + " is outside 1 to " + Number(r.number) + " points"};
        case ReasonCode::kFontNotInstalled:
            return {"フォント「" + r.text + "」がインストールされていません",
                    "the font \"" + r.text + "\" is not installed"};
    }
    return {};
}

}  // namespace

WordsLanguage LanguageOfWord(std::string_view languageWord) {
    if (languageWord == "Wjpn") return WordsLanguage::kJapanese;
    if (languageWord == "Wusa") return WordsLanguage::kEnglish;
    return WordsLanguage::kBoth;
}

void SetDisplayLanguage(WordsLanguage language) {
    gDisplayLanguage = language;
}

WordsLanguage DisplayLanguage() {
    return gDisplayLanguage;
}

ScopedDisplayLanguage::ScopedDisplayLanguage(WordsLanguage language) : previous_(DisplayLanguage()) {
    SetDisplayLanguage(language);
}

ScopedDisplayLanguage::~ScopedDisplayLanguage() {
    SetDisplayLanguage(previous_);
}

std::string InLanguage(WordsLanguage language, std::string_view japanese, std::string_view english) {
    switch (language) {
        case WordsLanguage::kJapanese:
            return std::string(japanese);
        case WordsLanguage::kEnglish:
            return std::string(english);
        case WordsLanguage::kBoth:
            break;
    }
    return std::string(japanese) + "\n" + std::string(english);
}

std::string InDisplayLanguage(std::string_view japanese, std::string_view english) {
    return InLanguage(DisplayLanguage(), japanese, english);
}

std::string ReasonText(const rt::Reason& reason, WordsLanguage language) {
    if (reason.Empty()) return {};
    const Words words = WordsOf(reason);
    return InLanguage(language, words.japanese, words.english);
}

std::string ReasonText(const rt::Reason& reason) {
    return ReasonText(reason, DisplayLanguage());
}

}  // namespace verko::appdata
