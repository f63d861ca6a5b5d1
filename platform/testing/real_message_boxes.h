#pragma once
// Real message boxes in a test: while the guard lives, boxes go to Qt's own message box (not
// to a recording service), and each box that comes up is looked at on the screen and then
// answered with its default button. What was seen tells whether the box stood over the
// window it was opened from and whether it was painted: its picture on the screen, taken
// from what the window system was given, not drawn afresh for the test.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <set>
#include <vector>

#include "platform/services/message_service.h"

namespace verko::testing {

class RealMessageBoxes {
  public:
    struct Seen {
        QString text;
        QPointer<QWidget> over;  // the window the box stands over
        bool exposed = false;
        int colours = 0;  // distinct colours of its picture on the screen
    };

    RealMessageBoxes() : previous_(services::SetMessageService(nullptr)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }
    ~RealMessageBoxes() { services::SetMessageService(previous_); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

    std::vector<Seen> seen;
    // Runs while each box is up, after it was looked at.
    std::function<void(QMessageBox&)> whileShown;

  private:
    void Look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->property("looked").toBool()) return;
        box->setProperty("looked", true);
        Seen s;
        s.text = box->text();
        s.over = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        s.exposed = QTest::qWaitForWindowExposed(box, 2000);
        // Let the box paint what the exposure asked for, then take it as the screen has it.
        QTest::qWait(20);
        const QImage picture = box->screen()->grabWindow(box->winId()).toImage();
        std::set<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2) colours.insert(picture.pixel(x, y));
        s.colours = static_cast<int>(colours.size());
        seen.push_back(s);
        if (whileShown) whileShown(*box);
        QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
    }

    services::MessageService* previous_;
    QTimer timer_;
};

}  // namespace verko::testing
