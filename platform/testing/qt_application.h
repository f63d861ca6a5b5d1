#pragma once
// One QApplication for the whole test program (the offscreen platform is set by the
// build); another suite may have made it already.

#include <QApplication>

namespace verko::testing {

inline QApplication& TestApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    static int argc = 1;
    static char name[] = "verko_tests";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}

}  // namespace verko::testing
