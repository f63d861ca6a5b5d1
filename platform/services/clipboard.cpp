/*
 * Sends text to the installed clipboard service, or to a Qt-backed one made on first use when none
 * is installed.
 */
#include "platform/services/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <atomic>

namespace verko::services {

namespace {

// Not owned: whoever installs a service keeps it alive until it is replaced.
std::atomic<ClipboardService*> gCurrent{nullptr};

QtClipboardService& QtService() {
    static QtClipboardService service;
    return service;
}

}  // namespace

bool QtClipboardService::SetText(std::string_view text) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    const QString wanted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Without this, the same text left from an earlier copy would pass the read-back even if
    // setText were refused.
    clipboard->clear();
    clipboard->setText(wanted);
    // The system clipboard may refuse the data without saying so; read it back.
    return clipboard->text() == wanted;
}

bool RecordingClipboardService::SetText(std::string_view text) {
    if (refuse) return false;
    texts.emplace_back(text);
    return true;
}

ClipboardService& CurrentClipboardService() {
    ClipboardService* service = gCurrent.load();
    return service ? *service : QtService();
}

// A null result means the Qt service was in force; passing it back restores that.
ClipboardService* SetClipboardService(ClipboardService* service) {
    return gCurrent.exchange(service);
}

bool SetClipboardText(std::string_view text) {
    return CurrentClipboardService().SetText(text);
}

}  // namespace verko::services
