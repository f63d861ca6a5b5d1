#pragma once
// Message boxes and the beep go through one process-wide service, so that tests can
// answer them without a window: the programs use the Qt service, a test installs a
// recording service that answers at once.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace verko::services {

enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class MessageIcon { kNone, kInformation, kWarning, kCritical, kQuestion };
enum class MessageAnswer { kOk, kCancel, kYes, kNo };

class MessageService {
  public:
    virtual ~MessageService() = default;
    // A modal message box; returns the button chosen (Escape or closing: Cancel, or No
    // where there is no Cancel, or OK for an OK box).
    virtual MessageAnswer MessageBox(std::string_view text, std::string_view title, MessageButtons buttons,
                                     MessageIcon icon) = 0;
    virtual void Beep() = 0;
};

// QMessageBox and QApplication::beep. Without a QApplication the text goes to the
// standard error stream and the first button answers.
class QtMessageService final : public MessageService {
  public:
    MessageAnswer MessageBox(std::string_view text, std::string_view title, MessageButtons buttons,
                             MessageIcon icon) override;
    void Beep() override;
};

// Answers without a window and keeps what was shown. Answers queued with Answer() are
// given in order; when none is queued the first button answers.
class RecordingMessageService final : public MessageService {
  public:
    struct Shown {
        std::string text;
        std::string title;
        MessageButtons buttons;
        MessageIcon icon;
        bool hourglass;  // the busy pointer was up while the box waited
    };

    MessageAnswer MessageBox(std::string_view text, std::string_view title, MessageButtons buttons,
                             MessageIcon icon) override;
    void Beep() override { ++beeps; }

    void Answer(MessageAnswer answer) { answers_.push_back(answer); }

    std::vector<Shown> shown;
    int beeps = 0;

  private:
    std::deque<MessageAnswer> answers_;
};

// The service in force (the Qt service unless another was installed).
MessageService& CurrentMessageService();
// Installs `service` (nullptr: the Qt service again) and returns the one it replaces
// (nullptr for the Qt service). The caller keeps `service` alive while it is installed.
MessageService* SetMessageService(MessageService* service);

// Installs a service for the lifetime of the guard.
class ScopedMessageService {
  public:
    explicit ScopedMessageService(MessageService& service) : previous_(SetMessageService(&service)) {}
    ~ScopedMessageService() { SetMessageService(previous_); }
    ScopedMessageService(const ScopedMessageService&) = delete;
    ScopedMessageService& operator=(const ScopedMessageService&) = delete;

  private:
    MessageService* previous_;
};

// The title of message boxes that name none (set once by each program at start).
void SetProgramTitle(std::string title);
std::string ProgramTitle();

// A message box titled with the program's title.
MessageAnswer MessageBox(std::string_view text, MessageButtons buttons = MessageButtons::kOk,
                         MessageIcon icon = MessageIcon::kNone);
// A message box with its own title.
MessageAnswer MessageBox(std::string_view text, std::string_view title, MessageButtons buttons,
                         MessageIcon icon = MessageIcon::kNone);
void Beep();

// The answer of the first button of a box.
MessageAnswer FirstButtonAnswer(MessageButtons buttons);

// The window a box of the program stands over: the modal dialog that is up, else the active
// window, else - while no window is active, as right after another box has closed - the
// window the user worked in last; nothing when none of the program's windows is on the screen.
// Without it a box would be tied to no window of the program: placed apart from the window it
// speaks of, and left to the window manager's stacking.
QWidget* WindowInCharge();

}  // namespace verko::services
