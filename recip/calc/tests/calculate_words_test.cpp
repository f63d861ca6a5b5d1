// The calculate command with the shipped words files: the report and the warning box
// against golden copies, and how often the command touches the words files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "platform/appdata/settings.h"
#include "platform/appdata/tests/program_folder_fixture.h"
#include "platform/appdata/words.h"
#include "recip/calc/points/calculate_command.h"
#include "recip/calc/points/program_state.h"
#include "recip/shared_layers.h"
#include "refrigerant/testing/test_velmic.h"

namespace verko::recip {
namespace {

namespace fs = std::filesystem;

// The golden copies and the shipped words files are both found from this build-time path, so the
// tests do not depend on the directory they are started in.
const fs::path kSourceDir = fs::path(VERKO_SOURCE_DIR);

// The report bytes and the warning-box text of one command, as one golden file; a
// VERKO_UPDATE_GOLDEN=1 run rewrites the copy instead.
void ExpectGolden(const std::string& name, const std::string& written) {
    // The stored bytes are the only reference: a rewrite run accepts whatever the command
    // produced, so its result has to be read before it is kept.
    const fs::path path = kSourceDir / "recip" / "calc" / "tests" / "golden" / name;
    const char* update = std::getenv("VERKO_UPDATE_GOLDEN");
    // Only the exact text "1" rewrites; "0" or "yes" still compares. The string_view makes this a
    // comparison of characters, not of pointers.
    if (update != nullptr && std::string_view(update) == "1") {
        // Binary mode here and in the reading below keeps the "\r\n" pairs as they are on
        // platforms that translate line ends.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << written;
        // A fatal assertion leaves this helper only; the calling test goes on with its next case.
        ASSERT_TRUE(out.good()) << path;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // A missing copy is a failure and is not created silently, so a new case needs one rewrite run
    // first.
    ASSERT_TRUE(in.is_open()) << path << " is missing; VERKO_UPDATE_GOLDEN=1 writes it";
    const std::string golden(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(written, golden) << path;
}

// Each helper below runs a whole command from the defaults with a state of its own. What remains
// afterwards is the outcome, the report file and the program state, so commands can follow one
// another in one test.
class CalculateWordsTest : public appdata::testing::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Both languages are copied because the cases switch between them within one test.
        // copy_file without options throws if the target exists, so the folder must not hold these
        // files yet.
        for (const char* file : {"MaiWordJ.txt", "SubWordJ.txt", "MaiWordE.txt", "SubWordE.txt"})
            fs::copy_file(kSourceDir / "data" / file, PathOf(file));
        options.torqueDetail = "off";
        // The version and the date are fixed, since a report carrying the real day would differ
        // from its golden copy tomorrow.
        options.versionText = "4.1";
        options.versionDate = "2000-09-29";
        options.today = [] { return ReportDate{2024, 3, 7}; };
        checks.mnuValve = {true, false, false};
        checks.mnuOilCoolerType = {true, false, false};
    }

    // Set-up chooses no language here, so a test calls this before its first command. The code
    // goes to the program state and to the report options alike, and the files are selected last,
    // once the state holds it.
    void Language(const char* environmentText, std::int16_t unitMenu) {
        Program().gEnvironmentText = environmentText;
        options.environmentText = environmentText;
        options.mnuUnit = unitMenu;
        SelectLanguageFiles();
    }

    // The design point of a screen on R22, in the internal units.
    template <typename State>
    void DesignPoint(State& s) {
        // The pressures follow from the current Tc and Te, so this can be called again after a
        // change of temperature.
        s.Ref = "R22";
        s.Pc = static_cast<float>(props.Zpres(s.Ref, s.Tc));
        s.Pe = static_cast<float>(props.Zpres(s.Ref, s.Te));
    }

    // What a command left for the user: the report file and the warning box.
    std::string Shown(const CalculateOutcome& outcome) const {
        // Call this before the next command, which writes its report under the same file name.
        return "report:\r\n" + ReadFile("datarres.tmp") + "warnings:\r\n" + outcome.warnings;
    }

    CalculateOutcome SingleStage(const std::function<void(SingleStageState&)>& change) {
        // Set for every command, because the previous one may have left another screen's code
        // behind.
        Program().gScreenCode = kSingleStageScreenCode;
        SingleStageState s;
        ApplySingleStageDefaults(s);
        DesignPoint(s);
        s.Seri = "HA";
        s.Cyl = 6;
        // The change runs after the defaults and before the preparation, so the preparation
        // already sees the altered inputs. An empty function means no change and must be skipped,
        // as calling it would throw.
        if (change) change(s);
        PrepareSingleStageCalculation(s, checks);
        return CalculateSingleStage(props, s, checks, options);
    }

    CalculateOutcome UnitTwoStage() {
        Program().gScreenCode = kUnitTwoStageScreenCode;
        UnitTwoStageState s;
        ApplyUnitTwoStageDefaults(s);
        DesignPoint(s);
        s.Seri = "DV";
        s.Cyl = 62;
        PrepareUnitTwoStageCalculation(s, checks);
        return CalculateUnitTwoStage(props, s, checks, options);
    }

    CalculateOutcome Compound() {
        Program().gScreenCode = kCompoundScreenCode;
        CompoundState s;
        ApplyCompoundDefaults(s);
        DesignPoint(s);
        // The two stages carry a series and a cylinder count each, unlike the single pair of the
        // other screens.
        s.SeriHigh = "HA";
        s.CylHigh = 4;
        s.SeriLow = "HB";
        s.CylLow = 6;
        PrepareCompoundCalculation(s, checks);
        return CalculateCompound(props, s, checks, options);
    }

    Props props{verko::testing::TestVelmic()};
    CalculateChecks checks;
    ReportOptions options;
};

// With this code the commands take their main texts from MaiWordJ.txt, which the last test edits
// and removes.
constexpr const char* kJapanese = "Ejpn_Wjpn_Pjpn_Upcg_Lfac";
constexpr const char* kEnglish = "Ejpn_Wusa_Pusa_Upcg_Leur";

TEST_F(CalculateWordsTest, ReportsAndWarningsMatchTheirGoldenCopies) {
    const struct {
        const char* golden;
        const char* language;
        std::int16_t unitMenu;
        std::function<CalculateOutcome()> command;
    } cases[] = {
        {"calculate_single_ja.txt", kJapanese, 0, [this] { return SingleStage({}); }},
        {"calculate_single_en.txt", kEnglish, 2, [this] { return SingleStage({}); }},
        {"calculate_single_failed_ja.txt", kJapanese, 0,
         [this] { return SingleStage([](SingleStageState& s) { s.Pe = 0; }); }},
        {"calculate_single_limits_en.txt", kEnglish, 1,
         [this] {
             // SingleStage has already worked out the pressures for the default temperatures.
             // DesignPoint is called again so that they match 60 and -40; without it the new
             // temperatures would run with the old pressures.
             return SingleStage([this](SingleStageState& s) {
                 s.Tc = 60;
                 s.Te = -40;
                 DesignPoint(s);
             });
         }},
        {"calculate_unit_two_stage_ja.txt", kJapanese, 0, [this] { return UnitTwoStage(); }},
        {"calculate_compound_en.txt", kEnglish, 2, [this] { return Compound(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // The language is chosen before the command runs, as both the report and the warnings are
        // built from the selected files.
        Language(c.language, c.unitMenu);
        const CalculateOutcome outcome = c.command();
        EXPECT_TRUE(outcome.reportWritten);
        ExpectGolden(c.golden, Shown(outcome));
    }
    // Checked once after the loop, so a words file problem in any of the cases fails the test.
    EXPECT_TRUE(problems.empty());
}

// Counts the looks at and the reads of each words file while it lives.
class WordsFileCounter {
  public:
    WordsFileCounter() {
        // The observer is one shared setting: the previous one is kept and put back by the
        // destructor, so counters must end in the reverse order of their creation.
        previous_ =
            appdata::SetWordsFileObserver([this](appdata::WordsFileAccess access, const fs::path& path) {
                // Every access other than a read counts as a look. A file seen for the first time
                // starts from zero, and the key is the bare file name, without its folder.
                ++(access == appdata::WordsFileAccess::kRead ? reads : checks)[path.filename().string()];
            });
    }
    ~WordsFileCounter() { appdata::SetWordsFileObserver(std::move(previous_)); }
    // The installed observer holds this object's address, and a copy would restore the previous
    // observer a second time.
    WordsFileCounter(const WordsFileCounter&) = delete;
    WordsFileCounter& operator=(const WordsFileCounter&) = delete;

    // Zero when no file was looked at, so an expected 1 says both that some file was looked at and
    // that none was looked at twice.
    int MostChecks() const {
        int most = 0;
        for (const auto& [file, n] : checks) most = std::max(most, n);
        return most;
    }

    std::map<std::string, int> checks;
    std::map<std::string, int> reads;

  private:
    appdata::WordsFileObserver previous_;
};

TEST_F(CalculateWordsTest, EachCommandLooksAtAWordsFileOnceAndReadsItAtMostOnce) {
    const struct {
        const char* name;
        const char* language;
        std::function<CalculateOutcome()> command;
    } cases[] = {
        {"single stage", kJapanese, [this] { return SingleStage({}); }},
        {"single stage with warnings", kEnglish,
         [this] {
             return SingleStage([this](SingleStageState& s) {
                 s.Tc = 60;
                 s.Te = -40;
                 DesignPoint(s);
             });
         }},
        {"failed point", kJapanese, [this] { return SingleStage([](SingleStageState& s) { s.Pe = 0; }); }},
        {"unit two-stage", kJapanese, [this] { return UnitTwoStage(); }},
        {"compound", kEnglish, [this] { return Compound(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Chosen before a counter exists, so accesses made while switching the language are not
        // counted.
        Language(c.language, 0);
        // Repeated because a later run may find the texts already loaded; the limits must hold for
        // the first run and for the following ones.
        for (int run = 0; run < 3; ++run) {
            // A new counter for each run makes the limits apply to one command, not to the sum of
            // three.
            WordsFileCounter counter;
            c.command();
            EXPECT_GE(counter.checks[Program().gMainWordsFile], 1);
            EXPECT_EQ(counter.MostChecks(), 1);
            // No read at all is also accepted, as when the content has not changed since the last
            // command.
            for (const auto& [file, n] : counter.reads) EXPECT_LE(n, 1) << file;
        }
    }
}

TEST_F(CalculateWordsTest, AWordsFileChangedBetweenCommandsShowsInTheNextReport) {
    Language(kJapanese, 0);
    SingleStage({});
    const std::string before = ReadFile("datarres.tmp");
    // Proves that the label is in the report to begin with; otherwise its replacement would show
    // nothing.
    ASSERT_NE(before.find("冷凍能力"), std::string::npos);

    // The capacity label at the same length in bytes, written within the same second: only
    // the content tells.
    std::string words = ReadFile("MaiWordJ.txt");
    // The leading line break ties the match to the start of entry 108, so the same words elsewhere
    // in the file are not touched.
    const std::string label = "\n108: 冷凍能力\r\n";
    const std::size_t at = words.find(label);
    ASSERT_NE(at, std::string::npos);
    // Four characters of three bytes in UTF-8 make 12 bytes, and CAPACITY with four underscores is
    // 12 as well, so the file keeps its size.
    words.replace(at, label.size(), "\n108: CAPACITY____\r\n");
    WriteFile("MaiWordJ.txt", words);
    WordsFileCounter counter;
    SingleStage({});
    // Exactly one read: none would mean that old texts were used.
    EXPECT_EQ(counter.reads["MaiWordJ.txt"], 1);
    const std::string after = ReadFile("datarres.tmp");
    EXPECT_NE(after.find("CAPACITY____"), std::string::npos) << after;
    // Labels of equal byte length leave the report's length unchanged.
    EXPECT_EQ(after.size(), before.size());

    // Gone between two commands: empty texts and one message, as for any lookup.
    std::filesystem::remove(PathOf("MaiWordJ.txt"));
    // Two commands run without the file, yet one problem is expected: the second must not report
    // it again.
    SingleStage({});
    SingleStage({});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].path, PathOf("MaiWordJ.txt"));
}

}  // namespace
}  // namespace verko::recip
