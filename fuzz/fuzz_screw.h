#pragma once
// The screw program's boxes, pointer and viewer in a harness: boxes are kept for the
// harness to check and nothing is shown.

#include <string>
#include <vector>

#include "screw/calc/language_texts.h"

namespace verko::fuzz {

class ScrewBoxes final : public screw::TextUserInterface {
  public:
    void Beep() override {}
    void ShowBox(std::string_view text, std::string_view title, screw::TextBoxStyle) override {
        shown.emplace_back(text);
        shown.emplace_back(title);
    }
    std::int16_t MousePointer() override { return pointer; }
    void SetMousePointer(std::int16_t p) override { pointer = p; }
    bool OpenTextViewer(const std::filesystem::path&) override { return true; }

    std::vector<std::string> shown;  // texts and titles
    std::int16_t pointer = screw::kHourglassPointer;
};

}  // namespace verko::fuzz
