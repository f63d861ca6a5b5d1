// The single-stage screen.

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
#include "screw/calc/language_texts.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/program_state.h"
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
constexpr LineSpec kSingLines[] = {
    {"linP", 1380, 780, 1380, 3900},     {"linH", 1380, 3900, 5400, 3900},
    {"linLa", 1500, 3900, 1860, 2820},   {"linLb", 1860, 2820, 2160, 2100},
    {"linLc", 2160, 2100, 2520, 1500},   {"linLd", 2520, 1500, 2820, 1080},
    {"linGa", 4200, 3900, 4320, 3000},   {"linGb", 4320, 3000, 4440, 2220},
    {"linGc", 4440, 2220, 4620, 1080},
    {"linPd", 1380, 1560, 2340, 1560, kDotted}, {"linPs", 1380, 3420, 2340, 3420, kDotted},
    {"linPm", 1380, 2520, 2340, 2520, kDotted},
    {"linConA", 2340, 1560, 4980, 1560}, {"linConB", 2100, 1560, 2340, 1560},
    {"linExpA", 2340, 1560, 2340, 2520}, {"linExpB", 2100, 1560, 2100, 3420},
    {"linExpC", 2340, 3240, 2340, 2520}, {"linExpD", 2340, 3240, 2340, 3420},
    {"linEvaA", 2340, 3420, 4260, 3420}, {"linEvaB", 2100, 3420, 2340, 3420},
    {"linInt", 2340, 2520, 4620, 2520},  {"linAqaA", 2340, 3240, 4320, 3240},
    {"linPrs", 4260, 3420, 4980, 1560},
};
// clang-format on

}  // namespace

frmSing::frmSing(ScrewState& s) : CalcScreen(s, false, "frmSing", 9285, 5910) {
    for (const LineSpec& line : kSingLines) {
        forms::LineControl* control = NewLine(line.name, line.x1, line.y1, line.x2, line.y2, line.pattern);
        controls.Add(line.name, control);
    }
    connect(controls.Get<QCheckBox>("chkPomarin"), &QCheckBox::clicked, this, [this] { chkPomarin_Click(); });
    connect(controls.Get<QPushButton>("cmdAModels"), &QPushButton::clicked, this,
            [this] { cmdAModels_Click(); });
    connect(Item("mnuAModels"), &QAction::triggered, this, [this] { cmdAModels_Click(); });
    connect(Item("mnuSearch"), &QAction::triggered, this, [this] { mnuSearch_Click(); });
    for (const char* name : {"cmdAModels", "txtRt"}) controls[name]->installEventFilter(this);
}

void frmSing::InitScreen() {
    FillOutline(0, controls.Get<QTreeWidget>("outModel"));
    FillCommonLists();
    QComboBox* rpm = Combo("cboRpm");
    rpm->clear();
    rpm->addItems({QStringLiteral("2950"), QStringLiteral("3550")});
    rpm->setEditText(FromUtf8(S().gCustomTexts[2]));
    if (S().gEconomizer == "N") controls.Get<QCheckBox>("chkPomarin")->setChecked(false);
    ShowDiagram();
    // The locked boxes take the form's background.
    const QColor form = palette().color(QPalette::Window);
    const auto formColour =
        static_cast<std::uint32_t>(form.red() | (form.green() << 8) | (form.blue() << 16));
    for (const char* name : {"txtRt", "txtBkw", "txtWarning"}) SetBackColour(*controls[name], formColour);
    SetItemEnabled("mnuSh", S().gSh != 0);
    if (S().gEconomizer == "N")
        for (const char* name : {"txtScm", "txtShm", "cboShm", "cboScm"}) controls[name]->hide();
    const bool usEnvironment = S().gEnvLine.rfind("Eusa", 0) == 0;
    Item("mnuUSIndi")->setVisible(!usEnvironment);
    Item("mnuSa2")->setVisible(!usEnvironment);
    menus.Menu("mnuOptiB")->menuAction()->setVisible(S().gCustomFlags[1] != 0);
    menus.Menu("mnuOptiC")->menuAction()->setVisible(S().gCustomFlags[2] != 0);
    SetItemEnabled("mnu10T11T", S().gSeriesH == "10T/11T");
    TickUnitAndRegion();
    ShowValues();
    mEditWatch = 0;
}

void frmSing::SetFormCaption() {
    setWindowTitle(FromUtf8(CaptionText(S(), 87)));
}

void frmSing::ApplyFonts() {
    ApplyFontToForm(S(), *this);
    for (const char* name : {"cmdDetail", "cmdPrint", "cmdAModels", "fraComp", "outModel", "chkPomarin"})
        ApplyFontToControl(S(), *controls[name]);
    AdvanceProgressBar(S(), 1);
    for (const char* name : {"lblModelIndi", "lblURpm", "lblUIndiLo", "lblEdition"})
        ApplyFontToControl(S(), *controls[name]);
    AdvanceProgressBar(S(), 1);
    for (const char* name : {"lblResult(0)", "lblResult(1)", "lblSModel", "lblRT"})
        ApplyFontToControl(S(), *controls[name]);
    AdvanceProgressBar(S(), 1);
    for (const char* name : {"lblBKW", "lblPrs", "lblEnt", "txtWarning"})
        ApplyFontToControl(S(), *controls[name]);
    QFont bold = controls["outModel"]->font();
    bold.setBold(true);
    controls["outModel"]->setFont(bold);
    AdvanceProgressBar(S(), 1);
}

void frmSing::ShowModelLabel() {
    ScrewState& s = S();
    s.gModelLabelH = FullModelCode(s, s.gRef, s.gSeriesH, s.gSizeH, s.gVariantH, s.gPortH, s.gEconomizer,
                                   s.gOilCoolD, s.gOilCoolA, s.gPortLoad);
    Label("lblModelIndi")->setText(FromUtf8(s.gModelLabelH));
}

void frmSing::ShowDiagram() {
    const std::optional<std::array<bool, 8>> lines = SingleDiagramLines(S());
    if (!lines) return;
    for (std::size_t i = 0; i < kSingleDiagramLines.size(); ++i)
        controls[kSingleDiagramLines[i]]->setVisible((*lines)[i]);
}

void frmSing::chkPomarin_Click() {
    services::ShowHourglass();
    ScrewState& s = S();
    const bool checked = controls.Get<QCheckBox>("chkPomarin")->isChecked();
    if (checked) {
        s.gEconomizer = "Y";
        for (const char* name : {"cboShm", "cboScm", "txtShm", "txtScm"}) controls[name]->show();
    } else if (s.gEconomizer == "Y") {
        s.gEconomizer = "N";
        s.gTm = 0;
        s.gPm = 0;
        s.gPortMassFlow = s.gEcoMassFlow = s.gOilCoolDMassFlow = s.gSideLoadMassFlow = 0;
        for (const char* name : {"cboShm", "cboScm", "txtShm", "txtScm"}) controls[name]->hide();
    }
    ShowDiagram();
    repaint();
    Calculate();
    services::ShowDefaultPointer();
}

}  // namespace verko::screw
