#pragma once
// The program state a screen test starts from: a temporary program folder with numbered
// words files ("語 n" in Japanese, "Text n" in English), the Japanese edition of an
// ordinary user, the given unit system, the default font and no screen open.

#include <filesystem>
#include <string>

#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/testing/words_files.h"
#include "recip/calc/points/screen_state.h"
#include "recip/shared_layers.h"

namespace verko::recip::testsupport {

inline void PrepareScreenTest(const std::filesystem::path& folder, const std::string& unitSystem = "SI") {
    SetProgramFolder(folder);
    for (const char* file : {"MaiWordJ.txt", "SubWordJ.txt"})
        verko::testing::WriteNumberedWordsFile(folder / file, "語 ");
    for (const char* file : {"MaiWordE.txt", "SubWordE.txt"})
        verko::testing::WriteNumberedWordsFile(folder / file, "Text ");
    gEnvironmentText = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
    gShowEdition = 0;
    gAutoCalcChecked = 0;
    gCustomTexts = {"", unitSystem, "2950"};
    gCustomFlags.fill(0);
    gFontName = "Noto Sans CJK JP";
    gFontSize = "9";
    gScreenCode = 0;
    gMainWordsFile.clear();
    gSubWordsFile.clear();
    SelectLanguageFiles();
}

}  // namespace verko::recip::testsupport
