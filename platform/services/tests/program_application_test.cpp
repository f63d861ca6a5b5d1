// The programs carry a Qt configuration of their own, read in place of any qt.conf in the
// program folder; it must name exactly the folders of the Qt they are built with, or plugins,
// translations and the rest would be looked for where they are not.

#include <gtest/gtest.h>

#include <QFile>
#include <QLibraryInfo>
#include <QMap>
#include <QProcess>

#include "platform/testing/qt_application.h"

namespace verko::services {
namespace {

// Qt's folders as Qt's own qtpaths tool reports them from what Qt was built with.
QMap<QString, QString> FoldersQtWasBuiltWith() {
    QProcess qtpaths;
    qtpaths.start(QStringLiteral(VERKO_QTPATHS), {QStringLiteral("--query")});
    if (!qtpaths.waitForFinished(30000)) return {};
    QMap<QString, QString> folders;
    for (const QString& line : QString::fromLocal8Bit(qtpaths.readAllStandardOutput()).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon > 0) folders.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return folders;
}

TEST(ProgramApplication, TheBuiltInQtConfigurationNamesTheFoldersQtWasBuiltWith) {
    verko::testing::TestApplication();
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/qt/etc/qt.conf")));
    const QMap<QString, QString> built = FoldersQtWasBuiltWith();
    ASSERT_FALSE(built.isEmpty()) << VERKO_QTPATHS;
    const std::pair<const char*, QLibraryInfo::LibraryPath> folders[] = {
        {"QT_INSTALL_PREFIX", QLibraryInfo::PrefixPath},
        {"QT_INSTALL_DOCS", QLibraryInfo::DocumentationPath},
        {"QT_INSTALL_HEADERS", QLibraryInfo::HeadersPath},
        {"QT_INSTALL_LIBS", QLibraryInfo::LibrariesPath},
        {"QT_INSTALL_LIBEXECS", QLibraryInfo::LibraryExecutablesPath},
        {"QT_INSTALL_BINS", QLibraryInfo::BinariesPath},
        {"QT_INSTALL_PLUGINS", QLibraryInfo::PluginsPath},
        {"QT_INSTALL_QML", QLibraryInfo::QmlImportsPath},
        {"QT_INSTALL_ARCHDATA", QLibraryInfo::ArchDataPath},
        {"QT_INSTALL_DATA", QLibraryInfo::DataPath},
        {"QT_INSTALL_TRANSLATIONS", QLibraryInfo::TranslationsPath},
        {"QT_INSTALL_EXAMPLES", QLibraryInfo::ExamplesPath},
        {"QT_INSTALL_TESTS", QLibraryInfo::TestsPath},
    };
    for (const auto& [name, folder] : folders)
        EXPECT_EQ(QLibraryInfo::path(folder).toStdString(),
                  built.value(QString::fromLatin1(name)).toStdString())
            << name;
}

}  // namespace
}  // namespace verko::services
