#pragma once
// The version window of the reciprocating program: title, version text and date, a fixed
// line and the title line of the environment file.

#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace verko::recip {

class frmVersion final : public QDialog {
    Q_OBJECT

  public:
    explicit frmVersion(QWidget* parent = nullptr);

    void cmdVer_Click(int index);
    void imgIcon_Click(int index);

    QGroupBox* fraVer = nullptr;
    std::array<QLabel*, 3> imgIcon{};
    std::array<QLabel*, 5> lblVer{};
    std::array<QPushButton*, 1> cmdVer{};

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The Help menu's version entry: the window modally, with the hourglass while it loads.
void ShowVersionWindow();

}  // namespace verko::recip
