#include "platform/forms/words_controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/appdata/words.h"
#include "platform/services/message_service.h"
#include "platform/services/qt_translations.h"

namespace verko::forms {

using namespace verko::appdata;

namespace {

// Sees the key presses of a combo box before the box does.
class KeyRefusal final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
                return false;
            default:
                break;
        }
        const QString typed = key->text();
        if (typed.isEmpty()) return false;  // movement keys choose from the list
        auto keyCode = static_cast<std::int16_t>(typed.at(0).unicode());
        RejectKeyWithMessage(keyCode);
        return keyCode == 0;
    }
};

}  // namespace

void SelectLanguageFiles(QAction* englishItem) {
    const std::optional<bool> english = appdata::SelectLanguageFiles();
    if (!english) return;
    // Qt's own dialogs (print, the buttons of message boxes) speak the words files' language.
    services::UseQtTranslations(*english ? "Wusa" : "Wjpn");
    if (!englishItem) return;
    englishItem->setCheckable(true);
    englishItem->setChecked(*english);
}

void RejectKeyWithMessage(std::int16_t& keyCode) {
    services::MessageBox(MainText(246));
    keyCode = 0;
}

void RefuseTypedKeys(QComboBox* box) {
    if (!box) return;
    auto* refusal = new KeyRefusal(box);
    box->installEventFilter(refusal);
    if (QLineEdit* edit = box->lineEdit()) edit->installEventFilter(refusal);
}

}  // namespace verko::forms
