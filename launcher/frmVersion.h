#pragma once
// The launcher's version window: product word with the version text, release date and the
// version data of the edition in a read-only box. Modal over the start menu.

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace verko::launcher {

class frmVersion final : public QDialog {
    Q_OBJECT

  public:
    explicit frmVersion(QWidget* startMenu);

    void Form_Load();
    void cmdVer_Click(int index);
    void imgVer_Click(int index);

    std::array<QLabel*, 2> imgVer{};
    std::array<QLabel*, 4> lblVer{};
    QFrame* fraVersion = nullptr;
    QPlainTextEdit* txtVer = nullptr;
    std::array<QPushButton*, 2> cmdVer{};

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* startMenu_;
};

}  // namespace verko::launcher
