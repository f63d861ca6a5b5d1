// The two-stage screen: one compound machine (kind 1) or separate high- and low-stage
// machines (kind 2).

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/forms/line_control.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/twips.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/program_state.h"
#include "screw/calc/rilo_calls.h"
#include "screw/screens/calc_screen.h"
#include "screw/screens/form_layout.h"
#include "screw/screens/screen_rules.h"
#include "screw/screens/startup.h"

namespace verko::screw {

namespace {

struct LineSpec {
    const char* name;
    double x1, y1, x2, y2;
    forms::LineControl::Pattern pattern = forms::LineControl::Pattern::kSolid;
};
constexpr auto kDotted = forms::LineControl::Pattern::kDotted;

// clang-format off
constexpr LineSpec kCompLines[] = {
    {"linP", 1320, 1020, 1320, 4140},    {"linH", 1320, 4140, 5400, 4140},
    {"linLa", 1440, 4140, 1740, 3120},   {"linLb", 1740, 3120, 2040, 2460},
    {"linLc", 2040, 2460, 2520, 1680},   {"linLd", 2520, 1680, 2820, 1260},
    {"linGa", 4140, 4140, 4260, 3240},   {"linGb", 4260, 3240, 4380, 2460},
    {"linGc", 4380, 2460, 4560, 1260},
    {"linPd", 1320, 1800, 2280, 1800, kDotted}, {"linPs", 1320, 3660, 2280, 3660, kDotted},
    {"linPm", 1320, 2760, 4560, 2760, kDotted},
    {"linConA", 2280, 1800, 4980, 1800}, {"linConB", 2040, 1800, 2280, 1800},
    {"linExpA", 2280, 1800, 2280, 2760}, {"linExpB", 2040, 1800, 2040, 3660},
    {"linExpC", 2280, 2760, 2280, 3660},
    {"linEvaA", 2280, 3660, 4200, 3660}, {"linEvaB", 2040, 3660, 2280, 3660},
    {"linInt", 2280, 2760, 4560, 2760},
    {"linPrs", 4980, 1800, 4200, 3660},  {"linPrsL", 4200, 3660, 4560, 2760},
    {"linPrsH", 4500, 2760, 4980, 1800},
};
// clang-format on

double TopOf(const QWidget* w) {
    return services::PixelsToTwips(w->y());
}
double LeftOf(const QWidget* w) {
    return services::PixelsToTwips(w->x());
}
void MoveTo(QWidget* w, double left, double top) {
    w->move(services::TwipsToPixels(left), services::TwipsToPixels(top));
}

}  // namespace

frmComp::frmComp(ScrewState& s) : CalcScreen(s, true, "frmComp", 9285, 6120) {
    for (const LineSpec& line : kCompLines) {
        forms::LineControl* control = NewLine(line.name, line.x1, line.y1, line.x2, line.y2, line.pattern);
        controls.Add(line.name, control);
    }
    connect(controls.Get<QCheckBox>("chkOilSeparator"), &QCheckBox::clicked, this,
            [this] { chkOilSeparator_Click(); });
    connect(controls.Get<QPushButton>("cmdCalc"), &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    controls["cmdCalc"]->installEventFilter(this);
}

void frmComp::InitScreen() {
    ScrewState& s = S();
    // The locked boxes take the form's background.
    const QColor form = palette().color(QPalette::Window);
    const auto formColour =
        static_cast<std::uint32_t>(form.red() | (form.green() << 8) | (form.blue() << 16));
    for (const char* name : {"txtRt", "txtBkw", "txtWarning"}) SetBackColour(*controls[name], formColour);
    auto* outline0 = controls.Get<QTreeWidget>("outModel(0)");
    if (s.gCalcKind == 1) {
        outline0->resize(outline0->width(), services::TwipsToPixels(2300));
        MoveTo(controls["lblUIndiLoH"], LeftOf(controls["lblUIndiLoH"]), TopOf(controls["lblIndiLoH"]));
        MoveTo(controls["lblUIndiLoL"], LeftOf(controls["lblUIndiLoL"]), TopOf(controls["lblIndiLoL"]));
        MoveTo(controls["lblURpm(0)"], LeftOf(controls["lblUIndiLoH"]), TopOf(controls["lblRpm"]));
        MoveTo(controls["txtIndiLoH"], LeftOf(controls["txtIndiLoH"]), TopOf(controls["lblIndiLoH"]) - 15);
        MoveTo(controls["txtIndiLoL"], LeftOf(controls["txtIndiLoL"]), TopOf(controls["lblIndiLoL"]) - 15);
        QWidget* rpm = controls["cboRpmH"];
        MoveTo(rpm, LeftOf(controls["txtIndiLoH"]), TopOf(controls["lblRpm"]) - 15);
        rpm->resize(controls["txtIndiLoH"]->width(), rpm->height());
        MoveTo(controls["lblSModelH"], 50, TopOf(controls["lblSModelH"]));
        QWidget* model = controls["lblModelIndiH"];
        MoveTo(model, 950, TopOf(model));
        model->resize(services::TwipsToPixels(2170), model->height());
    } else {
        MoveTo(controls["lblSModelH"], 300, TopOf(controls["lblSModelH"]));
        QWidget* model = controls["lblModelIndiH"];
        MoveTo(model, 1200, TopOf(model));
        model->resize(services::TwipsToPixels(1920), model->height());
    }

    FillOutline(0, outline0);
    QComboBox* rpmH = Combo("cboRpmH");
    rpmH->clear();
    rpmH->addItems({QStringLiteral("2950"), QStringLiteral("3550")});
    rpmH->setEditText(FromUtf8(s.gCustomTexts[2]));
    if (s.gCalcKind == 2) {
        s.gLowStageBuild = -1;
        FillOutline(1, controls.Get<QTreeWidget>("outModel(1)"));
        s.gLowStageBuild = 0;
        QComboBox* rpmL = Combo("cboRpmL");
        rpmL->clear();
        rpmL->addItems({QStringLiteral("2950"), QStringLiteral("3550")});
        rpmL->setEditText(FromUtf8(s.gCustomTexts[2]));
    }
    FillCommonLists();
    Item("mnuLsc")->setChecked(s.gEconomizer == "Y");
    ShowDiagram();
    SetItemEnabled("mnuSh", s.gSh != 0);
    const bool usEnvironment = s.gEnvLine.rfind("Eusa", 0) == 0;
    Item("mnuUSIndi")->setVisible(!usEnvironment);
    Item("mnuO2")->setVisible(!usEnvironment);
    menus.Menu("mnuOptiB")->menuAction()->setVisible(s.gCustomFlags[1] != 0);
    menus.Menu("mnuOptiC")->menuAction()->setVisible(s.gCustomFlags[2] != 0);

    const bool kind2 = s.gCalcKind == 2;
    controls["chkOilSeparator"]->setVisible(kind2);
    controls["cmdCalc"]->setVisible(kind2);
    if (kind2) SetEnabled("cmdCalc", false);
    for (const char* name : {"lblSModelL", "lblModelIndiL", "lblURpm(1)", "outModel(1)", "cboRpmL"})
        controls[name]->setVisible(kind2);
    for (const char* name : {"lblIndiLoH", "lblIndiLoL", "lblRpm"}) controls[name]->setVisible(!kind2);
    const std::string prefix = s.gSizeH.substr(0, 4);
    if (!kind2) {
        if (prefix == "1610" || prefix == "1612") SetEnabled("txtIndiLoH", false);
        if (IsLargeCompoundModel(s.gSizeH)) SetItemEnabled("mnuInjStopL", false);
        SetItemEnabled("mnuQKD", IsLargeCompoundModel(s.gSizeH));
    } else {
        SetForeColour(*Combo("cboRpmH"), kBlack);
        SetEnabled("cboRpmH", true);
        SetItemEnabled("mnuQKD", s.gSeriesH == "10T/11T");
    }
    Item("mnuVi")->setVisible(kind2);
    Item("mnuInjStop")->setVisible(kind2);
    if (!kind2) {
        s.gStopInjL = s.gRef != "AMMONIA" ? -1 : 0;
        Item("mnuInjStopL")->setChecked(s.gStopInjL == -1);
    }
    TickUnitAndRegion();
    ShowValues();
    mEditWatch = 0;
}

void frmComp::SetFormCaption() {
    setWindowTitle(FromUtf8(CaptionText(S(), S().gCalcKind == 2 ? 89 : 88)));
    SetCaption(controls["chkOilSeparator"], CaptionText(S(), 65));
}

void frmComp::ApplyFonts() {
    ApplyFontToForm(S(), *this);
    for (const char* name :
         {"chkOilSeparator", "cmdDetail", "cmdPrint", "cmdCalc", "fraComp", "outModel(0)", "outModel(1)"})
        ApplyFontToControl(S(), *controls[name]);
    AdvanceProgressBar(S(), 1);
    for (const char* name : {"lblRpm", "lblIndiLoL", "lblUIndiLoL", "lblModelIndiH", "lblModelIndiL",
                             "lblURpm(0)", "lblURpm(1)"})
        ApplyFontToControl(S(), *controls[name]);
    AdvanceProgressBar(S(), 1);
    for (const char* name : {"lblEdition", "lblResult(0)", "lblResult(1)", "lblSModelL"})
        ApplyFontToControl(S(), *controls[name]);
    AdvanceProgressBar(S(), 1);
    for (const char* name :
         {"lblRT", "lblBKW", "lblPrs", "lblEnt", "lblIndiLoH", "lblUIndiLoH", "lblSModelH", "txtWarning"})
        ApplyFontToControl(S(), *controls[name]);
    for (const char* name : {"outModel(0)", "outModel(1)"}) {
        QFont bold = controls[name]->font();
        bold.setBold(true);
        controls[name]->setFont(bold);
    }
    AdvanceProgressBar(S(), 1);
}

void frmComp::ShowModelLabel() {
    ScrewState& s = S();
    if (s.gCalcKind == 1) {
        s.gModelLabelH = CompoundModelCode(s.gRef, s.gSizeH);
        Label("lblModelIndiH")->setText(FromUtf8(s.gModelLabelH));
    } else {
        s.gModelLabelH = FullModelCode(s, s.gRef, s.gSeriesH, s.gSizeH, s.gVariantH, s.gPortH, s.gEconomizer,
                                       s.gOilCoolD, s.gOilCoolA, s.gPortLoad);
        s.gModelLabelL = FullModelCode(s, s.gRef, s.gSeriesL, s.gSizeL, s.gVariantL, s.gPortL, s.gEconomizer,
                                       s.gOilCoolD, s.gOilCoolA, s.gPortLoad);
        Label("lblModelIndiH")->setText(FromUtf8(s.gModelLabelH));
        Label("lblModelIndiL")->setText(FromUtf8(s.gModelLabelL));
    }
}

void frmComp::ShowDiagram() {
    const std::array<bool, 8> lines = CompoundDiagramLines(S());
    for (std::size_t i = 0; i < kCompoundDiagramLines.size(); ++i)
        controls[kCompoundDiagramLines[i]]->setVisible(lines[i]);
}

void frmComp::chkOilSeparator_Click() {
    services::ShowHourglass();
    S().gOilSeparator = controls.Get<QCheckBox>("chkOilSeparator")->isChecked() ? -1 : 0;
    Calculate();
    services::ShowDefaultPointer();
}

void frmComp::cmdCalc_Click() {
    CommitLoadSpeed();
}

}  // namespace verko::screw
