#include "launcher/startup.h"

#include <QPointer>

#include "launcher/edition.h"
#include "launcher/font_settings.h"
#include "launcher/frmOpening_2.h"
#include "launcher/frmStart.h"
#include "launcher/launcher_texts.h"
#include "launcher/launcher_ui.h"
#include "platform/appdata/settings.h"
#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/qt_translations.h"

namespace verko::launcher {

namespace svc = verko::services;

int gSplashIntervalMs = kSplashIntervalMs;

namespace {

QPointer<frmOpening_2> gSplash;
QPointer<frmStart> gStartMenu;

}  // namespace

bool Main() {
    // A caption or message file that is there but cannot be taken is named once.
    SetDamagedTextFileTeller([](std::string_view detail) { ShowFileMessage(kMsgTextUnreadable, detail); });
    svc::ShowHourglass();
    // Shown before any text file can be trusted, so in both languages, with the reason.
    if (rt::Reason why; !LoadEditionSettings(&why)) {
        svc::ShowDefaultPointer();
        svc::MessageBox(
            appdata::EditionUnreadableMessage(appdata::ProgramFile(kEditionSettingsFileName), why), "VERKON",
            svc::MessageButtons::kOk, svc::MessageIcon::kWarning);
        svc::ShowHourglass();
    }
    // The launcher's own words (the reasons of its messages, the boxes of the services) in
    // the edition's display language from here on.
    appdata::SetDisplayLanguage(appdata::LanguageOfWord(gEditionCode.Lang));
    // Qt's own dialogs, the font dialog first of all, in the edition's language.
    svc::UseQtTranslations(gEditionCode.Lang);
    LoadFontSettings();
    rt::Reason why;
    if (!WriteEnvironmentFile(&why)) {
        ShowFileMessage(kMsgEnvironmentNotWritten, appdata::ReasonText(why));
        svc::ShowDefaultPointer();
        return false;
    }
    gSplash = new frmOpening_2();
    gSplash->Form_Load();
    return true;
}

void ShowStartMenu() {
    gStartMenu = new frmStart();
    gStartMenu->Form_Load();
    gStartMenu->show();
    if (gSplash) gSplash->close();
    gSplash = nullptr;
}

frmOpening_2* SplashWindow() {
    return gSplash.data();
}

frmStart* StartMenu() {
    return gStartMenu.data();
}

}  // namespace verko::launcher
