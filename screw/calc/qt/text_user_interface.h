#pragma once
// The texts' boxes, beep, pointer and viewer on the platform's Qt services: boxes through
// the message service (so tests can answer them), the hourglass of the busy pointer and our
// own read-only text viewer.

#include "screw/calc/language_texts.h"

namespace verko::screw {

class QtTextUserInterface final : public TextUserInterface {
  public:
    void Beep() override;
    void ShowBox(std::string_view text, std::string_view title, TextBoxStyle style) override;
    // The hourglass (11) while the busy pointer is shown, else the default pointer (0).
    std::int16_t MousePointer() override;
    void SetMousePointer(std::int16_t pointer) override;
    bool OpenTextViewer(const std::filesystem::path& file) override;
};

}  // namespace verko::screw
