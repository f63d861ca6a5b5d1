/*
 * Turns one edition line into five codes, keeps them in a global, and derives from them the
 * version text and the contents of the environment file. LoadEditionSettings has to run first:
 * WriteEnvironmentFile and the BuildVersionText without an argument work from whatever
 * gEditionCode holds, which is the default edition until a load succeeds.
 */
#include "launcher/edition.h"

#include "platform/appdata/settings.h"

namespace verko::launcher {

namespace fs = std::filesystem;

// The result is dereferenced unchecked, here and in LoadEditionSettings, so kDefaultEdition must
// stay a line that ParseEditionCode accepts.
EditionCode gEditionCode = *ParseEditionCode(kDefaultEdition);

namespace {

// An edition settings file is a few lines; anything larger is not one.
constexpr std::uintmax_t kEditionFileMaxBytes = 64 * 1024;

}  // namespace

std::string EditionCode::Text() const {
    return Env + "_" + Lang + "_" + Region + "_" + User + "_" + Variant;
}

std::optional<EditionCode> ParseEditionCode(std::string_view line) {
    // Must come before the cuts: they use fixed offsets that step over the separators at 4, 9, 14
    // and 19, and substr throws when an offset lies beyond the end of the line.
    if (!appdata::IsEditionLine(line, appdata::EditionLineCheck::kAsWritten)) return std::nullopt;
    return EditionCode{std::string(line.substr(0, 4)), std::string(line.substr(5, 4)),
                       std::string(line.substr(10, 4)), std::string(line.substr(15, 4)),
                       std::string(line.substr(20, 4))};
}

std::optional<EditionCode> ReadEditionSettings(const fs::path& file, rt::Reason* why) {
    rt::Reason reason;
    const std::optional<std::string> bytes = appdata::ReadTextFileBytes(file, kEditionFileMaxBytes, &reason);
    const auto fail = [&](rt::Reason r) -> std::optional<EditionCode> {
        if (why) *why = std::move(r);
        return std::nullopt;
    };
    if (!bytes) return fail(reason);
    for (std::string_view line : appdata::SplitLines(*bytes)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        // The first line with content decides. If it does not parse, the search ends there, even
        // when a valid edition line follows.
        std::optional<EditionCode> code = ParseEditionCode(line);
        if (!code) return fail(rt::MakeReason(rt::ReasonCode::kNoEditionLine));
        return code;
    }
    return fail(rt::MakeReason(rt::ReasonCode::kNoSettingLine));
}

std::optional<bool> EditionSettingsShowEnglish() {
    rt::Reason why;  // asked for, so that nothing is reported
    const std::optional<EditionCode> code =
        ReadEditionSettings(appdata::ProgramFile(kEditionSettingsFileName), &why);
    if (!code) return std::nullopt;
    return code->Lang == "Wusa";
}

bool LoadEditionSettings(rt::Reason* why) {
    appdata::ChangeToProgramFolder();
    const std::optional<EditionCode> code =
        ReadEditionSettings(appdata::ProgramFile(kEditionSettingsFileName), why);
    // A failed load also replaces an edition read earlier.
    gEditionCode = code ? *code : *ParseEditionCode(kDefaultEdition);
    return code.has_value();
}

// The suffixes are independent and their order is fixed: the default edition gives "4.11p",
// Eusa_Wusa_Pjpn_Upcg_Leur gives "4.11XEep_j".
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

bool WriteEnvironmentFile(rt::Reason* why) {
    appdata::ChangeToProgramFolder();
    return appdata::WriteFileAtomically(appdata::ProgramFile(appdata::kEnvironmentFileName),
                                        EnvironmentFileBytes(gEditionCode), why);
}

}  // namespace verko::launcher
