/*
 * Shows six motor torques in a chosen unit beside a sketch of torque over speed, in a window that
 * manages its own lifetime. ShowTorqueWindow copies the calculated point into a new window, whose
 * constructor lays out the controls, fills the captions, selects the unit and then shows the
 * values, since the conversion depends on the selected unit. The torques are not in the hand-off
 * but are read from the program state, so they must be stored there before the window opens.
 * Afterwards events drive it: label clicks through an event filter, menu commands, and focus
 * changes that open the remark box once and later close the window.
 */
#include "recip/screens/frmRstrq.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/appdata/formatting.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/forms/form_services.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/placement.h"
#include "platform/services/print_surface.h"
#include "recip/calc/points/program_state.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

namespace svc = verko::services;

// The window deletes itself when closed, and a QPointer turns null at that moment, so a stale
// address is not left behind here.
QPointer<frmRstrq> gTorqueWindow;

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Multiplies kgf.m into the unit shown; nothing for a unit the list does not offer.
std::optional<double> TorqueFactor(const QString& unit) {
    // The stored torques are in kgf.m, so 10 kgf.m becomes 98.0665 N.m or about 72.33 lbf.ft. The
    // unit texts must match the entries of FillTorqueUnitList exactly.
    if (unit == "kgf.m") return 1.0;
    if (unit == "N.m") return 9.80665;
    if (unit == "lbf.ft") return 7.232892184773199;
    return std::nullopt;
}

// The torque-over-speed sketch: starting torques at standstill falling to the break-away
// minimum and rising to the running torques at full speed. It shows the shape only.
class TorqueSketch final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double w = width(), h = height();
        // Maps speed and torque, each 0 to 1, into the widget with an 8 % margin. Screen y grows
        // downwards, so torque 0 lies at 92 % of the height and torque 1 at 8 %. The constructor
        // repeats these factors to place the labels, so both places must change together.
        const auto at = [&](double speed, double torque) {
            return QPointF(w * (0.08 + 0.84 * speed), h * (0.92 - 0.84 * torque));
        };
        p.setPen(QPen(palette().windowText().color(), 1.5));
        // The axes run to 1.05, slightly past full scale, and still fit: 0.08 + 0.84 * 1.05 =
        // 0.962 of the width.
        p.drawLine(at(0, 0), at(1.05, 0));
        p.drawLine(at(0, 0), at(0, 1.05));
        p.setPen(QPen(palette().windowText().color(), 1, Qt::DotLine));
        p.drawLine(at(0.2, 0), at(0.2, 1));
        p.drawLine(at(1, 0), at(1, 1));
        // To, ToL: start at the lowest load step; Tb, TbL: equalised pressures.
        const struct {
            // Relative torques at speed 0, at speed 0.2 and at speed 1. The start and end values
            // reappear in the constructor as label heights.
            double start, low, end;
            Qt::PenStyle style;
        } curves[] = {{0.95, 0.55, 0.80, Qt::SolidLine},  // To to Tf
                      {0.75, 0.40, 0.80, Qt::DashLine},   // ToL
                      {0.60, 0.30, 0.45, Qt::SolidLine},  // Tb to Tu
                      {0.45, 0.20, 0.45, Qt::DashLine}};  // TbL
        for (const auto& c : curves) {
            p.setPen(QPen(palette().windowText().color(), 1.5, c.style));
            QPainterPath path(at(0, c.start));
            // The control points share the height of the point where the two pieces meet, so both
            // run level at speed 0.2 and join without a kink. The second piece also arrives level
            // at full speed.
            path.quadTo(at(0.1, c.low), at(0.2, c.low));
            path.cubicTo(at(0.5, c.low), at(0.8, c.end), at(1, c.end));
            p.drawPath(path);
        }
    }
};

}  // namespace

std::string SingleStageTorqueRefusal(const std::string& series, const std::string& environmentText) {
    // The series is compared as a whole and case-sensitively, and an empty answer lets the
    // calculation go ahead.
    if (series != "K") return {};
    return LanguageField(environmentText) == "Wjpn" ? "Ｋ型の計算は出来ません"
                                                    : "''K'' SERIES CAN'T BE CALCULATED ";
}

std::string UnitTwoStageTorqueRefusal(const std::string& series) {
    // Whole names are compared, not prefixes, so a further series has to be listed here in full to
    // be refused.
    for (const char* refused : {"DV", "DVH", "DVX", "A", "B"})
        if (series == refused) return MainText(206);
    return {};
}

void ShowTorqueWindow(const TorqueHandOff& handOff) {
    // One window at a time: a new command shows the newly calculated point in it.
    if (gTorqueWindow) {
        // Closing only schedules the deletion for a later pass of the event loop. Deleting at once
        // removes the old window before the new one is built, and Qt drops the pending deletion
        // with it. Should the pointer already be null, the delete does nothing.
        gTorqueWindow->close();
        delete gTorqueWindow.data();
    }
    // Created without a parent: the delete-on-close attribute set in the constructor is what frees
    // it.
    gTorqueWindow = new frmRstrq(handOff);
    gTorqueWindow->show();
    gTorqueWindow->raise();
    gTorqueWindow->activateWindow();
}

frmRstrq* OpenTorqueWindow() {
    // A closed window can exist until the event loop deletes it; the visibility test keeps it from
    // being returned as open.
    return gTorqueWindow && gTorqueWindow->isVisible() ? gTorqueWindow.data() : nullptr;
}

frmRstrq::frmRstrq(const TorqueHandOff& handOff) : handOff_(handOff) {
    setObjectName("frmRstrq");
    setAttribute(Qt::WA_DeleteOnClose);
    svc::ShowHourglass();
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // Creates a label on the client area, positioned in twips. The object name repeats the
    // member's name so that the control can be found by it.
    const auto label = [&](const char* name, double left, double top, double width, double height,
                           Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* l = new QLabel(client);
        l->setObjectName(name);
        l->setAlignment(align);
        svc::SetGeometryTwips(*l, left, top, width, height);
        return l;
    };
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;

    // Header: the point the torques belong to.
    lblRef = label("lblRef", 120, 120, 1300, 270);
    lblRefIndi = label("lblRefIndi", 1440, 120, 1800, 270);
    lblModel = label("lblModel", 120, 420, 1300, 270);
    lblModelIndi = label("lblModelIndi", 1440, 420, 1800, 270);
    lblRpm = label("lblRpm", 120, 720, 1300, 270);
    lblRpmIndi = label("lblRpmIndi", 1440, 720, 1800, 270);
    // Both temperatures are in one unit, shown on the row of each.
    lblTc = label("lblTc", 3480, 120, 1740, 270);
    lblTcIndi = label("lblTcIndi", 5280, 120, 720, 270, right);
    lblTempUnit = label("lblTempUnit", 6060, 120, 840, 270);
    lblTe = label("lblTe", 3480, 420, 1740, 270);
    lblTeIndi = label("lblTeIndi", 5280, 420, 720, 270, right);
    lblTeUnit = label("lblTeUnit", 6060, 420, 840, 270);
    lblEdition = label("lblEdition", 7000, 120, 500, 270, centre);
    lblComment = label("lblComment", 3480, 720, 1740, 270);
    txtComment = new QLineEdit(client);
    txtComment->setObjectName("txtComment");
    svc::SetGeometryTwips(*txtComment, 5280, 690, 2240, 330);

    fraLine0 = new QFrame(client);
    fraLine0->setObjectName("fraLine(0)");
    fraLine0->setFrameShape(QFrame::HLine);
    svc::SetGeometryTwips(*fraLine0, 120, 1110, 7400, 30);

    // The sketch with its axis and curve labels.
    auto* sketch = new TorqueSketch(client);
    sketch->setObjectName("picTorque");
    svc::SetGeometryTwips(*sketch, 600, 1260, 6000, 2700);
    // The indexes have fixed roles: 0 is the torque-axis title, 1 to 6 name the curves, 7 to 12
    // head the table columns, and 13 stands in for the unit list on paper. lblTrq_Click depends on
    // this numbering.
    for (int i = 0; i < 14; ++i) {
        lblTrq[static_cast<std::size_t>(i)] = new QLabel(client);
        lblTrq[static_cast<std::size_t>(i)]->setObjectName(QString("lblTrq(%1)").arg(i));
    }
    for (int i = 0; i < 5; ++i) {
        lblSpeed[static_cast<std::size_t>(i)] = new QLabel(client);
        lblSpeed[static_cast<std::size_t>(i)]->setObjectName(QString("lblSpeed(%1)").arg(i));
    }
    const auto place = [](QLabel* l, double left, double top, double width, Qt::Alignment align) {
        l->setAlignment(align);
        svc::SetGeometryTwips(*l, left, top, width, 270);
    };
    place(lblTrq[0], 120, 1260, 1500, Qt::AlignLeft | Qt::AlignVCenter);
    place(lblSpeed[0], 5400, 3980, 1500, right);  // speed-axis title
    place(lblSpeed[1], 120, 3980, 1500, Qt::AlignLeft | Qt::AlignVCenter);
    // The tick labels are centred under their speeds by repeating the sketch's mapping. For 0.2
    // the point is 600 + 6000 * 0.248 = 2088, and half the label width of 600 is taken off, giving
    // a left edge of 1788.
    place(lblSpeed[2], 600 + 6000 * 0.08 - 300, 3720, 600, centre);
    place(lblSpeed[3], 600 + 6000 * (0.08 + 0.84 * 0.2) - 300, 3720, 600, centre);
    place(lblSpeed[4], 600 + 6000 * 0.92 - 300, 3720, 600, centre);
    lblSpeed[2]->setText("0.0");
    lblSpeed[3]->setText("0.2");
    lblSpeed[4]->setText("1.0");
    // Centres a 270-twip label on a torque height of the sketch. For 0.95 the height is 1260 +
    // 2700 * 0.122 = 1589.4, so the label's top is 1454.4.
    const auto curveLabelTop = [](double torque) { return 1260 + 2700 * (0.92 - 0.84 * torque) - 135; };
    // The starting torques are named left of the torque axis, beside where their curves
    // begin, so no name lies on a curve.
    const std::pair<int, double> startLabels[] = {{1, 0.95}, {2, 0.75}, {3, 0.60}, {4, 0.45}};
    for (const auto& [index, torque] : startLabels)
        place(lblTrq[static_cast<std::size_t>(index)], 540, curveLabelTop(torque), 500, right);
    // Tf and Tu stand just right of the sketch, which ends at 6600, level with the curve ends 0.80
    // and 0.45.
    place(lblTrq[5], 6650, curveLabelTop(0.80), 500, Qt::AlignLeft | Qt::AlignVCenter);
    place(lblTrq[6], 6650, curveLabelTop(0.45), 500, Qt::AlignLeft | Qt::AlignVCenter);
    // The curve names run in a different order from the table heads below: index 2 is ToL here,
    // while the second head is Tb. Changing either order means changing the cases of lblTrq_Click
    // too.
    const char* curveNames[] = {"", "To", "ToL", "Tb", "TbL", "Tf", "Tu"};
    for (int i = 1; i <= 6; ++i) lblTrq[static_cast<std::size_t>(i)]->setText(curveNames[i]);

    // The table: unit list (its print label at the same place), the six column heads, the
    // two start conditions.
    const double top = 4380, rowH = 330, firstCol = 2580, colW = 820;
    lblCondition = label("lblCondition", 120, top, 1380, rowH);
    cboTrq = new QComboBox(client);
    cboTrq->setObjectName("cboTrq");
    svc::SetGeometryTwips(*cboTrq, 1530, top, 960, rowH);
    place(lblTrq[13], 1530, top + 30, 960, centre);
    const char* headNames[] = {"To", "Tb", "ToL", "TbL", "Tu", "Tf"};
    for (int c = 0; c < 6; ++c) {
        QLabel* head = lblTrq[static_cast<std::size_t>(7 + c)];
        place(head, firstCol + c * colW, top + 30, colW, centre);
        head->setText(headNames[c]);
    }
    Line1 = new QFrame(client);
    Line1->setObjectName("Line1");
    Line1->setFrameShape(QFrame::HLine);
    // This line and Line14 are alternatives 40 twips apart; the display language decides at the
    // end of the constructor which one is visible.
    svc::SetGeometryTwips(*Line1, 120, top + rowH + 20, firstCol + 6 * colW - 120, 30);
    Line14 = new QFrame(client);
    Line14->setObjectName("Line14");
    Line14->setFrameShape(QFrame::HLine);
    svc::SetGeometryTwips(*Line14, 120, top + rowH + 60, firstCol + 6 * colW - 120, 30);
    lblUnloadStat = label("lblUnloadStat", 120, top + rowH + 120, 2000, rowH);
    lblEqStat = label("lblEqStat", 120, top + 2 * rowH + 120, 2000, rowH);
    // The width is 60 twips less than the column, which keeps right-aligned figures apart from the
    // next column.
    const auto value = [&](const char* name, int column, double y) {
        return label(name, firstCol + column * colW, y, colW - 60, rowH, right);
    };
    // To and ToL belong to the row of the first start condition, Tb and TbL to the second. Tu and
    // Tf sit at 1.5 row heights, midway between the rows, as they are not tied to either
    // condition.
    lblTo = value("lblTo", 0, top + rowH + 120);
    lblToL = value("lblToL", 2, top + rowH + 120);
    lblTb = value("lblTb", 1, top + 2 * rowH + 120);
    lblTbL = value("lblTbL", 3, top + 2 * rowH + 120);
    lblTu = value("lblTu", 4, top + 1.5 * rowH + 120);
    lblTf = value("lblTf", 5, top + 1.5 * rowH + 120);
    // A QLabel has no clicked signal, so the window watches the labels' mouse events in
    // eventFilter.
    for (QLabel* head : lblTrq) head->installEventFilter(this);

    // Menus and entries are created without text; ApplyTorqueCaptionsAndValues supplies it in the
    // display language.
    mnuFile = menuBar()->addMenu(QString());
    mnuFile->setObjectName("mnuFile");
    mnuPrint = mnuFile->addAction(QString(), this, &frmRstrq::mnuPrint_Click);
    mnuPrint->setObjectName("mnuPrint");
    mnuExit = mnuFile->addAction(QString(), this, &QWidget::close);
    mnuExit->setObjectName("mnuExit");
    mnuDisplay = menuBar()->addMenu(QString());
    mnuDisplay->setObjectName("mnuDisplay");
    mnuDetail = mnuDisplay->addAction(QString(), this, &frmRstrq::mnuDetail_Click);
    mnuDetail->setObjectName("mnuDetail");
    mnuDetail->setCheckable(true);
    mnuRemark = mnuDisplay->addAction(QString(), this, &frmRstrq::mnuRemark_Click);
    mnuRemark->setObjectName("mnuRemark");

    svc::ResizeTwips(*client, 7640, 5640);
    // The minimum size makes the layout's size hint include the whole client area, to which the
    // window is then fixed.
    client->setMinimumSize(client->size());
    adjustSize();
    setFixedSize(sizeHint());

    // Fonts: the window's, then the customised font of the labels that carry words.
    SetFormFontFromSettings(*this);
    for (QWidget* control : std::initializer_list<QWidget*>{
             lblRef, lblModel, lblRpm, lblTc, lblTe, lblComment, txtComment, lblTrq[0], lblSpeed[0],
             lblSpeed[1], lblCondition, lblUnloadStat, lblEqStat, cboTrq})
        SetControlFontFromSettings(*control);
    CenterFormOnScreen(*this);
    ApplyTorqueCaptionsAndValues();
    FillTorqueUnitList();
    // Whatever is stored other than "off" counts as on, an empty setting included. Setting the
    // mark from code does not emit triggered, so mnuDetail_Click does not run here.
    mnuDetail->setChecked(Program().gTorqueDetail != "off");
    ShowTorqueValues();
    lblEdition->setVisible(App().gShowEdition == -1);
    lblTrq[13]->setVisible(false);
    const bool japanese = LanguageField(App().gEnvironmentText) == "Wjpn";
    Line1->setVisible(japanese);
    Line14->setVisible(!japanese);
    // The activated signal comes from the user's choice and not from setCurrentIndex, which is why
    // the values were shown by a direct call above.
    connect(cboTrq, &QComboBox::activated, this, &frmRstrq::ShowTorqueValues);
    // Connected before the window is shown, so its first activation is noticed. Having this window
    // as receiver ends the connection when it is destroyed.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &frmRstrq::OnFocusWindowChanged);
    svc::ShowDefaultPointer();
}

frmRstrq::~frmRstrq() = default;

void frmRstrq::ApplyTorqueCaptionsAndValues() {
    setWindowTitle(Q(SubText(850)));
    mnuFile->setTitle(Q(SubText(851)));
    mnuPrint->setText(Q(SubText(852)));
    mnuExit->setText(Q(SubText(853)));
    mnuRemark->setText(Q(SubText(854)));
    mnuDetail->setText(Q(SubText(855)));
    mnuDisplay->setTitle(Q(SubText(857)));
    lblRef->setText(Q(SubText(860)));
    lblModel->setText(Q(SubText(861)));
    lblRpm->setText(Q(SubText(862)));
    lblTc->setText(Q(SubText(863)));
    lblTe->setText(Q(SubText(864)));
    lblComment->setText(Q(SubText(865)));
    lblTrq[0]->setText(Q(SubText(868)));
    lblSpeed[0]->setText(Q(SubText(869)));
    lblSpeed[1]->setText(Q(SubText(870)));
    lblCondition->setText(Q(SubText(871)));
    lblUnloadStat->setText(Q(SubText(872)));
    lblEqStat->setText(Q(SubText(873)));

    lblRefIndi->setText(Q(handOff_.gTorqueRefrigerant));
    lblModelIndi->setText(Q(handOff_.gTorqueModel));
    // Seven significant digits suit a float and leave no trailing zeros: 1450 is shown as 1450.
    lblRpmIndi->setText(QString::number(static_cast<double>(handOff_.gTorqueRpm), 'g', 7));
    const auto temperature = [&](float celsius) {
        // Without a conversion for the unit, the temperature label stays empty.
        const std::optional<float> shown = TempFromCelsius(handOff_.gTcUnit, celsius);
        return shown ? Q(FormatValueForUnit(*shown, "Off", handOff_.gTcUnit)) : QString();
    };
    lblTcIndi->setText(temperature(handOff_.gTorqueTc));
    lblTeIndi->setText(temperature(handOff_.gTorqueTe));
    lblTempUnit->setText(Q(handOff_.gTcUnit));
    lblTeUnit->setText(Q(handOff_.gTcUnit));
    const std::optional<std::string_view> mode = CatalogueModeLabel(RegionField(App().gEnvironmentText));
    lblEdition->setText(mode ? Q(*mode) : QString());
}

void frmRstrq::FillTorqueUnitList() {
    cboTrq->addItems({"kgf.m", "N.m", "lbf.ft"});
    const std::string& system = handOff_.gUnitSystem;
    // The numbers are positions in the list just filled, so "SI" selects N.m. An unknown system
    // gives -1: nothing is selected, the current text is empty, and the values stay blank until
    // the user picks a unit.
    const int shown = system == "SI" ? 1 : system == "GI" ? 0 : system == "FI" ? 2 : -1;
    cboTrq->setCurrentIndex(shown);
}

void frmRstrq::ShowTorqueValues() {
    const std::optional<double> factor = TorqueFactor(cboTrq->currentText());
    // Without a known unit the labels keep what they showed before.
    if (!factor) return;
    const ProgramState& p = Program();
    // The figures are converted from the stored kgf.m values and not from the texts on screen, so
    // changing the unit back and forth adds no rounding error.
    const std::pair<QLabel*, float> values[] = {{lblTo, p.gTorqueTo},   {lblTb, p.gTorqueTb},
                                                {lblToL, p.gTorqueToL}, {lblTbL, p.gTorqueTbL},
                                                {lblTu, p.gTorqueTu},   {lblTf, p.gTorqueTf}};
    for (const auto& [label, torque] : values)
        label->setText(QString::number(RoundByMode(1, torque * *factor, "Off"), 'g', 15));
}

void frmRstrq::lblTrq_Click(int index) {
    std::string text;
    // The two numbers of a pair are the curve name and the table head of the same torque, for
    // example 3 and 8 for Tb. ToL, TbL, the axis title and the print label fall to the default and
    // open no box; the remark box explains ToL and TbL.
    switch (index) {
        case 1:
        case 7:
            text = SubText(890);
            break;
        case 3:
        case 8:
            text = SubText(891);
            break;
        case 6:
        case 11:
            text = SubText(892);
            break;
        case 5:
        case 12:
            text = SubText(893);
            break;
        default:
            return;
    }
    svc::MessageBox(text, SubText(880), svc::MessageButtons::kOk, svc::MessageIcon::kInformation);
}

void frmRstrq::mnuDetail_Click() {
    // The item is not a Qt toggle of its own: the click decides from the mark it had.
    const bool wasChecked = Program().gTorqueDetail != "off";
    // The stored setting decides, and the mark is then set explicitly, so the two agree whatever
    // state the click left the item in. Switching off is silent; switching on also shows a
    // message.
    if (wasChecked) {
        mnuDetail->setChecked(false);
        Program().gTorqueDetail = "off";
        return;
    }
    mnuDetail->setChecked(true);
    // Stored before the message appears, so the new setting already holds while the box is open.
    Program().gTorqueDetail = "on";
    svc::MessageBox(SubText(856), SubText(855), svc::MessageButtons::kOk, svc::MessageIcon::kInformation);
}

void frmRstrq::mnuRemark_Click() {
    // Runs from the menu and also by itself after the first activation of the window. The names
    // are padded to equal length so that the equal signs follow the same number of characters.
    std::string text = SubText(881) + "\r\n\r\n" + SubText(882) + "\r\n" + SubText(883) + "\r\n\r\n" +
                       SubText(884) + "\r\n\r\n" + SubText(885) + "\r\n\r\n";
    text += "    To  = " + SubText(890) + "\r\n";
    text += "    Tb  = " + SubText(891) + "\r\n";
    // ToL and TbL: the names the sketch and the table give these two torques.
    text += "    ToL = " + SubText(894) + "\r\n";
    text += "    TbL = " + SubText(895) + "\r\n";
    text += "    Tu  = " + SubText(892) + "\r\n";
    text += "    Tf  = " + SubText(893);
    svc::MessageBox(text, SubText(880), svc::MessageButtons::kOk, svc::MessageIcon::kInformation);
}

void frmRstrq::mnuPrint_Click() {
    // The paper shows the unit chosen, on white, without the edition mark and frame line.
    cboTrq->setVisible(false);
    // Copies the chosen unit into the label lying where the list was; with nothing chosen the
    // label prints empty.
    lblTrq[13]->setText(cboTrq->currentText());
    lblTrq[13]->setVisible(true);
    lblEdition->setVisible(false);
    fraLine0->setVisible(false);
    // Kept so that the window's own colours can be put back once printing returns.
    const QPalette saved = palette();
    QPalette white = saved;
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    // Printing the central widget leaves the menu bar off the paper.
    svc::PrintWindow(*centralWidget(), SubText(850), ProgramFolder());
    setPalette(saved);
    cboTrq->setVisible(true);
    lblTrq[13]->setVisible(false);
    // Restored by the same test as in the constructor, so printing does not reveal a mark that was
    // hidden before.
    lblEdition->setVisible(App().gShowEdition == -1);
    fraLine0->setVisible(true);
}

void frmRstrq::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Asked again once the window is mapped, so it is the active one even where the
    // request before mapping is lost.
    QTimer::singleShot(0, this, [this] { activateWindow(); });
}

void frmRstrq::OnFocusWindowChanged() {
    QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus == windowHandle()) {
        // Remembered so that focus changes arriving before the first activation, while the window
        // is still opening, cannot close it.
        wasActive_ = true;
        // The remark box on the first activation of this opening only: its closing
        // activates the window again.
        if (!remarkShown_) {
            // Set before the box is queued, because activations that follow must not queue another
            // one. The zero timer lets this focus handler return before the box opens.
            remarkShown_ = true;
            QTimer::singleShot(0, this, [this] { mnuRemark_Click(); });
        }
        return;
    }
    // Only a window that was active can be deactivated.
    if (!focus || !wasActive_) return;
    // Looks for the top-level widget that owns the focused window. If none matches, the window
    // stays open.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() != focus || window == this) continue;
        // Only another window of the program moves the user on. Menus and open lists are
        // popup windows of their own, and message boxes and dialogs (this window's own
        // among them) are answered and gone: they leave it open.
        if (window->windowType() != Qt::Window || qobject_cast<QDialog*>(window)) return;
        // Closing from inside the handler is possible because the deletion is deferred to the
        // event loop; the return then ends the search.
        close();
        return;
    }
}

bool frmRstrq::eventFilter(QObject* watched, QEvent* event) {
    // Reacts to the release of whichever mouse button was pressed.
    if (event->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 14; ++i)
            if (watched == lblTrq[static_cast<std::size_t>(i)]) {
                lblTrq_Click(i);
                // Reports the release as handled, so the label itself does not receive it.
                return true;
            }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace verko::recip
