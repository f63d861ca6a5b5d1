// The model search on the single-stage screen as a user runs it: the frame takes the
// compressor frame's place, a search lists models, a pick calculates one, and closing the
// frame brings the picked machine back as the screen's own.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "recip/calc/points/model_search.h"
#include "recip/screens/frmResin.h"
#include "recip/screens/tests/calculation_screens_support.h"

namespace verko::recip {
namespace {

using namespace screentest;

class ModelSearchScreenTest : public CalculationScreensTest {
  protected:
    frmResin* OpenSearch() {
        auto* form = Open<frmResin>(kSingleStageScreen);
        if (!form) return nullptr;
        form->mnuSelectModel->trigger();
        return form;
    }
    void Search(frmResin& form, const QString& required) {
        form.txtRequiredRT->setText(required);
        QTest::mouseClick(form.btnSelect[0], Qt::LeftButton);
    }
};

TEST_F(ModelSearchScreenTest, OpeningSwapsTheFramesAndSuspendsEveryTimeCalculation) {
    App().gAutoCalcChecked = -1;
    auto* form = Open<frmResin>(kSingleStageScreen);
    ASSERT_NE(form, nullptr);
    form->mnuCbtn->setChecked(true);
    form->mnuSelectModel->trigger();
    EXPECT_TRUE(form->mnuSelectModel->isChecked());
    EXPECT_FALSE(form->fraSelect->isHidden());
    EXPECT_TRUE(form->fraComp->isHidden());
    EXPECT_EQ(form->state.Seri, "Select");
    EXPECT_EQ(form->state.Cyl, 0);
    EXPECT_EQ(App().gAutoCalcChecked, 0);
    EXPECT_FALSE(form->mnuCbtn->isEnabled());
    EXPECT_FALSE(form->mnuCalc->isEnabled());
    EXPECT_EQ(form->txtRequiredRT->text(), "0");
    EXPECT_EQ(form->cboRequiredRT->currentText(), form->cboRT->currentText());
    EXPECT_FALSE(form->cboSelectModel->isEnabled());

    // The menu entry closes it again and restores the machine and the setting.
    form->mnuSelectModel->trigger();
    EXPECT_FALSE(form->mnuSelectModel->isChecked());
    EXPECT_TRUE(form->fraSelect->isHidden());
    EXPECT_EQ(form->state.Seri, form->cboSeri->currentText().trimmed().toStdString());
    EXPECT_EQ(form->state.Cyl, form->cboCyl->currentText().toInt());
    EXPECT_EQ(App().gAutoCalcChecked, -1);
    EXPECT_TRUE(form->mnuCbtn->isEnabled());
}

TEST_F(ModelSearchScreenTest, ANonPositiveRequirementIsRefusedAndTheBoxReset) {
    auto* form = OpenSearch();
    ASSERT_NE(form, nullptr);
    for (const char* typed : {"0", "-5", "abc"}) {
        Search(*form, QString::fromLatin1(typed));
        ASSERT_EQ(messages.shown.size(), 1u) << typed;
        EXPECT_EQ(messages.shown.front().text, MainText(258));
        messages.shown.clear();
        EXPECT_EQ(form->txtRequiredRT->text(), "0");
        EXPECT_EQ(form->foundCount, 0);
    }
}

TEST_F(ModelSearchScreenTest, ASearchListsModelsAndAPickCalculatesOne) {
    auto* form = OpenSearch();
    ASSERT_NE(form, nullptr);
    // 100,000 kcal/h in the unit the list shows.
    form->txtRequiredRT->setText(QStringLiteral("100000"));
    ASSERT_TRUE(form->cboRequiredRT->findText(QStringLiteral("kcal/h")) >= 0);
    form->cboRequiredRT->setCurrentIndex(form->cboRequiredRT->findText(QStringLiteral("kcal/h")));
    QTest::mouseClick(form->btnSelect[0], Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_GT(form->foundCount, 0);
    EXPECT_EQ(form->cboSelectModel->count(), form->foundCount);
    EXPECT_TRUE(form->cboSelectModel->isEnabled());
    EXPECT_EQ(form->cboSelectModel->placeholderText().toStdString(),
              std::to_string(form->foundCount) + " " + MainText(92));
    // The found count is not the result store's point count.
    EXPECT_NE(form->state.PointCount, form->foundCount);

    const QString entry = form->cboSelectModel->itemText(0);
    const ParsedModelEntry picked = ParseModelEntry(entry.toStdString());
    form->cboSelectModel->setCurrentIndex(0);
    emit form->cboSelectModel->activated(0);
    messages.shown.clear();
    EXPECT_FALSE(form->lblModelIndi->text().isEmpty()) << entry.toStdString();
    EXPECT_GE(form->state.Capacity, 100000.0f * 0.999f) << entry.toStdString();
    EXPECT_EQ(form->state.Seri, "Select");
    EXPECT_FALSE(form->fraSelect->isHidden());

    // Typing in the required capacity empties the list at once.
    QTest::keyClick(form->txtRequiredRT, Qt::Key_1);
    EXPECT_EQ(form->cboSelectModel->count(), 0);
    EXPECT_EQ(form->foundCount, 0);
    EXPECT_FALSE(form->cboSelectModel->isEnabled());

    // Closing keeps the picked machine.
    QTest::mouseClick(form->btnSelect[1], Qt::LeftButton);
    EXPECT_EQ(form->state.Seri, picked.series);
    EXPECT_EQ(form->state.Cyl, picked.cylinders);
    EXPECT_EQ(form->state.Rpm, picked.speed);
}

TEST_F(ModelSearchScreenTest, ARequirementNoModelMeetsSaysSo) {
    auto* form = OpenSearch();
    ASSERT_NE(form, nullptr);
    form->cboRequiredRT->setCurrentIndex(form->cboRequiredRT->findText(QStringLiteral("kcal/h")));
    Search(*form, QStringLiteral("1e12"));
    EXPECT_EQ(form->foundCount, 0) << form->cboSelectModel->itemText(0).toStdString();
    EXPECT_EQ(form->cboSelectModel->placeholderText().toStdString(), MainText(91));
    EXPECT_TRUE(form->cboSelectModel->isEnabled());
    // A click on the empty list does nothing.
    emit form->cboSelectModel->activated(0);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace verko::recip
