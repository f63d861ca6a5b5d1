#pragma once
// The settings and notes dialog over the user file Tarvel.dat: record 1 holds the
// catalogue mode, the edition-label flag and the calculation timing, the further records
// the explanation notes. The caller chooses the mode through `gScreenCode` (second digit
// the calling screen, 0 the start window; first digit 2 operation settings, 3 operation
// settings with note editing, any other the explanation view) and shows it modally.

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "platform/appdata/user_file.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenuBar;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace verko::recip {

class frmIniFile final : public QDialog {
    Q_OBJECT

  public:
    enum class Mode { kStartSettings, kExplanation, kOperationSettings, kOperationAndNotes };

    explicit frmIniFile(QWidget* parent = nullptr);

    void Form_Load();
    Mode DialogMode() const { return mode_; }

    void optPerf_Click(int index);
    void optIndi_Click(int index);
    void optCalc_Click(int index);
    void btnFile_Click(int index);
    void btnDisp_Click();
    void cndPosi_Click(int index);
    void btnManu_Click(int index);
    void mnuExit_Click();

    // Record count as the dialog last knew it, and the record shown (1: no note).
    std::int32_t Total() const { return total_; }
    std::int32_t Now() const;

    QMenuBar* menuBar = nullptr;
    QAction* mnuFile = nullptr;
    QAction* mnuExit = nullptr;
    QLabel* lblTitl = nullptr;
    QComboBox* cboTitl = nullptr;
    QPushButton* btnDisp = nullptr;
    QPlainTextEdit* txtManu = nullptr;
    QGroupBox* frmEdit = nullptr;
    std::array<QRadioButton*, 2> optIndi{};
    QGroupBox* frmCalc = nullptr;
    std::array<QRadioButton*, 2> optCalc{};
    QGroupBox* frmUser = nullptr;
    std::array<QRadioButton*, 5> optPerf{};
    std::array<QPushButton*, 2> btnFile{};
    QGroupBox* frmManu = nullptr;
    QCheckBox* chkResin = nullptr;
    QCheckBox* chkRecom = nullptr;
    QCheckBox* chkReSep = nullptr;
    QLabel* lblRec = nullptr;
    QLabel* lblNowRec = nullptr;
    QLabel* lblS = nullptr;
    QLabel* lblTotalRec = nullptr;
    std::array<QPushButton*, 2> cndPosi{};
    std::array<QPushButton*, 3> btnManu{};

  private:
    void ShowSettingsRecord(std::int32_t number);
    // The note shown, with the list and labels, when none is left: blank title and text.
    void ShowNoNote();
    // True, after a message with `why`, when the file was not written.
    bool Refused(bool written, const rt::Reason& why);
    // Record count, its label and the title list from the file as it is now.
    void ReloadNotes();
    void FillTitleList();

    Mode mode_ = Mode::kExplanation;
    int screenDigit_ = 0;
    std::int16_t catalogueIndex_ = 0;
    std::int16_t editionFlag_ = 0;
    std::int16_t timing_ = 0;
    std::int32_t total_ = 0;
    // The note as it was read when it was shown: modify and delete act only while the
    // file still holds it.
    appdata::UserFileRecord shown_;
};

// Sets `gScreenCode` and shows the dialog modally.
void ShowSettingsDialog(std::int16_t screenCode);

}  // namespace verko::recip
