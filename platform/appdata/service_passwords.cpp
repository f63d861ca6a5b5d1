#include "platform/appdata/service_passwords.h"

#include <sodium.h>

#include <algorithm>
#include <fstream>

#include "platform/appdata/settings.h"

namespace verko::appdata {

namespace {

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The hash string of one entry ("first" or "second"), empty when the file or the entry
// is missing.
std::string StoredHash(const std::filesystem::path& file, std::string_view entry) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    const std::string prefix = std::string(entry) + "=";
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    }
    return {};
}

// Clears a copy of the typed text before its memory is given back.
struct WipedString {
    std::string text;
    ~WipedString() {
        if (!text.empty()) sodium_memzero(text.data(), text.size());
    }
};

}  // namespace

std::string NormalisePasswordText(std::string_view typed) {
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = typed.find_last_not_of(' ');
    std::string text(typed.substr(first, last - first + 1));
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

bool CheckServicePassword(const std::filesystem::path& file, std::int16_t request, std::string_view typed) {
    std::string_view entry;
    if (request == kPasswordOptionMenuB || request == kPasswordStartSettings)
        entry = "first";
    else if (request == kPasswordOptionMenuC)
        entry = "second";
    else
        return false;
    if (!SodiumReady()) return false;
    const std::string hash = StoredHash(file, entry);
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    WipedString word{NormalisePasswordText(typed)};
    if (word.text.empty()) return false;
    return crypto_pwhash_str_verify(hash.c_str(), word.text.data(), word.text.size()) == 0;
}

bool CheckServicePasswordCaseForms(const std::filesystem::path& file, std::int16_t request,
                                   std::string_view typed) {
    bool hasUpper = false;
    bool hasLower = false;
    for (const char c : typed) {
        hasUpper = hasUpper || (c >= 'A' && c <= 'Z');
        hasLower = hasLower || (c >= 'a' && c <= 'z');
    }
    if (hasUpper && hasLower) return false;
    // Blanks are part of the text here: one around the word makes it a different word.
    if (typed.empty() || typed.front() == ' ' || typed.back() == ' ') return false;
    return CheckServicePassword(file, request, typed);
}

bool CheckServicePasswordCaseForms(std::int16_t request, std::string_view typed) {
    return CheckServicePasswordCaseForms(ProgramFolder() / kServicePasswordFileName, request, typed);
}

bool CheckServicePassword(std::int16_t request, std::string_view typed) {
    return CheckServicePassword(ProgramFolder() / kServicePasswordFileName, request, typed);
}

std::string HashServicePassword(std::string_view word, bool fast) {
    if (!SodiumReady()) return {};
    WipedString text{NormalisePasswordText(word)};
    char out[crypto_pwhash_STRBYTES];
    const auto ops = fast ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto mem = fast ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str_alg(out, text.text.data(), text.text.size(), ops, mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return out;
}

}  // namespace verko::appdata
