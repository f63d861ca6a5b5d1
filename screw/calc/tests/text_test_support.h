/*
 * Gives a test a program folder it can fill with text files, and user interface services that
 * answer from memory. SetUp directs the program folder to the temporary one and sets the language
 * line, the test writes its files and calls the text code, and the recorded boxes, beeps and
 * opened files are then compared.
 */
#pragma once
// Language-text tests work in a temporary program folder with a state of their own and a
// user interface that records what it is asked to show.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/appdata/settings.h"
#include "platform/testing/program_folder.h"
#include "screw/calc/language_texts.h"

namespace verko::screw::testing {

class RecordingTextUi final : public TextUserInterface {
  public:
    struct Box {
        std::string text;
        std::string title;
        TextBoxStyle style;
        std::int16_t pointer;  // the pointer while the box was open
    };

    void Beep() override { ++beeps; }
    void ShowBox(std::string_view text, std::string_view title, TextBoxStyle style) override {
        // Text and title are copied, since the views need not outlive the call.
        boxes.push_back({std::string(text), std::string(title), style, pointer});
    }
    std::int16_t MousePointer() override { return pointer; }
    void SetMousePointer(std::int16_t p) override { pointer = p; }
    bool OpenTextViewer(const std::filesystem::path& file) override {
        // Recorded before the answer, so a refused opening is listed too.
        opened.push_back(file);
        return viewerOpens;
    }

    std::vector<Box> boxes;
    std::vector<std::filesystem::path> opened;
    int beeps = 0;
    std::int16_t pointer = kHourglassPointer;
    bool viewerOpens = true;
};

class TextFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        appdata::SetProgramFolder(folder_.Path());
        s.gEnvLine = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
        s.gCalcKind = 3;
        s.gBeepOn = "Y";
    }
    // Runs before folder_ is destroyed, so the setting does not outlast the folder it names.
    void TearDown() override { appdata::SetProgramFolder({}); }

    std::filesystem::path PathOf(std::string_view name) const { return folder_.Path() / std::string(name); }

    // Lines ended by CR LF, as the shipped files are.
    void WriteLines(std::string_view name, std::initializer_list<std::string_view> lines) const {
        std::string bytes;
        for (std::string_view line : lines) {
            bytes += line;
            bytes += "\r\n";
        }
        WriteBytes(name, bytes);
    }
    void WriteBytes(std::string_view name, std::string_view bytes) const {
        // Binary mode keeps the bytes as given; text mode on Windows would turn the CR LF of
        // WriteLines into CR CR LF.
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Overwrites the four characters from position 5, "Wjpn" in the line from SetUp. Pass exactly
    // four, such as "Wusa"; another length would shift the parts behind it.
    void SetLanguage(std::string_view language) { s.gEnvLine.replace(5, 4, language); }

    ScrewState s;
    RecordingTextUi ui;
    std::string singBox;
    std::string compBox;
    // Holds pointers to the three members above, so it must stay declared after them: it is then
    // built later and destroyed earlier than they are.
    ScopedTextServices services{TextServices{&ui, &singBox, &compBox}};

  private:
    verko::testing::TempProgramFolder folder_;
};

}  // namespace verko::screw::testing
