#include "platform/services/service_texts.h"

#include <array>
#include <mutex>

namespace verko::services {

namespace {

constexpr std::size_t kTextCount = 4;

constexpr std::array<std::string_view, kTextCount> kDefaults = {
    "プリンターが見つからないため、PDF ファイルに出力しました。\n"
    "No printer is installed; the pages were saved as a PDF file.\n\n%1",
    "印刷できませんでした。\nPrinting failed.\n\n%1",
    "プログラムを起動できませんでした。\nThe program could not be started.\n\n%1",
    "ファイルを開けませんでした。\nThe file could not be opened.\n\n%1",
};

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
    if (text.empty()) text = kDefaults[IndexOf(which)];
    std::string out;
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
