/*
 * Checks how a font setting is read from lines of text, matched against the installed families and
 * put on widgets. The fixture starts each of its tests with a QApplication and with the notices of
 * refused fonts reset; a refusal is reported once, so a notice left by one test could silence the
 * next. A recording message service takes the place of real message boxes, which lets the tests
 * count what the user is told. The family Noto Sans CJK JP has to be installed for the tests to
 * pass.
 */
#include "platform/services/fonts.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <cmath>

#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/testing/qt_application.h"

using namespace verko::services;

namespace {

class FontsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        verko::testing::TestApplication();
        ResetFontRefusalNotices();
    }
    // Must stay above the guard: members are built in this order and destroyed in reverse, so the
    // service outlives the guard that refers to it.
    RecordingMessageService messages;
    ScopedMessageService scoped{messages};
};

FontSetting Setting(std::string name, double size) {
    FontSetting setting;
    setting.name = std::move(name);
    setting.size = size;
    return setting;
}

}  // namespace

TEST(FontSettingFromLines, ReadsNameSizeAndTheFourStyleFlags) {
    // The blank before the size and the mixed case of the flags are deliberate: both must be
    // accepted.
    const std::vector<std::string> lines = {"Noto Sans CJK JP", " 10.5", "True", "false", "TRUE", "False",
                                            "-2147483640"};
    const std::optional<FontSetting> setting = FontSettingFromLines(lines);
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->name, "Noto Sans CJK JP");
    EXPECT_DOUBLE_EQ(setting->size, 10.5);
    EXPECT_EQ(setting->bold, true);
    EXPECT_EQ(setting->italic, false);
    EXPECT_EQ(setting->strikeout, true);
    EXPECT_EQ(setting->underline, false);
    // Five lines end before the last style flag, so there is no setting at all rather than one
    // with gaps.
    EXPECT_FALSE(FontSettingFromLines(std::span(lines).first(5)));
}

TEST_F(FontsTest, AnInstalledFamilyIsFoundWhateverItsCase) {
    EXPECT_TRUE(IsFontFamilyInstalled("Noto Sans CJK JP"));
    EXPECT_TRUE(IsFontFamilyInstalled("noto sans cjk jp"));
    EXPECT_FALSE(IsFontFamilyInstalled("No Such Font 1998"));
    EXPECT_FALSE(IsFontFamilyInstalled(""));
}

TEST_F(FontsTest, RefusedSettings) {
    const QFont base;
    EXPECT_TRUE(FontFromSetting(Setting("Noto Sans CJK JP", 1), base));
    EXPECT_TRUE(FontFromSetting(Setting("Noto Sans CJK JP", 1638), base));
    // Values just outside 1 to 1638 and far from it. NaN compares false with everything, so a
    // check that only asks whether the size is too small or too large would let it through.
    for (const double size : {0.0, 0.5, -9.0, 1639.0, 1e300, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(FontFromSetting(Setting("Noto Sans CJK JP", size), base)) << size;
    EXPECT_FALSE(FontFromSetting(Setting("No Such Font 1998", 9), base));
}

TEST_F(FontsTest, OnTheWidgetOnlyTheControlsInsideKeepTheirFonts) {
    QWidget form;
    QLabel label(&form);
    const QFont labelFont = label.font();
    // The name is in lower case on purpose; the widget must end up with the family's installed
    // spelling.
    FontSetting setting = Setting("noto sans cjk jp", 12);
    setting.bold = true;

    ASSERT_TRUE(ApplyFontSetting(form, setting, FontReach::kWidgetOnly, "refused"));
    EXPECT_EQ(form.font().family(), "Noto Sans CJK JP");
    EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 12);
    EXPECT_TRUE(form.font().bold());
    // Qt hands a parent's font down to children that have none of their own, so this holds only if
    // the label is kept out of that.
    EXPECT_EQ(label.font(), labelFont);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FontsTest, WithChildrenEveryControlTakesNameAndSizeButKeepsItsOwnStyle) {
    QWidget form;
    QWidget frame(&form);
    QLabel label(&frame);
    // Attributes set on the label itself are not replaced by what it inherits, so a size of 11
    // afterwards shows that the label was given the font directly.
    QFont italic = label.font();
    italic.setItalic(true);
    italic.setPointSize(20);
    label.setFont(italic);
    QWidget dialog(&form, Qt::Dialog);  // another window: not a control of the form
    QLabel dialogLabel(&dialog);
    const QFont dialogFont = dialogLabel.font();

    ASSERT_TRUE(
        ApplyFontSetting(form, Setting("Noto Sans CJK JP", 11), FontReach::kWidgetAndChildren, "refused"));
    EXPECT_EQ(label.font().family(), "Noto Sans CJK JP");
    EXPECT_DOUBLE_EQ(label.font().pointSizeF(), 11);
    EXPECT_TRUE(label.font().italic());
    EXPECT_DOUBLE_EQ(frame.font().pointSizeF(), 11);
    EXPECT_EQ(dialogLabel.font(), dialogFont);
}

TEST_F(FontsTest, ARefusedFontIsReportedOnceKeepsTheWidgetsFontAndEndsTheHourglass) {
    QWidget form;
    QLabel label(&form);
    const QFont formFont = form.font();
    ShowHourglass();

    EXPECT_FALSE(ApplyFontSetting(form, Setting("No Such Font 1998", 9), FontReach::kWidgetOnly, "bad font"));
    EXPECT_FALSE(IsHourglassShown());
    // Another widget and another spelling of the same family still count as the font already
    // reported, so the count stays at 1.
    EXPECT_FALSE(
        ApplyFontSetting(label, Setting("no such font 1998", 9), FontReach::kWidgetOnly, "bad font"));
    EXPECT_EQ(form.font(), formFont);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "bad font");

    // Another refused font is worth its own message.
    EXPECT_FALSE(
        ApplyFontSetting(label, Setting("No Such Font 1998", 0), FontReach::kWidgetOnly, "bad size"));
    EXPECT_EQ(messages.shown.size(), 2u);
}
