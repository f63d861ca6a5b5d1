#pragma once
// The launcher's start menu: picture buttons for the screw program, the reciprocating
// program and the instructions; buttons for the version window, the font and the end.

#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace verko::launcher {

class frmStart final : public QWidget {
    Q_OBJECT

  public:
    frmStart();

    void Form_Load();
    void cmd3DAction_Click(int index);
    void cmdAction_Click(int index);
    void cmdAction_KeyDown(int index, int keyCode);

    std::array<QToolButton*, 3> cmd3DAction{};
    std::array<QLabel*, 3> lblTitle{};
    std::array<QPushButton*, 3> cmdAction{};
    std::array<QFrame*, 2> fraOpen{};
    QLabel* lblMsg = nullptr;
    QLabel* lblSpecial = nullptr;

  protected:
    // Closing by the window frame ends the launcher as the end button does.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool ending_ = false;
};

}  // namespace verko::launcher
