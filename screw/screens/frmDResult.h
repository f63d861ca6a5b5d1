#pragma once
// The detail result window: one calculation's result table as a grid (a row per quantity, a
// column per point), read from the result file once when the window opens, with a title,
// save, print and copy. Every request opens a new numbered instance.

#include <QMainWindow>
#include <cstdint>
#include <string>

#include "platform/runtime/reason.h"

class QTableWidget;
class QLineEdit;
class QLabel;
class QProgressBar;

namespace verko::screw {

struct ScrewState;

// Every CR followed by an LF (an LF already present stays).
std::string ExpandLineBreaks(const std::string& text);

class frmDResult final : public QMainWindow {
    Q_OBJECT

  public:
    frmDResult(ScrewState& s, const std::string& caption);
    // Reads the result file into the grid; false when it cannot be read (the caller shows
    // the warning and closes this window only).
    bool LoadDetailGrid(rt::Reason& why);
    // The whole grid as the layout of the print file and the saved table; false when it
    // cannot be written or is refused, with the file and the reason in `why`.
    bool WriteDetailGridFile(const std::string& path, bool inProgramFolder, std::string* why = nullptr);
    // The cells the user selected, TAB between cells and CR LF between rows.
    std::string SelectionText() const;

    void mnuNewSave_Click();
    void mnuPrint_Click();
    void mnuCopyItem_Click();

    QTableWidget* Grid() const { return grid_; }
    QLineEdit* Title() const { return title_; }
    QAction* Entry(const std::string& name) const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::string RangeText(int top, int left, int bottom, int right) const;
    // Sizes the window to show the whole table, never below its design size (the free area
    // of the screen bounds it when it is shown).
    void FitToTable();

    ScrewState& s_;
    QTableWidget* grid_ = nullptr;
    QLineEdit* title_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    bool placed_ = false;
};

// Installs the detail window as the screens' result window.
void InstallDetailResultWindow(ScrewState& s);

}  // namespace verko::screw
