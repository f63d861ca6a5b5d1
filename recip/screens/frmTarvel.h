#pragma once
// The start window of the reciprocating program: three picture buttons, one for each
// machine arrangement, open the calculation screens; the File menu switches to the screw
// program or ends; the Option menu switches the English display. Its load runs the
// program's start-up (startup.h). Once a screen is chosen the window is gone for the run.

#include <QMainWindow>
#include <QPixmap>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace verko::recip {

class frmTarvel final : public QMainWindow {
    Q_OBJECT

  public:
    explicit frmTarvel(QWidget* parent = nullptr);

    // Form_Load: the start-up sequence.
    void Form_Load();
    // Window caption, menus, arrangement labels and the catalogue-mode label from the sub
    // words file in force.
    void ApplyCaptions();

    void cmdRecip_Click(int index);
    void mnuScrew_Click();
    void mnuExit_Click();
    void mnuUSindi_Click();
    void Form_KeyDown(int keyCode, Qt::KeyboardModifiers shift);

    std::array<QPushButton*, 3> cmdRecip{};
    std::array<QLabel*, 3> lblRecip{};
    QLabel* lblEdition = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuScrew = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuOption = nullptr;
    QAction* mnuUSindi = nullptr;

  protected:
    // Key preview: the window sees every key before the control that has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const QEvent* previewedKey_ = nullptr;
};

// The picture of a machine arrangement on its button: 0 single stage, 1 single-unit
// two-stage, 2 compound two-stage; `size` in device-independent pixels.
QPixmap ArrangementPicture(int arrangement, QSize size, qreal devicePixelRatio = 1.0);

}  // namespace verko::recip
