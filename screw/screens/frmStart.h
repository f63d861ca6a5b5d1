#pragma once
// The start menu of the screw program: three picture buttons, one for each kind of
// calculation, with their titles, the version and end buttons and the start text.
// Choosing a kind closes the menu for good and opens the calculation screen.

#include <QWidget>
#include <array>
#include <cstdint>

#include "screw/screens/form_tables.h"

class QLabel;
class QPushButton;

namespace verko::screw {

struct ScrewState;

class frmStart final : public QWidget {
    Q_OBJECT

  public:
    explicit frmStart(ScrewState& s);

    void Form_Load();
    void CenterStartForm(std::int16_t flag);
    void SetStartMenuButtonCaptions();
    void SetStartLabelCaptions();
    void cmd3DAction_Click(int index);
    void cmdAction_Click(int index);

    std::array<QPushButton*, 3> cmd3DAction{};
    std::array<QPushButton*, 2> cmdAction{};
    std::array<QLabel*, 3> lblTitle{};
    QLabel* lblMsg = nullptr;
    QLabel* lblSpecial = nullptr;
    FormControls controls;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    ScrewState& s_;
};

// The picture of a calculation kind on its button: 3 single stage, 1 compound machine,
// 2 separate high and low stage.
QPixmap KindPicture(int kind, QSize size, qreal devicePixelRatio = 1.0);

}  // namespace verko::screw
