/*
 * Edits the program's user file, where record 1 holds the settings and the records from 2 on hold
 * notes. Form_Load reads the screen code, picks one of four modes, shows the frames of that mode
 * and loads record 1. The option handlers keep the choices in fields that btnFile_Click writes
 * back. For notes, the record label holds the current number, App().gUserRecord passes the record
 * to ShowSettingsRecord, and shown_ remembers what was displayed. Delete and modify hand shown_ to
 * the file, and the title list is kept in step with the records after each change.
 */
#include "recip/screens/frmIniFile.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "platform/appdata/app_state.h"
#include "platform/appdata/user_file.h"
#include "platform/appdata/words.h"
#include "platform/forms/form_services.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/twips.h"
#include "recip/calc/points/program_state.h"
#include "recip/program_files.h"
#include "recip/shared_layers.h"

namespace verko::recip {

namespace {

using appdata::App;
using appdata::UserFile;
using appdata::UserFileRecord;
using services::TwipsToPixels;

constexpr const char* kNothingThere = "ありません";

UserFile SettingsFile() {
    return UserFile::OfProgramFolder(kUserFileName);
}

QString FromField(const std::string& field) {
    return QString::fromStdString(field);
}

// The stored title trimmed and cut before its first blank: notes are found by their
// first word.
QString FirstWord(const QString& title) {
    // " pump start " is trimmed to "pump start", the blank is found at index 4 and "pump" is
    // returned. A title without a blank is returned whole.
    const QString trimmed = title.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    return blank < 0 ? trimmed : trimmed.left(blank);
}

// Note texts keep CR LF line breaks in the file.
QString TextForDisplay(const std::string& text) {
    // The text box works with LF alone, so the CR is removed here and put back by TextForFile.
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
std::string TextForFile(const QString& text) {
    // Expects LF-only text, as the text box returns it; a CR LF passed in would become CR CR LF.
    QString stored = text;
    return stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString();
}

}  // namespace

frmIniFile::frmIniFile(QWidget* parent) : QDialog(parent) {
    setObjectName("frmIniFile");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("ﾌｧｲﾙ"));
    mnuFile = file->menuAction();
    mnuExit = file->addAction(QStringLiteral("終了"));
    mnuExit->setObjectName("mnuExit");
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });

    lblTitl = new QLabel(QStringLiteral("項目:"), this);
    cboTitl = new QComboBox(this);
    cboTitl->setObjectName("cboTitl");
    cboTitl->setEditable(true);
    // Without this, pressing Enter would add the typed text to the list, and a list entry would no
    // longer stand for the record at the same place.
    cboTitl->setInsertPolicy(QComboBox::NoInsert);
    btnDisp = new QPushButton(QStringLiteral("表示"), this);
    btnDisp->setObjectName("btnDisp");
    txtManu = new QPlainTextEdit(this);
    txtManu->setObjectName("txtManu");
    txtManu->setReadOnly(true);
    txtManu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    frmEdit = new QGroupBox(QStringLiteral("ｴﾃﾞｨｼｮﾝ"), this);
    frmCalc = new QGroupBox(QStringLiteral("計算"), this);
    frmUser = new QGroupBox(QStringLiteral("性能値"), this);
    frmManu = new QGroupBox(QStringLiteral("ﾏﾆｭｱﾙ操作"), this);
    const char* indi[] = {"表示", "消去"};
    const char* calc[] = {"毎時実行", "指定時のみ"};
    const char* perf[] = {"実験式値", "北米版ｶﾀﾛｸﾞ値", "ﾖｰﾛｯﾊﾟ版ｶﾀﾛｸﾞ値", "ｱｰｽﾄﾗﾘｱ版ｶﾀﾛｸﾞ値",
                          "日本版ｶﾀﾛｸﾞ値"};
    // Radio buttons exclude one another within their parent, so the separate frames let edition,
    // calculation and performance value be chosen independently.
    for (int i = 0; i < 2; ++i) {
        optIndi[i] = new QRadioButton(QString::fromUtf8(indi[i]), frmEdit);
        forms::OnOptionChosen(*optIndi[i], *this, [this, i] { optIndi_Click(i); });
        optCalc[i] = new QRadioButton(QString::fromUtf8(calc[i]), frmCalc);
        forms::OnOptionChosen(*optCalc[i], *this, [this, i] { optCalc_Click(i); });
    }
    for (int i = 0; i < 5; ++i) {
        optPerf[i] = new QRadioButton(QString::fromUtf8(perf[i]), frmUser);
        optPerf[i]->setObjectName(QStringLiteral("optPerf_%1").arg(i));
        forms::OnOptionChosen(*optPerf[i], *this, [this, i] { optPerf_Click(i); });
    }
    const char* fileCaptions[] = {"設定", "ｷｬﾝｾﾙ"};
    for (int i = 0; i < 2; ++i) {
        btnFile[i] = new QPushButton(QString::fromUtf8(fileCaptions[i]), this);
        btnFile[i]->setObjectName(QStringLiteral("btnFile_%1").arg(i));
        connect(btnFile[i], &QPushButton::clicked, this, [this, i] { btnFile_Click(i); });
    }

    chkResin = new QCheckBox(QStringLiteral("単段"), frmManu);
    chkRecom = new QCheckBox(QStringLiteral("単機２段"), frmManu);
    chkReSep = new QCheckBox(QStringLiteral("組合２段"), frmManu);
    lblRec = new QLabel(QStringLiteral("ﾚｺｰﾄﾞNo:"), frmManu);
    lblNowRec = new QLabel(QStringLiteral("Now"), frmManu);
    lblS = new QLabel(QStringLiteral("/"), frmManu);
    lblTotalRec = new QLabel(QStringLiteral("Total"), frmManu);
    lblNowRec->setObjectName("lblNowRec");
    lblTotalRec->setObjectName("lblTotalRec");
    const char* posi[] = {"戻る", "進む"};
    for (int i = 0; i < 2; ++i) {
        cndPosi[i] = new QPushButton(QString::fromUtf8(posi[i]), frmManu);
        cndPosi[i]->setObjectName(QStringLiteral("cndPosi_%1").arg(i));
        connect(cndPosi[i], &QPushButton::clicked, this, [this, i] { cndPosi_Click(i); });
    }
    const char* manu[] = {"設定", "修正", "削除"};
    for (int i = 0; i < 3; ++i) {
        btnManu[i] = new QPushButton(QString::fromUtf8(manu[i]), frmManu);
        btnManu[i]->setObjectName(QStringLiteral("btnManu_%1").arg(i));
        connect(btnManu[i], &QPushButton::clicked, this, [this, i] { btnManu_Click(i); });
    }
    connect(btnDisp, &QPushButton::clicked, this, [this] { btnDisp_Click(); });

    // The design places, in layouts so that the user's font always fits: the note row and
    // text on top; below them the edition, calculation and button column, the
    // performance-value frame and the note-editing frame side by side.
    txtManu->setMinimumSize(TwipsToPixels(6495), TwipsToPixels(2115));
    auto* editBox = new QVBoxLayout(frmEdit);
    auto* calcBox = new QVBoxLayout(frmCalc);
    auto* perfBox = new QVBoxLayout(frmUser);
    for (QRadioButton* o : optIndi) editBox->addWidget(o);
    for (QRadioButton* o : optCalc) calcBox->addWidget(o);
    for (QRadioButton* o : optPerf) perfBox->addWidget(o);
    perfBox->addStretch();
    auto* manuGrid = new QGridLayout(frmManu);
    manuGrid->addWidget(chkResin, 0, 0);
    manuGrid->addWidget(chkRecom, 0, 1);
    manuGrid->addWidget(chkReSep, 0, 2);
    auto* recordRow = new QHBoxLayout;
    for (QLabel* l : {lblRec, lblNowRec, lblS, lblTotalRec}) recordRow->addWidget(l);
    recordRow->addStretch();
    manuGrid->addLayout(recordRow, 1, 0, 1, 3);
    manuGrid->addWidget(cndPosi[0], 2, 0);
    manuGrid->addWidget(cndPosi[1], 2, 1);
    for (int i = 0; i < 3; ++i) manuGrid->addWidget(btnManu[i], 3, i);
    auto* noteRow = new QHBoxLayout;
    noteRow->addWidget(lblTitl);
    noteRow->addWidget(cboTitl, 1);
    noteRow->addWidget(btnDisp);
    auto* column = new QVBoxLayout;
    column->addWidget(frmEdit);
    column->addWidget(frmCalc);
    column->addStretch();
    column->addWidget(btnFile[0]);
    column->addWidget(btnFile[1]);
    auto* lower = new QHBoxLayout;
    lower->addLayout(column);
    lower->addWidget(frmUser);
    lower->addWidget(frmManu);
    lower->addStretch();
    auto* whole = new QVBoxLayout(this);
    whole->setMenuBar(menuBar);
    whole->addLayout(noteRow);
    whole->addWidget(txtManu);
    whole->addLayout(lower);
    // The dialog follows the size its layout asks for, and hidden frames take no room, so the mode
    // decides how large the window is.
    whole->setSizeConstraint(QLayout::SetFixedSize);
    // Keeps the Enter key in the title box from pressing one of the buttons.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    // Must stay last: it shows, fills and sets fonts on the controls created above.
    Form_Load();
}

// The label is the only store of the current record number. Text that is not a number gives 0,
// which the range checks of the callers refuse like record 1.
std::int32_t frmIniFile::Now() const {
    return lblNowRec->text().toInt();
}

void frmIniFile::Form_Load() {
    services::ShowHourglass();
    // The first two decimal digits choose the mode, and a second digit of 0 is tested before the
    // first digit: 20 gives the start settings, 21 the operation settings, 32 operation and notes,
    // 13 the explanation. A one-digit code is treated as if its second digit were 0.
    const std::string code = std::to_string(Program().gScreenCode);
    const char first = code.empty() ? '0' : code[0];
    const char second = code.size() >= 2 ? code[1] : '0';
    screenDigit_ = second - '0';
    if (second == '0')
        mode_ = Mode::kStartSettings;
    else if (first == '2')
        mode_ = Mode::kOperationSettings;
    else if (first == '3')
        mode_ = Mode::kOperationAndNotes;
    else
        mode_ = Mode::kExplanation;

    const bool start = mode_ == Mode::kStartSettings;
    const bool explanation = mode_ == Mode::kExplanation;
    const bool notes = mode_ == Mode::kOperationAndNotes;
    // The explanation mode hides the set and cancel buttons, so its menu offers the exit entry
    // instead.
    menuBar->setVisible(explanation);
    for (QWidget* w : std::initializer_list<QWidget*>{lblTitl, cboTitl, btnDisp, txtManu})
        w->setVisible(explanation || notes);
    frmEdit->setVisible(!explanation);
    frmCalc->setVisible(!explanation);
    frmUser->setVisible(start || notes);
    frmManu->setVisible(notes);
    for (QPushButton* b : btnFile) b->setVisible(!explanation);

    // Only the start settings take their captions from the text table; the other modes keep those
    // given in the constructor.
    if (start) {
        forms::SetFormFontFromSettings(*this);
        setWindowTitle(QString::fromStdString(appdata::SubText(800)));
        frmEdit->setTitle(QString::fromStdString(appdata::SubText(801)));
        optIndi[0]->setText(QString::fromStdString(appdata::SubText(802)));
        optIndi[1]->setText(QString::fromStdString(appdata::SubText(803)));
        frmCalc->setTitle(QString::fromStdString(appdata::SubText(804)));
        optCalc[0]->setText(QString::fromStdString(appdata::SubText(805)));
        optCalc[1]->setText(QString::fromStdString(appdata::SubText(806)));
        frmUser->setTitle(QString::fromStdString(appdata::SubText(807)));
        optPerf[0]->setText(QString::fromStdString(appdata::SubText(808)));
        optPerf[1]->setText(QString::fromStdString(appdata::SubText(809)));
        optPerf[2]->setText(QString::fromStdString(appdata::SubText(810)));
        optPerf[3]->setText(QString::fromStdString(appdata::SubText(811)));
        optPerf[4]->setText(QString::fromStdString(appdata::SubText(812)));
        btnFile[0]->setText(QString::fromStdString(appdata::SubText(813)));
        btnFile[1]->setText(QString::fromStdString(appdata::SubText(814)));
    } else if (explanation) {
        setWindowTitle(QStringLiteral("操作説明"));
    } else if (mode_ == Mode::kOperationSettings) {
        setWindowTitle(QStringLiteral("操作設定"));
    } else {
        setWindowTitle(QStringLiteral("操作、マニュアル設定"));
    }
    // ApplySettingsDialogFonts: the customised font on the window and every control.
    forms::SetFormFontFromSettings(*this);
    for (QWidget* w : findChildren<QWidget*>()) forms::SetControlFontFromSettings(*w);

    const UserFile file = SettingsFile();
    App().gUserRecord = file.Read(1);
    // A reference to the global record, not a copy: it must be used up before FillTitleList reads
    // notes into the same place.
    const UserFileRecord& settings = App().gUserRecord;
    // A catalogue index outside 0-4 in a damaged file selects the experimental formulas.
    const int catalogue = settings.Int1 >= 0 && settings.Int1 <= 4 ? settings.Int1 : 0;
    // Loaded even in a mode that hides this frame, because btnFile_Click writes the three settings
    // together and so puts a hidden one back. The handler is also called directly, so the field is
    // set whether or not checking a button in code triggers it.
    optPerf[catalogue]->setChecked(true);
    optPerf_Click(catalogue);
    // For both flags -1 selects the first option and other values the second, matching the -1 and
    // 0 that the handlers store.
    optIndi[settings.Int2 == -1 ? 0 : 1]->setChecked(true);
    optIndi_Click(settings.Int2 == -1 ? 0 : 1);
    optCalc[settings.Int3 == -1 ? 0 : 1]->setChecked(true);
    optCalc_Click(settings.Int3 == -1 ? 0 : 1);

    // total_ has to be set before the list is filled, since it ends the loop there. The record
    // label starts at 1, which means that no note is shown yet.
    if (first == '1' || first == '3') {
        total_ = file.RecordCount();
        FillTitleList();
        // The title box starts empty; a title is chosen or typed.
        cboTitl->setEditText(QString());
        lblTotalRec->setText(QString::number(total_));
        lblNowRec->setText(QStringLiteral("1"));
    }
    // The size is settled after visibility, captions and fonts, and the window is centred after
    // that, because centring depends on the size.
    adjustSize();
    forms::CenterFormOnScreen(*this);
    services::ShowDefaultPointer();
}

// With notes being edited, all are listed in file order, so entry 0 is record 2 and entry k is
// record k + 2; btnManu_Click relies on this. In the explanation mode the second digit of the
// screen code picks the flag a note must carry: 1 takes Int2, 2 takes Int3 and 3 takes Int1. The
// loop leaves the last note it read in App().gUserRecord.
void frmIniFile::FillTitleList() {
    cboTitl->clear();
    const UserFile file = SettingsFile();
    for (std::int32_t i = 2; i <= total_; ++i) {
        App().gUserRecord = file.Read(i);
        const UserFileRecord& note = App().gUserRecord;
        bool listed = false;
        if (mode_ == Mode::kOperationAndNotes)
            listed = true;
        else if (screenDigit_ == 1)
            listed = note.Int2 == 1;
        else if (screenDigit_ == 2)
            listed = note.Int3 == 1;
        else if (screenDigit_ == 3)
            listed = note.Int1 == 1;
        if (listed) cboTitl->addItem(FromField(note.Title));
    }
}

void frmIniFile::optPerf_Click(int index) {
    catalogueIndex_ = static_cast<std::int16_t>(index);
}

void frmIniFile::optIndi_Click(int index) {
    editionFlag_ = index == 0 ? -1 : 0;
}

void frmIniFile::optCalc_Click(int index) {
    timing_ = index == 0 ? -1 : 0;
}

// True means failure and that the user has been told, so callers simply return. The reason is read
// only when the write failed.
bool frmIniFile::Refused(bool written, const rt::Reason& why) {
    if (!written) services::MessageBox(std::string(kUserFileName) + "\n" + ReasonText(why));
    return !written;
}

void frmIniFile::ReloadNotes() {
    // Clearing the list also clears the box's text, so what the user typed is saved here and put
    // back at the end. The record label and shown_ are left alone.
    const QString typed = cboTitl->currentText();
    total_ = SettingsFile().RecordCount();
    lblTotalRec->setText(QString::number(total_));
    FillTitleList();
    cboTitl->setEditText(typed);
}

void frmIniFile::btnFile_Click(int index) {
    // The dialog closes only after a successful write; a refusal leaves it open with the choices
    // still in place.
    if (index == 0) {
        // Record 1 is read afresh under the file's lock, so its other bytes are its own.
        rt::Reason why;
        const bool written = SettingsFile().Update(
            1,
            [this](UserFileRecord& settings) {
                settings.Int1 = catalogueIndex_;
                settings.Int2 = editionFlag_;
                settings.Int3 = timing_;
                App().gUserRecord = settings;
            },
            &why);
        if (Refused(written, why)) return;
        accept();
    } else {
        reject();
    }
}

void frmIniFile::mnuExit_Click() {
    reject();
}

// Displays App().gUserRecord, so the caller must put the record there first; the number serves
// only the label. The copy kept in shown_ is what a later modify or delete hands to the file as
// the expected content.
void frmIniFile::ShowSettingsRecord(std::int32_t number) {
    const UserFileRecord& record = App().gUserRecord;
    chkResin->setChecked(record.Int1 != 0);
    chkRecom->setChecked(record.Int2 != 0);
    chkReSep->setChecked(record.Int3 != 0);
    txtManu->setPlainText(TextForDisplay(record.Text));
    cboTitl->setEditText(FromField(record.Title));
    lblNowRec->setText(QString::number(number));
    shown_ = record;
}

// Setting the label to 1 makes btnManu_Click refuse modify and delete until a note is shown or
// added.
void frmIniFile::ShowNoNote() {
    chkResin->setChecked(false);
    chkRecom->setChecked(false);
    chkReSep->setChecked(false);
    txtManu->clear();
    cboTitl->setEditText(QString());
    lblNowRec->setText(QStringLiteral("1"));
}

void frmIniFile::btnDisp_Click() {
    const QString wanted = cboTitl->currentText().trimmed();
    if (wanted.isEmpty()) return;
    const UserFile file = SettingsFile();
    // Searches the records of the file, not the list, so a note that the list leaves out can be
    // found too. The first match wins when titles share their first word. The global record
    // changes only on a match.
    for (std::int32_t n = 2; n <= total_; ++n) {
        const UserFileRecord note = file.Read(n);
        if (FirstWord(FromField(note.Title)) == wanted) {
            App().gUserRecord = note;
            ShowSettingsRecord(n);
            return;
        }
    }
    // No note of that title: the note shown stays as it was.
    services::MessageBox(kNothingThere);
}

void frmIniFile::cndPosi_Click(int index) {
    // After loading, the label is 1, so forward leads to record 2, the first note, and back gives
    // 0 and is refused. With total_ at 5, forward from 5 gives 6 and is refused as well.
    const std::int32_t target = Now() + (index == 0 ? -1 : 1);
    if (target < 2 || target > total_) {
        services::MessageBox(kNothingThere);
        return;
    }
    App().gUserRecord = SettingsFile().Read(target);
    ShowSettingsRecord(target);
}

// Index 0 adds a note, 1 modifies the one shown and 2 deletes it. Adding needs no current note and
// skips the range check.
void frmIniFile::btnManu_Click(int index) {
    const std::int32_t now = Now();
    // Modify and delete act on a note shown; record 1 holds the settings.
    if (index != 0 && (now < 2 || now > total_)) {
        services::MessageBox(kNothingThere);
        return;
    }
    rt::Reason why;
    if (index == 2) {
        // Another program may have changed the file since the note was shown: the record
        // is deleted only while it still holds that note.
        const bool deleted = SettingsFile().Delete(now, shown_, &why);
        // The list is rebuilt so that entry k stays record k + 2.
        ReloadNotes();
        // Tested after the reload, so the list matches the file even when the delete was refused.
        // On success the last note is shown: if the count read back is 4, that is record 4. With
        // only the settings record left, the note fields are cleared.
        if (Refused(deleted, why)) return;
        if (total_ >= 2) {
            App().gUserRecord = SettingsFile().Read(total_);
            ShowSettingsRecord(total_);
        } else {
            ShowNoNote();
        }
        return;
    }
    // Built from the controls alone, for adding and modifying alike. The flags are stored as 1 or
    // 0, and FillTitleList lists by the value 1.
    UserFileRecord record;
    record.Int1 = chkResin->isChecked() ? 1 : 0;
    record.Int2 = chkRecom->isChecked() ? 1 : 0;
    record.Int3 = chkReSep->isChecked() ? 1 : 0;
    record.Int4 = -1;
    // Title and text are fitted to the widths of the record's fields before they go to the file.
    record.Title = appdata::FitTextField(cboTitl->currentText().toStdString(), UserFileRecord::kTitleWidth);
    record.Text = appdata::FitTextField(TextForFile(txtManu->toPlainText()), UserFileRecord::kTextWidth);
    if (index == 0) {
        // The note goes after the last record of the file as it is now, which notes of
        // another program may have lengthened.
        const std::int32_t number = SettingsFile().Append(record, &why);
        if (Refused(number > 0, why)) return;
        // With total_ at 5, a new number of 6 means that nothing else was added, and one entry at
        // the end keeps the list in step. A number such as 8 means that other notes came in
        // between, so the list is read again.
        if (number == total_ + 1) {
            total_ = number;
            lblTotalRec->setText(QString::number(total_));
            cboTitl->addItem(FromField(record.Title));
        } else {
            ReloadNotes();
        }
        lblNowRec->setText(QString::number(number));
    } else {
        const bool modified = SettingsFile().Modify(now, shown_, record, &why);
        // A refusal suggests that the file no longer matches the list, so the list is reloaded
        // before the message. The user's title and text stay in the boxes.
        if (!modified) ReloadNotes();
        if (Refused(modified, why)) return;
        // Record 2 is entry 0. The entry is replaced at its own place, so those after it keep
        // their numbers.
        const int entry = now - 2;
        if (entry < cboTitl->count()) {
            cboTitl->removeItem(entry);
            cboTitl->insertItem(entry, FromField(record.Title));
        }
        lblNowRec->setText(QString::number(now));
    }
    // Reached only after a successful add or modify, so the note just written becomes the one that
    // a following modify or delete refers to.
    App().gUserRecord = record;
    // What the file now holds of the note, as a later read would show it.
    shown_ = appdata::DecodeUserFileRecord(appdata::EncodeUserFileRecord(record));
}

void ShowSettingsDialog(std::int16_t screenCode) {
    // Has to be set before the dialog is constructed, because the constructor runs Form_Load,
    // which reads the code.
    Program().gScreenCode = screenCode;
    frmIniFile dialog;
    dialog.exec();
}

}  // namespace verko::recip
