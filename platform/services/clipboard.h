#pragma once
// The clipboard, written only, through a replaceable service so tests need no system
// clipboard.

#include <string>
#include <string_view>
#include <vector>

namespace verko::services {

class ClipboardService {
  public:
    virtual ~ClipboardService() = default;
    // Replaces the clipboard's content by the text; false when the clipboard refused it.
    virtual bool SetText(std::string_view text) = 0;
};

// QGuiApplication::clipboard(); false without an application or when the clipboard does
// not hold the text afterwards.
class QtClipboardService final : public ClipboardService {
  public:
    bool SetText(std::string_view text) override;
};

// Keeps every text put on the clipboard; `refuse` makes it fail.
class RecordingClipboardService final : public ClipboardService {
  public:
    bool SetText(std::string_view text) override;

    std::vector<std::string> texts;
    bool refuse = false;
};

ClipboardService& CurrentClipboardService();
// Installs `service` (nullptr: the Qt service again) and returns the one it replaces.
ClipboardService* SetClipboardService(ClipboardService* service);

class ScopedClipboardService {
  public:
    explicit ScopedClipboardService(ClipboardService& service) : previous_(SetClipboardService(&service)) {}
    ~ScopedClipboardService() { SetClipboardService(previous_); }
    ScopedClipboardService(const ScopedClipboardService&) = delete;
    ScopedClipboardService& operator=(const ScopedClipboardService&) = delete;

  private:
    ClipboardService* previous_;
};

// Puts the text on the clipboard through the service in force.
bool SetClipboardText(std::string_view text);

}  // namespace verko::services
