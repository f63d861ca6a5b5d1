/*
 * Turns rows of control and menu tables into Qt widgets and keeps them in maps by name.
 * BuildControls() makes, places and registers each control; SetTableCaptions() later walks the
 * same table and relies on the widget type that NewControl() chose for each kind. The colour
 * functions store and read text and background colours in the widget's palette, converting between
 * QColor and the blue-green-red number form.
 */
#include "screw/screens/form_tables.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <initializer_list>

#include "platform/services/twips.h"
#include "screw/calc/language_texts.h"

namespace verko::screw {

namespace {

// The design faces stand in for the original's: Japanese text needs a CJK face.
constexpr const char* kFace = "Noto Sans CJK JP";

// Red sits in the lowest byte: 0x0080FF gives red 255, green 128 and blue 0. The top byte is
// ignored.
QColor ToQColor(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// The reverse of ToQColor(): red 255, green 128, blue 0 give 0x0080FF again. Alpha is dropped.
std::uint32_t ToBgr(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

// The colours of the screens are laid on the palette of an enabled control only (its active
// and inactive groups). A disabled control keeps the toolkit's disabled look, so that a
// control looks locked exactly when it refuses input, and shows its colours again when it is
// enabled. The colour held is always read from the active group.
constexpr QPalette::ColorGroup kShownGroups[] = {QPalette::Active, QPalette::Inactive};

// Changes a copy of the control's own palette, so roles and groups not named here keep their
// colours.
void SetShownColour(QWidget& control, std::initializer_list<QPalette::ColorRole> roles,
                    const QColor& colour) {
    QPalette palette = control.palette();
    for (const QPalette::ColorGroup group : kShownGroups)
        for (const QPalette::ColorRole role : roles) palette.setColor(group, role, colour);
    control.setPalette(palette);
}

// Gives the colour that was set even while the control is disabled and shows a different one.
std::uint32_t HeldColour(const QWidget& control, QPalette::ColorRole role) {
    return ToBgr(control.palette().color(QPalette::Active, role));
}

// The place is relative to the direct parent: a label at left 120 in a frame at left 120 stands
// 240 twips from the window's edge.
void Place(QWidget* widget, const ControlSpec& row) {
    using services::TwipsToPixels;
    widget->setGeometry(TwipsToPixels(row.left), TwipsToPixels(row.top), TwipsToPixels(row.width),
                        TwipsToPixels(row.height));
}

// Makes the bare widget for a row; name, place and font are added by BuildControls(). The Qt
// parent owns the widget and deletes it, so the maps hold plain pointers.
QWidget* NewControl(QWidget* parent, const ControlSpec& row) {
    switch (row.kind) {
        case ControlKind::kLabel: {
            auto* label = new QLabel(parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            return label;
        }
        case ControlKind::kBoxLabel: {
            auto* label = new QLabel(parent);
            label->setAlignment(Qt::AlignCenter);
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            return label;
        }
        case ControlKind::kTextBox: {
            auto* box = new QLineEdit(parent);
            box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            box->setTextMargins(0, 0, 0, 0);
            return box;
        }
        case ControlKind::kValueBox: {
            auto* box = new QLineEdit(parent);
            box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            box->setReadOnly(true);
            // Keeps the locked box out of the Tab order and stops a click from giving it the
            // focus.
            box->setFocusPolicy(Qt::NoFocus);
            return box;
        }
        case ControlKind::kWarningBox: {
            auto* box = new QPlainTextEdit(parent);
            box->setReadOnly(true);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box->setFocusPolicy(Qt::NoFocus);
            return box;
        }
        case ControlKind::kListCombo:
            return new QComboBox(parent);
        case ControlKind::kEditCombo: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            // Otherwise Enter in the edit field would add the typed text to the list and shift
            // what the indexes mean.
            combo->setInsertPolicy(QComboBox::NoInsert);
            return combo;
        }
        case ControlKind::kButton:
        case ControlKind::kPictureButton: {
            auto* button = new QPushButton(parent);
            // In a dialog push buttons are autoDefault from the start, and whichever had the focus
            // would take over Enter from the button the form makes its default.
            button->setAutoDefault(false);
            return button;
        }
        case ControlKind::kCheck:
            return new QCheckBox(parent);
        case ControlKind::kFrame:
            return new QGroupBox(parent);
        case ControlKind::kRule: {
            auto* rule = new QFrame(parent);
            rule->setFrameShape(QFrame::HLine);
            rule->setFrameShadow(QFrame::Sunken);
            return rule;
        }
        case ControlKind::kIcon:
            return new QLabel(parent);
        case ControlKind::kProgress: {
            auto* bar = new QProgressBar(parent);
            // The bar is fed in percent.
            bar->setRange(0, 100);
            bar->setTextVisible(false);
            return bar;
        }
        case ControlKind::kOutline: {
            auto* tree = new QTreeWidget(parent);
            tree->setHeaderHidden(true);
            tree->setRootIsDecorated(true);
            return tree;
        }
    }
    // Each ControlKind returns from its own case above. The caller uses the result without a test,
    // so a new kind needs a case here as well.
    return nullptr;
}

}  // namespace

// The length is passed along, so the text is not cut at an embedded zero character.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Uses find() rather than the map's own operator[], so asking for an unknown name gives null and
// adds no entry.
QWidget* FormControls::operator[](const std::string& name) const {
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

QAction* FormMenus::Item(const std::string& name) const {
    const auto found = items.find(name);
    return found == items.end() ? nullptr : found->second;
}

QMenu* FormMenus::Menu(const std::string& name) const {
    const auto found = menus.find(name);
    return found == menus.end() ? nullptr : found->second;
}

void ApplyFontGroup(QWidget& widget, FontGroup group) {
    QFont font = widget.font();
    switch (group) {
        // Leaves without setting a font, so the widget goes on following the font of its parent.
        case FontGroup::kForm:
            return;
        case FontGroup::kSystemBold:
        case FontGroup::kSystemBoldUl:
            font = QFont(QString::fromLatin1(kFace));
            font.setPointSizeF(9.75);
            font.setBold(true);
            // The two system groups differ in the underline alone, so they share one case.
            font.setUnderline(group == FontGroup::kSystemBoldUl);
            break;
        case FontGroup::kSansBold:
            font = QFont(QString::fromLatin1(kFace));
            font.setPointSizeF(8.25);
            font.setBold(true);
            break;
        case FontGroup::kSansBoldLarge:
            font = QFont(QString::fromLatin1(kFace));
            font.setPointSizeF(9.75);
            font.setBold(true);
            break;
        case FontGroup::kArialBold:
            font = QFont(QString::fromLatin1(kFace));
            font.setPointSizeF(9);
            font.setBold(true);
            break;
    }
    widget.setFont(font);
}

void BuildControls(QWidget& client, std::span<const ControlSpec> table, FormControls& controls) {
    for (const ControlSpec& row : table) {
        // A frame must stand in the table before its children, as the lookup sees just the
        // controls registered so far. A parent name that is not found puts the control on the
        // client area, with its coordinates then counted from there.
        QWidget* parent = row.parent ? controls[row.parent] : &client;
        if (!parent) parent = &client;
        QWidget* widget = NewControl(parent, row);
        widget->setObjectName(QString::fromLatin1(row.name));
        Place(widget, row);
        ApplyFontGroup(*widget, row.font);
        // With a name used twice, the later widget replaces the earlier one in the map, though
        // both stay on the form.
        controls.Add(row.name, widget);
    }
}

// Must get the table the controls were built from: the casts below are unchecked and depend on the
// row's kind matching the widget made for it.
void SetTableCaptions(const ScrewState& s, std::span<const ControlSpec> table, const FormControls& controls) {
    for (const ControlSpec& row : table) {
        // Rows with number 0 are left alone, so a form can set their text itself, as the superheat
        // dialog does with lblSh(1) and lblSh(2).
        if (row.caption <= 0) continue;
        const QString text = FromUtf8(CaptionText(s, row.caption));
        QWidget* control = controls[row.name];
        switch (row.kind) {
            case ControlKind::kFrame:
                static_cast<QGroupBox*>(control)->setTitle(text);
                break;
            case ControlKind::kLabel:
            case ControlKind::kBoxLabel:
                static_cast<QLabel*>(control)->setText(text);
                break;
            case ControlKind::kButton:
            case ControlKind::kPictureButton:
            case ControlKind::kCheck:
                static_cast<QAbstractButton*>(control)->setText(text);
                break;
            default:  // boxes, lists, rules, pictures and bars show no caption
                break;
        }
    }
}

// The tree has one level below the bar: just rows without a parent become menus that others can
// name. Such a row must come before its entries, since they are added through the pointer found
// here. Titles start empty, and the caption number is not read here.
void BuildMenus(QMenuBar& bar, std::span<const MenuSpec> table, FormMenus& menus) {
    for (const MenuSpec& row : table) {
        QMenu* parent = row.parent ? menus.Menu(row.parent) : nullptr;
        QAction* action = nullptr;
        if (!row.parent) {
            QMenu* menu = bar.addMenu(QString());
            menu->setObjectName(QString::fromLatin1(row.name));
            menus.menus[row.name] = menu;
            // The menu's own action goes into the items map too, so a top menu can be found
            // through Item() in the same way as an entry.
            action = menu->menuAction();
        } else if (row.separator) {
            action = parent->addSeparator();
        } else {
            action = parent->addAction(QString());
            action->setCheckable(row.checkable);
            // Without a shortcut in the row the action keeps none; the text form, such as
            // "Ctrl+P", is parsed by QKeySequence.
            if (row.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        }
        action->setObjectName(QString::fromLatin1(row.name));
        menus.items[row.name] = action;
    }
}

void SetForeColour(QWidget& control, std::uint32_t bgr) {
    const QColor colour = ToQColor(bgr);
    if (auto* combo = qobject_cast<QComboBox*>(&control); combo && combo->lineEdit()) {
        // An editable combo shows its text in its edit field; the combo keeps its look.
        SetShownColour(*combo->lineEdit(), {QPalette::Text}, colour);
        return;
    }
    // Different widgets draw their text with different roles: edit fields with Text, labels with
    // WindowText and buttons with ButtonText. Setting all three lets one call serve them all.
    SetShownColour(control, {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}, colour);
}

// Reads from the same place SetForeColour() writes to: the edit field of an editable combo, or
// else the Text role of the control itself.
std::uint32_t ForeColour(const QWidget& control) {
    if (auto* combo = qobject_cast<const QComboBox*>(&control); combo && combo->lineEdit())
        return HeldColour(*combo->lineEdit(), QPalette::Text);
    return HeldColour(control, QPalette::Text);
}

// Stores the colour under the Base role, the one edit fields paint their background with, and
// BackColour() reads it back from there.
void SetBackColour(QWidget& control, std::uint32_t bgr) {
    SetShownColour(control, {QPalette::Base}, ToQColor(bgr));
    control.setAutoFillBackground(true);
}

std::uint32_t BackColour(const QWidget& control) {
    return HeldColour(control, QPalette::Base);
}

}  // namespace verko::screw
