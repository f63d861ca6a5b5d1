#pragma once
// A form of the system's programs: a main window with a menu bar and a client area on
// which every control sits at its place in twips, under its given name. The form builds
// its controls and menu entries with the builders below, sees every key and mouse press
// of its client area first (key preview), and commits its input boxes on Enter and when
// they lose the focus.

#include <QColor>
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/form_tables.h"
#include "platform/forms/line_control.h"

class QAction;
class QComboBox;
class QFocusEvent;
class QKeyEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace verko::forms {

class FormWindow : public QMainWindow {
    Q_OBJECT

  public:
    ~FormWindow() override;

    // The client area: the controls' parent, whose coordinates the twips refer to.
    QWidget* ClientArea() const { return client_; }

    static bool IsChecked(const QAction* item);
    static void SetChecked(QAction* item, bool checked);
    static void SetCaption(QWidget* control, const std::string& text);
    static void SetCaption(QAction* item, const std::string& text);
    static void SetCaption(QMenu* menu, const std::string& text);
    static void SetTextColour(QWidget* control, const QColor& colour);

  protected:
    // `width` and `height` are the outer size of the window in twips.
    FormWindow(const char* formName, double width, double height);

    // ---- Building the form from its tables (form_tables.h) ----
    // The handlers of the menu entries by given name; an entry without one is not built
    // yet and is shown disabled.
    using MenuHandlers = std::map<std::string, std::function<void()>, std::less<>>;
    // Makes every control and menu entry of the tables, in table order. A check entry's
    // handler gets the state before the click and sets the check itself.
    void BuildFromTables(std::span<const ControlSpec> controls, std::span<const MenuSpec> menus,
                         const MenuHandlers& handlers);
    // The control or menu entry of that given name; a name the form does not have is a
    // programming error (std::logic_error).
    template <typename T>
    T* Find(const char* name) const;
    template <typename T>
    void Bind(T*& member, const char* name) {
        member = Find<T>(name);
    }
    // A control array: the entries "name(0)".."name(n-1)".
    template <typename T, std::size_t N>
    void Bind(std::array<T*, N>& members, const char* name);
    // Captions of the tables in the display language in force: main text n of every entry
    // with a caption number.
    void ApplyTableCaptions(const std::function<std::string(std::int16_t)>& mainText);
    // The controls that take the user's font, in table order.
    std::vector<QWidget*> UserFontControls() const;

    // ---- Building controls: positions and sizes in twips of the client area ----
    QLabel* NewLabel(const char* name, double left, double top, double width, double height,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, QWidget* parent = nullptr);
    // A result value: a sunken box holding a text.
    QLabel* NewValueLabel(const char* name, double left, double top, double width, double height,
                          QWidget* parent = nullptr);
    QLineEdit* NewTextBox(const char* name, double left, double top, double width, double height,
                          Qt::Alignment alignment = Qt::AlignRight, QWidget* parent = nullptr);
    QComboBox* NewComboBox(const char* name, double left, double top, double width, double height,
                           QWidget* parent = nullptr);
    QPushButton* NewButton(const char* name, double left, double top, double width, double height,
                           QWidget* parent = nullptr);
    QGroupBox* NewFrame(const char* name, double left, double top, double width, double height);
    // A separator: a horizontal or vertical sunken line.
    QFrame* NewSeparator(const char* name, double left, double top, double width, double height);
    LineControl* NewLine(const char* name, double x1, double y1, double x2, double y2,
                         LineControl::Pattern pattern = LineControl::Pattern::kSolid);

    // ---- Building the menu tree ----
    QMenu* NewMenu(const char* name);
    QMenu* NewSubmenu(QMenu* parent, const char* name);
    QAction* NewItem(QMenu* parent, const char* name, std::function<void()> handler);
    // An entry that holds its option as a check mark. A click hands the handler the state
    // before the click; the handler sets the check itself.
    QAction* NewCheckItem(QMenu* parent, const char* name, std::function<void()> handler);
    QAction* NewMenuSeparator(QMenu* parent, const char* name);
    // An entry whose window or option is not built yet: shown, disabled, without a handler;
    // a check entry keeps the check marks the form sets.
    QAction* NewUnbuiltItem(QMenu* parent, const char* name, bool checkable = false);
    // The control array entries "name(0)".."name(n-1)", one handler receiving the index.
    template <std::size_t N>
    void NewCheckItems(QMenu* parent, const char* name, std::array<QAction*, N>& items,
                       std::function<void(std::int16_t)> handler);

    template <std::size_t N>
    void NewUnbuiltItems(QMenu* parent, const char* name, std::array<QAction*, N>& items);

    // Fixes the window at the size its client area and menu bar need: the border is fixed.
    void FixWindowSize();

    // ---- Key preview and input boxes ----
    // Every key the form receives that raises a character, before its control; a key set
    // to 0 is dropped.
    virtual void Form_KeyPress(std::int16_t& keyAscii) { (void)keyAscii; }
    // A press of a mouse button on the client area (x, y in twips).
    virtual void Form_MouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
        (void)button, (void)shift, (void)x, (void)y;
    }
    // Names the input boxes (Enter and focus commit them, focus selects their text) and the
    // headings a double click acts on; runs once, when the form is first shown.
    virtual void RegisterInputHandlers() {}
    void RegisterInputBox(QLineEdit* box, std::function<void()> commit);
    void RegisterDoubleClick(QWidget* heading, std::function<void()> handler);

    // Marks a commit as running for its lifetime: a commit runs to its end before another
    // starts (a message box takes the focus).
    class CommitRunning {
      public:
        explicit CommitRunning(FormWindow& form) : running_(form.inCommit_) { running_ = true; }
        ~CommitRunning() { running_ = false; }
        CommitRunning(const CommitRunning&) = delete;
        CommitRunning& operator=(const CommitRunning&) = delete;

      private:
        bool& running_;
    };
    bool InCommit() const { return inCommit_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Sees the keys and mouse presses of every control of the client area first.
    void InstallKeyPreview();
    // A key that passed the preview, at the control that has the focus: Enter commits a
    // text box, a list refuses every key (main text 246). True when the key is used up.
    bool InputControlKeyPress(QObject* control, std::int16_t& keyAscii);
    // Enter in the popup of an open list, which the list has acted on already.
    static bool EnterInOpenList(const QObject* watched, const QKeyEvent& key);
    // Focus gained selects the box's whole text; focus lost commits it.
    void InputBoxFocus(QObject* control, const QFocusEvent& event);
    const std::function<void()>* InputBoxCommit(const QObject* control) const;
    void showEvent(QShowEvent* event) override;

    QWidget* client_ = nullptr;
    std::span<const ControlSpec> controlTable_;
    std::span<const MenuSpec> menuTable_;
    bool keyPreviewInstalled_ = false;
    std::vector<std::pair<QObject*, std::function<void()>>> inputBoxCommits_;
    std::vector<std::pair<QObject*, std::function<void()>>> doubleClicks_;
    bool inCommit_ = false;
};

template <std::size_t N>
void FormWindow::NewCheckItems(QMenu* parent, const char* name, std::array<QAction*, N>& items,
                               std::function<void(std::int16_t)> handler) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::string itemName = std::string(name) + "(" + std::to_string(i) + ")";
        const auto index = static_cast<std::int16_t>(i);
        items[i] = NewCheckItem(parent, itemName.c_str(), [handler, index] { handler(index); });
    }
}

template <typename T>
T* FormWindow::Find(const char* name) const {
    T* found = findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("no control or menu entry named ") + name);
    return found;
}

template <typename T, std::size_t N>
void FormWindow::Bind(std::array<T*, N>& members, const char* name) {
    for (std::size_t i = 0; i < N; ++i)
        members[i] = Find<T>((std::string(name) + "(" + std::to_string(i) + ")").c_str());
}

template <std::size_t N>
void FormWindow::NewUnbuiltItems(QMenu* parent, const char* name, std::array<QAction*, N>& items) {
    for (std::size_t i = 0; i < N; ++i) {
        const std::string itemName = std::string(name) + "(" + std::to_string(i) + ")";
        items[i] = NewUnbuiltItem(parent, itemName.c_str(), true);
    }
}

// Colours of the input boxes.
inline const QColor kDefaultValueColour(0, 255, 0);
inline const QColor kOrdinaryValueColour(0, 0, 0);

}  // namespace verko::forms
