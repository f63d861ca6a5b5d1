#pragma once
// The program state a screen test starts from: a temporary program folder with numbered
// words files ("語 n" in Japanese, "Text n" in English), the Japanese edition of an
// ordinary user, the given unit system, the default font and no screen open; and the
// recording service set the screens run on in a test.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/services/clipboard.h"
#include "platform/services/message_service.h"
#include "platform/services/print_surface.h"
#include "platform/services/program_start.h"
#include "platform/testing/words_files.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/screen_state.h"
#include "recip/screens/screens.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip::testsupport {

inline void PrepareScreenTest(const std::filesystem::path& folder, const std::string& unitSystem = "SI") {
    SetProgramFolder(folder);
    for (const char* file : {"MaiWordJ.txt", "SubWordJ.txt"})
        verko::testing::WriteNumberedWordsFile(folder / file, "語 ");
    for (const char* file : {"MaiWordE.txt", "SubWordE.txt"})
        verko::testing::WriteNumberedWordsFile(folder / file, "Text ");
    ResetProgramState();
    ProgramState& state = Program();
    state.gEnvironmentText = kDefaultEditionCode;
    state.gCustomTexts = {"", unitSystem, "2950"};
    state.gFontName = "Noto Sans CJK JP";
    state.gFontSize = "9";
    SelectLanguageFiles();
}

// The program's own words files in both languages, as installed, in place of the
// numbered ones.
inline void UseProgramWords() {
    for (const char* file : {"MaiWordJ.txt", "MaiWordE.txt", "SubWordJ.txt", "SubWordE.txt"})
        std::filesystem::copy_file(std::filesystem::path(VERKO_SOURCE_DIR) / "data" / file,
                                   ProgramFolder() / file, std::filesystem::copy_options::overwrite_existing);
    SelectLanguageFiles();
}

// Recording fakes for every service of the program, installed whole while the object
// lives: message boxes and program starts are recorded, the input calculator does what
// `calculator` says (nothing: the text comes back unchanged), documents and clipboard
// texts are kept, program ends are counted,
// file problems kept, and the screens ask the test program's refrigerant object.
class RecordedServices {
  public:
    RecordedServices() : installed_(Services()) {}

    services::RecordingMessageService messages;
    services::RecordingProgramStartService starts;
    services::RecordingPrintService printing;
    services::RecordingClipboardService clipboard;
    forms::CalculatorDialog calculator;
    int endRequests = 0;
    std::vector<FileProblem> problems;

    // From here on the screens ask the program's own refrigerant object, as the program does.
    void UseTheProgramsRefrigerantLibrary() {
        ProgramServices set = Services();
        set.refrigerantLibrary = nullptr;
        InstallProgramServices(std::move(set));
    }

  private:
    ProgramServices Services() {
        ProgramServices set;
        set.shared.messages = &messages;
        set.shared.programStart = &starts;
        set.shared.printing = &printing;
        set.shared.clipboard = &clipboard;
        set.shared.calculator = [this] {
            if (calculator) calculator();
        };
        set.shared.programEnd = [this] { ++endRequests; };
        set.shared.fileProblems = [this](const FileProblem& problem) { problems.push_back(problem); };
        set.refrigerantLibrary = &verko::testing::TestVelmic();
        return set;
    }

    ScopedProgramServices installed_;
};

// Temperatures whose saturation pressure means nothing, as a user types them: just above
// absolute zero, at it, and far below the range of every refrigerant.
struct TypedTemperature {
    const char* typed;
    const char* unit;
};
inline constexpr TypedTemperature kUnworkableTemperatures[] = {
    {"-273.1", "degC"}, {"-273.15", "degC"}, {"-250", "degC"}, {"-200", "degC"}, {"-459.6", "F"}};

}  // namespace verko::recip::testsupport
