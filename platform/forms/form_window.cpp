/*
 * Builds a window from a table of controls and a table of menu entries, then stands between the
 * user and those widgets. A form first runs BuildFromTables, then ApplyTableCaptions, which finds
 * the widgets again by object name, and FixWindowSize, which measures the captioned menu bar. On
 * the first show the form becomes event filter of its client area and the widgets in it. From then
 * on a typed character passes Form_KeyPress, then the rules for input boxes and lists, and only
 * then reaches its control. Enter and loss of focus both run a box's commit, and inCommit_ keeps
 * one commit from starting inside another.
 */
#include "platform/forms/form_window.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <algorithm>

#include "platform/appdata/words.h"
#include "platform/forms/words_controls.h"
#include "platform/services/twips.h"

namespace verko::forms {

namespace {

// The window's frame: a fixed single border of 3 pixels around, a caption bar and a menu
// bar above the client area; together the 660 twips of height and 90 of width that
// the outer size holds beyond the client area.
constexpr double kBorderWidthTwips = 90;
constexpr double kCaptionAndMenuTwips = 660;

// The design font of the forms: Japanese text needs a CJK face.
constexpr const char* kDesignFontFamily = "Noto Sans CJK JP";
constexpr int kDesignFontPoints = 9;

// The length is passed along, so the text need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Each value is converted on its own, so a right edge is the converted left plus the converted
// width and may differ by a pixel from the converted sum.
void Place(QWidget* widget, double left, double top, double width, double height) {
    widget->setGeometry(services::TwipsToPixels(left), services::TwipsToPixels(top),
                        services::TwipsToPixels(width), services::TwipsToPixels(height));
}

}  // namespace

// Creates the client area that the builders fall back on, so it has to run before any of them.
// Controls made later inherit the design font set here unless they are given their own.
FormWindow::FormWindow(const char* formName, double width, double height) {
    setObjectName(QString::fromLatin1(formName));
    // Fixed single border: no maximise button, no resizing.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    QFont font(QString::fromLatin1(kDesignFontFamily));
    font.setPointSize(kDesignFontPoints);
    setFont(font);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    // An outer size of 9000 by 6000 twips leaves a client area of 8910 by 5340.
    client_->setFixedSize(services::TwipsToPixels(width - kBorderWidthTwips),
                          services::TwipsToPixels(height - kCaptionAndMenuTwips));
    setCentralWidget(client_);
    // The bar stays inside the window even on platforms with a global menu bar; FixWindowSize
    // counts on its height.
    menuBar()->setNativeMenuBar(false);
}

// ---- Building controls ------------------------------------------------------------------

QLabel* FormWindow::NewLabel(const char* name, double left, double top, double width, double height,
                             Qt::Alignment alignment, QWidget* parent) {
    // With a parent given, left and top count from that frame's corner, not from the client
    // area's. The Qt parent also owns the label and deletes it.
    auto* label = new QLabel(parent ? parent : client_);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment);
    Place(label, left, top, width, height);
    return label;
}

QLabel* FormWindow::NewValueLabel(const char* name, double left, double top, double width, double height,
                                  QWidget* parent) {
    QLabel* label = NewLabel(name, left, top, width, height, Qt::AlignRight | Qt::AlignVCenter, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setMargin(1);
    return label;
}

QLineEdit* FormWindow::NewTextBox(const char* name, double left, double top, double width, double height,
                                  Qt::Alignment alignment, QWidget* parent) {
    auto* box = new QLineEdit(parent ? parent : client_);
    box->setObjectName(QString::fromLatin1(name));
    // Callers give the horizontal part only; the vertical centring is added here.
    box->setAlignment(alignment | Qt::AlignVCenter);
    box->setTextMargins(0, 0, 0, 0);
    Place(box, left, top, width, height);
    SetTextColour(box, kOrdinaryValueColour);
    return box;
}

QComboBox* FormWindow::NewComboBox(const char* name, double left, double top, double width, double height,
                                   QWidget* parent) {
    auto* box = new QComboBox(parent ? parent : client_);
    box->setObjectName(QString::fromLatin1(name));
    Place(box, left, top, width, height);
    return box;
}

QPushButton* FormWindow::NewButton(const char* name, double left, double top, double width, double height,
                                   QWidget* parent) {
    auto* button = new QPushButton(parent ? parent : client_);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    Place(button, left, top, width, height);
    return button;
}

QGroupBox* FormWindow::NewFrame(const char* name, double left, double top, double width, double height) {
    // A frame sits directly on the client area; the In() name of a frame's table entry is not
    // used. The same holds for separators and lines.
    auto* frame = new QGroupBox(client_);
    frame->setObjectName(QString::fromLatin1(name));
    Place(frame, left, top, width, height);
    return frame;
}

QFrame* FormWindow::NewSeparator(const char* name, double left, double top, double width, double height) {
    auto* line = new QFrame(client_);
    line->setObjectName(QString::fromLatin1(name));
    // The longer side decides: 3000 by 30 is horizontal, 30 by 3000 vertical, and equal sides
    // count as horizontal.
    line->setFrameShape(width >= height ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    Place(line, left, top, width, height);
    return line;
}

LineControl* FormWindow::NewLine(const char* name, double x1, double y1, double x2, double y2,
                                 LineControl::Pattern pattern) {
    // lower() only passes below the siblings that exist already, but Qt stacks later siblings on
    // top, so boxes cover the line wherever it stands in the table.
    auto* line = new LineControl(*client_, name, x1, y1, x2, y2, pattern);
    // Lines lie under the boxes placed on the sketch.
    line->lower();
    return line;
}

// ---- Building the menu tree ---------------------------------------------------------------

QMenu* FormWindow::NewMenu(const char* name) {
    QMenu* menu = menuBar()->addMenu(QString());
    menu->setObjectName(QString::fromLatin1(name));
    // The menu and its action share the name, so both Find<QMenu> and Find<QAction> reach it. The
    // title stays empty until a fixed text or ApplyTableCaptions fills it.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QMenu* FormWindow::NewSubmenu(QMenu* parent, const char* name) {
    QMenu* menu = parent->addMenu(QString());
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* FormWindow::NewItem(QMenu* parent, const char* name, std::function<void()> handler) {
    QAction* item = parent->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    // The form is the context object, so the connection ends with it. The handler is kept as a
    // copy and must not be empty, since calling an empty std::function throws.
    connect(item, &QAction::triggered, this, [handler] { handler(); });
    return item;
}

QAction* FormWindow::NewCheckItem(QMenu* parent, const char* name, std::function<void()> handler) {
    QAction* item = parent->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [item, handler] {
        // The toolkit has toggled the mark already; the handler decides it from the old state.
        {
            // Puts the old mark back without signals. With the option on, a click turns the mark
            // off, this turns it on again, and the handler reads "on" and switches it off through
            // SetChecked.
            const QSignalBlocker quiet(item);
            item->setChecked(!item->isChecked());
        }
        // Called after the blocker's scope has ended, so changes the handler makes to the item
        // send their signals again.
        handler();
    });
    return item;
}

QAction* FormWindow::NewMenuSeparator(QMenu* parent, const char* name) {
    QAction* separator = parent->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

// Stays findable by name, so captions and check marks can be set on it like on a working entry.
QAction* FormWindow::NewUnbuiltItem(QMenu* parent, const char* name, bool checkable) {
    QAction* item = parent->addAction(QString());
    item->setObjectName(QString::fromLatin1(name));
    item->setCheckable(checkable);
    item->setEnabled(false);
    return item;
}

// ---- Building the form from its tables ---------------------------------------------------------

void FormWindow::BuildFromTables(std::span<const ControlSpec> controls, std::span<const MenuSpec> menus,
                                 const MenuHandlers& handlers) {
    // Only views of the tables are kept, and captions and font groups are read from them later:
    // the arrays must outlive the form, which static tables do.
    controlTable_ = controls;
    menuTable_ = menus;
    for (const ControlSpec& c : controls) {
        // The frame has to stand earlier in the table than the controls in it; otherwise Find
        // throws std::logic_error.
        QWidget* parent = c.parent ? Find<QGroupBox>(c.parent) : nullptr;
        QWidget* made = nullptr;
        switch (c.kind) {
            case ControlKind::kLabel:
                made = c.alignment ? NewLabel(c.name, c.left, c.top, c.width, c.height, c.alignment, parent)
                                   : NewLabel(c.name, c.left, c.top, c.width, c.height,
                                              Qt::AlignLeft | Qt::AlignVCenter, parent);
                break;
            case ControlKind::kValueLabel:
                made = NewValueLabel(c.name, c.left, c.top, c.width, c.height, parent);
                break;
            case ControlKind::kTextBox:
                made = NewTextBox(c.name, c.left, c.top, c.width, c.height,
                                  c.alignment ? c.alignment : Qt::Alignment(Qt::AlignRight), parent);
                break;
            case ControlKind::kComboBox:
                made = NewComboBox(c.name, c.left, c.top, c.width, c.height, parent);
                break;
            case ControlKind::kButton:
                made = NewButton(c.name, c.left, c.top, c.width, c.height, parent);
                break;
            case ControlKind::kFrame:
                made = NewFrame(c.name, c.left, c.top, c.width, c.height);
                break;
            case ControlKind::kSeparator:
                made = NewSeparator(c.name, c.left, c.top, c.width, c.height);
                break;
            case ControlKind::kLine:
                made = NewLine(c.name, c.left, c.top, c.width, c.height);
                break;
            case ControlKind::kDottedLine:
                made = NewLine(c.name, c.left, c.top, c.width, c.height, LineControl::Pattern::kDotted);
                break;
        }
        // A fixed text is set once here. If the entry also has a caption number,
        // ApplyTableCaptions overwrites it.
        if (c.text) SetCaption(made, c.text);
        // An explicit hide() lasts when the window is shown; a child that was merely not shown yet
        // would appear with it.
        if (c.hidden) made->hide();
    }

    for (const MenuSpec& m : menus) {
        // Parents come before their entries, as with frames. Only a title may leave the parent
        // out, because the other builders call through the pointer.
        QMenu* parent = m.parent ? Find<QMenu>(m.parent) : nullptr;
        QAction* entry = nullptr;
        // The map's std::less<> allows this lookup by string_view without building a std::string.
        const auto handler = handlers.find(std::string_view(m.name));
        switch (m.kind) {
            case MenuKind::kTitle:
                entry = NewMenu(m.name)->menuAction();
                break;
            case MenuKind::kSubmenu:
                entry = NewSubmenu(parent, m.name)->menuAction();
                break;
            case MenuKind::kItem:
            case MenuKind::kCheckItem:
                // The handler map decides whether an entry works: a name missing from it gives a
                // disabled entry. A handler listed under a title, submenu or separator is never
                // connected.
                if (handler == handlers.end())
                    entry = NewUnbuiltItem(parent, m.name, m.kind == MenuKind::kCheckItem);
                else if (m.kind == MenuKind::kCheckItem)
                    entry = NewCheckItem(parent, m.name, handler->second);
                else
                    entry = NewItem(parent, m.name, handler->second);
                break;
            case MenuKind::kSeparator:
                entry = NewMenuSeparator(parent, m.name);
                break;
        }
        if (m.text) {
            if (entry->menu())
                entry->menu()->setTitle(QString::fromUtf8(m.text));
            else
                entry->setText(QString::fromUtf8(m.text));
        }
        if (m.shortcut) entry->setShortcut(QKeySequence(QString::fromLatin1(m.shortcut)));
        // SetChecked also makes the entry checkable, so a plain item with Checked() gets a mark
        // too.
        if (m.checked) SetChecked(entry, true);
        if (m.disabled) entry->setEnabled(false);
        // For a title or submenu the entry is the menu's own action, so hiding or disabling it
        // takes the whole menu along.
        if (m.hidden) entry->setVisible(false);
    }
}

// Does nothing before BuildFromTables has stored the tables. It can run again after a change of
// language, since widgets are looked up by name each time; entries with number 0 keep the text
// they have.
void FormWindow::ApplyTableCaptions(const std::function<std::string(std::int16_t)>& mainText) {
    // All captions of a form from the words files as they were when it began.
    const appdata::WordsSnapshot words;
    for (const ControlSpec& c : controlTable_)
        if (c.caption != 0) SetCaption(Find<QWidget>(c.name), mainText(c.caption));
    for (const MenuSpec& m : menuTable_) {
        if (m.caption == 0) continue;
        if (m.kind == MenuKind::kTitle || m.kind == MenuKind::kSubmenu)
            SetCaption(Find<QMenu>(m.name), mainText(m.caption));
        else
            SetCaption(Find<QAction>(m.name), mainText(m.caption));
    }
}

std::vector<QWidget*> FormWindow::UserFontControls() const {
    std::vector<QWidget*> controls;
    for (const ControlSpec& c : controlTable_)
        if (c.font == FontGroup::kUser) controls.push_back(Find<QWidget>(c.name));
    return controls;
}

// Call it after the captions and fonts are set, because the menu bar is measured from its first
// entry's text and font.
void FormWindow::FixWindowSize() {
    // Brings the layout up to date, so that the client area's position and the size hint are
    // current before the window is shown.
    if (QLayout* frame = layout()) frame->activate();
    // Before the window is first shown its menu bar is hidden and counts only its frame:
    // the bar's height is that of its entries in the form's font.
    int bar = client_->y();
    if (QMenuBar* menus = menuBar(); !menus->isVisible() && !menus->actions().isEmpty()) {
        QStyleOptionMenuItem option;
        option.initFrom(menus);
        option.menuRect = menus->rect();
        // The entries share the bar's font, so the first one's height stands for all of them.
        option.text = menus->actions().first()->text();
        const QSize item = menus->style()->sizeFromContents(
            QStyle::CT_MenuBarItem, &option, menus->fontMetrics().size(Qt::TextShowMnemonic, option.text),
            menus);
        const int frame = menus->style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, menus);
        const int margin = menus->style()->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, menus);
        // An entry 22 high with a panel width of 1 and a margin of 2 gives 22 + 2 * (1 + 2) = 28;
        // a client area already placed lower than that wins.
        bar = std::max(bar, item.height() + 2 * (frame + margin));
    }
    // The larger value counts in each direction: a client area 400 high under a bar of 28 needs
    // 428 unless the layout asks for more.
    setFixedSize(std::max(sizeHint().width(), client_->width()),
                 std::max(sizeHint().height(), client_->height() + bar));
}

bool FormWindow::IsChecked(const QAction* item) {
    return item && item->isChecked();
}

// Sets the mark from code without sending toggled. The entry is made checkable first, as only such
// an entry shows a mark, and it stays so when the mark is cleared.
void FormWindow::SetChecked(QAction* item, bool checked) {
    if (!item) return;
    const QSignalBlocker quiet(item);
    item->setCheckable(true);
    item->setChecked(checked);
}

// Chooses the setter by the widget's real type. Whatever is no label, button or frame, such as the
// form itself, gets a window title, which on a child control shows nothing. Null is ignored.
void FormWindow::SetCaption(QWidget* control, const std::string& text) {
    const QString caption = FromUtf8(text);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(caption);
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        button->setText(caption);
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        frame->setTitle(caption);
    } else if (control) {
        control->setWindowTitle(caption);
    }
}

void FormWindow::SetCaption(QAction* item, const std::string& text) {
    if (item) item->setText(FromUtf8(text));
}

void FormWindow::SetCaption(QMenu* menu, const std::string& text) {
    if (menu) menu->setTitle(FromUtf8(text));
}

// Different widgets draw with different roles: input boxes with Text, labels with WindowText,
// buttons with ButtonText. Setting the three serves them all, and the rest of the palette is kept.
// The control must not be null.
void FormWindow::SetTextColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    control->setPalette(palette);
}

// ---- Key preview and mouse presses --------------------------------------------------------

void FormWindow::showEvent(QShowEvent* event) {
    // The first show is the earliest sure point for this: RegisterInputHandlers is virtual, and a
    // call from the base constructor would not reach the derived form's override.
    InstallKeyPreview();
    QMainWindow::showEvent(event);
}

void FormWindow::InstallKeyPreview() {
    // A window can be shown many times; a second pass would register each box and heading again.
    if (keyPreviewInstalled_) return;
    keyPreviewInstalled_ = true;
    RegisterInputHandlers();
    client_->installEventFilter(this);
    // The search is recursive, so controls inside frames are included. A widget created after the
    // first show gets no filter here.
    for (QWidget* control : client_->findChildren<QWidget*>()) control->installEventFilter(this);
}

// Returning true uses the event up; everything else goes on to the base class and then to the
// control.
bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && !EnterInOpenList(watched, *static_cast<QKeyEvent*>(event))) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only keys that raise a character go through the preview; arrows, Tab, Delete and
        // the function keys reach their control untouched.
        const bool movesOrDeletes =
            key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Delete;
        // Tab and Delete carry a character of their own, hence the test by key. The bound keeps
        // the code positive in 16 bits: U+3042 (12354) is previewed, while U+FF11 (65297) would
        // turn negative and goes straight to the control.
        if (text.size() == 1 && text.at(0).unicode() < 0x8000 && !movesOrDeletes) {
            auto keyAscii = static_cast<std::int16_t>(text.at(0).unicode());
            // The form may change the code by reference. Zero drops the key; another value only
            // steers InputControlKeyPress, as the control still receives the original event.
            Form_KeyPress(keyAscii);
            if (keyAscii == 0) return true;
            if (InputControlKeyPress(watched, keyAscii)) return true;
        }
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // The event is only observed, so the box still does its own focus handling afterwards.
        InputBoxFocus(watched, *static_cast<QFocusEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        for (const auto& [heading, handler] : doubleClicks_) {
            // With two registrations for one heading only the first runs, because the loop returns
            // after it.
            if (heading != watched) continue;
            handler();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == client_) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const std::int16_t button = mouse->button() == Qt::LeftButton     ? 1
                                    : mouse->button() == Qt::RightButton  ? 2
                                    : mouse->button() == Qt::MiddleButton ? 4
                                                                          : 0;
        // The modifiers add up as bits: Shift with Ctrl gives 3, Ctrl with Alt gives 6.
        std::int16_t shift = 0;
        if (mouse->modifiers() & Qt::ShiftModifier) shift |= 1;
        if (mouse->modifiers() & Qt::ControlModifier) shift |= 2;
        if (mouse->modifiers() & Qt::AltModifier) shift |= 4;
        const QPointF at = mouse->position();
        // Multiplying the twips of one pixel by the position keeps fractions: at 15 twips a pixel,
        // x = 10.5 becomes 157.5.
        Form_MouseDown(button, shift, static_cast<float>(services::PixelsToTwips(1) * at.x()),
                       static_cast<float>(services::PixelsToTwips(1) * at.y()));
    }
    return QMainWindow::eventFilter(watched, event);
}

bool FormWindow::EnterInOpenList(const QObject* watched, const QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    // The open list takes the marked entry before the preview sees the key, and its
    // choice has run: a preview now would blank what that choice has just shown.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    // An open list's entries live in a popup window of their own. On a closed list the window is
    // the form, so Enter there still goes through the preview.
    return widget && widget->window()->windowType() == Qt::Popup;
}

// Do not register a box from within a commit: the caller holds a pointer into this vector, and
// growth would move the entry being run.
void FormWindow::RegisterInputBox(QLineEdit* box, std::function<void()> commit) {
    if (box) inputBoxCommits_.emplace_back(box, std::move(commit));
}

void FormWindow::RegisterDoubleClick(QWidget* heading, std::function<void()> handler) {
    if (heading) doubleClicks_.emplace_back(heading, std::move(handler));
}

// Null means the control is no registered input box; the key and focus code both tell boxes from
// other controls by this.
const std::function<void()>* FormWindow::InputBoxCommit(const QObject* control) const {
    for (const auto& [box, commit] : inputBoxCommits_)
        if (box == control) return &commit;
    return nullptr;
}

bool FormWindow::InputControlKeyPress(QObject* control, std::int16_t& keyAscii) {
    if (const std::function<void()>* commit = InputBoxCommit(control)) {
        if (keyAscii != 13) return false;
        // Enter never reaches the box: it commits, and the focus stays.
        keyAscii = 0;
        // While a commit runs, Enter is still used up but starts no second one. The flag is only
        // read here: a commit raises it by holding a CommitRunning.
        if (!inCommit_) (*commit)();
        return true;
    }
    // A list, its edit field or its open popup: lists are chosen, never typed into. Enter,
    // Escape and Backspace are no typing: Enter takes the entry marked in an open list.
    if (keyAscii < 32) return false;
    // The key may arrive at a widget inside the list, so its parents are tried up to the client
    // area.
    for (QObject* o = control; o && o != client_; o = o->parent()) {
        if (qobject_cast<QComboBox*>(o)) {
            RejectKeyWithMessage(keyAscii);
            return true;
        }
    }
    return false;
}

void FormWindow::InputBoxFocus(QObject* control, const QFocusEvent& event) {
    const std::function<void()>* commit = InputBoxCommit(control);
    if (!commit) return;
    // The cast holds because RegisterInputBox accepts nothing but QLineEdit.
    auto* box = static_cast<QLineEdit*>(control);
    if (event.gotFocus()) {
        // The next digit typed replaces the value; a click would place the cursor after
        // this, so the selection is made again once the click is through.
        box->selectAll();
        // A delay of 0 runs once the pending click has been handled. With the box as context the
        // call is dropped if the box is deleted first, and the focus is tested again since it may
        // have moved on.
        if (event.reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus()) box->selectAll();
            });
        return;
    }
    // Another window taking the focus (a message box, a menu) is no leaving of the box, and
    // neither is the screen closing.
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason) return;
    if (!isVisible()) return;
    // Enter leaves the focus in the box, so leaving it later commits once more, even with
    // unchanged text: a commit must bear being repeated. One that is still running, say behind its
    // message box, is not entered again.
    if (!inCommit_) (*commit)();
}

FormWindow::~FormWindow() = default;

}  // namespace verko::forms
