#pragma once
// The launcher's splash window: brand, compressor pictures, version and date, shown for
// the splash interval before the start menu takes its place.

#include <QTimer>
#include <QWidget>
#include <array>

class QLabel;

namespace verko::launcher {

class frmOpening_2 final : public QWidget {
    Q_OBJECT

  public:
    frmOpening_2();

    // Load: texts, font, centred and shown; the timer starts.
    void Form_Load();
    void tmrOpen_Timer();

    QLabel* imgVERKO = nullptr;
    QLabel* lblVERKOwhite = nullptr;
    QLabel* lblVERKOblack = nullptr;
    QLabel* imgScrew = nullptr;
    QLabel* imgRecipro = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVer = nullptr;
    QLabel* lblDate = nullptr;
    QTimer tmrOpen;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace verko::launcher
