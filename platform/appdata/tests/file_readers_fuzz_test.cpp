// Every reader of the program's settings and words files, fed truncated, oversized and
// random bytes: none may crash, and each must still answer within its rules.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/tests/program_folder_fixture.h"
#include "platform/appdata/text_columns.h"
#include "platform/appdata/user_file.h"
#include "platform/appdata/words.h"

namespace verko::appdata {
namespace {

class FileReadersFuzzTest : public testing::ProgramFolderTest {
  protected:
    // Sound contents, and from each: every truncation, random damage, random bytes, and
    // an oversized variant.
    std::vector<std::string> Variants(const std::string& sound) {
        std::vector<std::string> variants;
        for (std::size_t n = 0; n <= sound.size(); n += 1 + sound.size() / 97)
            variants.push_back(sound.substr(0, n));
        std::uniform_int_distribution<int> byte(0, 255);
        for (int i = 0; i < 40; ++i) {
            std::string damaged = sound;
            for (int k = 0; k < 1 + i % 8 && !damaged.empty(); ++k)
                damaged[random_() % damaged.size()] = static_cast<char>(byte(random_));
            variants.push_back(damaged);
            std::string noise(random_() % 1200, '\0');
            for (char& c : noise) c = static_cast<char>(byte(random_));
            variants.push_back(noise);
        }
        std::string big;
        while (big.size() < (3u << 20)) big += sound.empty() ? std::string(4096, 'x') : sound;
        variants.push_back(big);                                 // beyond every settings file's size
        variants.push_back(sound + std::string(1u << 20, 'y'));  // one endless last line
        return variants;
    }

    std::mt19937 random_{20240611};
};

TEST_F(FileReadersFuzzTest, WordsLookup) {
    const std::string sound = "001: one\r\n246: 直接入力はできません。\r\n999: last\r\n";
    for (const std::string& content : Variants(sound)) {
        WriteFile("MaiWordJ.txt", content);
        for (std::int16_t n : {0, 1, 246, 999, -1, 1000}) {
            const std::string text = LookupMessageText("MaiWordJ.txt", n);
            EXPECT_LE(text.size(), content.size());
        }
    }
    // Damaged but readable, except a file without a single entry, the endless line and bytes
    // that are no UTF-8 text, each told by name.
    for (const FileProblem& problem : problems) {
        EXPECT_NE(problem.message.find("MaiWordJ.txt"), std::string::npos);
        EXPECT_TRUE(problem.message.find("no numbered text") != std::string::npos ||
                    problem.message.find("longer than") != std::string::npos ||
                    problem.message.find("not UTF-8 text") != std::string::npos)
            << problem.message;
    }
}

TEST_F(FileReadersFuzzTest, EnvironmentAndUserFile) {
    const std::string environment = "Ejpn_Wjpn_Pusa_Uvrk_Lfac\r\nVERKON 4.11\r\n";
    UserFileRecord note;
    note.Title = "タイトル";
    note.Text = "本文\r\n二行目";
    const std::string users =
        EncodeUserFileRecord({}) + EncodeUserFileRecord(note) + EncodeUserFileRecord(note);
    const std::vector<std::string> environments = Variants(environment);
    const std::vector<std::string> userFiles = Variants(users);
    for (std::size_t i = 0; i < std::max(environments.size(), userFiles.size()); ++i) {
        WriteFile(kEnvironmentFileName, environments[i % environments.size()]);
        WriteFile(kUserFileName, userFiles[i % userFiles.size()]);
        const UserFile file = UserFile::OfProgramFolder(kUserFileName);
        const std::int32_t count = file.RecordCount();
        for (std::int32_t r = 0; r <= std::min(count + 1, 8); ++r) {
            const UserFileRecord record = file.Read(r);
            ASSERT_EQ(record.Title.size(), UserFileRecord::kTitleWidth);
            ASSERT_EQ(record.Text.size(), UserFileRecord::kTextWidth);
            EXPECT_EQ(text::ValidPrefixLength(record.Title), record.Title.size());
            EXPECT_EQ(text::ValidPrefixLength(record.Text), record.Text.size());
        }
        LoadEnvironmentSettings(kUserFileName);
        EXPECT_TRUE(App().gShowEdition == 0 || App().gShowEdition == -1);
        EXPECT_EQ(ReadProgramState(kUserFileName), App().gUserRecord.Int1);
        EXPECT_GE(file.RecordCount(), 1);  // record 1 was written whatever the file held
    }
}

TEST_F(FileReadersFuzzTest, FontAndCustomizeFiles) {
    const std::string font = "MS Gothic\r\n9\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n-2147483640\r\n";
    const std::string customize =
        "SI\r\n2950\r\nFalse\r\nTrue\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\nFalse"
        "\r\n"
        "15\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
    for (const std::string& content : Variants(font)) {
        WriteFile(kFontFileName, content);
        const bool read = ReadFontSettings();
        if (!read) {
            EXPECT_EQ(App().gFontName, kDefaultFontLines[0]);
        }
    }
    for (const std::string& content : Variants(customize)) {
        WriteFile(kCustomizeFileName, content);
        for (const CustomizeReader reader : {CustomizeReader::kReciprocating, CustomizeReader::kScrew}) {
            const CustomizeSettings settings = ReadCustomizeFile(PathOf(kCustomizeFileName), reader);
            for (std::size_t i = 1; i <= 10; ++i) {
                EXPECT_TRUE(settings.flags[i] == 0 || settings.flags[i] == -1);
                EXPECT_TRUE(std::isfinite(settings.values[i]));
            }
        }
        ReadCustomSettings();
        ASSERT_TRUE(WriteCustomizeFile(ProgramFile(kCustomizeFileName), AppCustomizeSettings()));
        // What was written reads back the same, whatever the file held before.
        const CustomizeSettings again =
            ReadCustomizeFile(PathOf(kCustomizeFileName), CustomizeReader::kScrew);
        EXPECT_EQ(again.texts, App().gCustomTexts);
        EXPECT_EQ(again.flags, App().gCustomFlags);
        EXPECT_EQ(again.values, App().gCustomValues);
    }
    // Damage gives defaults silently; only the oversized files and the endless line are
    // reported, as too large, and a font file cut short, as the launcher's write may leave it,
    // or in another encoding than UTF-8.
    EXPECT_FALSE(problems.empty());
    for (const FileProblem& problem : problems)
        EXPECT_TRUE(problem.message.find("larger than") != std::string::npos ||
                    problem.message.find("longer than") != std::string::npos ||
                    (problem.path == PathOf(kFontFileName) &&
                     (problem.message.find("fewer than 7 lines") != std::string::npos ||
                      problem.message.find("not UTF-8 text") != std::string::npos)))
            << problem.message;
}

}  // namespace
}  // namespace verko::appdata
