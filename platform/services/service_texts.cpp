/*
 * Builds the messages the services show. A text is looked up by its enum value, as a replacement
 * from gTexts or else from the built-in pairs, and then takes the argument. gMutex guards gTexts
 * and is held just for the copy, so the wording is put together outside the lock.
 */
#include "platform/services/service_texts.h"

#include <array>
#include <mutex>

#include "platform/appdata/own_words.h"

namespace verko::services {

namespace {

// Both arrays are indexed by the numeric value of ServiceText, so this count and the order of
// kDefaults must follow the enumerators.
constexpr std::size_t kTextCount = 4;

struct DefaultText {
    std::string_view japanese;
    std::string_view english;
};
constexpr std::array<DefaultText, kTextCount> kDefaults = {{
    {"プリンターが見つからないため、PDF ファイルに出力しました。",
     "No printer is installed; the pages were saved as a PDF file."},
    {"印刷できませんでした。", "Printing failed."},
    {"プログラムを起動できませんでした。", "The program could not be started."},
    {"ファイルを開けませんでした。", "The file could not be opened."},
}};

std::mutex gMutex;
std::array<std::string, kTextCount> gTexts;  // empty: the default

std::size_t IndexOf(ServiceText which) {
    return static_cast<std::size_t>(which);
}

}  // namespace

std::string ServiceMessage(ServiceText which, std::string_view argument) {
    std::string text;
    {
        std::lock_guard lock(gMutex);
        text = gTexts[IndexOf(which)];
    }
    if (text.empty()) {
        // In the display language once the program knows it, in both before.
        const DefaultText& words = kDefaults[IndexOf(which)];
        text = appdata::InDisplayLanguage(words.japanese, words.english) + "\n\n%1";
    }
    std::string out;
    // One pass over the text and not over the result, so a %1 inside the argument stays as it is.
    // "%10" with the argument "a" gives "a0".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '1') {
            out.append(argument);
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void SetServiceText(ServiceText which, std::string text) {
    std::lock_guard lock(gMutex);
    gTexts[IndexOf(which)] = std::move(text);
}

}  // namespace verko::services
