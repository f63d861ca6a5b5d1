/*
 * Shows the input box through one process-wide service that can be replaced. The free InputBox
 * functions put up the default pointer, ask CurrentInputService and pass its answer on. That
 * service is the one held in gCurrent, or the Qt service while gCurrent is null. The recording
 * service takes its answers from a queue instead of a window, so they must be queued before the
 * box is asked for.
 */
#include "platform/services/input_service.h"

#include <QApplication>
#include <QInputDialog>
#include <algorithm>
#include <atomic>

#include "platform/services/busy_pointer.h"
#include "platform/services/message_service.h"
#include "platform/services/placement.h"

namespace verko::services {

namespace {

std::atomic<InputService*> gCurrent{nullptr};

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Built on the first call, so a program that installs its own service first need not create it.
QtInputService& QtService() {
    static QtInputService service;
    return service;
}

}  // namespace

std::optional<std::string> QtInputService::InputBox(std::string_view prompt, std::string_view title,
                                                    std::string_view defaultText) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::string(defaultText);
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(ToQString(title));
    dialog.setLabelText(ToQString(prompt));
    dialog.setTextValue(ToQString(defaultText));
    // Wide enough for its title: a box sized to a short prompt shows a longer title cut.
    dialog.resize(std::max(dialog.sizeHint().width(), WidthForTitle(dialog, title)),
                  dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toStdString();
}

std::optional<std::string> RecordingInputService::InputBox(std::string_view prompt, std::string_view title,
                                                           std::string_view defaultText) {
    // The views may end with the call, so the texts are kept as copies.
    asked.push_back({std::string(prompt), std::string(title), std::string(defaultText)});
    if (answers_.empty()) return std::string(defaultText);
    std::optional<std::string> answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

InputService& CurrentInputService() {
    InputService* service = gCurrent.load();
    return service ? *service : QtService();
}

InputService* SetInputService(InputService* service) {
    // One atomic step, so that the pointer returned is exactly the one replaced.
    return gCurrent.exchange(service);
}

std::optional<std::string> InputBox(std::string_view prompt, std::string_view defaultText) {
    return InputBox(prompt, ProgramTitle(), defaultText);
}

std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                    std::string_view defaultText) {
    // Lives until the answer is there, so the pointer changes back only after the box has closed.
    const DefaultPointerWhileBoxWaits waiting;  // as a message box waits
    return CurrentInputService().InputBox(prompt, title, defaultText);
}

}  // namespace verko::services
