#include "platform/services/qt_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/testing/qt_application.h"

namespace verko::services {
namespace {

// A caption of Qt's font dialog as the dialog shows it.
QString FontDialogTitle() {
    return QCoreApplication::translate("QFontDialog", "Select Font");
}

TEST(QtTranslations, TheJapaneseEditionsDialogsSpeakJapaneseAndTheEnglishOnesEnglish) {
    verko::testing::TestApplication();
    ASSERT_TRUE(UseQtTranslations("Wjpn")) << "Qt's translations (qt6-translations-l10n) are installed";
    EXPECT_NE(FontDialogTitle(), QStringLiteral("Select Font"));
    EXPECT_FALSE(UseQtTranslations("Wusa"));
    EXPECT_EQ(FontDialogTitle(), QStringLiteral("Select Font"));
    // Twice Japanese puts one translation in force; English takes it back.
    ASSERT_TRUE(UseQtTranslations("Wjpn"));
    ASSERT_TRUE(UseQtTranslations("Wjpn"));
    UseQtTranslations("Wusa");
    EXPECT_EQ(FontDialogTitle(), QStringLiteral("Select Font"));
}

TEST(QtTranslations, WithoutTheTranslationFilesTheDialogsStayEnglish) {
    verko::testing::TestApplication();
    const QTemporaryDir empty;
    EXPECT_FALSE(UseQtTranslations("Wjpn", empty.path()));
    EXPECT_EQ(FontDialogTitle(), QStringLiteral("Select Font"));
}

}  // namespace
}  // namespace verko::services
