#include "platform/forms/form_services.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "platform/appdata/settings.h"
#include "platform/forms/service_set.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/fonts.h"
#include "platform/services/message_service.h"
#include "platform/services/placement.h"
#include "platform/services/twips.h"
#include "platform/testing/qt_application.h"

using namespace verko::forms;
using namespace verko::appdata;
namespace svc = verko::services;

namespace {

class FormServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        verko::testing::TestApplication();
        svc::ResetFontRefusalNotices();
        App().Reset();
    }
    void TearDown() override { App().Reset(); }

    // What the input calculator does; nothing: the text comes back unchanged.
    CalculatorDialog calculator;
    svc::RecordingMessageService messages;
    ScopedServices services{[this] {
        ServiceSet set;
        set.messages = &messages;
        set.calculator = [this] {
            if (calculator) calculator();
        };
        return set;
    }()};
};

// The expected left and top pixel of a window centred on its screen and moved by a
// number of twips.
QPoint CentredPlus(const QWidget& window, double formWidth, double formHeight, double right, double down) {
    const QRect screen = window.screen()->geometry();
    const double left = (screen.width() * 15.0 - formWidth) / 2 + right;
    const double top = (screen.height() * 15.0 - formHeight) / 2 + down;
    return {screen.left() + svc::TwipsToPixels(left), screen.top() + svc::TwipsToPixels(top)};
}

}  // namespace

TEST_F(FormServicesTest, CentredAndCascadedScreens) {
    QWidget form;
    svc::ResizeTwips(form, 8010, 6000);  // steps 8010 \ 40 = 200 and 6000 \ 20 = 300
    CenterFormOnScreen(form);
    EXPECT_EQ(form.pos(), CentredPlus(form, 8010, 6000, 0, 0));
    CenterFormCascade1(form);
    EXPECT_EQ(form.pos(), CentredPlus(form, 8010, 6000, 200, 300));
    CenterFormCascade2(form);
    EXPECT_EQ(form.pos(), CentredPlus(form, 8010, 6000, 400, 600));
}

TEST_F(FormServicesTest, TheSettingsFontGoesOnTheFormWithoutReachingItsControls) {
    QWidget form;
    QLabel label(&form);
    const QFont labelFont = label.font();
    App().gFontName = "Noto Sans CJK JP";
    App().gFontSize = " 10.5";

    ASSERT_TRUE(SetFormFontFromSettings(form));
    EXPECT_EQ(form.font().family(), "Noto Sans CJK JP");
    EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 10.5);
    EXPECT_EQ(label.font(), labelFont);

    App().gFontSize = "14";
    ASSERT_TRUE(SetControlFontFromSettings(label));
    EXPECT_DOUBLE_EQ(label.font().pointSizeF(), 14);
    EXPECT_DOUBLE_EQ(form.font().pointSizeF(), 10.5);
    EXPECT_TRUE(messages.shown.empty());
}

// A font of the file that no window takes: one box, its own text first, then the file and why
// in the display language; the standard font holds from then on, so no box comes again.
TEST_F(FormServicesTest, ARefusedFontGivesOneMessageAndTheStandardFont) {
    QWidget form;
    QLabel label(&form);
    App().gFontName = "ＭＳ Ｐゴシック";  // not installed here
    App().gFontSize = "9";
    svc::ShowHourglass();

    EXPECT_TRUE(SetFormFontFromSettings(form));
    EXPECT_TRUE(SetControlFontFromSettings(label));
    EXPECT_FALSE(svc::IsHourglassShown());
    for (const QWidget* widget : {static_cast<const QWidget*>(&form), static_cast<const QWidget*>(&label)}) {
        EXPECT_EQ(widget->font().family(), "Noto Sans CJK JP");
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), 9);
    }
    EXPECT_EQ(App().gFontName, kDefaultFontLines[0]);
    ASSERT_EQ(messages.shown.size(), 1u);
    const std::string& text = messages.shown[0].text;
    EXPECT_EQ(text.rfind("フォント名が不適当です。[modFrmFontStyle]\n", 0), 0u) << text;
    EXPECT_NE(text.find("フォント設定ファイル「datafont.dat」"), std::string::npos) << text;
    EXPECT_NE(text.find("the font \"ＭＳ Ｐゴシック\" is not installed"), std::string::npos) << text;

    // A size that is no number of points is refused as well, in English in the English edition.
    App().gEnvironmentText = "Eusa_Wusa_Pusa_Upcg_Lfac";
    App().gFontSize = "abc";
    EXPECT_TRUE(SetFormFontFromSettings(form));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[1].text.find("The font of the font settings file \"datafont.dat\""),
              std::string::npos)
        << messages.shown[1].text;
    EXPECT_NE(messages.shown[1].text.find("the size 0 is outside 1 to 1638 points"), std::string::npos)
        << messages.shown[1].text;
}

namespace {

// A screen laid out as the original: caption, borders and menu bar take 660 twips (44
// pixels) of the outer height, so the outer height less 660 is the client height and the
// pointer needs no scaling down the form.
struct Screen {
    Screen() {
        window.setCentralWidget(client);
        window.menuBar()->addMenu("File");
        svc::ResizeTwips(window, 8355, 4515);
        window.move(100, 50);
        window.show();
        const int frame = window.frameGeometry().height() - window.geometry().height();
        window.menuBar()->setFixedHeight(44 - frame);
        window.layout()->activate();
        box = new QLineEdit(client);
        svc::SetGeometryTwips(*box, 1500, 1500, 1215, 285);
    }
    QMainWindow window;
    QWidget* client = new QWidget;
    QLineEdit* box = nullptr;
};

}  // namespace

TEST_F(FormServicesTest, HitTestBandsAboveAndBelowABox) {
    Screen screen;
    ASSERT_EQ(svc::OuterSizeTwips(screen.window).height - 660, screen.client->height() * 15.0);
    // Across, the pointer is scaled to the outer width (borders included).
    const double widthScale = screen.client->width() * 15.0 / svc::OuterSizeTwips(screen.window).width;
    const auto x = [&](double a) { return static_cast<float>(a * widthScale); };
    const float h = 285;
    struct Case {
        float x, y;
        bool hit;
        const char* what;
    };
    const Case cases[] = {
        {x(2000), 1500 - 0.5f * h, true, "0.5 heights above"},
        {x(2000), 1500 - 1.0f * h, false, "1.0 heights above"},
        {x(2000), 1500 - 0.65f * h, true, "just inside the upper band"},
        {x(2000), 1500 + 1.2f * h, true, "1.2 heights below the top"},
        {x(2000), 1500 + 0.5f * h, false, "on the lower half of the box itself"},
        {x(2000), 1500 + 1.8f * h, false, "1.8 heights below the top"},
        {x(2000), 1500, false, "the box's top edge"},
        {x(1500), 1500 - 0.5f * h, false, "the box's left edge"},
        {x(1501), 1500 - 0.5f * h, true, "just inside the left edge"},
        {x(2715), 1500 + 1.2f * h, false, "the box's right edge"},
        {x(2714), 1500 + 1.2f * h, true, "just inside the right edge"},
    };
    for (const Case& c : cases) {
        App().gCalculatorLeft = App().gCalculatorTop = -1;
        std::int16_t hit = 7;
        HitTestControl(screen.window, *screen.box, c.x, c.y, hit);
        EXPECT_EQ(hit, c.hit ? -1 : 0) << c.what;
        if (c.hit) {
            // The box's top right corner on the screen.
            EXPECT_FLOAT_EQ(App().gCalculatorLeft, 1500 + 1500 + 1215) << c.what;
            EXPECT_FLOAT_EQ(App().gCalculatorTop, screen.window.pos().y() * 15 + 1500) << c.what;
        } else {
            EXPECT_FLOAT_EQ(App().gCalculatorLeft, -1) << c.what;
        }
    }
}

TEST_F(FormServicesTest, TheUpperBandIsMeasuredInThePointerScaledToTheOuterHeightLess660) {
    // A form without a menu bar: its client is the whole outer height, so a pointer
    // position is scaled by (4515 - 660) / 4515 before the upper band is tested.
    QWidget form;
    svc::ResizeTwips(form, 8355, 4515);
    QLineEdit box(&form);
    svc::SetGeometryTwips(box, 1500, 1500, 1215, 285);
    std::int16_t hit = 0;
    HitTestControl(form, box, 2000, 1500 - 0.5f * 285, hit);  // b = 1159: above the band
    EXPECT_EQ(hit, 0);
    HitTestControl(form, box, 2000, 1700, hit);  // b = 1451
    EXPECT_EQ(hit, -1);
    HitTestControl(form, box, 2000, 1500 + 1.2f * 285, hit);  // the lower band takes y as it is
    EXPECT_EQ(hit, -1);
}

TEST_F(FormServicesTest, EditWithCalculatorHandsTheTextOverAndBack) {
    QLineEdit box("12.5");
    std::string seen;
    calculator = [&] {
        seen = App().gCalculatorText;
        App().gCalculatorText = "30";
    };
    EditWithCalculator(box);
    EXPECT_EQ(seen, "12.5");
    EXPECT_EQ(box.text(), "30");
    EXPECT_TRUE(App().gCalculatorText.empty());

    // Cancelled: the calculator leaves the text as it was.
    calculator = [] {};
    EditWithCalculator(box);
    EXPECT_EQ(box.text(), "30");

    calculator = {};
    EditWithCalculator(box);
    EXPECT_EQ(box.text(), "30");
    EXPECT_TRUE(App().gCalculatorText.empty());
}

TEST_F(FormServicesTest, CalculatorTextsOfOtherControls) {
    calculator = [] { App().gCalculatorText = "1450"; };
    QLabel label("1200");
    EditWithCalculator(label);
    EXPECT_EQ(label.text(), "1450");

    QComboBox editable;
    editable.setEditable(true);
    editable.setEditText("960");
    EditWithCalculator(editable);
    EXPECT_EQ(editable.currentText(), "1450");

    // A list-only box can only take one of its items.
    QComboBox listOnly;
    listOnly.addItems({"960", "1200", "1450"});
    EditWithCalculator(listOnly);
    EXPECT_EQ(listOnly.currentText(), "1450");
    calculator = [] { App().gCalculatorText = "1000"; };
    EditWithCalculator(listOnly);
    EXPECT_EQ(listOnly.currentText(), "1450");
}

TEST_F(FormServicesTest, AnOptionChosenAgainRunsNoHandler) {
    QWidget frame;
    QRadioButton first("first", &frame), second("second", &frame);
    second.move(0, 40);
    int firstRuns = 0, secondRuns = 0;
    OnOptionChosen(first, frame, [&] { ++firstRuns; });
    OnOptionChosen(second, frame, [&] { ++secondRuns; });
    frame.show();

    QTest::mouseClick(&first, Qt::LeftButton);
    EXPECT_TRUE(first.isChecked());
    EXPECT_EQ(firstRuns, 1);
    QTest::mouseClick(&first, Qt::LeftButton);  // already chosen
    first.setFocus();
    QTest::keyClick(&first, Qt::Key_Space);  // already chosen, by the keyboard
    EXPECT_EQ(firstRuns, 1);

    second.click();
    EXPECT_TRUE(second.isChecked());
    EXPECT_EQ(secondRuns, 1);
    QTest::mouseClick(&first, Qt::LeftButton);
    EXPECT_EQ(firstRuns, 2);
    EXPECT_EQ(secondRuns, 1);
}

// The windows a program leaves open at its end, shown or hidden, go with what they own;
// a menu of a window goes with its window, not twice.
TEST_F(FormServicesTest, WindowsLeftOpenAreReleasedAtTheEnd) {
    auto* screen = new QMainWindow;
    QMenu* file = screen->menuBar()->addMenu(QStringLiteral("File"));
    auto* owned = new QWidget(screen, Qt::Window);
    auto* detail = new QMainWindow;
    detail->setAttribute(Qt::WA_DeleteOnClose);
    auto* hidden = new QWidget;
    screen->show();
    owned->show();
    detail->show();
    const std::vector<QPointer<QWidget>> windows{screen, file, owned, detail, hidden};

    ReleaseOpenWindows();
    for (std::size_t i = 0; i < windows.size(); ++i) EXPECT_TRUE(windows[i].isNull()) << i;
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}
