#pragma once
// The input calculator window: a four-function calculator opened next to a box; Enter with
// nothing pending hands the display back through `gCalculatorText`.

#include <QDialog>
#include <array>

#include "recip/calc/dialogs/input_calculator.h"

class QAction;
class QLabel;
class QPushButton;

namespace verko::recip {

class frmInpCalc final : public QDialog {
    Q_OBJECT

  public:
    explicit frmInpCalc(QWidget* parent = nullptr);

    QLabel* lblIndi = nullptr;
    std::array<QPushButton*, 10> btnNum{};
    std::array<QPushButton*, 2> btnPoint{};
    std::array<QPushButton*, 7> btnFunc{};  // 1 to 6 used
    QPushButton* btnEnter = nullptr;
    QAction* mnuCancel = nullptr;
    std::array<QAction*, 2> mnuFunTyp{};
    std::array<QAction*, 4> mnuRoundType{};
    std::array<QAction*, 4> mnuRoundPoint{};

    const InputCalculator& Model() const { return calc_; }

  protected:
    // The calculator is worked with the mouse: typed characters are dropped.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Show();
    void btnEnter_Click();
    void mnuRoundType_Click(int index);
    void mnuRoundPoint_Click(int index);

    InputCalculator calc_;
};

// Shows the input calculator modally at `gCalculatorLeft`, `gCalculatorTop` (kept on the
// screen); the program's calculator service.
void ShowInputCalculator();

}  // namespace verko::recip
