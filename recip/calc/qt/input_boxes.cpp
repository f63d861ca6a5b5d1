/*
 * Connects Qt text boxes and menu actions to the window-free apply and check procedures. Each
 * forwarder wraps its controls in short-lived adapters on the stack, turns the protection action
 * into a 16-bit flag where it takes one, and calls the overload of the same name that works on the
 * adapters. Results come back through the reference parameters and through the adapters, which
 * write directly to the live widgets. Messages leave by one shared callback that ends in the
 * message service. Apart from that constant callback nothing is kept between calls.
 */
#include "recip/calc/qt/input_boxes.h"

#include <QAction>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include "platform/services/message_service.h"

namespace verko::recip {

// Black leaves the switch and shares the final return, so a value outside the enumerators also
// yields black. With no default label, a compiler can warn when a new colour has no case.
QColor BoxColourRgb(BoxColour colour) {
    switch (colour) {
        case BoxColour::kRed:
            return {255, 0, 0};
        case BoxColour::kGreen:
            return {0, 255, 0};
        case BoxColour::kBlue:
            return {0, 0, 255};
        case BoxColour::kBlack:
            break;
    }
    return {0, 0, 0};
}

// Works on a copy of the palette, so the other roles keep their colours. Line edits draw with Text
// and labels with WindowText; setting both lets one function serve either kind of control.
void SetBoxTextColour(QWidget& control, BoxColour colour) {
    const QColor rgb = BoxColourRgb(colour);
    QPalette palette = control.palette();
    palette.setColor(QPalette::Text, rgb);
    palette.setColor(QPalette::WindowText, rgb);
    control.setPalette(palette);
}

QColor BoxTextColour(const QWidget& control) {
    return control.palette().color(QPalette::Text);
}

std::string LineEditInputBox::Text() const {
    return box_.text().toStdString();
}

// Signals are not blocked here: a changed text emits textChanged, though not textEdited, so slots
// on textChanged run while a procedure is still working.
void LineEditInputBox::SetText(const std::string& text) {
    box_.setText(QString::fromStdString(text));
}

void LineEditInputBox::SetColour(BoxColour colour) {
    SetBoxTextColour(box_, colour);
}

void ActionMarks::SetChecked(bool checked) {
    // A mark set by the program is no click.
    const QSignalBlocker quiet(&item_);
    // Must come before setChecked, because an action that is not checkable does not report itself
    // as checked.
    item_.setCheckable(true);
    item_.setChecked(checked);
}

void ActionMarks::SetEnabled(bool enabled) {
    item_.setEnabled(enabled);
}

void ShowInputMessage(std::int16_t number) {
    services::MessageBox(InputMessageText(number));
}

// A null action counts as protection in force. A checked action gives -1; an unchecked or missing
// one gives 0.
std::int16_t ProtectReleased(const QAction* mnuProtect) {
    return mnuProtect && mnuProtect->isChecked() ? -1 : 0;
}

namespace {
// Captures nothing, so the one object can serve every forwarder below.
const InputMessage kShow = [](std::int16_t number) { ShowInputMessage(number); };
}  // namespace

// The adapter arguments select the window-free overload, so this is no recursion. Pc and Tc are
// references and may be changed, while Te is only an input. Both boxes have the same type, so
// swapping them at a call still compiles; pressure comes first.
void ApplyCondensingTemp(const Props& props, QLineEdit& txtPc, QLineEdit& txtTc, const QAction* mnuProtect,
                         std::string_view pcUnit, std::string_view tcUnit, float& Pc, float Te, float& Tc,
                         float dischargeDrop, std::string_view refrigerant, std::string_view series,
                         std::int16_t cylinders, std::int16_t screenDigit) {
    LineEditInputBox pc(txtPc), tc(txtTc);
    ApplyCondensingTemp(props, pc, tc, ProtectReleased(mnuProtect), pcUnit, tcUnit, Pc, Te, Tc, dischargeDrop,
                        refrigerant, series, cylinders, screenDigit, kShow);
}

// Takes the opposite side as the pressure Pe, where the temperature form takes Te; both are plain
// floats, so the compiler will not catch a mix-up.
void ApplyCondensingPressure(const Props& props, QLineEdit& txtPc, QLineEdit& txtTc,
                             const QAction* mnuProtect, std::string_view pcUnit, std::string_view tcUnit,
                             float& Pc, float Pe, float& Tc, float dischargeDrop,
                             std::string_view refrigerant, std::string_view series, std::int16_t cylinders,
                             std::int16_t screenDigit) {
    LineEditInputBox pc(txtPc), tc(txtTc);
    ApplyCondensingPressure(props, pc, tc, ProtectReleased(mnuProtect), pcUnit, tcUnit, Pc, Pe, Tc,
                            dischargeDrop, refrigerant, series, cylinders, screenDigit, kShow);
}

void ApplyEvaporatingPressure(const Props& props, QLineEdit& txtPe, QLineEdit& txtTe,
                              const QAction* mnuProtect, std::string_view peUnit, std::string_view teUnit,
                              float& Pe, float Pc, float& Te, float suctionDrop, std::string_view refrigerant,
                              std::string_view series, std::int16_t cylinders, std::int16_t screenDigit) {
    LineEditInputBox pe(txtPe), te(txtTe);
    ApplyEvaporatingPressure(props, pe, te, ProtectReleased(mnuProtect), peUnit, teUnit, Pe, Pc, Te,
                             suctionDrop, refrigerant, series, cylinders, screenDigit, kShow);
}

// The pressure box and Pe still come first although the temperature is being applied. The opposite
// side, Tc, sits between the two references.
void ApplyEvaporatingTemp(const Props& props, QLineEdit& txtPe, QLineEdit& txtTe, const QAction* mnuProtect,
                          std::string_view peUnit, std::string_view teUnit, float& Pe, float Tc, float& Te,
                          float suctionDrop, std::string_view refrigerant, std::string_view series,
                          std::int16_t cylinders, std::int16_t screenDigit) {
    LineEditInputBox pe(txtPe), te(txtTe);
    ApplyEvaporatingTemp(props, pe, te, ProtectReleased(mnuProtect), peUnit, teUnit, Pe, Tc, Te, suctionDrop,
                         refrigerant, series, cylinders, screenDigit, kShow);
}

// Receives no evaporating value, so the procedure has only the condensing side to work with and
// can update both Pc and Tc.
void CheckDischargePressureLimit(const Props& props, QLineEdit& txtPc, QLineEdit& txtTc,
                                 const QAction* mnuProtect, std::string_view pcUnit, std::string_view tcUnit,
                                 float& Pc, float& Tc, float dischargeDrop, std::string_view refrigerant,
                                 std::string_view series, std::int16_t cylinders, std::int16_t screenDigit) {
    LineEditInputBox pc(txtPc), tc(txtTc);
    CheckDischargePressureLimit(props, pc, tc, ProtectReleased(mnuProtect), pcUnit, tcUnit, Pc, Tc,
                                dischargeDrop, refrigerant, series, cylinders, screenDigit, kShow);
}

void CheckSuctionPressureLimit(const Props& props, QLineEdit& txtPe, QLineEdit& txtTe,
                               const QAction* mnuProtect, std::string_view peUnit, std::string_view teUnit,
                               float& Pe, float& Te, float suctionDrop, std::string_view refrigerant,
                               std::string_view series, std::int16_t cylinders, std::int16_t screenDigit) {
    LineEditInputBox pe(txtPe), te(txtTe);
    CheckSuctionPressureLimit(props, pe, te, ProtectReleased(mnuProtect), peUnit, teUnit, Pe, Te, suctionDrop,
                              refrigerant, series, cylinders, screenDigit, kShow);
}

// Nothing is caught here, so an ArithmeticFault from the window-free check reaches the calling
// handler.
void CheckRpmInput(QLineEdit& speedBox, const QAction* mnuProtect, std::string_view refrigerant,
                   std::string_view series, std::int16_t cylinders, float& speed, std::int16_t screenDigit) {
    LineEditInputBox box(speedBox);
    CheckRpmInput(box, ProtectReleased(mnuProtect), refrigerant, series, cylinders, speed, screenDigit,
                  kShow);
}

void CheckSubcoolingInput(QLineEdit& box, std::string_view unit, float& value, float defaultValue) {
    LineEditInputBox view(box);
    CheckSubcoolingInput(view, unit, value, defaultValue, kShow);
}

// The menu item is a reference and must exist, unlike the protection action, which may be null.
// Check marks set through the adapter emit no toggled signal, so they cannot re-enter a handler
// connected to it.
void CheckSuperheatInput(QLineEdit& txtSh, QAction& mnuSh, std::string_view unit, float& superheat,
                         float& evaporatorPart) {
    LineEditInputBox view(txtSh);
    ActionMarks marks(mnuSh);
    CheckSuperheatInput(view, marks, unit, superheat, evaporatorPart, kShow);
}

}  // namespace verko::recip
