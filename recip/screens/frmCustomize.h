#pragma once
// The customize dialog: the unit system every calculation screen starts with and whether
// the option menus B and C show when a screen loads, kept in datascus.dat. The open
// screen keeps its units and menus; the next screen loaded takes the new settings.

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace verko::recip {

class frmCustomize final : public QDialog {
    Q_OBJECT

  public:
    // The two option-menu boxes show only while the calling screen shows that menu.
    frmCustomize(bool optionBVisible, bool optionCVisible, QWidget* parent = nullptr);

    void cmdCustomize_Click(int index);

    QGroupBox* fraUnit = nullptr;
    std::array<QRadioButton*, 3> optUnit{};
    std::array<QCheckBox*, 5> chkItem{};
    QGroupBox* fraFrequency = nullptr;
    std::array<QPushButton*, 3> cmdCustomize{};

  private:
    void FitToCaptions();
};

// The customize menu entry: the dialog modally, with the hourglass around it.
void ShowCustomizeDialog(bool optionBVisible, bool optionCVisible);

}  // namespace verko::recip
