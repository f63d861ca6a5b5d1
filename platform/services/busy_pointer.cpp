#include "platform/services/busy_pointer.h"

#include <QApplication>
#include <QCursor>

namespace verko::services {

namespace {

// The one override cursor this service put up; Qt's own stack is not used for nesting.
bool gHourglass = false;

bool HaveGuiApplication() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

void ShowHourglass() {
    if (gHourglass) return;
    gHourglass = true;
    if (HaveGuiApplication()) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void ShowDefaultPointer() {
    if (!gHourglass) return;
    gHourglass = false;
    if (HaveGuiApplication()) QApplication::restoreOverrideCursor();
}

bool IsHourglassShown() {
    return gHourglass;
}

}  // namespace verko::services
