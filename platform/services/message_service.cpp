#include "platform/services/message_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <atomic>
#include <iostream>
#include <mutex>
#include <vector>

#include "platform/services/busy_pointer.h"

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

bool IsMessageBox(const QWidget* window) {
    return qobject_cast<const QMessageBox*>(window) != nullptr;
}

// A window a box may stand over: one of the program's windows on the screen, not a box and
// not a menu.
bool CanCarryBox(const QWidget* window) {
    return window && window->isVisible() && !IsMessageBox(window) && window->windowType() != Qt::Popup;
}

// The windows the user worked in, the latest last, as the application saw them become active.
std::vector<QPointer<QWidget>>& WindowsInCharge() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

void NoteWindowInCharge(QWidget* window) {
    constexpr std::size_t kKept = 8;  // a dialog over a screen over a detail window, and so on
    std::vector<QPointer<QWidget>>& windows = WindowsInCharge();
    std::erase_if(windows, [window](const QPointer<QWidget>& w) { return !w || w == window; });
    windows.emplace_back(window);
    if (windows.size() > kKept) windows.erase(windows.begin());
}

void FollowActiveWindow() {
    static bool following = false;
    if (following) return;
    following = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
        if (now && CanCarryBox(now->window())) NoteWindowInCharge(now->window());
    });
}

}  // namespace

QWidget* WindowInCharge() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    FollowActiveWindow();
    // A modal dialog blocks every other window: a box it shows stands over it.
    QWidget* window = QApplication::activeModalWidget();
    if (!CanCarryBox(window)) window = QApplication::activeWindow();
    if (CanCarryBox(window)) {
        NoteWindowInCharge(window);
        return window;
    }
    // Right after a box or a dialog has closed, and until the window system activates a window
    // again, no window is active: the box then goes over the window the user worked in last.
    const std::vector<QPointer<QWidget>>& windows = WindowsInCharge();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (CanCarryBox(*it)) return *it;
    return nullptr;
}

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
    QMessageBox box(IconOf(icon), ToQString(title), ToQString(text), ButtonsOf(buttons), WindowInCharge());
    return AnswerOf(box.exec(), buttons);
}

void QtMessageService::Beep() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

MessageAnswer RecordingMessageService::MessageBox(std::string_view text, std::string_view title,
                                                  MessageButtons buttons, MessageIcon icon) {
    shown.push_back({std::string(text), std::string(title), buttons, icon, IsHourglassShown()});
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
    return MessageBox(text, ProgramTitle(), buttons, icon);
}

MessageAnswer MessageBox(std::string_view text, std::string_view title, MessageButtons buttons,
                         MessageIcon icon) {
    // A box met in the middle of work waits under the normal pointer; the work it came from
    // goes on under the hourglass again.
    const DefaultPointerWhileBoxWaits waiting;
    return CurrentMessageService().MessageBox(text, title, buttons, icon);
}

void Beep() {
    CurrentMessageService().Beep();
}

}  // namespace verko::services
