// The locks of the calculation screens as the user meets them: in every state a box or
// speed combo that refuses input looks disabled, and one that looks enabled takes input,
// whatever text or background colour the screen gave it before.

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "screw/calc/program_state.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/form_tables.h"
#include "screw/screens/screen_rules.h"
#include "screw/screens/tests/screw_screen_fixture.h"

namespace verko::screw::testing {
namespace {

const char* const kInputs[] = {"txtTc",      "txtTe",  "txtSh",   "txtSc",     "txtShm",
                               "txtScm",     "txtPd",  "txtPs",   "txtIndiLo", "txtIndiLoH",
                               "txtIndiLoL", "cboRpm", "cboRpmH", "cboRpmL"};

// The line field of a box or of an editable combo.
QLineEdit* FieldOf(QWidget& control) {
    if (auto* combo = qobject_cast<QComboBox*>(&control)) return combo->lineEdit();
    return static_cast<QLineEdit*>(&control);
}

// A point of the field that the text leaves free: boxes align their text right, the speed
// combos left.
QPoint FreePoint(QWidget& control) {
    if (qobject_cast<QComboBox*>(&control)) {
        const QRect field = FieldOf(control)->geometry();
        return {field.right() - 2, field.center().y()};
    }
    return {5, control.height() / 2};
}

// The control as drawn, in one pixel format whether or not it fills its own background.
QImage Picture(QWidget& control) {
    return control.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QColor FieldColour(QWidget& control) {
    return Picture(control).pixelColor(FreePoint(control));
}

// Whether some pixel of the control is drawn in the colour (the text of a coloured box).
bool DrawsIn(QWidget& control, QColor colour) {
    const QImage picture = Picture(control);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == colour) return true;
    return false;
}

// A plain control of the same kind with the same text, font, place and selection, enabled or
// not: what the toolkit shows for such a control with no colour of the screens laid on it.
std::unique_ptr<QWidget> PlainTwin(QWidget& control, bool enabled) {
    std::unique_ptr<QWidget> twin;
    QLineEdit* field = FieldOf(control);
    if (qobject_cast<QComboBox*>(&control)) {
        auto* combo = new QComboBox(control.parentWidget());
        combo->setEditable(true);
        twin.reset(combo);
    } else {
        auto* box = new QLineEdit(control.parentWidget());
        box->setAlignment(field->alignment());
        box->setTextMargins(field->textMargins());
        twin.reset(box);
    }
    QLineEdit* twinField = FieldOf(*twin);
    twinField->setText(field->text());
    if (field->hasSelectedText()) twinField->setSelection(field->selectionStart(), field->selectionLength());
    twin->setFont(control.font());
    twin->setGeometry(control.geometry());
    twin->setEnabled(enabled);
    twin->show();
    return twin;
}

// A control takes input when it is enabled, with all its frames, and can be clicked into.
bool TakesInput(QWidget& control) {
    if (!control.isEnabled() || !(control.focusPolicy() & Qt::ClickFocus)) return false;
    auto* box = qobject_cast<QLineEdit*>(&control);
    return !(box && box->isReadOnly());
}

class InputLockTest : public ScrewScreenTest {
  protected:
    static void Pick(QTreeWidget* tree, QTreeWidgetItem* item) {
        tree->setCurrentItem(item);
        QTest::keyClick(tree, Qt::Key_Return);
    }
    static QTreeWidgetItem* Row(QTreeWidget* tree, const std::function<bool(const QString&)>& wanted) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                if (wanted(tree->topLevelItem(i)->child(j)->text(0))) return tree->topLevelItem(i)->child(j);
        return nullptr;
    }
    static void Type(QWidget* field, const QString& text) {
        field->setFocus();
        if (auto* box = qobject_cast<QLineEdit*>(field)) box->selectAll();
        QTest::keyClicks(field, text);
    }

    // Every visible input of the screen looks as it acts; the named ones are locked, the
    // others named open, so that the state is the one meant.
    void ExpectShownAsItActs(CalcScreen& screen, const std::string& state, std::vector<const char*> locked,
                             std::vector<const char*> open) {
        SCOPED_TRACE(state);
        for (const char* name : locked) EXPECT_FALSE(TakesInput(*screen.controls[name])) << name << " locked";
        for (const char* name : open) EXPECT_TRUE(TakesInput(*screen.controls[name])) << name << " open";
        for (const char* name : kInputs) {
            QWidget* control = screen.controls[name];
            if (!control || !control->isVisible()) continue;
            const QImage shown = Picture(*control);
            const QImage disabled = Picture(*PlainTwin(*control, false));
            if (TakesInput(*control)) {
                // Open: the field of an open control or the red of a bad entry, never the
                // look of a locked one.
                const QColor field = shown.pixelColor(FreePoint(*control));
                const QColor open = FieldColour(*PlainTwin(*control, true));
                EXPECT_TRUE(field == open || field == QColor(Qt::red))
                    << name << " takes input on " << field.name().toStdString();
                EXPECT_TRUE(shown != disabled) << name << " takes input but looks locked";
            } else {
                EXPECT_TRUE(shown == disabled) << name << " refuses input but does not look locked";
            }
        }
    }
};

TEST_F(InputLockTest, ALockedBoxLooksLockedAndAnOpenOneTakesInput) {
    // Single stage: a model pick calculates and colours the boxes.
    CalcScreen* screen = Open(3);
    ASSERT_NE(screen, nullptr);
    auto* tree = screen->Outline(0);
    Pick(tree, tree->currentItem());
    ASSERT_NE(screen->Box("txtRt")->text(), QStringLiteral("-"));
    ExpectShownAsItActs(*screen, "single stage, calculated", {}, {"txtTc", "txtSc", "txtPd", "cboRpm"});
    // Open boxes keep the meaning of their colours: a value at its default shows green.
    EXPECT_TRUE(DrawsIn(*screen->Box("txtSc"), QColor(Qt::green)));
    EXPECT_TRUE(DrawsIn(*screen->Box("txtIndiLo"), QColor(Qt::green)));

    // The current series collapsed: only the outline is open.
    QTreeWidgetItem* model = tree->currentItem();
    QTreeWidgetItem* series = model->parent();
    series->setExpanded(false);
    ExpectShownAsItActs(*screen, "single stage, model choice",
                        {"txtTc", "txtTe", "txtPd", "txtPs", "txtSc", "txtSh", "txtIndiLo", "cboRpm"}, {});
    series->setExpanded(true);
    Pick(tree, model);
    ExpectShownAsItActs(*screen, "single stage, model picked again", {}, {"txtTc", "txtSc", "txtIndiLo"});

    // A pressure edit: only the pressures are open; a bad one turns red and stays open.
    Type(screen->Box("txtPd"), "x");
    ExpectShownAsItActs(*screen, "single stage, pressure edit",
                        {"txtTc", "txtTe", "txtSc", "txtSh", "txtIndiLo", "cboRpm"}, {"txtPd", "txtPs"});
    QTest::keyClick(screen->Box("txtPd"), Qt::Key_Return);
    EXPECT_EQ(FieldColour(*screen->Box("txtPd")), QColor(Qt::red));
    ExpectShownAsItActs(*screen, "single stage, bad pressure", {"txtTc", "txtSc", "txtIndiLo"},
                        {"txtPd", "txtPs"});
    Type(screen->Box("txtPd"), "1.4");
    QTest::keyClick(screen->Box("txtPd"), Qt::Key_Return);
    ASSERT_NE(screen->Box("txtRt")->text(), QStringLiteral("-"));
    ExpectShownAsItActs(*screen, "single stage, pressures committed", {}, {"txtTc", "txtSc", "txtPd"});
    screen->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Compound machine with a free speed: the speed typed and committed, the high-stage load
    // stays fixed by the model.
    screen = Open(1);
    ASSERT_NE(screen, nullptr);
    tree = screen->Outline(0);
    QTreeWidgetItem* free = Row(tree, [](const QString& text) { return text.startsWith("1612LLC-MBM-*1"); });
    ASSERT_NE(free, nullptr);
    Pick(tree, free);
    ASSERT_NE(screen->Box("txtRt")->text(), QStringLiteral("-"));
    QLineEdit* speed = screen->Combo("cboRpmH")->lineEdit();
    speed->setFocus();
    speed->selectAll();
    QTest::keyClicks(speed, "3200");
    QTest::keyClick(speed, Qt::Key_Return);
    ExpectShownAsItActs(*screen, "compound machine, speed committed", {"txtIndiLoH"},
                        {"cboRpmH", "txtIndiLoL", "txtTc"});
    screen->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Separate machines: a low-stage pick leaves speeds and loads open, the rest waits.
    screen = Open(2);
    ASSERT_NE(screen, nullptr);
    QTreeWidget* low = screen->Outline(1);
    Pick(low, low->currentItem());
    ExpectShownAsItActs(*screen, "separate machines, low stage picked",
                        {"txtTc", "txtTe", "txtSc", "txtSh", "txtScm", "txtShm", "txtPd", "txtPs"},
                        {"txtIndiLoH", "txtIndiLoL", "cboRpmH", "cboRpmL"});
    EXPECT_TRUE(ui.boxes.empty()) << (ui.boxes.empty() ? "" : ui.boxes.front());
}

}  // namespace
}  // namespace verko::screw::testing
