/*
 * Asks for the path to save to through whichever service is current: the Qt one runs a modal
 * QFileDialog, the recording one replays queued answers, and both return nothing for a cancel. The
 * current service is a process-wide pointer that owns nothing; null stands for the Qt service,
 * made on first use.
 */
#include "platform/services/save_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QString>
#include <atomic>

namespace verko::services {

namespace {

std::atomic<SaveDialogService*> gCurrent{nullptr};

SaveDialogService& QtService() {
    static QtSaveDialogService service;
    return service;
}

// "Text (*.txt)|*.txt|All (*.*)|*.*" becomes "Text (*.txt);;All (*.*)": the dialog shows the
// descriptions, which carry their patterns.
QString QtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList names;
    // A description without a parenthesis gets its pattern added: "Text|*.txt" becomes "Text
    // (*.txt)". The loop takes whole pairs, so a last part without a partner is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts[i];
        names << (name.contains(QLatin1Char('(')) ? name : name + QStringLiteral(" (") + parts[i + 1] + ')');
    }
    return names.join(QStringLiteral(";;"));
}

}  // namespace

std::optional<std::string> QtSaveDialogService::AskSavePath(const SaveDialogRequest& request) {
    // QFileDialog is a widget and needs a QApplication; without one the caller gets the same
    // answer as for a cancel.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
    QFileDialog dialog(nullptr, QString::fromStdString(request.title),
                       QString::fromStdString(request.initialFolder), QtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt adds this to a name typed without a suffix: "report" with "txt" becomes "report.txt".
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // A name with '*' is a pattern such as "*.txt" and not a file, so it is not preselected.
    if (!request.fileName.empty() && request.fileName.find('*') == std::string::npos)
        dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> RecordingSaveDialogService::AskSavePath(const SaveDialogRequest& request) {
    asked.push_back(request);
    if (answers_.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

std::string UserDocumentsFolder() {
    // Qt may name a documents folder that does not exist on the disk, hence the check before it is
    // used.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents.toStdString();
    return QDir::homePath().toStdString();
}

SaveDialogService& CurrentSaveDialogService() {
    SaveDialogService* service = gCurrent.load();
    return service ? *service : QtService();
}

SaveDialogService* SetSaveDialogService(SaveDialogService* service) {
    return gCurrent.exchange(service);
}

}  // namespace verko::services
