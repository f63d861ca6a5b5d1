// Filling the model combo boxes and the screens' model lists.

#include "recip/calc/qt/model_lists.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QSignalSpy>
#include <QStringList>
#include <QWidget>
#include <stdexcept>

#include "platform/testing/qt_application.h"

namespace verko::recip {
namespace {

// Reads the entries only, not the edit field, so a test can compare the list with the text shown,
// which may differ by a leading blank.
QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
}

class ModelListsTest : public ::testing::Test {
  protected:
    // Qt needs an application object before a widget is built. Running this once per suite, ahead
    // of the first fixture object, matters for ScreenListsTest, which inherits it and has widgets
    // as members.
    static void SetUpTestSuite() { verko::testing::TestApplication(); }

    // A drop-down combo with an edit field, as the screens' model boxes are, holding stale entries.
    static void MakeStale(QComboBox& box) {
        // The box must be editable to have an edit field at all. With index 1 chosen the field
        // reads "old", so a fill has both the entries and the shown text to replace.
        box.setEditable(true);
        box.addItems({"stale", "old"});
        box.setCurrentIndex(1);
    }
};

TEST_F(ModelListsTest, SeriesListsShowTheFirstSeriesAndReturnIt) {
    QComboBox box;
    MakeStale(box);
    // A value that is no series name, so the "HA" checked below can only have been written by the
    // fill.
    std::string first = "x";
    FillSingleStageSeriesList(box, 0, first);
    EXPECT_EQ(first, "HA");
    EXPECT_EQ(box.currentText(), "HA");
    EXPECT_EQ(Items(box), QStringList({"HA", "HB", "HJ", "C", "K", "L"}));
    // The same box is filled again without being cleared here, so the exact comparison also shows
    // that a fill replaces entries instead of appending. With -1 in place of 0, A and B follow the
    // six series listed before.
    FillSingleStageSeriesList(box, -1, first);
    EXPECT_EQ(Items(box), QStringList({"HA", "HB", "HJ", "C", "K", "L", "A", "B"}));

    FillTwoStageSeriesList(box, 0, first);
    EXPECT_EQ(first, "HA");
    EXPECT_EQ(Items(box), QStringList({"HA", "HB", "C", "DV", "DVH"}));
    // For two stages the -1 list again keeps the shorter list in front and adds its extra series
    // at the end.
    FillTwoStageSeriesList(box, -1, first);
    EXPECT_EQ(Items(box), QStringList({"HA", "HB", "C", "DV", "DVH", "A", "B", "DVX"}));
}

TEST_F(ModelListsTest, RefrigerantList) {
    QComboBox box;
    MakeStale(box);
    FillRefrigerantList(box);
    EXPECT_EQ(box.currentText(), "AMMONIA");
    EXPECT_EQ(Items(box), QStringList({"AMMONIA", "R22", "R134a", "R404A", "R507A", "PROPANE", "PROPYLENE"}));
}

TEST_F(ModelListsTest, CylinderListsShowTheFirstNumberWithALeadingBlank) {
    QComboBox box;
    MakeStale(box);
    std::int16_t first = 0;
    FillCylinderList(box, "HB", first);
    EXPECT_EQ(first, 4);
    // The edit field shows the number behind a blank, " 4", while the entry itself is "4". Code
    // that looks the shown text up among the entries has to allow for that difference.
    EXPECT_EQ(box.currentText(), " 4");
    EXPECT_EQ(Items(box), QStringList({"4", "6", "8", "12", "16"}));

    // The same variable is passed on, still holding 4 from the call before, so 42 proves that this
    // fill sets it too.
    FillTwoStageCylinderList(box, "HB", first);
    EXPECT_EQ(first, 42);
    EXPECT_EQ(box.currentText(), " 42");
    EXPECT_EQ(Items(box), QStringList({"42", "62", "124"}));

    FillTwoStageCylinderList(box, "DVH", first);
    EXPECT_EQ(first, 62);
    EXPECT_EQ(Items(box), QStringList({"62"}));

    // A series the catalogue does not know: nothing listed, the caller's count kept.
    first = 8;
    // DV is in the two-stage series list, but this is the single-stage fill. The 8 differs from
    // the 62 of the previous call, so a kept value can be told from a leftover, and the "62" entry
    // still in the box has to be cleared.
    FillCylinderList(box, "DV", first);
    EXPECT_EQ(first, 8);
    EXPECT_EQ(box.count(), 0);
}

TEST_F(ModelListsTest, LoadStepsStartAtFullCapacityInGreen) {
    QComboBox box;
    MakeStale(box);
    // The steps come in falling order, so the first entry is full capacity and is the one shown.
    FillLoadStepList(box, "K", 12);
    EXPECT_EQ(box.currentText(), " 100");
    EXPECT_EQ(Items(box), QStringList({"100", "84", "66", "50", "33"}));
    EXPECT_EQ(box.palette().color(QPalette::Text), QColor(0, 255, 0));
    // The edit field is a widget with a palette of its own, so the colour is checked on it as well
    // as on the box.
    EXPECT_EQ(box.lineEdit()->palette().color(QPalette::Text), QColor(0, 255, 0));

    // A model without steps still reads " 100" in green.
    QComboBox empty;
    MakeStale(empty);
    // Here text and list part ways: the list ends up empty, yet the edit field must read " 100",
    // which therefore cannot come from an entry.
    FillLoadStepList(empty, "HA", 12);
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.currentText(), " 100");
    EXPECT_EQ(empty.palette().color(QPalette::Text), QColor(0, 255, 0));
}

// Without an edit field, currentText() is the text of the selected entry. The fill therefore
// cannot show " 2" and has to select "2", which has no blank.
TEST_F(ModelListsTest, ABoxWithoutEditFieldSelectsTheMatchingItem) {
    QComboBox box;
    box.addItem("stale");
    std::int16_t first = 0;
    FillCylinderList(box, "K", first);
    EXPECT_EQ(box.currentText(), "2");
    // Refilling the box that now holds cylinder counts must leave the first load step selected,
    // index 0, and not the absence of a selection, -1.
    FillLoadStepList(box, "K", 2);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.currentText(), "100");
}

TEST_F(ModelListsTest, FillingRaisesNoChangeSignals) {
    QComboBox box;
    MakeStale(box);
    // The spies are attached after MakeStale, whose own changes would otherwise be counted. Slots
    // connected to these signals would run in the middle of a fill if it let them through.
    QSignalSpy index(&box, &QComboBox::currentIndexChanged);
    QSignalSpy text(&box, &QComboBox::editTextChanged);
    std::string first;
    FillSingleStageSeriesList(box, 0, first);
    EXPECT_EQ(index.count(), 0);
    EXPECT_EQ(text.count(), 0);
}

// A screen with the named model controls, some inside a frame as on the real screens.
class ScreenListsTest : public ModelListsTest {
  protected:
    // The boxes go into the frame and the edit fields straight onto the screen, so a fill has to
    // search nested children as well. The object name is the key for that search.
    void Combo(const char* name) {
        auto* box = new QComboBox(frame_);
        box->setObjectName(name);
        MakeStale(*box);
    }
    void Edit(const char* name) { (new QLineEdit(&screen_))->setObjectName(name); }
    // findChild returns null for an unknown name and the result is dereferenced at once, so a test
    // must add the control before asking for it.
    QComboBox& Box(const char* name) { return *screen_.findChild<QComboBox*>(name); }
    QLineEdit& Text(const char* name) { return *screen_.findChild<QLineEdit*>(name); }

    // Declared before frame_, whose initialiser takes its address. As the Qt parent it also
    // deletes the frame and the controls, so none of them is deleted by hand.
    QWidget screen_;
    QWidget* frame_ = new QWidget(&screen_);
};

TEST_F(ScreenListsTest, SingleStageScreen) {
    Combo("cboSeri");
    Combo("cboCyl");
    Edit("txtRpm");
    Combo("cboLoad");
    std::string series = "K";
    std::int16_t cylinders = 12;
    // The braces bind to the caller's variables, which is how series and cylinders change below.
    // The results depend on each other: the first series is HA, its first count is 2, and that
    // model has the single step 100. The starting K and 12 must not influence the later lists.
    FillSingleStageCompressorLists(screen_, -1, {series, cylinders, 1450.0f});
    EXPECT_EQ(series, "HA");
    EXPECT_EQ(cylinders, 2);
    EXPECT_EQ(Box("cboSeri").count(), 8);
    EXPECT_EQ(Items(Box("cboCyl")), QStringList({"2", "4", "6", "8"}));
    EXPECT_EQ(Text("txtRpm").text(), " 1450");
    EXPECT_EQ(Items(Box("cboLoad")), QStringList({"100"}));  // the 2-cylinder HA
    EXPECT_EQ(Box("cboLoad").currentText(), " 100");
}

TEST_F(ScreenListsTest, UnitTwoStageScreen) {
    Combo("cboSeri");
    Combo("cboCyl");
    Edit("txtRpm");
    Combo("cboLoad");
    std::string series;
    std::int16_t code = 0;
    // The second value is a two-stage code such as 42, not a plain cylinder count, and it selects
    // the load steps 100 and 50.
    FillUnitTwoStageCompressorLists(screen_, 0, {series, code, 1200.0f});
    EXPECT_EQ(series, "HA");
    EXPECT_EQ(code, 42);
    EXPECT_EQ(Items(Box("cboSeri")), QStringList({"HA", "HB", "C", "DV", "DVH"}));
    EXPECT_EQ(Items(Box("cboCyl")), QStringList({"42", "62"}));
    EXPECT_EQ(Box("cboCyl").currentText(), " 42");
    EXPECT_EQ(Text("txtRpm").text(), " 1200");
    EXPECT_EQ(Items(Box("cboLoad")), QStringList({"100", "50"}));
}

TEST_F(ScreenListsTest, CompoundScreenFillsBothStages) {
    for (const char* stage : {"H", "L"}) {
        // The joined string is a temporary that lives until the end of the statement. That is long
        // enough, because setObjectName stores a QString made from it.
        Combo((std::string("cboSeri") + stage).c_str());
        Combo((std::string("cboCyl") + stage).c_str());
        Edit((std::string("txtRpm") + stage).c_str());
        Combo((std::string("cboLoad") + stage).c_str());
    }
    std::string highSeries, lowSeries;
    std::int16_t highCylinders = 0, lowCylinders = 0;
    // The two speeds differ so that a mix-up of the stages would show in the rpm fields. Series
    // and cylinders come out the same for both stages and could not reveal it.
    FillCompoundCompressorLists(screen_, 0, {highSeries, highCylinders, 1000.0f},
                                {lowSeries, lowCylinders, 1450.0f});
    EXPECT_EQ(highSeries, "HA");
    EXPECT_EQ(lowSeries, "HA");
    EXPECT_EQ(highCylinders, 2);
    EXPECT_EQ(lowCylinders, 2);
    EXPECT_EQ(Box("cboSeriH").count(), 6);
    EXPECT_EQ(Box("cboSeriL").count(), 6);
    EXPECT_EQ(Text("txtRpmH").text(), " 1000");
    EXPECT_EQ(Text("txtRpmL").text(), " 1450");
    EXPECT_EQ(Box("cboLoadH").currentText(), " 100");
    EXPECT_EQ(Box("cboLoadL").currentText(), " 100");
}

TEST_F(ScreenListsTest, AMissingControlChangesNothing) {
    Combo("cboSeri");
    Combo("cboCyl");
    Combo("cboLoad");  // no txtRpm
    std::string series = "K";
    std::int16_t cylinders = 12;
    // The series box exists and could have been filled, so its stale entries and the kept "K" show
    // that the controls are looked up before the first one is written.
    EXPECT_THROW(FillSingleStageCompressorLists(screen_, 0, {series, cylinders, 1450.0f}), std::logic_error);
    EXPECT_EQ(series, "K");
    EXPECT_EQ(Items(Box("cboSeri")), QStringList({"stale", "old"}));
}

}  // namespace
}  // namespace verko::recip
