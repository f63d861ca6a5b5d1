#pragma once
// What the screw program's option dialogs share: a modal, fixed, centred dialog built
// from its control table, with captions by number, the program font, and the button array
// OK (default), Cancel (Esc) and Help (hidden for the "Wusa" display language).

#include <QDialog>
#include <span>
#include <string>

#include "screw/calc/program_state.h"
#include "screw/screens/form_tables.h"

class QLineEdit;
class QPushButton;

namespace verko::screw {

// Fixes a dialog at its design size (outer twips) less its frame, grown where needed so
// that the lowest control keeps a margin below it: this platform's title bar is taller than
// the one the design sizes were drawn for.
void FitDialogSize(QWidget& dialog, double width, double height);

class ScrewDialog : public QDialog {
    Q_OBJECT

  public:
    FormControls controls;

  protected:
    // `buttons` names the array ("cmdFactor"); `width`, `height`: outer design size in twips.
    ScrewDialog(ScrewState& s, QWidget* parent, const char* name, std::int16_t caption, double width,
                double height, std::span<const ControlSpec> table, const char* buttons,
                std::int16_t helpTopic, bool helpVisible);

    QPushButton* Button(int index) const;
    QLineEdit* Edit(const std::string& name) const;
    // Writes a box's text without raising its change handling.
    void SetText(const std::string& box, const std::string& text);
    bool eventsOn = false;

    ScrewState& s_;

  private:
    std::string buttons_;
};

}  // namespace verko::screw
