#include "recip/screens/frmTarvel.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/appdata/service_passwords.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/forms/settings_controls.h"
#include "platform/forms/words_controls.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/placement.h"
#include "platform/services/program_start.h"
#include "platform/services/twips.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/screen_state.h"
#include "recip/program_files.h"
#include "recip/screens/frmIniFile.h"
#include "recip/screens/password_route.h"
#include "recip/screens/screens.h"
#include "recip/screens/startup.h"
#include "recip/shared_layers.h"

namespace verko::recip {

using appdata::kPasswordRefused;
using appdata::kPasswordStartSettings;

namespace {

constexpr std::string_view kScrewProgramName = "halvik";
constexpr std::string_view kInHouseUserClass = "Uvrk";

// Layout in twips (15 to a pixel): the buttons one under the other, each with its
// arrangement's name beside it, the catalogue-mode mark at the top right.
constexpr double kClientWidth = 6000;
constexpr double kClientHeight = 6600;
constexpr double kButtonLeft = 240;
constexpr double kButtonWidth = 2700;
constexpr double kButtonHeight = 1800;
constexpr std::array<double, 3> kButtonTops = {480, 2460, 4440};
constexpr double kLabelLeft = 3180;
constexpr double kLabelWidth = 2580;
constexpr double kLabelHeight = 600;
constexpr double kPictureMargin = 8;  // pixels between the button's edge and its picture

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ControlName(std::string_view array, int index) {
    return FromUtf8(array) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// ---- Pictures --------------------------------------------------------------------------
// Drawn on a 164 x 104 grid: evaporator on the left, condenser on the right, the gas path
// between them along the middle, the liquid line with its expansion valve along the
// bottom. Only the compression part differs between the three arrangements.

constexpr QSizeF kPictureGrid(164, 104);
constexpr double kGasY = 44;
constexpr double kLiquidY = 94;
const QColor kInk(31, 45, 61);
const QColor kEvaporatorFill(220, 235, 255);
const QColor kCondenserFill(255, 230, 213);
const QColor kIntercoolerFill(225, 244, 238);
const QColor kMachineFill(236, 238, 241);
const QColor kCompressorFill(255, 255, 255);

void DrawArrow(QPainter& p, QPointF tip, double angleDegrees) {
    const double a = angleDegrees * std::numbers::pi / 180.0;
    const QPointF back(-std::cos(a) * 6, -std::sin(a) * 6);
    const QPointF side(-std::sin(a) * 3.5, std::cos(a) * 3.5);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip + back + side);
    head.lineTo(tip + back - side);
    head.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawPath(head);
    p.restore();
}

// A heat exchanger: a box with a coil running through it from top to bottom.
void DrawHeatExchanger(QPainter& p, const QRectF& box, const QColor& fill) {
    p.setBrush(fill);
    p.drawRoundedRect(box, 3, 3);
    QPainterPath coil;
    const double inset = box.width() > 20 ? 6 : 4;
    const double left = box.left() + inset;
    const double right = box.right() - inset;
    const int turns = 8;
    const double step = (box.height() - 8) / turns;
    coil.moveTo(box.center().x(), box.top() + 4);
    for (int i = 0; i < turns; ++i) coil.lineTo(i % 2 == 0 ? left : right, box.top() + 4 + step * (i + 0.5));
    coil.lineTo(box.center().x(), box.bottom() - 4);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1.2));
    p.drawPath(coil);
    p.restore();
}

// A compressor: a circle with two lines narrowing towards the discharge on the right.
void DrawCompressor(QPainter& p, QPointF centre, double radius) {
    p.setBrush(kCompressorFill);
    p.drawEllipse(centre, radius, radius);
    const auto onCircle = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return QPointF(centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a));
    };
    p.drawLine(onCircle(125), onCircle(18));
    p.drawLine(onCircle(235), onCircle(-18));
}

// An expansion valve: two triangles tip to tip.
void DrawExpansionValve(QPainter& p, QPointF centre) {
    QPainterPath valve;
    valve.moveTo(centre.x() - 8, centre.y() - 6);
    valve.lineTo(centre.x() - 8, centre.y() + 6);
    valve.lineTo(centre.x() + 8, centre.y() - 6);
    valve.lineTo(centre.x() + 8, centre.y() + 6);
    valve.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(valve);
}

// Evaporator, condenser and the liquid line back through the expansion valve.
void DrawCycleFrame(QPainter& p) {
    const QRectF evaporator(4, 28, 28, 46);
    const QRectF condenser(132, 28, 28, 46);
    QPainterPath liquid;
    liquid.moveTo(condenser.center().x(), condenser.bottom());
    liquid.lineTo(condenser.center().x(), kLiquidY);
    liquid.lineTo(evaporator.center().x(), kLiquidY);
    liquid.lineTo(evaporator.center().x(), evaporator.bottom());
    p.setBrush(Qt::NoBrush);
    p.drawPath(liquid);
    DrawArrow(p, QPointF(124, kLiquidY), 180);
    DrawArrow(p, QPointF(evaporator.center().x(), evaporator.bottom() + 1), -90);
    DrawExpansionValve(p, QPointF(82, kLiquidY));
    DrawHeatExchanger(p, evaporator, kEvaporatorFill);
    DrawHeatExchanger(p, condenser, kCondenserFill);
}

// A gas line along the middle from x1 to x2, with its arrow at the end.
void DrawGasLine(QPainter& p, double x1, double x2) {
    p.drawLine(QPointF(x1, kGasY), QPointF(x2, kGasY));
    DrawArrow(p, QPointF(x2, kGasY), 0);
}

// One compressor between evaporator and condenser.
void DrawSingleStage(QPainter& p) {
    DrawGasLine(p, 32, 66);
    DrawGasLine(p, 98, 132);
    DrawCompressor(p, QPointF(82, kGasY), 16);
}

// One machine, drawn as one casing, holding a low and a high stage; the gas leaves the
// low stage and comes back into the high stage through the intermediate line above.
void DrawUnitTwoStage(QPainter& p) {
    const QPointF low(70, kGasY);
    const QPointF high(98, kGasY);
    p.setBrush(kMachineFill);
    p.drawRoundedRect(QRectF(52, 24, 60, 40), 7, 7);
    DrawGasLine(p, 32, 58);
    DrawGasLine(p, 106, 132);
    QPainterPath intermediate;
    intermediate.moveTo(low.x(), low.y() - 12);
    intermediate.lineTo(low.x(), 10);
    intermediate.lineTo(high.x(), 10);
    intermediate.lineTo(high.x(), high.y() - 8);
    p.setBrush(Qt::NoBrush);
    p.drawPath(intermediate);
    DrawArrow(p, QPointF(high.x(), high.y() - 8), 90);
    DrawCompressor(p, low, 12);
    DrawCompressor(p, high, 8);
}

// Two machines in series, a low-stage and a high-stage compressor, with the intercooler
// between them.
void DrawCompound(QPainter& p) {
    const QPointF low(50, kGasY);
    const QPointF high(112, kGasY);
    const QRectF intercooler(73, 26, 18, 40);
    DrawGasLine(p, 32, 38);
    DrawGasLine(p, 62, intercooler.left());
    DrawGasLine(p, intercooler.right(), 103);
    DrawGasLine(p, 121, 132);
    DrawHeatExchanger(p, intercooler, kIntercoolerFill);
    DrawCompressor(p, low, 12);
    DrawCompressor(p, high, 9);
}

}  // namespace

QPixmap ArrangementPicture(int arrangement, QSize size, qreal devicePixelRatio) {
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double scale = std::min(size.width() / kPictureGrid.width(), size.height() / kPictureGrid.height());
    p.translate((size.width() - kPictureGrid.width() * scale) / 2,
                (size.height() - kPictureGrid.height() * scale) / 2);
    p.scale(scale, scale);
    p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    DrawCycleFrame(p);
    switch (arrangement) {
        case 0:
            DrawSingleStage(p);
            break;
        case 1:
            DrawUnitTwoStage(p);
            break;
        case 2:
            DrawCompound(p);
            break;
        default:
            break;
    }
    return picture;
}

frmTarvel::frmTarvel(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmTarvel"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Fixed single border: no maximise button and no resizing.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("frmTarvelClient"));
    client->setFixedSize(services::TwipsToPixels(kClientWidth), services::TwipsToPixels(kClientHeight));
    setCentralWidget(client);

    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton(client);
        button->setObjectName(ControlName("cmdRecip", i));
        services::SetGeometryTwips(*button, kButtonLeft, kButtonTops[i], kButtonWidth, kButtonHeight);
        const QSize pictureSize(button->width() - 2 * kPictureMargin, button->height() - 2 * kPictureMargin);
        button->setIcon(QIcon(ArrangementPicture(i, pictureSize, ratio)));
        button->setIconSize(pictureSize);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdRecip_Click(i); });
        button->installEventFilter(this);
        cmdRecip[i] = button;

        auto* label = new QLabel(client);
        label->setObjectName(ControlName("lblRecip", i));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        services::SetGeometryTwips(*label, kLabelLeft, kButtonTops[i] + (kButtonHeight - kLabelHeight) / 2,
                                   kLabelWidth, kLabelHeight);
        lblRecip[i] = label;
    }

    lblEdition = new QLabel(client);
    lblEdition->setObjectName(QStringLiteral("lblEdition"));
    lblEdition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    services::SetGeometryTwips(*lblEdition, kClientWidth - 240 - 900, 60, 900, 360);
    lblEdition->hide();

    mnuFile = menuBar()->addMenu(QString());
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuScrew = mnuFile->addAction(QString());
    mnuScrew->setObjectName(QStringLiteral("mnuScrew"));
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QString());
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuOption = menuBar()->addMenu(QString());
    mnuOption->setObjectName(QStringLiteral("mnuOption"));
    mnuUSindi = mnuOption->addAction(QString());
    mnuUSindi->setObjectName(QStringLiteral("mnuUSindi"));
    mnuUSindi->setCheckable(true);

    connect(mnuScrew, &QAction::triggered, this, [this] { mnuScrew_Click(); });
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });
    connect(mnuUSindi, &QAction::triggered, this, [this](bool nowChecked) {
        // The item has already toggled itself; the switch reads the mark as it was.
        {
            const QSignalBlocker blocker(mnuUSindi);
            mnuUSindi->setChecked(!nowChecked);
        }
        mnuUSindi_Click();
    });

    installEventFilter(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
}

void frmTarvel::Form_Load() {
    RunStartupSequence(*this);
}

void frmTarvel::ApplyCaptions() {
    setWindowTitle(QString::fromStdString(SubText(0) + Program().gVersionText));
    mnuFile->setTitle(QString::fromStdString(SubText(1)));
    mnuScrew->setText(QString::fromStdString(SubText(2)));
    mnuExit->setText(QString::fromStdString(SubText(3)));
    mnuOption->setTitle(QString::fromStdString(SubText(4)));
    mnuUSindi->setText(QString::fromStdString(SubText(5)));
    lblRecip[0]->setText(QString::fromStdString(SubText(10)));
    lblRecip[1]->setText(QString::fromStdString(SubText(11)));
    lblRecip[2]->setText(QString::fromStdString(SubText(12)));
    ShowCatalogueModeLabel(lblEdition, App().gEnvironmentText);
}

void frmTarvel::cmdRecip_Click(int index) {
    // The start window goes before the screen loads and does not come back.
    close();
    if (index >= 0 && index <= 2) ShowCalculationScreen(index);
}

void frmTarvel::mnuScrew_Click() {
    services::ShowHourglass();
    // A failed start has been reported by the start service; this program stays open.
    const bool started = services::StartProgramInFolder(ProgramFolder(), kScrewProgramName);
    services::ShowDefaultPointer();
    if (started) close();  // the start window is the only window, so this ends the program
}

void frmTarvel::mnuExit_Click() {
    close();
}

void frmTarvel::mnuUSindi_Click() {
    services::ShowHourglass();
    ToggleDisplayLanguage(mnuUSindi, App().gEnvironmentText);
    SelectLanguageFiles(mnuUSindi);
    ApplyCaptions();
    services::ShowDefaultPointer();
}

void frmTarvel::Form_KeyDown(int keyCode, Qt::KeyboardModifiers /*shift*/) {
    if (UserClassField(App().gEnvironmentText) != kInHouseUserClass) return;
    if (keyCode == Qt::Key_F5) {
        if (RunPasswordRoute(kPasswordStartSettings)) ShowSettingsDialog(kStartWindowScreenCode);
        // Whatever the answer, the environment decides the settings of record 1 again.
        ChangeToProgramFolder();
        LoadEnvironmentSettings(kUserFileName);
        ShowCatalogueModeLabel(lblEdition, App().gEnvironmentText);
    }
    Program().gPasswordMode = kPasswordRefused;
}

bool frmTarvel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        previewedKey_ = nullptr;
    } else if (event->type() == QEvent::KeyPress) {
        // A key a button leaves unused goes on to the window as the same event; it was
        // seen once already.
        if (watched == this && event == previewedKey_) {
            previewedKey_ = nullptr;
        } else {
            if (watched != this) previewedKey_ = event;
            const auto* key = static_cast<QKeyEvent*>(event);
            Form_KeyDown(key->key(), key->modifiers());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace verko::recip
