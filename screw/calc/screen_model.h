#pragma once
// The few controls that the calculation module's reset procedures change, held without a
// window. A Qt form keeps one of these beside its widgets and renders it after a call.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace verko::screw {

struct MenuEntryModel {
    bool checked = false;
    bool enabled = true;
};

struct ControlModel {
    bool enabled = true;
    bool visible = true;
};

// Colours as the screens hold them (red 0xFF, green 0xFF00).
inline constexpr std::int32_t kColourBlack = 0x000000;
inline constexpr std::int32_t kColourRed = 0x0000FF;
inline constexpr std::int32_t kColourGreen = 0x00FF00;

// An input box as the checks see it: a value kept beyond its limit shows in red.
struct TextBoxModel {
    std::int32_t foreColor = kColourBlack;
};

struct ComboModel {
    std::vector<std::string> items;
    std::int16_t listIndex = -1;  // -1: nothing chosen
    bool enabled = true;

    void Clear() {
        items.clear();
        listIndex = -1;
    }
};

// The oil-cooling method dialog (frmOilCooler): the injection superheat row that goes
// with method 3.
struct OilCoolerDialogModel {
    ControlModel lblShh;
    ControlModel cboShh;
    ControlModel txtShh;
};

// The open calculation screen (frmSing or frmComp) as the reset procedures see it. The
// drawing hooks are set by the form; a hook left empty draws nothing.
struct CalcScreenModel {
    MenuEntryModel mnuVi;                  // any-Vi entry of frmSing
    ComboModel cboPort;                    // port combo of frmSing
    std::array<MenuEntryModel, 2> mnuENA;  // print language: 0 Japanese, 1 English
    TextBoxModel txtTc, txtPd, txtTe, txtPs;
    // The warning box of the result checks; the screen hands it to TextServices while loaded,
    // and the two icons beside it tell at a glance whether it holds anything.
    std::string txtWarning;
    ControlModel imgWarning;
    ControlModel imgWarningF;
    std::function<void()> showCompoundDiagram;
    std::function<void()> showSingleDiagram;
    std::function<void()> showEditionLabel;
};

}  // namespace verko::screw
