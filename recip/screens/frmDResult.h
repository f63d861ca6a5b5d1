#pragma once
// The detail result window: the report file datarres.tmp as it stands when the window
// opens, one grid row per report line and one grid column per TAB-separated cell, with
// lettered columns and numbered rows; a title box whose text goes into the report file
// before it is printed; copy of the selected cells and print. Every request opens a new,
// independent window.

#include <QMainWindow>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTableWidget;

namespace verko::recip {

class frmDResult final : public QMainWindow {
    Q_OBJECT

  public:
    explicit frmDResult(QWidget* parent = nullptr);

    // Reads the report into the grid; false (the user has been told) when the report file
    // is missing, unreadable or has no "<Data>" line.
    bool LoadDetailReportIntoGrid();

    void mnuCopyItem_Click();
    void mnuPrint_Click();
    void mnuCloseItem_Click();
    void mnuExitItem_Click();

    // The grid's current selection as text: cells by TAB, rows by CR.
    std::string SelectedText() const;

    QLabel* lblTitle = nullptr;
    QPlainTextEdit* txtTitle = nullptr;
    QTableWidget* grdDResult = nullptr;
    QMenu* mnuFileItem = nullptr;
    QAction* mnuCloseItem = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuExitItem = nullptr;
    QMenu* mnuModiItem = nullptr;
    QAction* mnuCopyItem = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ApplyDetailMenuCaptions();
    void SetupDetailGrid();
    // The width of column A for the report's rows (cells of each line) in the grid's font.
    int FirstColumnWidth(const std::vector<std::vector<std::string>>& rows, int columns) const;
    void Layout();
};

// Returns a copy of the text in which every CR is followed by a LF.
std::string ConvertCrToCrLf(std::string_view text);

// Writes the title into the report file in place of its title block (the lines from line 4
// up to the line before "<Data>"), the title's own line breaks kept as they are; the file
// is replaced whole. An empty title leaves the file alone. False, after telling the user,
// when the file could not be read or written, or has no "<Data>" line.
bool WriteReportTitle(const std::string& title);

}  // namespace verko::recip
