#pragma once
// The password dialog: asks for the service password of the request in `gPasswordMode`
// and answers in the same variable (-1 accepted, 0 refused; Cancel leaves the request).

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace verko::recip {

class frmPWord final : public QDialog {
    Q_OBJECT

  public:
    explicit frmPWord(QWidget* parent = nullptr);

    void Form_Load();
    void btnAct_Click(int index);

    QLabel* Label1 = nullptr;
    QLineEdit* txtPassWord = nullptr;
    std::array<QPushButton*, 3> btnAct{};
};

}  // namespace verko::recip
