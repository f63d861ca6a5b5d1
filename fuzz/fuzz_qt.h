#pragma once
// Harnesses of readers that fill windows: one QApplication on the offscreen platform for
// the whole run, message boxes answered at once and print jobs recorded, never shown.

#include <QApplication>
#include <QtGlobal>

#include "platform/services/message_service.h"
#include "platform/services/print_surface.h"

namespace verko::fuzz {

inline QApplication& Application() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "verko_fuzz";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}

// Boxes and print jobs of one input; what they recorded goes with them.
struct QuietServices {
    QuietServices() : messages_(boxes), printing_(printer) {}
    services::RecordingMessageService boxes;
    services::RecordingPrintService printer;

  private:
    services::ScopedMessageService messages_;
    services::ScopedPrintService printing_;
};

}  // namespace verko::fuzz
