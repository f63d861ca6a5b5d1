#pragma once
// The screw program's forms declared as tables: one row per control (given name, kind,
// place in twips, caption number, font group) and one per menu entry (name, caption
// number, check mark, shortcut, parent). One builder turns a table into widgets, each
// with its given name as objectName, so that the forms themselves only wire handlers.

#include <QString>
#include <cstdint>
#include <map>
#include <span>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace verko::screw {

struct ScrewState;

enum class ControlKind {
    kLabel,       // plain label
    kBoxLabel,    // label with a single border, centred
    kTextBox,     // input box, right-aligned
    kValueBox,    // locked result box, right-aligned
    kWarningBox,  // locked multi-line box with a vertical scroll bar
    kListCombo,   // list-only combo
    kEditCombo,   // editable combo
    kButton,
    kPictureButton,  // large button with a picture
    kCheck,
    kFrame,  // frame with a caption; its children name it as parent
    kRule,   // flat frame drawn as a dividing rule
    kIcon,   // picture
    kProgress,
    kOutline,  // model outline (tree)
};

enum class FontGroup {
    kForm,           // the form's font
    kSystemBold,     // "System" 9.75 bold
    kSystemBoldUl,   // "System" 9.75 bold underlined
    kSansBold,       // "MS Sans Serif" 8.25 bold
    kSansBoldLarge,  // "MS Sans Serif" 9.75 bold
    kArialBold,      // "Arial" 9 bold
};

struct ControlSpec {
    const char* name;
    ControlKind kind;
    double left, top, width, height;  // twips in the parent
    std::int16_t caption;             // caption text number, 0 none
    FontGroup font = FontGroup::kForm;
    const char* parent = nullptr;  // a frame of the same table, or the client area
};

struct MenuSpec {
    const char* name;
    std::int16_t caption;  // caption text number; -1 none; 0 a separator
    const char* parent;    // nullptr: a top menu
    bool checkable = false;
    const char* shortcut = nullptr;
    bool separator = false;
};

// The widgets of a form by their given names.
class FormControls {
  public:
    QWidget* operator[](const std::string& name) const;
    template <typename T>
    T* Get(const std::string& name) const {
        return static_cast<T*>((*this)[name]);
    }
    void Add(const std::string& name, QWidget* widget) { controls_[name] = widget; }
    const std::map<std::string, QWidget*>& All() const { return controls_; }

  private:
    std::map<std::string, QWidget*> controls_;
};

// Menus and entries by their given names.
struct FormMenus {
    std::map<std::string, QMenu*> menus;
    std::map<std::string, QAction*> items;  // entries, separators and the menus' own actions
    QAction* Item(const std::string& name) const;
    QMenu* Menu(const std::string& name) const;
};

// Builds the controls of `table` on `client`, in table order (later rows lie on top).
void BuildControls(QWidget& client, std::span<const ControlSpec> table, FormControls& controls);
// Gives every row of `table` with a caption number its caption text, shown where its kind
// shows one: a frame in its title, a label, button or check box as its text.
void SetTableCaptions(const ScrewState& s, std::span<const ControlSpec> table, const FormControls& controls);
// Builds the menu tree of `table` into `bar`.
void BuildMenus(QMenuBar& bar, std::span<const MenuSpec> table, FormMenus& menus);

// The design font of a group.
void ApplyFontGroup(QWidget& widget, FontGroup group);

// Text colours and backgrounds in the system's 0x00BBGGRR colour values.
void SetForeColour(QWidget& control, std::uint32_t bgr);
std::uint32_t ForeColour(const QWidget& control);
void SetBackColour(QWidget& control, std::uint32_t bgr);
std::uint32_t BackColour(const QWidget& control);

QString FromUtf8(const std::string& text);

}  // namespace verko::screw
