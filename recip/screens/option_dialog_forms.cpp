/*
 * Five option dialogs, each a set of widgets around a model_ object that holds the box texts as
 * strings and applies the rules. An action copies the texts into the model, calls one of its
 * rules, and writes the texts back with any message. Accepted values reach Program() only when the
 * answer says that the dialog closes, just before accept(). Units are the exception: the
 * superheat, side load and repeat dialogs store a chosen unit at once, so Cancel does not bring
 * the old one back. Each constructor shows the hourglass first and ends with FinishLoad, which
 * takes it away.
 */
#include "recip/screens/option_dialog_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <string>

#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/forms/form_services.h"
#include "platform/forms/words_controls.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/twips.h"
#include "recip/calc/curves/refrigerant_access.h"
#include "recip/calc/points/apply_inputs.h"
#include "recip/calc/points/program_state.h"
#include "recip/screens/screens.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}
std::string S(const QLineEdit* box) {
    return box->text().toStdString();
}

// CustomizeWindowHint switches off the default title bar buttons, which leaves a caption without a
// close box.
constexpr Qt::WindowFlags kNoControlBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Both members are sub words numbers; title 0 means that the box is shown without a title of its
// own.
void ShowMessage(const DialogMessage& message) {
    const std::string text = SubText(message.text);
    if (message.title != 0)
        services::MessageBox(text, SubText(message.title), services::MessageButtons::kOk);
    else
        services::MessageBox(text);
}

// Joins the numbered sub words with line breaks into one message: {711, 712} with title 710 gives
// two lines under text 710.
void ShowHelp(std::initializer_list<std::int16_t> lines, std::int16_t title) {
    std::string text;
    for (const std::int16_t n : lines) {
        // The break is added only after some text, so empty entries at the start leave no blank
        // lines.
        if (!text.empty()) text += '\n';
        text += SubText(n);
    }
    services::MessageBox(text, SubText(title), services::MessageButtons::kOk);
}

// Numbers are right-aligned. Without the border a box can pass for a label, which the superheat
// split uses.
QLineEdit* ValueBox(QWidget* parent, const char* name, bool border = true) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setFrame(border);
    return box;
}

QLabel* Label(QWidget* parent, const char* name, std::int16_t caption) {
    auto* label = new QLabel(Q(SubText(caption)), parent);
    label->setObjectName(name);
    return label;
}

// `item` is a numbered text source: item(0) is the number of units as text, item(1) onwards their
// names. If item(0) reads "3", entries 1 to 3 are added. std::stoi throws when item(0) does not
// begin with a number.
QComboBox* UnitList(QWidget* parent, const char* name, std::string (*item)(std::int16_t),
                    const std::string& shown) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    const int count = std::stoi(item(0));
    for (int i = 1; i <= count; ++i) list->addItem(Q(item(static_cast<std::int16_t>(i))));
    // The search is for the exact text. When `shown` is not among the units, the first entry stays
    // current, because Qt selects it as soon as it is added to the empty list.
    const int index = list->findText(Q(shown));
    if (index >= 0) list->setCurrentIndex(index);
    return list;
}

// Set (default, Enter), Cancel (Escape), Help.
std::array<QPushButton*, 3> CommandButtons(QDialog* dialog, const char* name, std::int16_t firstCaption,
                                           const std::function<void(int)>& click) {
    // The captions are three consecutive sub words: a firstCaption of 113 labels the buttons 113,
    // 114 and 115.
    std::array<QPushButton*, 3> buttons{};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QPushButton(Q(SubText(static_cast<std::int16_t>(firstCaption + i))), dialog);
        buttons[i]->setObjectName(QString("%1(%2)").arg(name).arg(i));
        // With autoDefault on, a button that gets the focus would take over the Enter key; off,
        // Enter in a box stays with button 0.
        buttons[i]->setAutoDefault(false);
        // `click` is captured by copy because the reference passed in is gone once the buttons
        // exist. Its argument is the button's index.
        QObject::connect(buttons[i], &QPushButton::clicked, dialog, [click, i] { click(i); });
    }
    buttons[0]->setDefault(true);
    return buttons;
}

// A double click on a value's label: the input calculator at the box's top right corner,
// its result written into the box.
class CalculatorLabel final : public QObject {
  public:
    // The label is the parent and deletes this object, so callers create it with new and keep no
    // pointer. The box is only referred to and has to live as long as the label can be clicked.
    CalculatorLabel(QLabel* label, QLineEdit* box) : QObject(label), box_(box) {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(watched, event);
        // The corner is taken in screen coordinates and stored in twips before the calculator
        // opens, so that its place is known by then.
        const QPoint corner = box_->mapToGlobal(QPoint(box_->width(), 0));
        App().gCalculatorLeft = static_cast<float>(services::PixelsToTwips(corner.x()));
        App().gCalculatorTop = static_cast<float>(services::PixelsToTwips(corner.y()));
        forms::EditWithCalculator(*box_);
        // The double click is used up here; the label does not see it.
        return true;
    }

  private:
    QLineEdit* box_;
};

// The filter object becomes a child of the box and is deleted with it.
void SelectAllOnFocus(QLineEdit* box) {
    struct Selector final : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override {
            // The selection waits for the event loop, because a mouse click that brings the focus
            // sets the cursor afterwards and would undo it. With `edit` as the timer's context,
            // nothing runs if the box is destroyed first.
            if (event->type() == QEvent::FocusIn)
                if (auto* edit = qobject_cast<QLineEdit*>(watched))
                    QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
            // Returning false lets the box handle the event as usual; the filter only listens.
            return false;
        }
    };
    box->installEventFilter(new Selector(box));
}

// The steps every dialog's load shares: the user's font, centred on the screen.
void FinishLoad(QDialog& dialog) {
    // The order matters: the font decides how much room the widgets need, the size follows from
    // that, and centring needs the final size.
    forms::SetFormFontFromSettings(dialog);
    dialog.adjustSize();
    forms::CenterFormOnScreen(dialog);
    services::ShowDefaultPointer();
}

}  // namespace

// ---- frmShSetting -----------------------------------------------------------------------

frmShSetting::frmShSetting(QWidget* parent)
    : QDialog(parent, kNoControlBox),
      model_(Program().gTotalSuperheat, Program().gEvaporatorSuperheat, Program().gSuperheatUnit) {
    // The model already holds the program's total, evaporator part and unit from the initializer
    // list; the widgets below are filled from it by Show().
    services::ShowHourglass();
    setObjectName("frmShSetting");
    setWindowTitle(Q(SubText(200)));
    lbl1 = Label(this, "lbl1", 201);
    Lbl2 = Label(this, "Lbl2", 202);
    Lbl3 = Label(this, "Lbl3", 203);
    lbl4 = Label(this, "lbl4", 204);
    lbl5 = Label(this, "lbl5", 205);
    lbl4->setAlignment(Qt::AlignCenter);
    lbl5->setAlignment(Qt::AlignCenter);
    Lbl3->setAlignment(Qt::AlignRight);
    TxtTtlDeg = ValueBox(this, "TxtTtlDeg");
    TxtEvaDeg = ValueBox(this, "TxtEvaDeg", false);
    TxtPipDeg = ValueBox(this, "TxtPipDeg", false);
    TxtEvaPct = ValueBox(this, "TxtEvaPct", false);
    TxtPipPct = ValueBox(this, "TxtPipPct", false);
    // The unit shown comes from the model, so the list and the model agree from the start.
    cboSh = UnitList(this, "cboSh", appdata::TempUnitItem, model_.Unit());
    // The unit comes from the list only: a typed character is refused with main text 246.
    forms::RefuseTypedKeys(cboSh);
    // The bar moves in whole steps from 0 to 100: an arrow takes 40 to 41, a click beside the
    // slider takes it to 50.
    SclShPct = new QScrollBar(Qt::Horizontal, this);
    SclShPct->setObjectName("SclShPct");
    SclShPct->setRange(0, 100);
    SclShPct->setSingleStep(1);
    SclShPct->setPageStep(10);
    BtnOK = new QPushButton(Q(SubText(206)), this);
    BtnCncl = new QPushButton(Q(SubText(207)), this);
    BtnHelp = new QPushButton(Q(SubText(208)), this);
    BtnOK->setObjectName("BtnOK");
    BtnCncl->setObjectName("BtnCncl");
    BtnHelp->setObjectName("BtnHelp");
    // No button here is a default one, unlike in the other dialogs. Enter in a box therefore runs
    // only that box's rule; with a default button the same key press would also click it.
    for (QPushButton* b : {BtnOK, BtnCncl, BtnHelp}) b->setAutoDefault(false);

    // The split boxes read like labels while staying editable.
    for (QLineEdit* box : {TxtEvaDeg, TxtPipDeg, TxtEvaPct, TxtPipPct}) {
        // Only the background colour changes; the rest of the box's own palette is kept.
        QPalette p = box->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        box->setPalette(p);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(lbl1, 0, 0);
    grid->addWidget(TxtTtlDeg, 0, 1);
    grid->addWidget(cboSh, 0, 2);
    grid->addWidget(Lbl2, 1, 0);
    grid->addWidget(Lbl3, 1, 2);
    grid->addWidget(SclShPct, 2, 0, 1, 3);
    grid->addWidget(TxtEvaDeg, 3, 0);
    grid->addWidget(lbl4, 3, 1);
    grid->addWidget(TxtPipDeg, 3, 2);
    grid->addWidget(TxtEvaPct, 4, 0);
    grid->addWidget(lbl5, 4, 1);
    grid->addWidget(TxtPipPct, 4, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCncl);
    buttons->addWidget(BtnHelp);
    grid->addLayout(buttons, 5, 0, 1, 3);

    for (QLineEdit* box : {TxtTtlDeg, TxtEvaDeg, TxtPipDeg, TxtEvaPct, TxtPipPct}) SelectAllOnFocus(box);
    // A typed value is worked out on Enter, each box with its own rule. Leaving a box by Tab or
    // mouse runs no rule; its text reaches the model with the next Take().
    connect(TxtTtlDeg, &QLineEdit::returnPressed, this,
            [this] { OnEnter(&SuperheatSplitDialog::EnterTotal); });
    connect(TxtEvaDeg, &QLineEdit::returnPressed, this,
            [this] { OnEnter(&SuperheatSplitDialog::EnterEvaporatorDegrees); });
    connect(TxtPipDeg, &QLineEdit::returnPressed, this,
            [this] { OnEnter(&SuperheatSplitDialog::EnterPipeDegrees); });
    connect(TxtEvaPct, &QLineEdit::returnPressed, this,
            [this] { OnEnter(&SuperheatSplitDialog::EnterEvaporatorPercent); });
    connect(TxtPipPct, &QLineEdit::returnPressed, this,
            [this] { OnEnter(&SuperheatSplitDialog::EnterPipePercent); });
    connect(SclShPct, &QScrollBar::valueChanged, this, [this](int v) {
        // Take() comes first, so that a total typed without Enter is in the model when the bar
        // splits it.
        Take();
        model_.Scroll(v);
        Show();
    });
    connect(cboSh, &QComboBox::activated, this, [this](int) {
        Take();
        model_.ChangeUnit(cboSh->currentText().toStdString());
        // Stored at once and not undone by Cancel, which is why BtnOK_Click does not write the
        // unit.
        Program().gSuperheatUnit = model_.Unit();
        Show();
    });
    connect(BtnOK, &QPushButton::clicked, this, &frmShSetting::BtnOK_Click);
    connect(BtnCncl, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelp({231, 232, 233, 234}, 230); });

    // Fills the boxes and the bar from the model; this is the dialog's own method, not
    // QWidget::show.
    Show();
    FinishLoad(*this);
}

// Copies the texts as typed, without checking them; judging them is left to the model's rules.
void frmShSetting::Take() {
    model_.TxtTtlDeg = S(TxtTtlDeg);
    model_.TxtEvaDeg = S(TxtEvaDeg);
    model_.TxtPipDeg = S(TxtPipDeg);
    model_.TxtEvaPct = S(TxtEvaPct);
    model_.TxtPipPct = S(TxtPipPct);
}

void frmShSetting::Show() {
    TxtTtlDeg->setText(Q(model_.TxtTtlDeg));
    TxtEvaDeg->setText(Q(model_.TxtEvaDeg));
    TxtPipDeg->setText(Q(model_.TxtPipDeg));
    TxtEvaPct->setText(Q(model_.TxtEvaPct));
    TxtPipPct->setText(Q(model_.TxtPipPct));
    // Setting the bar would otherwise emit valueChanged, whose handler calls Take(), Scroll() and
    // Show() again. The split just entered would then be worked out anew from the bar's whole
    // number.
    const QSignalBlocker quiet(SclShPct);
    SclShPct->setValue(model_.Bar());
}

// The boxes are refreshed before the message appears, so the user sees the model's texts behind
// it.
void frmShSetting::Answer(const DialogAnswer& answer) {
    Show();
    if (answer.message) ShowMessage(*answer.message);
}

// `rule` is the model method that belongs to the box in which Enter was pressed. Without a message
// the focus moves on to the bar; with one it is not moved, so the entry can be corrected.
void frmShSetting::OnEnter(DialogAnswer (SuperheatSplitDialog::*rule)()) {
    Take();
    const DialogAnswer answer = (model_.*rule)();
    Answer(answer);
    if (!answer.message) SclShPct->setFocus();
}

void frmShSetting::BtnOK_Click() {
    Take();
    const DialogAnswer answer = model_.Set();
    Answer(answer);
    // A refused entry leaves the dialog open and the program's superheat values as they were.
    if (!answer.closes) return;
    Program().gTotalSuperheat = model_.Total();
    Program().gEvaporatorSuperheat = model_.EvaporatorPart();
    accept();
}

// ---- frmDropPress -----------------------------------------------------------------------

frmDropPress::frmDropPress(QWidget* parent)
    : QDialog(parent, kNoControlBox),
      model_(Program().gDischargeDrop, Program().gSuctionDrop, Program().gPdUnit, Program().gPsUnit) {
    // The model starts with both pressure drops and their units from the program state.
    services::ShowHourglass();
    setObjectName("frmDropPress");
    setWindowTitle(Q(SubText(110)));
    lblDrPd = Label(this, "lblDrPd", 112);
    lblDrPs = Label(this, "lblDrPs", 111);
    txtDrPd = ValueBox(this, "txtDrPd");
    txtDrPs = ValueBox(this, "txtDrPs");
    cboPd = UnitList(this, "cboPd", appdata::PressureUnitItem, model_.PdUnit());
    cboPs = UnitList(this, "cboPs", appdata::PressureUnitItem, model_.PsUnit());
    // The index handed to cmdAction_Click is the button's place: 0 Set, 1 Cancel, 2 Help.
    cmdAction = CommandButtons(this, "cmdAction", 113, [this](int i) { cmdAction_Click(i); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblDrPd, 0, 0);
    grid->addWidget(txtDrPd, 0, 1);
    grid->addWidget(cboPd, 0, 2);
    grid->addWidget(lblDrPs, 1, 0);
    grid->addWidget(txtDrPs, 1, 1);
    grid->addWidget(cboPs, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : cmdAction) buttons->addWidget(b);
    grid->addLayout(buttons, 2, 0, 1, 3);

    for (QLineEdit* box : {txtDrPd, txtDrPs}) SelectAllOnFocus(box);
    // Not a leak: the label owns the object.
    new CalculatorLabel(lblDrPd, txtDrPd);
    new CalculatorLabel(lblDrPs, txtDrPs);
    // A unit chosen converts the box, so what is typed afterwards is read in that unit.
    connect(cboPd, &QComboBox::activated, this, [this](int) {
        // The typed text must be in the model before the unit changes, or an older value would be
        // converted and shown in its place. Program() keeps its old unit until Set succeeds.
        Take();
        model_.ChangePdUnit(cboPd->currentText().toStdString());
        Show();
    });
    connect(cboPs, &QComboBox::activated, this, [this](int) {
        Take();
        model_.ChangePsUnit(cboPs->currentText().toStdString());
        Show();
    });
    Show();
    FinishLoad(*this);
}

void frmDropPress::Take() {
    model_.txtDrPd = S(txtDrPd);
    model_.txtDrPs = S(txtDrPs);
}

void frmDropPress::Show() {
    txtDrPd->setText(Q(model_.txtDrPd));
    txtDrPs->setText(Q(model_.txtDrPs));
}

void frmDropPress::cmdAction_Click(int index) {
    Take();
    // This runs for every button, so an empty box turns into "0" even when only Help is pressed. A
    // box holding just blanks does not count as empty and goes to the model as it is.
    if (model_.txtDrPd.empty()) model_.txtDrPd = "0";
    if (model_.txtDrPs.empty()) model_.txtDrPs = "0";
    Show();
    switch (index) {
        case 0: {
            const DialogAnswer answer = model_.Set();
            // Shown again because Set() works on the model's texts and may have changed them.
            Show();
            // Message and closing are separate parts of the answer, so a message alone does not
            // keep the dialog open; `closes` decides.
            if (answer.message) ShowMessage(*answer.message);
            if (!answer.closes) return;
            // Each drop is stored together with its unit, so the program never holds a new number
            // beside an old unit.
            Program().gDischargeDrop = model_.DischargeDrop();
            Program().gSuctionDrop = model_.SuctionDrop();
            Program().gPdUnit = model_.PdUnit();
            Program().gPsUnit = model_.PsUnit();
            accept();
            return;
        }
        case 1:
            reject();
            return;
        default:
            // Help leaves the dialog open, with the entries in place.
            ShowHelp({131, 132, 133, 134, 135, 136}, 130);
            return;
    }
}

// ---- frmOptionFactor --------------------------------------------------------------------

frmOptionFactor::frmOptionFactor(QWidget* parent)
    : QDialog(parent, kNoControlBox), model_(Program().gVolEffFactor, Program().gPowerFactor) {
    // The model receives the two factors, volumetric efficiency and power, from the program state.
    services::ShowHourglass();
    setObjectName("frmOptionFactor");
    setWindowTitle(Q(SubText(700)));
    lblEv = Label(this, "lblEv", 701);
    lblBKW = Label(this, "lblBKW", 702);
    // The percent signs are fixed text and do not come from the words file.
    lblEvU = new QLabel("%", this);
    lblBKWU = new QLabel("%", this);
    txtEvF = ValueBox(this, "txtEvF");
    txtBKWF = ValueBox(this, "txtBKWF");
    cmdFactor = CommandButtons(this, "cmdFactor", 703, [this](int i) { cmdFactor_Click(i); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblEv, 0, 0);
    grid->addWidget(txtEvF, 0, 1);
    grid->addWidget(lblEvU, 0, 2);
    grid->addWidget(lblBKW, 1, 0);
    grid->addWidget(txtBKWF, 1, 1);
    grid->addWidget(lblBKWU, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : cmdFactor) buttons->addWidget(b);
    grid->addLayout(buttons, 2, 0, 1, 3);

    for (QLineEdit* box : {txtEvF, txtBKWF}) SelectAllOnFocus(box);
    new CalculatorLabel(lblEv, txtEvF);
    new CalculatorLabel(lblBKW, txtBKWF);
    // There are no units to convert here, so the dialog has no Take() and Show(); the texts go out
    // here and come back only in the Set case.
    txtEvF->setText(Q(model_.txtEvF));
    txtBKWF->setText(Q(model_.txtBKWF));
    FinishLoad(*this);
}

void frmOptionFactor::cmdFactor_Click(int index) {
    switch (index) {
        case 0: {
            // Only Set reads the boxes; Cancel and Help leave the model untouched.
            model_.txtEvF = S(txtEvF);
            model_.txtBKWF = S(txtBKWF);
            const DialogAnswer answer = model_.Set();
            txtEvF->setText(Q(model_.txtEvF));
            txtBKWF->setText(Q(model_.txtBKWF));
            if (answer.message) ShowMessage(*answer.message);
            if (!answer.closes) return;
            // Reached only when the model lets the dialog close, so both factors are replaced
            // together or not at all.
            Program().gVolEffFactor = model_.VolEffFactor();
            Program().gPowerFactor = model_.PowerFactor();
            accept();
            return;
        }
        case 1:
            reject();
            return;
        default:
            ShowHelp({711, 712}, 710);
            return;
    }
}

// ---- frmSideLoad ------------------------------------------------------------------------

frmSideLoad::frmSideLoad(QWidget* parent)
    : QDialog(parent, kNoControlBox), model_(Program().gSideLoad, App().gCapacityUnit) {
    // The unit given to the model is the capacity unit in App(), which is not private to this
    // dialog.
    services::ShowHourglass();
    setObjectName("frmSideLoad");
    setWindowTitle(Q(SubText(400)));
    lblSideLoad = Label(this, "lblSideLoad", 401);
    // Made without ValueBox, so this box keeps Qt's left alignment.
    txtSideLoad = new QLineEdit(this);
    txtSideLoad->setObjectName("txtSideLoad");
    cboSideLoad = UnitList(this, "cboSideLoad", appdata::CapacityUnitItem, model_.CapacityUnit());
    btnAct = CommandButtons(this, "btnAct", 402, [this](int i) { btnAct_Click(i); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblSideLoad, 0, 0);
    grid->addWidget(txtSideLoad, 0, 1);
    grid->addWidget(cboSideLoad, 0, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : btnAct) buttons->addWidget(b);
    grid->addLayout(buttons, 1, 0, 1, 3);

    SelectAllOnFocus(txtSideLoad);
    new CalculatorLabel(lblSideLoad, txtSideLoad);
    // `activated` comes from the user's choice only, also when the same entry is picked again;
    // setting the index in code does not trigger it.
    connect(cboSideLoad, &QComboBox::activated, this, [this](int) {
        model_.txtSideLoad = S(txtSideLoad);
        const DialogAnswer answer = model_.ChangeUnit(cboSideLoad->currentText().toStdString());
        // The program's capacity unit from now on, also when the dialog is cancelled.
        App().gCapacityUnit = model_.CapacityUnit();
        // The model's text replaces the typed one, so number and unit in the window belong
        // together.
        txtSideLoad->setText(Q(model_.txtSideLoad));
        if (answer.message) ShowMessage(*answer.message);
    });
    txtSideLoad->setText(Q(model_.txtSideLoad));
    FinishLoad(*this);
}

void frmSideLoad::btnAct_Click(int index) {
    switch (index) {
        case 0: {
            model_.txtSideLoad = S(txtSideLoad);
            const DialogAnswer answer = model_.Set();
            txtSideLoad->setText(Q(model_.txtSideLoad));
            // After a message the focus goes back to the single box, ready for a new entry.
            if (answer.message) {
                ShowMessage(*answer.message);
                txtSideLoad->setFocus();
            }
            if (!answer.closes) return;
            // Only the load is stored here; the unit was stored when it was chosen.
            Program().gSideLoad = model_.SideLoad();
            accept();
            return;
        }
        case 1:
            reject();
            return;
        default:
            ShowHelp({431, 432, 433}, 430);
            return;
    }
}

// ---- frmRepeat ---------------------------------------------------------------------------

namespace {

// Whether the screen's refrigerant can work with a temperature; without a name or a library,
// nothing beyond absolute zero is judged.
std::function<bool(float)> WorkableTemperature(const std::string& refrigerant) {
    // An empty std::function: it converts to false and has to be tested before use, since calling
    // it throws.
    if (refrigerant.empty()) return {};
    // The name is captured by copy, because the returned function is kept in the model and
    // outlives the reference. The library is asked for at each call, not when the function is
    // made.
    return [refrigerant](float celsius) {
        refrigerant::_OVIVelmic* velmic = ScreenRefrigerantLibrary();
        // Without a library every temperature passes; with one, a temperature passes when a
        // saturation pressure can be found for it.
        return !velmic || WorkingSaturationPressure(Props(*velmic), refrigerant, celsius).has_value();
    };
}

}  // namespace

frmRepeat::frmRepeat(QWidget* parent, const std::string& refrigerant)
    : QDialog(parent, kNoControlBox),
      model_(Program().gRepeatTcStart, Program().gRepeatTeStart, Program().gRepeatRpmStart, Program().gTcUnit,
             Program().gTeUnit, Program().gRepeatStage, WorkableTemperature(refrigerant)) {
    // The model receives the start values, units and stage of the last accepted run, and the
    // temperature test for this refrigerant.
    services::ShowHourglass();
    setObjectName("frmRepeat");
    setWindowTitle(Q(SubText(600)));
    lblStat = Label(this, "lblStat", 601);
    lblEnd = Label(this, "lblEnd", 602);
    lblDist = Label(this, "lblDist", 603);
    lblRpm = Label(this, "lblRpm", 604);
    lblTc = Label(this, "lblTc", 605);
    lblTe = Label(this, "lblTe", 606);
    lblRpmUnit = new QLabel(QStringLiteral("RPM"), this);
    lblRpmUnit->setObjectName("lblRpmUnit");
    for (QLabel* head : {lblStat, lblEnd, lblDist}) head->setAlignment(Qt::AlignCenter);
    txtTcS = ValueBox(this, "txtTcS");
    txtTcE = ValueBox(this, "txtTcE");
    txtTcD = ValueBox(this, "txtTcD");
    txtTeS = ValueBox(this, "txtTeS");
    txtTeE = ValueBox(this, "txtTeE");
    txtTeD = ValueBox(this, "txtTeD");
    txtRpmS = ValueBox(this, "txtRpmS");
    txtRpmE = ValueBox(this, "txtRpmE");
    txtRpmD = ValueBox(this, "txtRpmD");
    cboTc = UnitList(this, "cboTc", appdata::TempUnitItem, model_.TcUnit());
    cboTe = UnitList(this, "cboTe", appdata::TempUnitItem, model_.TeUnit());
    // The unit comes from the list only: a typed character is refused with main text 246.
    forms::RefuseTypedKeys(cboTc);
    forms::RefuseTypedKeys(cboTe);
    chkUnload = new QCheckBox(Q(SubText(607)), this);
    chkUnload->setObjectName("chkUnload");
    fraUnload = new QGroupBox(Q(SubText(611)), this);
    fraUnload->setObjectName("fraUnload");
    auto* stages = new QHBoxLayout(fraUnload);
    for (int i = 0; i < 2; ++i) {
        optHorL[i] = new QRadioButton(Q(SubText(static_cast<std::int16_t>(612 + i))), fraUnload);
        optHorL[i]->setObjectName(QString("optHorL(%1)").arg(i));
        stages->addWidget(optHorL[i]);
    }
    // The choice starts at the first stage each time and is not taken from the model; Take() reads
    // it back as 0 until the second is picked.
    optHorL[0]->setChecked(true);
    // Hiding the frame does not take its buttons out of use: Take() still reads them.
    fraUnload->setVisible(model_.StageFrameShown());
    btnAct = CommandButtons(this, "btnAct", 608, [this](int i) { btnAct_Click(i); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblStat, 0, 1);
    grid->addWidget(lblEnd, 0, 2);
    grid->addWidget(lblDist, 0, 3);
    const std::array<std::array<QWidget*, 5>, 3> rows = {{{lblTc, txtTcS, txtTcE, txtTcD, cboTc},
                                                          {lblTe, txtTeS, txtTeE, txtTeD, cboTe},
                                                          {lblRpm, txtRpmS, txtRpmE, txtRpmD, lblRpmUnit}}};
    // Grid row 0 holds the headings, so table row r goes to grid row r + 1. Columns 1 to 3 fall
    // under start, end and distance.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) grid->addWidget(rows[r][c], r + 1, c);
    // The band right of each box, where a right click opens the calculator, stays free.
    grid->setHorizontalSpacing(static_cast<int>(services::TwipsToPixels(300)) + 2);
    grid->addWidget(chkUnload, 4, 0, 1, 5);
    grid->addWidget(fraUnload, 5, 0, 1, 5);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : btnAct) buttons->addWidget(b);
    grid->addLayout(buttons, 6, 0, 1, 5);

    for (QLineEdit* box : {txtTcS, txtTcE, txtTcD, txtTeS, txtTeE, txtTeD, txtRpmS, txtRpmE, txtRpmD})
        SelectAllOnFocus(box);
    connect(cboTc, &QComboBox::activated, this, [this](int) {
        Take();
        model_.ChangeTcUnit(cboTc->currentText().trimmed().toStdString());
        // Kept even if the dialog is cancelled afterwards; the same holds for the evaporating unit
        // below.
        Program().gTcUnit = model_.TcUnit();
        Show();
    });
    connect(cboTe, &QComboBox::activated, this, [this](int) {
        Take();
        model_.ChangeTeUnit(cboTe->currentText().trimmed().toStdString());
        Program().gTeUnit = model_.TeUnit();
        Show();
    });
    Show();
    FinishLoad(*this);
}

void frmRepeat::Take() {
    model_.txtTcS = S(txtTcS), model_.txtTcE = S(txtTcE), model_.txtTcD = S(txtTcD);
    model_.txtTeS = S(txtTeS), model_.txtTeE = S(txtTeE), model_.txtTeD = S(txtTeD);
    model_.txtRpmS = S(txtRpmS), model_.txtRpmE = S(txtRpmE), model_.txtRpmD = S(txtRpmD);
    // The check box and the stage buttons travel only this way; Show() does not set them from the
    // model.
    model_.chkUnload = chkUnload->isChecked();
    model_.optHorL = optHorL[1]->isChecked() ? 1 : 0;
}

// Writes the nine boxes only, so the user's unload and stage choices stay as they are after a unit
// change or a calculation.
void frmRepeat::Show() {
    txtTcS->setText(Q(model_.txtTcS)), txtTcE->setText(Q(model_.txtTcE)), txtTcD->setText(Q(model_.txtTcD));
    txtTeS->setText(Q(model_.txtTeS)), txtTeE->setText(Q(model_.txtTeE)), txtTeD->setText(Q(model_.txtTeD));
    txtRpmS->setText(Q(model_.txtRpmS)), txtRpmE->setText(Q(model_.txtRpmE));
    txtRpmD->setText(Q(model_.txtRpmD));
}

QLineEdit* frmRepeat::Box(RepeatBox box) const {
    // The enumerator's value is the index, so this order has to match that of RepeatBox:
    // condensing, evaporating, speed, each as start, end, distance. A new box needs a change in
    // both places.
    const std::array<QLineEdit*, 9> boxes = {txtTcS, txtTcE,  txtTcD,  txtTeS, txtTeE,
                                             txtTeD, txtRpmS, txtRpmE, txtRpmD};
    return boxes[static_cast<std::size_t>(box)];
}

void frmRepeat::btnAct_Click(int index) {
    // The guard lives until the method returns, so no case has to put the pointer back itself.
    const services::HourglassGuard busy;
    switch (index) {
        case 0: {
            Take();
            const RepeatAnswer answer = model_.Calculate();
            Show();
            // Here an empty string means that there is no message, whereas the other dialogs'
            // answers use an optional.
            if (!answer.message.empty()) services::MessageBox(answer.message);
            // Done after the message box has closed, so that the box in question is the one with
            // the focus when the user goes on.
            if (answer.focus) Box(*answer.focus)->setFocus();
            if (!answer.closes) return;
            ProgramState& p = Program();
            // The ranges are read after Calculate() and only once it lets the dialog close; a
            // refused entry leaves the previous run's ranges in force.
            const RepeatRanges& r = model_.Ranges();
            p.gRepeatTcStart = r.tcStart, p.gRepeatTcStep = r.tcStep, p.gRepeatTcCount = r.tcCount;
            p.gRepeatTeStart = r.teStart, p.gRepeatTeStep = r.teStep, p.gRepeatTeCount = r.teCount;
            p.gRepeatRpmStart = r.rpmStart, p.gRepeatRpmStep = r.rpmStep, p.gRepeatRpmCount = r.rpmCount;
            p.gRepeatUnload = r.unload;
            p.gRepeatStage = r.stage;
            p.gTcUnit = model_.TcUnit();
            p.gTeUnit = model_.TeUnit();
            // Set last, when start, step and count of all three ranges are in place: -1 marks an
            // accepted run, 0 a cancelled one.
            p.gRepeatAccepted = -1;
            accept();
            return;
        }
        case 1:
            // The mark has to be cleared, because the -1 of an earlier accepted run would
            // otherwise remain.
            Program().gRepeatAccepted = 0;
            reject();
            return;
        default:
            ShowHelp({631, 632, 633, 634, 635, 636, 637, 638}, 630);
            return;
    }
}

void frmRepeat::mousePressEvent(QMouseEvent* event) {
    // The event's position is relative to the dialog, the same coordinates in which Form_MouseDown
    // compares the boxes.
    Form_MouseDown(event->button(), event->position().toPoint());
    QDialog::mousePressEvent(event);
}

// A right click in the narrow band to the right of a box opens the calculator for that box; clicks
// elsewhere on the form do nothing.
void frmRepeat::Form_MouseDown(Qt::MouseButton button, QPoint at) {
    if (button != Qt::RightButton) return;
    const int band = static_cast<int>(services::TwipsToPixels(300));
    for (QLineEdit* box : {txtTcS, txtTcE, txtTcD, txtTeS, txtTeE, txtTeD, txtRpmS, txtRpmE, txtRpmD}) {
        // Mapped to the dialog, so the test does not depend on which widget is the box's parent.
        const QRect r(box->mapTo(this, QPoint(0, 0)), box->size());
        // QRect::right() is the last pixel inside, hence the + 1. A box at x 100 with width 80 has
        // its edge at 180; with a 20 pixel band, x from 181 to 199 counts. With top 40 and height
        // 24, y from 41 to 63 counts. Both edges are excluded.
        const bool hit = r.right() + 1 < at.x() && at.x() < r.right() + 1 + band && r.top() < at.y() &&
                         at.y() < r.bottom() + 1;
        if (!hit) continue;
        const QPoint corner = box->mapToGlobal(QPoint(box->width(), 0));
        // The extra 30 twips, 2 pixels at 96 dpi, set the calculator slightly to the right of the
        // box.
        App().gCalculatorLeft = static_cast<float>(services::PixelsToTwips(corner.x()) + 30);
        App().gCalculatorTop = static_cast<float>(services::PixelsToTwips(corner.y()));
        // The loop may run on after this: `at` is fixed and the bands do not overlap, so no second
        // box matches.
        forms::EditWithCalculator(*box);
    }
}

}  // namespace verko::recip
