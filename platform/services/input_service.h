#pragma once
// The input box goes through a process-wide service like the message box, so that tests
// answer it without a window.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verko::services {

class InputService {
  public:
    virtual ~InputService() = default;
    // A modal input box with a prompt and a preset text; the text entered on OK, nothing on
    // Cancel (or Escape, or closing the box).
    virtual std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                                std::string_view defaultText) = 0;
};

// QInputDialog. Without a QApplication the preset text answers.
class QtInputService final : public InputService {
  public:
    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override;
};

// Answers without a window and keeps what was asked. Queued answers are given in order
// (nothing = Cancel); with none queued the preset text answers as if OK were pressed.
class RecordingInputService final : public InputService {
  public:
    struct Asked {
        std::string prompt;
        std::string title;
        std::string defaultText;
    };

    std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                        std::string_view defaultText) override;

    void Answer(std::optional<std::string> answer) { answers_.push_back(std::move(answer)); }

    std::vector<Asked> asked;

  private:
    std::deque<std::optional<std::string>> answers_;
};

InputService& CurrentInputService();
// Installs `service` (nullptr: the Qt service again) and returns the one it replaces.
InputService* SetInputService(InputService* service);

class ScopedInputService {
  public:
    explicit ScopedInputService(InputService& service) : previous_(SetInputService(&service)) {}
    ~ScopedInputService() { SetInputService(previous_); }
    ScopedInputService(const ScopedInputService&) = delete;
    ScopedInputService& operator=(const ScopedInputService&) = delete;

  private:
    InputService* previous_;
};

// An input box titled with the program's title (see message_service.h).
std::optional<std::string> InputBox(std::string_view prompt, std::string_view defaultText = {});
// An input box with its own title.
std::optional<std::string> InputBox(std::string_view prompt, std::string_view title,
                                    std::string_view defaultText);

}  // namespace verko::services
