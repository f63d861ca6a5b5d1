#include "platform/services/message_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <atomic>
#include <iostream>
#include <mutex>

namespace verko::services {

namespace {

std::atomic<MessageService*> gCurrent{nullptr};

std::mutex gTitleMutex;
std::optional<std::string> gProgramTitle;

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::kOk:
            return QMessageBox::Ok;
        case MessageButtons::kOkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::kYesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::kYesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::kNone:
            return QMessageBox::NoIcon;
        case MessageIcon::kInformation:
            return QMessageBox::Information;
        case MessageIcon::kWarning:
            return QMessageBox::Warning;
        case MessageIcon::kCritical:
            return QMessageBox::Critical;
        case MessageIcon::kQuestion:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MessageAnswer AnswerOf(int button, MessageButtons buttons) {
    switch (button) {
        case QMessageBox::Ok:
            return MessageAnswer::kOk;
        case QMessageBox::Cancel:
            return MessageAnswer::kCancel;
        case QMessageBox::Yes:
            return MessageAnswer::kYes;
        case QMessageBox::No:
            return MessageAnswer::kNo;
        default:
            // Closed some other way: the answer Escape would give.
            if (buttons == MessageButtons::kOk) return MessageAnswer::kOk;
            if (buttons == MessageButtons::kYesNo) return MessageAnswer::kNo;
            return MessageAnswer::kCancel;
    }
}

QtMessageService& QtService() {
    static QtMessageService service;
    return service;
}

}  // namespace

MessageAnswer FirstButtonAnswer(MessageButtons buttons) {
    return (buttons == MessageButtons::kOk || buttons == MessageButtons::kOkCancel) ? MessageAnswer::kOk
                                                                                    : MessageAnswer::kYes;
}

MessageAnswer QtMessageService::MessageBox(std::string_view text, std::string_view title,
                                           MessageButtons buttons, MessageIcon icon) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::cerr << title << ": " << text << '\n';
        return FirstButtonAnswer(buttons);
    }
    QMessageBox box(IconOf(icon), ToQString(title), ToQString(text), ButtonsOf(buttons),
                    QApplication::activeWindow());
    return AnswerOf(box.exec(), buttons);
}

void QtMessageService::Beep() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

MessageAnswer RecordingMessageService::MessageBox(std::string_view text, std::string_view title,
                                                  MessageButtons buttons, MessageIcon icon) {
    shown.push_back({std::string(text), std::string(title), buttons, icon});
    if (answers_.empty()) return FirstButtonAnswer(buttons);
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

MessageService& CurrentMessageService() {
    MessageService* service = gCurrent.load();
    return service ? *service : QtService();
}

MessageService* SetMessageService(MessageService* service) {
    MessageService* previous = gCurrent.exchange(service);
    return previous;
}

void SetProgramTitle(std::string title) {
    std::lock_guard lock(gTitleMutex);
    gProgramTitle = std::move(title);
}

std::string ProgramTitle() {
    {
        std::lock_guard lock(gTitleMutex);
        if (gProgramTitle) return *gProgramTitle;
    }
    if (QCoreApplication::instance()) return QCoreApplication::applicationName().toStdString();
    return {};
}

MessageAnswer MessageBox(std::string_view text, MessageButtons buttons, MessageIcon icon) {
    return CurrentMessageService().MessageBox(text, ProgramTitle(), buttons, icon);
}

MessageAnswer MessageBox(std::string_view text, std::string_view title, MessageButtons buttons,
                         MessageIcon icon) {
    return CurrentMessageService().MessageBox(text, title, buttons, icon);
}

void Beep() {
    CurrentMessageService().Beep();
}

}  // namespace verko::services
