/*
 * Turns an rt::Reason, a code with a number, a text, a file name, a system error and an optional
 * cause, into sentences a user can read, in Japanese, in English or in both. ReasonText sends the
 * reason to WordsOf, which asks four functions in turn, by reading, writing, printing and library
 * loading, until one has words for the code. Both languages are built together, and InLanguage
 * chooses between them only at the end. Reasons about libraries may carry a cause, which goes
 * through WordsOf again and is joined to the outer sentence. The one shared state is the display
 * language, which ScopedDisplayLanguage can change for a while and put back.
 */
#include "platform/appdata/own_words.h"

#include <atomic>
#include <cstring>

namespace verko::appdata {

namespace {

// One value for the whole process, not one per thread; being atomic, it can be set in one thread
// while another builds a text. Until a language is set, texts come out in both.
std::atomic<WordsLanguage> gDisplayLanguage{WordsLanguage::kBoth};

// Plain decimal digits without grouping, so the same string fits into the Japanese and the English
// sentence.
std::string Number(std::uint64_t n) {
    return std::to_string(n);
}

// The system's own name of a signal.
std::string SignalText(std::uint64_t signal) {
    // The limit is tested on the 64-bit value before the cast, because the cast could turn a large
    // number into a real signal: 4294967305 would become 9 where int has 32 bits. Numbers above 64
    // are not looked up at all.
    const char* text = signal <= 64 ? ::strsignal(static_cast<int>(signal)) : nullptr;
    // The text is copied into a string at once, since the library may use its buffer again at the
    // next call. A signal without a name gives "?", as a string must not be built from a null
    // pointer.
    return text ? text : "?";
}

// The system's own text of an error number.
std::string SystemText(int error) {
    // Copied at once for the same reason as the signal text: the returned pointer may lead to a
    // buffer that a later call overwrites.
    return std::strerror(error);
}

// One sentence in both languages. An empty `english` means "no words for this code", and WordsOf
// goes by that field alone, so a new case has to fill it even where only the Japanese text
// matters.
struct Words {
    std::string japanese;
    std::string english;
};

// Both with ": " and the system's own text of `error` after them, where it gives one.
Words WithSystemText(Words words, int error) {
    // Error 0 stands for "no system error", and the sentence stays as it is. Otherwise the
    // system's text follows: on Linux, error 2 after "cannot open the file" gives "cannot open the
    // file: No such file or directory".
    if (error == 0) return words;
    // The system has one text for an error, so the Japanese sentence ends with the same words as
    // the English one, whatever language the system uses.
    words.japanese += ": " + SystemText(error);
    words.english += ": " + SystemText(error);
    return words;
}

// Both with ": " and `detail` of its language after them, where there is one.
Words WithDetail(Words words, const Words& detail) {
    // Each language is tested by itself, so that a reason without a cause, whose detail is empty,
    // does not end in a loose ": ".
    if (!detail.japanese.empty()) words.japanese += ": " + detail.japanese;
    if (!detail.english.empty()) words.english += ": " + detail.english;
    return words;
}

// Declared ahead because the calls form a circle: WordsOf calls LibraryWords, that calls CauseOf,
// and CauseOf calls WordsOf for the reason below. The circle ends at a reason that has no cause or
// whose case does not ask for one.
Words WordsOf(const rt::Reason& r);

// The words of the reason under `r`, none without one.
Words CauseOf(const rt::Reason& r) {
    return r.cause ? WordsOf(*r.cause) : Words{};
}

// Words for files that cannot be read or whose content is not accepted. What `number` means
// depends on the code: a limit in bytes, a least count of lines or a largest font size.
Words ReadingWords(const rt::Reason& r) {
    using rt::ReasonCode;
    switch (r.code) {
        case ReasonCode::kMissing:
            return {"ファイルがありません", "the file does not exist"};
        case ReasonCode::kNotRegular:
            return {"通常のファイルではありません", "not a regular file"};
        // `number` is the limit that was passed, not the size of the file; a limit of 4096 reads
        // "the file is larger than 4096 bytes".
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
            return WithSystemText({"ファイルを開けません", "cannot open the file"}, r.error);
        case ReasonCode::kCannotRead:
            return WithSystemText({"ファイルを読み込めません", "cannot read the file"}, r.error);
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
        // `text` is the size that was found and `number` the upper bound; the lower bound 1 is
        // part of the wording. Text "80" with number 72 gives "the size 80 is outside 1 to 72
        // points".
        case ReasonCode::kFontSizeOutside:
            return {"大きさ " + r.text + " が 1～" + Number(r.number) + " ポイントの範囲外です",
                    "the size " + r.text + " is outside 1 to " + Number(r.number) + " points"};
        case ReasonCode::kFontNotInstalled:
            return {"フォント「" + r.text + "」がインストールされていません",
                    "the font \"" + r.text + "\" is not installed"};
        // Empty words are no error here: they tell WordsOf to ask the next function.
        default:
            return {};
    }
}

// Words for writing, replacing and locking files, and for record files. Cases that go through
// WithSystemText add the system's text when `error` is set; the others leave `error` out, so a
// value stored there is not shown.
Words WritingWords(const rt::Reason& r) {
    using rt::ReasonCode;
    switch (r.code) {
        case ReasonCode::kLinkLeadsNowhere:
            return WithSystemText({"ファイルはリンクですが、その先にファイルがありません",
                                   "the file is a link that leads to no file"},
                                  r.error);
        case ReasonCode::kLinkUnreadable:
            return WithSystemText(
                {"ファイルはリンクですが、リンクを読み取れません", "the file is a link that cannot be read"},
                r.error);
        case ReasonCode::kLinkToOthersFile:
            return {"ファイルはほかのユーザーのファイルへのリンクです",
                    "the file is a link to a file of another user"};
        case ReasonCode::kLinkOfOtherUser:
            return {"ファイルはほかのユーザーのリンクであるか、ほかのユーザーのリンクを経由しています",
                    "the file is, or leads through, a link of another user"};
        case ReasonCode::kCannotCreateTemporary:
            return WithSystemText({"一時ファイルを作成できません", "cannot create a temporary file"},
                                  r.error);
        case ReasonCode::kNoTemporaryName:
            return {"一時ファイルを作成できません。試した名前がすべて使われていました",
                    "cannot create a temporary file: every name drawn was taken"};
        case ReasonCode::kNoReplacement:
            return {"置き換え中のファイルがありません", "no replacement under way"};
        case ReasonCode::kCannotSetMode:
            return WithSystemText(
                {"ファイルのアクセス権を設定できません", "cannot set the permissions of the file"}, r.error);
        case ReasonCode::kCannotKeepMode:
            return WithSystemText(
                {"元のファイルのアクセス権を引き継げません", "cannot keep the permissions of the file"},
                r.error);
        case ReasonCode::kCannotWrite:
            return WithSystemText({"ファイルに書き込めません", "cannot write the file"}, r.error);
        case ReasonCode::kCannotReplace:
            return WithSystemText({"ファイルを置き換えられません", "cannot replace the file"}, r.error);
        // Unlike the failures around it, this one comes after the new content is in place. The
        // wording must keep saying so, or the reader would take the file for unchanged.
        case ReasonCode::kFolderNotSynced:
            return WithSystemText(
                {"ファイルは置き換えましたが、フォルダーの内容をディスクに書き込めませんでした",
                 "the file is replaced, but its folder could not be written to the disk"},
                r.error);
        case ReasonCode::kNotWrittenWhole:
            return WithSystemText(
                {"ファイルを最後まで書き込めませんでした", "the file could not be written whole"}, r.error);
        case ReasonCode::kNotReadBack:
            return WithSystemText(
                {"書き込んだファイルを読み返せませんでした", "the file could not be read back"}, r.error);
        case ReasonCode::kCannotCreate:
            return WithSystemText({"ファイルを作成できません", "cannot create the file"}, r.error);
        case ReasonCode::kCannotLock:
            return WithSystemText({"ファイルをロックできません", "cannot lock the file"}, r.error);
        case ReasonCode::kCannotLookAt:
            return WithSystemText({"ファイルを調べられません", "cannot look at the file"}, r.error);
        case ReasonCode::kCannotOpenFolder:
            return WithSystemText({"フォルダーを開けません", "cannot open the folder"}, r.error);
        case ReasonCode::kHeldElsewhere:
            return {"ほかのプログラムがファイルを変更しているため、何も書き込みませんでした",
                    "another program is changing the file; nothing was written"};
        case ReasonCode::kFolderInPlace:
            return {"ファイルの名前で、ファイルの入ったフォルダーがあります",
                    "a folder that holds files is in its place"};
        case ReasonCode::kCannotClearName:
            return WithSystemText({"ファイルの名前で置かれているものを削除できません",
                                   "what is in its place cannot be removed"},
                                  r.error);
        case ReasonCode::kNameKeptChanging:
            return {"使おうとする間、ファイルの名前の指すものが変わり続けました",
                    "its name kept changing while it was taken"};
        // Two limits in one sentence: `number` holds the bytes and `text` the count of records,
        // already as digits. Number 25600 with text "100" gives "larger than 25600 bytes (100
        // records)".
        case ReasonCode::kRecordFileTooLarge:
            return {
                "ファイルを読み込めません: " + Number(r.number) + " バイト（" + r.text +
                    " レコード）を超えています。収められる大きさを超えるため、壊れたものとして扱い、そのまま"
                    "にします",
                "cannot read the file: it is larger than " + Number(r.number) + " bytes (" + r.text +
                    " records), more than it can hold; it is taken as damaged and left as it is"};
        case ReasonCode::kRecordFileFull:
            return {"ファイルには収められる数のレコードがすでにあります",
                    "the file holds as many records as it can"};
        case ReasonCode::kRecordOutside:
            return {"レコード " + Number(r.number) + " はファイルの範囲外です",
                    "record " + Number(r.number) + " is outside the file"};
        case ReasonCode::kNoteChanged:
            return {"表示した後にほかのプログラムがメモを変更したため、何も書き込みませんでした",
                    "another program has changed the note since it was shown; nothing was written"};
        default:
            return {};
    }
}

// These sentences are fixed: only the code is looked at, and a number, text or system error in the
// reason does not show.
Words PrintingWords(const rt::Reason& r) {
    using rt::ReasonCode;
    switch (r.code) {
        case ReasonCode::kNoWindowSystem:
            return {"印刷に使うウィンドウ システムがありません",
                    "the program has no window system to print with"};
        case ReasonCode::kNoFreePdfName:
            return {"PDF ファイルに付けられる名前がすべて使われています",
                    "every name for the PDF file is taken"};
        case ReasonCode::kPrinterUnusable:
            return {"プリンターを使用できません", "the printer cannot be used"};
        case ReasonCode::kPrinterNotStarted:
            return {"プリンターが印刷を開始できませんでした", "the printer could not start the job"};
        case ReasonCode::kPrinterRefusedJob:
            return {"プリンターが印刷ジョブを受け付けませんでした", "the printer did not take the job"};
        case ReasonCode::kPagesNotDrawn:
            return {"ページを描画できませんでした", "the pages could not be drawn"};
        default:
            return {};
    }
}

// Words for the class registry and for loading libraries. Several sentences name no file and say
// "it" instead, so that they can follow an outer sentence that names the library. `text` changes
// its meaning with the code: a class, a program or the loader's own message.
Words LibraryWords(const rt::Reason& r) {
    using rt::ReasonCode;
    const std::string& f = r.file;
    switch (r.code) {
        case ReasonCode::kClassNotRegistered:
            return {"クラス " + r.text + " が " + f + " に登録されていません",
                    "class " + r.text + " is not registered in " + f};
        case ReasonCode::kRegistryMissing:
            return {"クラス登録ファイル " + f + " がありません", "the class registry " + f + " is missing"};
        // The cause adds its own sentence, which may in turn end with a system text. With a cause
        // kCannotOpen and error 13 on Linux, the English ends "cannot be read: cannot open the
        // file: Permission denied".
        case ReasonCode::kRegistryUnreadable:
            return WithDetail({"クラス登録ファイル " + f + " を読み込めません",
                               "the class registry " + f + " cannot be read"},
                              CauseOf(r));
        case ReasonCode::kRegistryEmpty:
            return {"クラス登録ファイル " + f + " が空です", "the class registry " + f + " is empty"};
        case ReasonCode::kRegistryNotText:
            return {
                "クラス登録ファイル " + f +
                    " がテキストではありません（UTF-16 で保存したファイルのように、値がゼロのバイトを含んで"
                    "います）",
                "the class registry " + f +
                    " is not text (it holds zero bytes, as a file saved as UTF-16 does)"};
        case ReasonCode::kRegistryNoClass:
            return {"クラス登録ファイル " + f + " にクラスの項目がありません",
                    "the class registry " + f + " holds no class entry"};
        case ReasonCode::kRegistryLocked:
            return {"ほかの登録がクラス登録ファイル " + f + " をロックしているため、何も書き込みませんでした",
                    "another registration keeps the class registry " + f + " locked; nothing was written"};
        case ReasonCode::kLibraryMissing:
            return {"ライブラリ " + f + " がありません", "the library " + f + " is missing"};
        case ReasonCode::kLibraryUnreachable:
            return WithSystemText(
                {"ライブラリ " + f + " を参照できません", "the library " + f + " cannot be reached"},
                r.error);
        case ReasonCode::kLibraryOutsideFolder:
            return {
                "ライブラリ " + f + " はプログラム フォルダーの外（" + r.text +
                    "）にあるため、読み込みません",
                "the library " + f + " lies outside the program folder (" + r.text + ") and is not loaded"};
        case ReasonCode::kLibraryRefused:
            return WithDetail(
                {"ライブラリ " + f + " を使用できません", "the library " + f + " cannot be used"},
                CauseOf(r));
        case ReasonCode::kNotALibrary: {
            // Kept in a variable because both sentences need it, and each call of CauseOf would
            // build the words of the whole chain of causes again. Here the cause stands in
            // brackets, not after a colon.
            const Words cause = CauseOf(r);
            return {"ファイル " + f + " は読み込めるライブラリではありません（" + cause.japanese + "）",
                    "the file " + f + " is not a library that can be loaded (" + cause.english + ")"};
        }
        case ReasonCode::kLibraryCutShort:
            return {"途中で切れています。システムのローダーが読み込む部分がファイルの終わりを越えています",
                    "it is cut short: a part the loader maps lies beyond its end"};
        case ReasonCode::kProbeNotStarted: {
            // The colon belongs to the optional part, so an empty `text` leaves no trace. With
            // text "probe" and error 2 on Linux the English reads "it could not be tried before
            // loading: probe: No such file or directory".
            const std::string program = r.text.empty() ? "" : ": " + r.text;
            return WithSystemText({"読み込む前に試すことができません" + program,
                                   "it could not be tried before loading" + program},
                                  r.error);
        }
        case ReasonCode::kProbeHung:
            return {"試験用のプログラムでの読み込みが " + Number(r.number) +
                        " 秒以内に終わらないため、そのプログラムを止めました",
                    "loading it did not end within " + Number(r.number) +
                        " seconds in the test program, which was stopped"};
        case ReasonCode::kProbeNoResult:
            return WithSystemText({"試験用のプログラムでの読み込みの結果が得られません",
                                   "loading it in the test program gave no result"},
                                  r.error);
        case ReasonCode::kProbeSignal: {
            // Built for the Japanese sentence only, with full-width brackets; the English one puts
            // the same parts into ASCII brackets, for example "signal 11 (Segmentation fault)".
            const std::string signal = Number(r.number) + "（" + SignalText(r.number) + "）";
            return {"読み込みで試験用のプログラムがシグナル " + signal + "により終了しました",
                    "loading it ended the test program with signal " + Number(r.number) + " (" +
                        SignalText(r.number) + ")"};
        }
        case ReasonCode::kProbeExitStatus:
            return {"試験用のプログラムでの読み込みが終了コード " + Number(r.number) + " で失敗しました",
                    "loading it failed in the test program with exit status " + Number(r.number)};
        case ReasonCode::kLoaderRefused: {
            // The loader's message exists in one language and is added unchanged to both
            // sentences.
            const std::string own = r.text.empty() ? "" : ": " + r.text;
            return {"システムのローダーが読み込みを拒否しました" + own,
                    "the system's loader refused it" + own};
        }
        case ReasonCode::kNoClassFactory:
            return {"ライブラリに DllGetClassObject がありません", "the library has no DllGetClassObject"};
        case ReasonCode::kClassNotServed:
            return {"クラス " + r.text + " をライブラリが提供していません",
                    "class " + r.text + " is not served by its library"};
        case ReasonCode::kObjectNotCreated:
            return {"クラス " + r.text + " のオブジェクトを作成できませんでした",
                    "object of class " + r.text + " could not be created"};
        default:
            return {};
    }
}

Words WordsOf(const rt::Reason& r) {
    // A code has its case in just one of the four functions, so their order does not affect the
    // result. A further function of this kind has to be added to this list, or its words are never
    // found.
    for (const auto words : {ReadingWords, WritingWords, PrintingWords, LibraryWords})
        if (Words found = words(r); !found.english.empty()) return found;
    return {};
}

}  // namespace

// The words are compared exactly, letter case included. Any other word, an empty one too, chooses
// both languages, so the reader still gets a text in each.
WordsLanguage LanguageOfWord(std::string_view languageWord) {
    if (languageWord == "Wjpn") return WordsLanguage::kJapanese;
    if (languageWord == "Wusa") return WordsLanguage::kEnglish;
    return WordsLanguage::kBoth;
}

// Holds for texts built from now on, in every thread; strings already returned keep their
// language.
void SetDisplayLanguage(WordsLanguage language) {
    gDisplayLanguage = language;
}

WordsLanguage DisplayLanguage() {
    return gDisplayLanguage;
}

// The old language is saved in the initializer list, which runs before the body sets the new one;
// the other way round, the destructor would put back the new language.
ScopedDisplayLanguage::ScopedDisplayLanguage(WordsLanguage language) : previous_(DisplayLanguage()) {
    SetDisplayLanguage(language);
}

// Runs on every way out of the scope, an exception included. Nested objects undo their changes in
// reverse order, and a language set directly inside the scope is lost here.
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
            // Leaves the switch for the joined text below, which also serves a value outside the
            // three named ones.
            break;
    }
    // Japanese comes first, then a line break, then English. The break is written even when both
    // texts are empty, so callers that want no text must stop before this point.
    return std::string(japanese) + "\n" + std::string(english);
}

std::string InDisplayLanguage(std::string_view japanese, std::string_view english) {
    return InLanguage(DisplayLanguage(), japanese, english);
}

std::string ReasonText(const rt::Reason& reason, WordsLanguage language) {
    // An empty reason must give an empty string, which a caller can test for. Without this line,
    // kBoth would turn two empty sentences into a lone line break.
    if (reason.Empty()) return {};
    const Words words = WordsOf(reason);
    // The language is chosen only here, when causes and system texts are already joined in, so an
    // outer sentence and its cause cannot come out in different languages.
    return InLanguage(language, words.japanese, words.english);
}

std::string ReasonText(const rt::Reason& reason) {
    // The display language is read once, at the time of the call, so a change in another thread
    // cannot mix languages within one text.
    return ReasonText(reason, DisplayLanguage());
}

}  // namespace verko::appdata
