#include "launcher/edition.h"

#include <array>

#include "platform/appdata/settings.h"

namespace verko::launcher {

namespace fs = std::filesystem;

EditionCode gEditionCode = *ParseEditionCode(kDefaultEdition);

namespace {

// An edition settings file is a few lines; anything larger is not one.
constexpr std::uintmax_t kEditionFileMaxBytes = 64 * 1024;

struct Field {
    std::size_t column;  // 0-based
    std::array<std::string_view, 2> values;
};
constexpr std::array<Field, 5> kFields = {{
    {0, {"Ejpn", "Eusa"}},
    {5, {"Wjpn", "Wusa"}},
    {10, {"Pjpn", "Pusa"}},
    {15, {"Uvrk", "Upcg"}},
    {20, {"Lfac", "Leur"}},
}};

bool IsOneOf(std::string_view word, const std::array<std::string_view, 2>& values) {
    return word == values[0] || word == values[1];
}

}  // namespace

std::string EditionCode::Text() const {
    return Env + "_" + Lang + "_" + Region + "_" + User + "_" + Variant;
}

std::optional<EditionCode> ParseEditionCode(std::string_view line) {
    if (line.size() != 24) return std::nullopt;
    for (std::size_t separator : {4u, 9u, 14u, 19u})
        if (line[separator] != '_') return std::nullopt;
    for (const Field& field : kFields)
        if (!IsOneOf(line.substr(field.column, 4), field.values)) return std::nullopt;
    return EditionCode{std::string(line.substr(0, 4)), std::string(line.substr(5, 4)),
                       std::string(line.substr(10, 4)), std::string(line.substr(15, 4)),
                       std::string(line.substr(20, 4))};
}

std::optional<EditionCode> ReadEditionSettings(const fs::path& file) {
    const std::optional<std::string> bytes = appdata::ReadTextFileBytes(file, kEditionFileMaxBytes);
    if (!bytes) return std::nullopt;
    for (std::string_view line : appdata::SplitLines(*bytes)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        return ParseEditionCode(line);
    }
    return std::nullopt;
}

bool LoadEditionSettings() {
    appdata::ChangeToProgramFolder();
    const std::optional<EditionCode> code =
        ReadEditionSettings(appdata::ProgramFile(kEditionSettingsFileName));
    gEditionCode = code ? *code : *ParseEditionCode(kDefaultEdition);
    return code.has_value();
}

std::string BuildVersionText(const EditionCode& code) {
    std::string text = "4.11";
    if (code.Variant == "Leur") text += "XE";
    if (code.Env == "Eusa") text += "e";
    if (code.User == "Upcg") text += "p";
    if (code.Lang == "Wusa" && code.Region == "Pjpn") text += "_j";
    return text;
}

std::string BuildVersionText() {
    return BuildVersionText(gEditionCode);
}

std::string EnvironmentFileBytes(const EditionCode& code) {
    return code.Text() + "\r\nVERKON " + BuildVersionText(code) + "\r\n";
}

bool WriteEnvironmentFile(std::string* why) {
    appdata::ChangeToProgramFolder();
    return appdata::WriteFileAtomically(appdata::ProgramFile(appdata::kEnvironmentFileName),
                                        EnvironmentFileBytes(gEditionCode), why);
}

}  // namespace verko::launcher
