#pragma once
// A form as data: one table of its controls and one of its menu entries, in the order
// they are made (which is also the order the focus moves in). The form window builds
// its widgets from them, each with objectName = its given name, applies the captions by
// walking them and gives the user's font to the controls of that group.
//
//     Control(kLabel, "lblRef", 60, 90, 930, 270).Caption(60).UserFont(),
//     Control(kComboBox, "cboSeri", 930, 330, 1260, 330).In("fraComp"),
//     MenuTitle("mnuFile").Caption(10),
//     CheckItem("mnuUnit(0)", "mnuIndi").Caption(22).Checked(),

#include <Qt>
#include <cstdint>

namespace verko::forms {

enum class ControlKind {
    kLabel,       // text, left and vertically centred unless aligned otherwise
    kValueLabel,  // a result value: a sunken box holding a text, right-aligned
    kTextBox,     // an input box, right-aligned unless aligned otherwise
    kComboBox,
    kButton,
    kFrame,      // a titled frame on the client area that other controls sit in
    kSeparator,  // a sunken horizontal or vertical line
    kLine,       // a line control: left, top, width, height are the end points x1, y1, x2, y2
    kDottedLine,
};

enum class FontGroup {
    kDesign,  // keeps the form's design font
    kUser,    // takes the user's font of the font settings
};

struct ControlSpec {
    const char* name = nullptr;  // given name, and objectName
    ControlKind kind = ControlKind::kLabel;
    // Place and size in twips of the parent (a line: its end points on the client area).
    double left = 0, top = 0, width = 0, height = 0;
    // Number of the main-words text that is the caption; 0 none.
    std::int16_t caption = 0;
    FontGroup font = FontGroup::kDesign;
    // Name of the frame the control sits in; nullptr the client area.
    const char* parent = nullptr;
    // Alignment of the text; none: the kind's own.
    Qt::Alignment alignment = {};
    // A caption of the form's own, the same in every language; nullptr none.
    const char* text = nullptr;
    bool hidden = false;

    constexpr ControlSpec Caption(std::int16_t number) const {
        ControlSpec c = *this;
        c.caption = number;
        return c;
    }
    constexpr ControlSpec UserFont() const {
        ControlSpec c = *this;
        c.font = FontGroup::kUser;
        return c;
    }
    constexpr ControlSpec In(const char* frame) const {
        ControlSpec c = *this;
        c.parent = frame;
        return c;
    }
    constexpr ControlSpec Align(Qt::Alignment flags) const {
        ControlSpec c = *this;
        c.alignment = flags;
        return c;
    }
    constexpr ControlSpec Text(const char* fixed) const {
        ControlSpec c = *this;
        c.text = fixed;
        return c;
    }
    constexpr ControlSpec Hidden() const {
        ControlSpec c = *this;
        c.hidden = true;
        return c;
    }
};

constexpr ControlSpec Control(ControlKind kind, const char* name, double left, double top, double width,
                              double height) {
    ControlSpec c;
    c.name = name;
    c.kind = kind;
    c.left = left;
    c.top = top;
    c.width = width;
    c.height = height;
    return c;
}

enum class MenuKind {
    kTitle,      // a menu of the menu bar
    kSubmenu,    // a menu inside a menu
    kItem,       // an entry
    kCheckItem,  // an entry that holds its option as a check mark
    kSeparator,
};

struct MenuSpec {
    const char* name = nullptr;  // given name, and objectName
    MenuKind kind = MenuKind::kItem;
    const char* parent = nullptr;  // the menu it belongs to; nullptr the menu bar
    std::int16_t caption = 0;      // number of the main-words text; 0 none
    const char* shortcut = nullptr;
    const char* text = nullptr;  // a caption of the form's own, the same in every language
    bool checked = false;        // design state
    bool hidden = false;
    bool disabled = false;

    constexpr MenuSpec Caption(std::int16_t number) const {
        MenuSpec m = *this;
        m.caption = number;
        return m;
    }
    constexpr MenuSpec Shortcut(const char* keys) const {
        MenuSpec m = *this;
        m.shortcut = keys;
        return m;
    }
    constexpr MenuSpec Text(const char* fixed) const {
        MenuSpec m = *this;
        m.text = fixed;
        return m;
    }
    constexpr MenuSpec Checked() const {
        MenuSpec m = *this;
        m.checked = true;
        return m;
    }
    constexpr MenuSpec Hidden() const {
        MenuSpec m = *this;
        m.hidden = true;
        return m;
    }
    constexpr MenuSpec Disabled() const {
        MenuSpec m = *this;
        m.disabled = true;
        return m;
    }
};

constexpr MenuSpec MenuEntry(MenuKind kind, const char* name, const char* parent) {
    MenuSpec m;
    m.name = name;
    m.kind = kind;
    m.parent = parent;
    return m;
}
constexpr MenuSpec MenuTitle(const char* name) {
    return MenuEntry(MenuKind::kTitle, name, nullptr);
}
constexpr MenuSpec Submenu(const char* name, const char* parent) {
    return MenuEntry(MenuKind::kSubmenu, name, parent);
}
constexpr MenuSpec Item(const char* name, const char* parent) {
    return MenuEntry(MenuKind::kItem, name, parent);
}
constexpr MenuSpec CheckItem(const char* name, const char* parent) {
    return MenuEntry(MenuKind::kCheckItem, name, parent);
}
constexpr MenuSpec Separator(const char* name, const char* parent) {
    return MenuEntry(MenuKind::kSeparator, name, parent);
}

}  // namespace verko::forms
