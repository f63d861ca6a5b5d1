/*
 * Keeps at most one translator of Qt's own texts in the application: a call takes the earlier one
 * out before it decides whether to load another.
 */
#include "platform/services/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace verko::services {

namespace {

// Owned by the application, so that it goes with it.
QPointer<QTranslator> gQtTranslator;

}  // namespace

bool UseQtTranslations(std::string_view language, const QString& folder) {
    // The QPointer turns null when the application deletes the translator as its child, so a later
    // call does not touch a dead object.
    if (gQtTranslator) {
        QCoreApplication::removeTranslator(gQtTranslator);
        delete gQtTranslator;
    }
    if (language != "Wjpn" || !QCoreApplication::instance()) return false;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    if (!translator->load(QStringLiteral("qtbase_ja"), from) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    gQtTranslator = translator;
    return true;
}

}  // namespace verko::services
