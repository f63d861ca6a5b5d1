/*
 * Runs a modal dialog over the program's customize settings and writes the choice to the global
 * state and the customize file. The constructor creates the controls, sets captions and fonts,
 * fits the layout to them and then loads the boxes from App(). cmdCustomize_Click saves, cancels
 * or shows the help text, depending on the button index. A save changes App().gCustomFlags and
 * gCustomTexts first and puts both back when the file update is refused.
 */
#include "recip/screens/frmCustomize.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "platform/appdata/app_state.h"
#include "platform/appdata/customize_file.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/forms/form_services.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/twips.h"

namespace verko::recip {

namespace {

using appdata::App;
using appdata::SubText;
using services::TwipsToPixels;

// The position here is the index of the optUnit button, so the order must match the captions set
// from texts 918 to 920.
constexpr const char* kUnitTexts[] = {"SI", "GI", "FI"};
constexpr const char* kCustomizeHelp =
    "既定値は変更する事が出来ます｡変更したい項目を選択してください｡変更した既定値はVERKONの再起動後に有効とな"
    "ります｡"
    "また変更した既定値は次回以降も有効となります｡";

void Place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QString Sub(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

frmCustomize::frmCustomize(bool optionBVisible, bool optionCVisible, QWidget* parent) : QDialog(parent) {
    setObjectName("frmCustomize");
    // These hints leave a title bar without a close button, so the dialog ends through its own
    // buttons or the Escape key.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    services::ShowHourglass();
    fraUnit = new QGroupBox(this);
    Place(fraUnit, 240, 180, 2655, 1335);
    for (int i = 0; i < 3; ++i) {
        optUnit[i] = new QRadioButton(fraUnit);
        optUnit[i]->setObjectName(QStringLiteral("optUnit_%1").arg(i));
        Place(optUnit[i], 120, 300 + 300 * i, 2400, 260);
    }
    const int itemPlaces[5][2] = {{3120, 300}, {3120, 600}, {240, 1620}, {240, 1920}, {240, 2220}};
    for (int i = 0; i < 5; ++i) {
        chkItem[i] = new QCheckBox(this);
        chkItem[i]->setObjectName(QStringLiteral("chkItem_%1").arg(i));
        Place(chkItem[i], itemPlaces[i][0], itemPlaces[i][1], 2200, 260);
    }
    fraFrequency = new QGroupBox(this);
    Place(fraFrequency, 2400, 1560, 1500, 600);
    fraFrequency->hide();
    const int buttonLefts[] = {4020, 2700, 240};
    for (int i = 0; i < 3; ++i) {
        cmdCustomize[i] = new QPushButton(this);
        cmdCustomize[i]->setObjectName(QStringLiteral("cmdCustomize_%1").arg(i));
        // A focused button with auto-default would take the Enter key; without it, Enter goes to
        // button 0, the default.
        cmdCustomize[i]->setAutoDefault(false);
        Place(cmdCustomize[i], buttonLefts[i], 2760, 1150, 330);
        connect(cmdCustomize[i], &QPushButton::clicked, this, [this, i] { cmdCustomize_Click(i); });
    }
    cmdCustomize[0]->setDefault(true);
    setFixedSize(TwipsToPixels(5385), TwipsToPixels(3225));

    // ApplyCustomizeCaptions
    setWindowTitle(Sub(SubText(910)));
    fraUnit->setTitle(Sub(SubText(916)));
    optUnit[0]->setText(Sub(SubText(918)));
    optUnit[1]->setText(Sub(SubText(919)));
    optUnit[2]->setText(Sub(SubText(920)));
    chkItem[0]->setText(Sub(SubText(911)));
    chkItem[1]->setText(Sub(SubText(912)));
    cmdCustomize[0]->setText(Sub(SubText(913)));
    cmdCustomize[1]->setText(Sub(SubText(914)));
    cmdCustomize[2]->setText(Sub(SubText(915)));
    // ApplyCustomizeFonts
    forms::SetFormFontFromSettings(*this);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdCustomize[0], cmdCustomize[1], cmdCustomize[2], chkItem[0],
                                         chkItem[1], chkItem[2], fraUnit, optUnit[0], optUnit[1], optUnit[2]})
        forms::SetControlFontFromSettings(*w);

    // The size hints depend on caption and font, so this call must come after both are set.
    FitToCaptions();

    // Box i shows flag i + 1, so box 0 takes gCustomFlags[1]. Hidden boxes are loaded too, because
    // a save writes five flags back from the boxes and would otherwise clear the hidden ones.
    for (int i = 0; i < 5; ++i) chkItem[i]->setChecked(App().gCustomFlags[i + 1] != 0);
    chkItem[0]->setVisible(optionBVisible);
    chkItem[1]->setVisible(optionCVisible);
    for (int i = 2; i < 5; ++i) chkItem[i]->hide();
    // A stored text that matches none of the three units leaves the options unchecked, and a save
    // then keeps that text.
    for (int i = 0; i < 3; ++i)
        if (App().gCustomTexts[1] == kUnitTexts[i]) optUnit[i]->setChecked(true);
    cmdCustomize[2]->setVisible(appdata::LanguageField(App().gEnvironmentText) != "Wusa");
    forms::CenterFormOnScreen(*this);
    services::ShowDefaultPointer();
}

// The order matters: the options set the frame's width, the frame moves the boxes, and the
// rightmost box sets the dialog's width. With 15 twips to the pixel the design frame covers x 16
// to 192, and 192 + 16 = 208 is the boxes' design place of 3120 twips, so they move only when the
// frame grows.
void frmCustomize::FitToCaptions() {
    // The design places hold; a caption longer than its design width widens its control and
    // moves what stands right of it.
    const int gap = TwipsToPixels(240);
    int unitWidth = fraUnit->width();
    for (QRadioButton* o : optUnit) {
        o->resize(std::max(o->width(), o->sizeHint().width()), std::max(o->height(), o->sizeHint().height()));
        unitWidth = std::max(unitWidth, o->x() + o->width() + gap / 2);
    }
    fraUnit->resize(unitWidth, fraUnit->height());
    int right = fraUnit->geometry().right();
    for (int i = 0; i < 2; ++i) {
        QCheckBox* c = chkItem[i];
        c->move(std::max(c->x(), fraUnit->geometry().right() + gap), c->y());
        c->resize(c->sizeHint().width(), std::max(c->height(), c->sizeHint().height()));
        right = std::max(right, c->geometry().right());
    }
    const int width = std::max(TwipsToPixels(5385), right + gap);
    // The widths must be final before the moves: button 0 is placed from the right edge and button
    // 1 from button 0. Button 2 keeps its place at the left.
    for (QPushButton* b : cmdCustomize) b->resize(std::max(b->width(), b->sizeHint().width()), b->height());
    cmdCustomize[0]->move(width - gap - cmdCustomize[0]->width(), cmdCustomize[0]->y());
    cmdCustomize[1]->move(cmdCustomize[0]->x() - gap - cmdCustomize[1]->width(), cmdCustomize[1]->y());
    setFixedSize(width, TwipsToPixels(3225));
}

void frmCustomize::cmdCustomize_Click(int index) {
    if (index == 0) {
        services::ShowHourglass();
        // Taken before the globals change: it is both the state the file update is given and the
        // state restored on failure.
        const appdata::CustomizeSettings shown = appdata::AppCustomizeSettings();
        for (int i = 0; i < 5; ++i) App().gCustomFlags[i + 1] = chkItem[i]->isChecked() ? -1 : 0;
        for (int i = 0; i < 3; ++i)
            if (optUnit[i]->isChecked()) App().gCustomTexts[1] = kUnitTexts[i];
        rt::Reason why;
        // The file keeps what the other program changed since this one read it.
        if (!appdata::UpdateCustomizeFile(shown, &why)) {
            // Nothing was saved, so nothing changes: the user may try again or cancel.
            App().gCustomFlags = shown.flags;
            App().gCustomTexts = shown.texts;
            services::ShowDefaultPointer();
            services::MessageBox(std::string(appdata::kCustomizeFileName) + "\n" + appdata::ReasonText(why));
            return;
        }
        accept();
    } else if (index == 1) {
        reject();
    } else if (index == 2) {
        services::MessageBox(kCustomizeHelp);
    }
}

void ShowCustomizeDialog(bool optionBVisible, bool optionCVisible) {
    services::ShowHourglass();
    frmCustomize dialog(optionBVisible, optionCVisible);
    dialog.exec();
    // An accepted save closes the dialog with its hourglass still up, so the pointer is reset
    // here.
    services::ShowDefaultPointer();
}

}  // namespace verko::recip
