// Files of the program folder that the program cannot take: missing, not text, or something
// other than a file under their name (a FIFO, a folder, a link to a device). Each is told in
// one warning 61 that names the file and says why in the display language; the program goes
// on as without the file.

#include <sys/stat.h>

#include <QApplication>
#include <QLabel>
#include <QTreeWidget>
#include <memory>
#include <optional>

#include "platform/testing/fifo_watch.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/frmStart.h"
#include "screw/screens/startup.h"
#include "screw/screens/tests/screw_screen_fixture.h"

namespace verko::screw::testing {
namespace {

namespace fs = std::filesystem;

enum class Damage { kMissing, kGarbage, kFifo, kFolder, kZeroDevice, kLongLine, kHuge };

// A reason as each display language words it.
struct Why {
    const char* japanese;
    const char* english;
};

struct DamagedFilesTest : ScrewScreenTest {
    void TearDown() override {
        Restore();
        ScrewScreenTest::TearDown();
    }

    // Puts the shipped files back in place of the damaged ones, for the next case and test.
    void Restore() {
        for (const std::string& name : damaged_) {
            fs::remove_all(folder_ / name);
            const fs::path shipped = verko::testing::ShippedDataFolder() / name;
            if (fs::exists(shipped)) fs::copy_file(shipped, folder_ / name);
        }
        damaged_.clear();
    }

    // Puts the damage in place of the file; a FIFO is watched while the returned guard lives.
    std::unique_ptr<verko::testing::FifoWatch> Spoil(const std::string& name, Damage damage) {
        damaged_.push_back(name);
        const fs::path path = folder_ / name;
        fs::remove_all(path);
        switch (damage) {
            case Damage::kMissing:
                break;
            case Damage::kGarbage:
                WriteFile(name,
                          "\x01\xFF\xFEgar\x80\x81"
                          "bage\r\n");
                break;
            case Damage::kFifo: {
                EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
                return std::make_unique<verko::testing::FifoWatch>(path);
            }
            case Damage::kFolder:
                fs::create_directory(path);
                break;
            case Damage::kZeroDevice:
                fs::create_symlink("/dev/zero", path);
                break;
            case Damage::kLongLine:
                WriteFile(name, "SI\r\n" + std::string(5000, '0') + "\r\n");
                break;
            case Damage::kHuge:
                WriteFile(name, "SI\r\n" + std::string(10u << 20, '0') + "\r\n");
                break;
        }
        return nullptr;
    }

    // The warning-61 boxes shown so far.
    std::vector<std::string> FileWarnings() const {
        std::vector<std::string> found;
        for (const std::string& box : ui.boxes)
            if (box.ends_with(": " + WarningText(61))) found.push_back(box);
        return found;
    }
    // Exactly one warning 61 so far, naming the file first, with the reason in the display
    // language alone.
    void ExpectToldOnce(const std::string& file, Why why) const {
        const std::vector<std::string> told = FileWarnings();
        ASSERT_EQ(told.size(), 1u);
        const bool english = appdata::LanguageField(State().gEnvLine) == "Wusa";
        EXPECT_TRUE(told[0].starts_with(file + (english ? " (" : "（"))) << told[0];
        EXPECT_NE(told[0].find(english ? why.english : why.japanese), std::string::npos) << told[0];
        EXPECT_EQ(told[0].find(english ? why.japanese : why.english), std::string::npos) << told[0];
    }

    std::vector<std::string> damaged_;
};

constexpr Why kNoFile{"ファイルがありません", "the file does not exist"};
constexpr Why kNotText{"ファイルが UTF-8 の文字ではありません", "not UTF-8 text"};
constexpr Why kNotRegular{"通常のファイルではありません", "not a regular file"};

// The outline of a screen: a series list that cannot be read leaves it empty, a model list its
// series row without models. One warning names every list that could not be read.
TEST_F(DamagedFilesTest, AListTheOutlineCannotReadIsNamedWithItsReasonAndTheScreenOpens) {
    struct Case {
        const char* file;
        Damage damage;
        std::int16_t kind;
        const char* outline;  // the outline that reads the file
        Why why;
        const char* series;  // the series row left without models; none: the outline is empty
    };
    const Case cases[] = {
        {"sseriess.dat", Damage::kMissing, 3, "outModel", kNoFile, nullptr},
        {"sseriess.dat", Damage::kGarbage, 3, "outModel", kNotText, nullptr},
        {"sseriess.dat", Damage::kFifo, 3, "outModel", kNotRegular, nullptr},
        {"stdzs.dat", Damage::kFifo, 3, "outModel", kNotRegular, "TDZ"},
        {"sseriesb.dat", Damage::kFolder, 2, "outModel(1)", kNotRegular, nullptr},
        {"spnch.dat", Damage::kGarbage, 2, "outModel(0)", kNotText, "PN/R"},
        {"sseriesc.dat", Damage::kZeroDevice, 1, "outModel(0)", kNotRegular, nullptr},
        {"sc.dat", Damage::kMissing, 1, "outModel(0)", kNoFile, "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto fifo = Spoil(c.file, c.damage);
        ui.boxes.clear();
        CalcScreen* screen = Open(c.kind);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(programEnds, 0);
        ExpectToldOnce(c.file, c.why);
        const auto* tree = screen->controls.Get<QTreeWidget>(c.outline);
        if (!c.series) {
            EXPECT_EQ(tree->topLevelItemCount(), 0);
        } else {
            const auto rows = tree->findItems(QString::fromUtf8(c.series) + ' ', Qt::MatchStartsWith);
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows[0]->childCount(), 0);
            // The other series keep their models.
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                EXPECT_TRUE(tree->topLevelItem(i) == rows[0] || tree->topLevelItem(i)->childCount() > 0);
        }
        EXPECT_FALSE(fifo && fifo->Opened());
        screen->close();
        QApplication::processEvents();
        Restore();
    }

    // Every model list of the single-stage screen gone: one warning names them all.
    const char* lists[] = {"stdzs.dat", "spns.dat", "srw.dat", "s10t11t.dat"};
    for (const char* list : lists) Spoil(list, Damage::kMissing);
    ui.boxes.clear();
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string> told = FileWarnings();
    ASSERT_EQ(told.size(), 1u);
    for (const char* list : lists)
        EXPECT_NE(told[0].find(std::string(list) + "（" + kNoFile.japanese), std::string::npos);
    EXPECT_EQ(screen->controls.Get<QTreeWidget>("outModel")->topLevelItemCount(), 4);
}

// The customize file at start-up: one that is no file, or larger than a settings file can be,
// is named with the reason and the defaults are taken; a missing or merely damaged one still
// gives the defaults without a word.
TEST_F(DamagedFilesTest, ACustomizeFileThatIsRefusedIsNamedAndTheDefaultsAreTaken) {
    struct Case {
        Damage damage;
        std::optional<Why> why;  // nothing: nothing is told
    };
    for (const Case& c :
         {Case{Damage::kFolder, kNotRegular}, Case{Damage::kFifo, kNotRegular},
          Case{Damage::kZeroDevice, kNotRegular},
          Case{Damage::kHuge, Why{"1048576 バイトを超えています", "larger than 1048576 bytes"}},
          Case{Damage::kLongLine, Why{"4096 バイトを超える行があります", "a line is longer than 4096 bytes"}},
          Case{Damage::kMissing, std::nullopt}, Case{Damage::kGarbage, std::nullopt}}) {
        SCOPED_TRACE(static_cast<int>(c.damage));
        const auto fifo = Spoil("datascus.dat", c.damage);
        ui.boxes.clear();
        State().gCustomTexts[1] = "FI";
        State().gCustomValues[1] = 0;
        frmStart* start = Main(State(), lock_);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(State().gCustomTexts[1], "SI");
        EXPECT_EQ(State().gCustomValues[1], 15);
        if (!c.why) {
            EXPECT_TRUE(FileWarnings().empty());
        } else {
            ExpectToldOnce("datascus.dat", *c.why);
        }
        EXPECT_FALSE(fifo && fifo->Opened());
        start->close();
        QApplication::processEvents();
        fs::remove_all(folder_ / "datascus.dat");
    }
}

// The start menu's message in either display language: a start text that cannot be read is
// named with the reason, and the menu opens without the message.
TEST_F(DamagedFilesTest, AStartTextThatCannotBeReadIsNamedWithItsReason) {
    struct Case {
        const char* file;
        const char* edition;
        Damage damage;
        Why why;
    };
    for (const Case& c :
         {Case{"sstarjp.dat", "Ejpn_Wjpn_Pjpn_Upcg_Lfac", Damage::kMissing, kNoFile},
          Case{"sstarus.dat", "Ejpn_Wusa_Pjpn_Upcg_Lfac", Damage::kMissing, kNoFile},
          Case{"sstarus.dat", "Ejpn_Wusa_Pjpn_Upcg_Lfac", Damage::kFifo, kNotRegular},
          Case{"sstarjp.dat", "Ejpn_Wjpn_Pjpn_Upcg_Lfac", Damage::kZeroDevice, kNotRegular}}) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(static_cast<int>(c.damage)));
        WriteFile("dataenv.dat", std::string(c.edition) + "\r\nVERKO Halvik test\r\n");
        const auto fifo = Spoil(c.file, c.damage);
        ui.boxes.clear();
        frmStart* start = Main(State(), lock_);
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(start->lblMsg->text().isEmpty());
        ExpectToldOnce(c.file, c.why);
        EXPECT_FALSE(fifo && fifo->Opened());
        start->close();
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace verko::screw::testing
