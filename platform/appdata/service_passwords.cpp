#include "platform/appdata/service_passwords.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/appdata/settings.h"

namespace verko::appdata {

namespace {

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The hash string of one entry ("first" or "second"), empty when the file or the entry
// is missing. The file is read as every settings file is: a FIFO, a device or a file too
// large for a few lines is refused (and reported), never waited on or read without end.
std::string StoredHash(const std::filesystem::path& file, std::string_view entry) {
    const std::optional<std::string> content = ReadFileBytes(file, kMaxServicePasswordFileBytes);
    if (!content) return {};
    const std::string prefix = std::string(entry) + "=";
    for (std::string_view line : SplitLines(*content)) {
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        if (line.starts_with(prefix)) return std::string(line.substr(prefix.size()));
    }
    return {};
}

// The number at the front of `text` when it lies in [low, high]; `text` then starts after it.
bool TakeNumberWithin(std::string_view& text, unsigned long long low, unsigned long long high) {
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() || value < low || value > high) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool TakeText(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(expected.size());
    return true;
}

// True for an Argon2id hash string whose costs lie within what HashServicePassword writes
// (tarvel_set_password's costs at most, the smallest for test files at least). A checked word
// costs that much time and memory; an entry asking for more, or for another algorithm,
// would hold or exhaust the program at the first word typed, and is damaged.
bool WithinTheToolsCosts(std::string_view hash) {
    constexpr unsigned long long kKiB = 1024;
    return TakeText(hash, "$argon2id$v=19$m=") &&
           TakeNumberWithin(hash, crypto_pwhash_MEMLIMIT_MIN / kKiB,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE / kKiB) &&
           TakeText(hash, ",t=") &&
           TakeNumberWithin(hash, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_OPSLIMIT_INTERACTIVE) &&
           TakeText(hash, ",p=1$") && !hash.empty();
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
    if (hash.empty()) return false;
    if (hash.size() >= crypto_pwhash_STRBYTES || !WithinTheToolsCosts(hash)) {
        const std::string name = file.filename().string();
        const std::string item(entry);
        ReportFileProblem(
            {file,
             InDisplayLanguage("ファイル「" + name + "」の「" + item +
                                   "」の項目は壊れているため、どの語も受け付けません。tarvel_set_password "
                                   "で設定し直してください。",
                               "The entry \"" + item + "\" of \"" + name +
                                   "\" is damaged; every word is refused. Set it again with "
                                   "tarvel_set_password.") +
                 "\n" + file.string()});
        return false;
    }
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
