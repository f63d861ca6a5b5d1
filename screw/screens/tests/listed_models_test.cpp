// Every line of every shipped model list, picked on its screen at the screen's default
// operating point: it calculates, or the message says that the model cannot be calculated
// and names it.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <vector>

#include "screw/screens/calc_screen.h"
#include "screw/screens/dialogs/frmOilCooler.h"
#include "screw/screens/dialogs/frmQKDini.h"
#include "screw/screens/tests/screw_screen_fixture.h"

namespace verko::screw::testing {
namespace {

class ListedModelsTest : public ScrewScreenTest {
  protected:
    void SetUp() override {
        ScrewScreenTest::SetUp();
        // The package and oil-cooling dialogs that a pick opens on its own take their defaults.
        answer_ = std::make_unique<ModalAnswerer>();
        answer_->On<frmQKDini>([](frmQKDini& d) { d.controls.Get<QPushButton>("cmdQKD(0)")->click(); });
        answer_->On<frmOilCooler>(
            [](frmOilCooler& d) { d.controls.Get<QPushButton>("cmdOilCooler(0)")->click(); });
    }

    // A fresh screen of `kind` at its defaults.
    CalcScreen* Open(std::int16_t kind) {
        if (CalcScreen* open = OpenCalculationScreen()) {
            open->close();
            QApplication::processEvents();
        }
        return ScrewScreenTest::Open(kind);
    }

    static std::vector<QTreeWidgetItem*> ModelRows(QTreeWidget* tree, int series) {
        std::vector<QTreeWidgetItem*> rows;
        for (int j = 0; j < tree->topLevelItem(series)->childCount(); ++j)
            rows.push_back(tree->topLevelItem(series)->child(j));
        return rows;
    }
    static void Pick(QTreeWidget* tree, QTreeWidgetItem* row) {
        tree->setCurrentItem(row);
        QTest::keyClick(tree, Qt::Key_Return);
    }

    // The calculation just run gave a result, or a box named the stage's model.
    bool CalculatedOrNamed(CalcScreen* screen, int stage) {
        if (!screen->LastCalculationFailed()) return State().gCapacity > 0;
        const std::string& model = stage == 0 ? State().gModelLabelH : State().gModelLabelL;
        for (const std::string& box : ui.boxes)
            if (!model.empty() && box.find(model) != std::string::npos) return true;
        return false;
    }
    std::string Boxes() const {
        std::string all;
        for (const std::string& box : ui.boxes) all += "[" + box + "]";
        return all;
    }

    // Each series group on a fresh screen, so that a limit one model corrects (an
    // evaporating temperature, a speed) never carries over to the next series.
    template <typename Check>
    void EachListedLine(std::int16_t kind, int stage, Check check) {
        CalcScreen* screen = Open(kind);
        ASSERT_NE(screen, nullptr);
        const int groups = screen->Outline(stage)->topLevelItemCount();
        EXPECT_GT(groups, 0);
        for (int series = 0; series < groups; ++series) {
            if (series > 0) screen = Open(kind);
            ASSERT_NE(screen, nullptr);
            const std::vector<QTreeWidgetItem*> rows = ModelRows(screen->Outline(stage), series);
            EXPECT_FALSE(rows.empty());
            for (QTreeWidgetItem* row : rows) {
                SCOPED_TRACE("kind " + std::to_string(kind) + ": " + row->text(0).toStdString());
                ui.boxes.clear();
                check(screen, row);
            }
        }
    }

    std::unique_ptr<ModalAnswerer> answer_;  // made once the application exists
};

TEST_F(ListedModelsTest, EveryListedModelCalculatesAtItsScreensDefaultPointOrIsNamed) {
    // Single stage and the compound machine: a pick calculates at once.
    for (const std::int16_t kind : {3, 1})
        EachListedLine(kind, 0, [&](CalcScreen* screen, QTreeWidgetItem* row) {
            Pick(screen->Outline(0), row);
            EXPECT_TRUE(CalculatedOrNamed(screen, 0)) << Boxes();
        });

    // Separate machines: each line of either stage's list with the other stage at the screen's
    // default. A high stage that displaces more than its low stage (or far less) has no
    // intermediate pressure at which the two balance; such a line must calculate with some
    // line of the other list.
    for (const int stage : {0, 1})
        EachListedLine(2, stage, [&](CalcScreen* screen, QTreeWidgetItem* row) {
            auto* calc = screen->controls.Get<QPushButton>("cmdCalc");
            Pick(screen->Outline(stage), row);
            calc->click();
            if (CalculatedOrNamed(screen, stage)) return;
            QTreeWidget* other = screen->Outline(1 - stage);
            for (int series = 0; series < other->topLevelItemCount(); ++series)
                for (QTreeWidgetItem* partner : ModelRows(other, series)) {
                    Pick(other, partner);
                    calc->click();
                    if (!screen->LastCalculationFailed() && State().gCapacity > 0) return;
                }
            ADD_FAILURE() << "no line of the other stage calculates with it: " << Boxes();
        });
}

}  // namespace
}  // namespace verko::screw::testing
