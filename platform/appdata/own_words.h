#pragma once
// The program's own words - why a file cannot be used, written or printed, why a library
// class cannot be created, the boxes of the platform services - in the display language.
// Every program tells this place its display language as soon as it knows it (the recip
// program when it chooses its words files, the screw program when it reads or switches its
// edition line, the launcher when it has read its edition); until then both languages are
// given, Japanese first. The system's own error text (strerror) stays as the system gives it.

#include <string>
#include <string_view>

#include "platform/runtime/reason.h"

namespace verko::appdata {

enum class WordsLanguage {
    kBoth,  // not known yet: Japanese, then English on a line of its own
    kJapanese,
    kEnglish,
};

// The language of a display-language word: "Wjpn" Japanese, "Wusa" English, any other both.
WordsLanguage LanguageOfWord(std::string_view languageWord);

// The display language of the program's own words (kBoth until a program sets it).
void SetDisplayLanguage(WordsLanguage language);
WordsLanguage DisplayLanguage();

// Keeps the display language for the lifetime of the guard (tests).
class ScopedDisplayLanguage {
  public:
    explicit ScopedDisplayLanguage(WordsLanguage language);
    ~ScopedDisplayLanguage();
    ScopedDisplayLanguage(const ScopedDisplayLanguage&) = delete;
    ScopedDisplayLanguage& operator=(const ScopedDisplayLanguage&) = delete;

  private:
    WordsLanguage previous_;
};

// `japanese` or `english` by `language`; both, one line each, for kBoth.
std::string InLanguage(WordsLanguage language, std::string_view japanese, std::string_view english);
// The same in the display language in force.
std::string InDisplayLanguage(std::string_view japanese, std::string_view english);

// Why, in words ("not a regular file", "通常のファイルではありません"), the reason under it
// included; empty for no reason.
std::string ReasonText(const rt::Reason& reason, WordsLanguage language);
std::string ReasonText(const rt::Reason& reason);

}  // namespace verko::appdata
