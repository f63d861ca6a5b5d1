/*
 * Builds a small modal calculator window in code and passes its clicks to `calc_`; the form keeps
 * no number of its own. Digit, separator and function clicks change `calc_` and then call Show(),
 * which copies the model's display text into the label, so the label is never read back. The
 * window takes its place from `gCalculatorLeft` and `gCalculatorTop`, which must be set before it
 * is constructed. A completed Enter leaves the result in `gCalculatorText`.
 */
#include "recip/screens/frmInpCalc.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include "platform/appdata/app_state.h"
#include "platform/services/twips.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

// Makes one key at a position given in twips, with a fixed height of 255. The parent widget owns
// it, and the caller still has to connect its click.
QPushButton* Button(QWidget* parent, const char* caption, const QString& name, int left, int top,
                    int width = 255) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(name);
    button->setGeometry(services::TwipsToPixels(left), services::TwipsToPixels(top),
                        services::TwipsToPixels(width), services::TwipsToPixels(255));
    button->setAutoDefault(false);
    // Without focus a key cannot be pressed by the space bar, and typed characters go to the
    // dialog, where keyPressEvent drops them.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

frmInpCalc::frmInpCalc(QWidget* parent) : QDialog(parent) {
    setObjectName("frmInpCalc");
    setWindowTitle("Calclator");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("File");
    mnuCancel = file->addAction("Cancel");
    mnuCancel->setObjectName("mnuCancel");
    QMenu* func = menuBar->addMenu("Func");
    mnuFunTyp[0] = func->addAction("1/x");
    mnuFunTyp[1] = func->addAction("root");
    func->addSeparator();
    QMenu* roundType = func->addMenu("Round Type");
    const char* roundNames[] = {"full", "cut", "up", "5/4"};
    for (int i = 0; i < 4; ++i) {
        mnuRoundType[i] = roundType->addAction(roundNames[i]);
        mnuRoundType[i]->setCheckable(true);
        mnuRoundType[i]->setObjectName(QString("mnuRoundType(%1)").arg(i));
        // A click on a checkable entry toggles it first, so choosing the ticked entry again would
        // untick it; the handler sets all four ticks afresh and restores it.
        connect(mnuRoundType[i], &QAction::triggered, this, [this, i] { mnuRoundType_Click(i); });
    }
    func->addSeparator();
    QMenu* roundPoint = func->addMenu("Round Point");
    for (int i = 0; i < 4; ++i) {
        mnuRoundPoint[i] = roundPoint->addAction(QString::number(i));
        mnuRoundPoint[i]->setCheckable(true);
        mnuRoundPoint[i]->setObjectName(QString("mnuRoundPoint(%1)").arg(i));
        connect(mnuRoundPoint[i], &QAction::triggered, this, [this, i] { mnuRoundPoint_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        mnuFunTyp[i]->setObjectName(QString("mnuFunTyp(%1)").arg(i));
        connect(mnuFunTyp[i], &QAction::triggered, this, [this, i] {
            calc_.UnaryFunction(i);
            Show();
        });
    }
    // Leaves without touching `gCalculatorText`, as the window's close button does.
    connect(mnuCancel, &QAction::triggered, this, &QDialog::reject);

    // The client area below the menu bar, laid out in twips.
    auto* client = new QWidget(this);
    client->setFixedSize(services::TwipsToPixels(1560), services::TwipsToPixels(1350));
    lblIndi = new QLabel(client);
    lblIndi->setObjectName("lblIndi");
    lblIndi->setGeometry(0, 0, services::TwipsToPixels(1275), services::TwipsToPixels(315));
    lblIndi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblIndi->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont bold = lblIndi->font();
    bold.setBold(true);
    lblIndi->setFont(bold);
    lblIndi->setStyleSheet("color: rgb(255, 0, 0);");

    const int columns[] = {0, 240, 480};
    const int rows[] = {840, 600, 360};  // 1-3, 4-6, 7-9
    // Digits fill the pad from the bottom row up. For n = 5 the column is (5 - 1) % 3 = 1 and the
    // row (5 - 1) / 3 = 1, which gives left 240, top 600, the middle of the pad.
    for (int n = 1; n <= 9; ++n)
        btnNum[n] = Button(client, QByteArray::number(n).constData(), QString("btnNum(%1)").arg(n),
                           columns[(n - 1) % 3], rows[(n - 1) / 3]);
    btnNum[0] = Button(client, "0", "btnNum(0)", 0, 1080);
    btnPoint[0] = Button(client, ",", "btnPoint(0)", 240, 1080);
    btnPoint[1] = Button(client, ".", "btnPoint(1)", 480, 1080);
    // The index is the code passed to `calc_.Function`, not the place on the pad. Slot 0 stays
    // null, so the connecting loop below runs from 1 to 6.
    btnFunc[5] = Button(client, "+-", "btnFunc(5)", 780, 360);
    btnFunc[6] = Button(client, "C", "btnFunc(6)", 1020, 360);
    btnFunc[3] = Button(client, "x", "btnFunc(3)", 780, 600);
    btnFunc[4] = Button(client, "/", "btnFunc(4)", 1020, 600);
    btnFunc[1] = Button(client, "+", "btnFunc(1)", 780, 840);
    btnFunc[2] = Button(client, "-", "btnFunc(2)", 1020, 840);
    btnEnter = Button(client, "Enter", "btnEnter", 780, 1080, 495);

    for (int n = 0; n <= 9; ++n)
        connect(btnNum[n], &QPushButton::clicked, this, [this, n] {
            calc_.Digit(n);
            Show();
        });
    for (int i = 0; i < 2; ++i)
        connect(btnPoint[i], &QPushButton::clicked, this, [this, i] {
            calc_.Separator(i);
            Show();
        });
    for (int i = 1; i <= 6; ++i)
        connect(btnFunc[i], &QPushButton::clicked, this, [this, i] {
            calc_.Function(i);
            Show();
        });
    connect(btnEnter, &QPushButton::clicked, this, &frmInpCalc::btnEnter_Click);

    // The menu bar is placed by hand, as the dialog has no layout: the client area moves down by
    // its height and the fixed window size grows by the same amount.
    const int menuHeight = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, client->width(), menuHeight);
    client->move(0, menuHeight);
    setFixedSize(client->width(), client->height() + menuHeight);

    // Every opening starts with five-four rounding to 1 decimal.
    mnuRoundType_Click(3);
    // Both handlers are called directly so that the ticks and the model start out agreeing; the
    // menu entries must already exist.
    mnuRoundPoint_Click(1);

    // Next to the box, kept on the screen.
    const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect();
    int left = services::TwipsToPixels(App().gCalculatorLeft);
    int top = services::TwipsToPixels(App().gCalculatorTop);
    if (!screen.isEmpty()) {
        // Needs the final window size, so it follows setFixedSize. With a screen 1920 wide, a
        // window 110 wide and left = 1850, 1920 <= 1960 holds and left becomes 1810.
        if (screen.width() <= left + width()) left = screen.width() - width();
        if (screen.height() <= top + height()) top = screen.height() - height();
    }
    move(left, top);
    Show();
}

// Accepts the event without calling the base class, so Escape does not close the dialog as it
// would in a plain QDialog.
void frmInpCalc::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

void frmInpCalc::Show() {
    lblIndi->setText(QString::fromStdString(calc_.Display()));
}

// The label is refreshed in both cases. When Enter() returns false the window stays open for
// further input; only a true result is stored and closes it.
void frmInpCalc::btnEnter_Click() {
    const bool handsBack = calc_.Enter();
    Show();
    if (!handsBack) return;
    App().gCalculatorText = calc_.Display();
    accept();
}

// Keeps the four entries exclusive and the model in step. setChecked does not emit triggered, so
// the handler does not call itself. The index is cast straight to RoundType, so the menu order
// must match that enum.
void frmInpCalc::mnuRoundType_Click(int index) {
    for (int i = 0; i < 4; ++i) mnuRoundType[i]->setChecked(i == index);
    calc_.SetRoundType(static_cast<InputCalculator::RoundType>(index));
}

void frmInpCalc::mnuRoundPoint_Click(int index) {
    for (int i = 0; i < 4; ++i) mnuRoundPoint[i]->setChecked(i == index);
    calc_.SetDecimals(static_cast<std::int16_t>(index));
}

void ShowInputCalculator() {
    frmInpCalc form(QApplication::activeWindow());
    form.exec();
}

}  // namespace verko::recip
