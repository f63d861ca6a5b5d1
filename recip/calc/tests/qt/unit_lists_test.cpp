// Filling the unit combo boxes of the three calculation screens.

#include "recip/calc/qt/unit_lists.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QWidget>
#include <stdexcept>
#include <vector>

#include "platform/appdata/units.h"
#include "recip/shared_layers.h"

namespace verko::recip {
namespace {

// The expected entries of each kind of unit box. QStringList compares in order, so a changed
// sequence fails as well as a changed name.
const QStringList kTemperature{"degC", "F"};
const QStringList kPressure{"MPaA", "kPaA", "barA", "kgf/cm2A", "PSIA"};
const QStringList kCapacity{"Mcal/h", "kcal/h", "kBTU/H", "kW", "JRt", "TR"};
const QStringList kPower{"kW", "HP"};

QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
}

class UnitListsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // A process may hold only one application object, so one that already exists is used.
        if (QApplication::instance()) return;
        // Lets the tests run without a display, but a platform already chosen in the environment
        // is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps referring to argc and argv for as long as it lives, so they are
        // static like the application itself.
        static int argc = 1;
        static char name[] = "unit_lists_test";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }

    // A screen with the named unit boxes, some inside a frame as on the real screens,
    // each holding a stale entry that the fill must clear.
    QComboBox* Add(const char* name) {
        // Boxes alternate by the number added so far: the first goes onto the screen, the second
        // into the frame, the third onto the screen again. A fill that looked only at direct
        // children would miss every second one.
        QWidget* parent = boxes_.size() % 2 ? frame_ : &screen_;
        auto* box = new QComboBox(parent);
        box->setObjectName(name);
        box->addItem("stale");
        boxes_.push_back(box);
        return box;
    }
    // The name must have been added before, since a failed search gives null and this dereferences
    // it.
    QComboBox& Box(const char* name) { return *screen_.findChild<QComboBox*>(name); }

    QWidget screen_;
    QWidget* frame_ = new QWidget(&screen_);
    // Pointers for counting only; the Qt parents own the boxes.
    std::vector<QComboBox*> boxes_;
};

TEST_F(UnitListsTest, SingleStageScreen) {
    for (const char* n :
         {"cboTc", "cboTe", "cboSh", "cboSc", "cboPc", "cboPe", "cboRT", "cboRequiredRT", "cboKW"})
        Add(n);
    QComboBox* other = Add("cboPd");  // not a unit list of this procedure
    FillSingleStageUnitLists(screen_);
    for (const char* n : {"cboTc", "cboTe", "cboSh", "cboSc"}) EXPECT_EQ(Items(Box(n)), kTemperature) << n;
    for (const char* n : {"cboPc", "cboPe"}) EXPECT_EQ(Items(Box(n)), kPressure) << n;
    for (const char* n : {"cboRT", "cboRequiredRT"}) EXPECT_EQ(Items(Box(n)), kCapacity) << n;
    EXPECT_EQ(Items(Box("cboKW")), kPower);
    // The stale entry is still there, so the fill goes by its own names and does not touch other
    // combo boxes it finds.
    EXPECT_EQ(Items(*other), QStringList{"stale"});

    FillSingleStageUnitLists(screen_);  // a second load does not double the entries
    EXPECT_EQ(Items(Box("cboRT")), kCapacity);
}

TEST_F(UnitListsTest, UnitTwoStageAndCompoundScreens) {
    for (const char* n : {"cboTc", "cboTe", "cboSh", "cboSc", "cboTm", "cboShm", "cboScm", "cboPc", "cboPm",
                          "cboPe", "cboRT", "cboRequiredRT", "cboKW"})
        Add(n);
    FillUnitTwoStageUnitLists(screen_);
    for (const char* n : {"cboTc", "cboTe", "cboSh", "cboSc", "cboTm", "cboShm", "cboScm"})
        EXPECT_EQ(Items(Box(n)), kTemperature) << n;
    for (const char* n : {"cboPc", "cboPm", "cboPe"}) EXPECT_EQ(Items(Box(n)), kPressure) << n;
    for (const char* n : {"cboRT", "cboRequiredRT"}) EXPECT_EQ(Items(Box(n)), kCapacity) << n;
    EXPECT_EQ(Items(Box("cboKW")), kPower);

    // The compound screen has no required capacity and leaves such a box alone.
    Box("cboRequiredRT").clear();
    // The other boxes still hold the entries of the two-stage fill, so exact lists afterwards show
    // that this fill replaces them too. The capacity box was emptied first, so a single added
    // entry would show in its count.
    FillCompoundUnitLists(screen_);
    EXPECT_EQ(Items(Box("cboRT")), kCapacity);
    EXPECT_EQ(Items(Box("cboPm")), kPressure);
    EXPECT_EQ(Items(Box("cboScm")), kTemperature);
    EXPECT_EQ(Box("cboRequiredRT").count(), 0);
}

TEST_F(UnitListsTest, AScreenWithoutOneOfItsBoxesIsRefused) {
    for (const char* n : {"cboTc", "cboTe", "cboSh", "cboSc", "cboPc", "cboPe", "cboRT", "cboKW"}) Add(n);
    EXPECT_THROW(FillSingleStageUnitLists(screen_), std::logic_error);  // no cboRequiredRT
    // The missing box must be noticed before the first write, otherwise a refused screen would be
    // left half filled.
    EXPECT_EQ(Items(Box("cboTc")), QStringList{"stale"});               // nothing touched
    // A widget without children lacks every box, which covers the refusal of the other two
    // procedures.
    QWidget empty;
    EXPECT_THROW(FillUnitTwoStageUnitLists(empty), std::logic_error);
    EXPECT_THROW(FillCompoundUnitLists(empty), std::logic_error);
}

}  // namespace
}  // namespace verko::recip
