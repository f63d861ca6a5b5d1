#pragma once
// The apply-and-check procedures of the input boxes on Qt controls: a text box and a menu
// item handed to the window-free procedures of recip/calc/points/apply_inputs.h, their colours,
// and the messages shown through the program's message service. The screens' commits and
// the handlers that re-check limits after a change of machine, refrigerant, drops or
// protection call these.

#include <QColor>
#include <cstdint>
#include <string>
#include <string_view>

#include "recip/calc/points/apply_inputs.h"

class QAction;
class QLineEdit;
class QWidget;

namespace verko::recip {

// The RGB values of the box colours.
QColor BoxColourRgb(BoxColour colour);
// Sets the text colour of a control (a text box or a label).
void SetBoxTextColour(QWidget& control, BoxColour colour);
// The text colour a control shows.
QColor BoxTextColour(const QWidget& control);

// A text box as the procedures see it; its text is UTF-8.
class LineEditInputBox final : public InputBox {
  public:
    explicit LineEditInputBox(QLineEdit& box) : box_(box) {}
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void SetColour(BoxColour colour) override;

  private:
    QLineEdit& box_;
};

// A menu item's marks.
class ActionMarks final : public MenuItemMarks {
  public:
    explicit ActionMarks(QAction& item) : item_(item) {}
    void SetChecked(bool checked) override;
    void SetEnabled(bool enabled) override;

  private:
    QAction& item_;
};

// Shows main text n in a plain message box (OK, the program's title).
void ShowInputMessage(std::int16_t number);
// The check state of `mnuProtect` as the procedures take it: -1 released, 0 in force.
std::int16_t ProtectReleased(const QAction* mnuProtect);

// ---- The procedures on controls, in the parameter order of their window-free forms ----

void ApplyCondensingTemp(const Props& props, QLineEdit& txtPc, QLineEdit& txtTc, const QAction* mnuProtect,
                         std::string_view pcUnit, std::string_view tcUnit, float& Pc, float Te, float& Tc,
                         float dischargeDrop, std::string_view refrigerant, std::string_view series,
                         std::int16_t cylinders, std::int16_t screenDigit);
void ApplyCondensingPressure(const Props& props, QLineEdit& txtPc, QLineEdit& txtTc,
                             const QAction* mnuProtect, std::string_view pcUnit, std::string_view tcUnit,
                             float& Pc, float Pe, float& Tc, float dischargeDrop,
                             std::string_view refrigerant, std::string_view series, std::int16_t cylinders,
                             std::int16_t screenDigit);
void ApplyEvaporatingPressure(const Props& props, QLineEdit& txtPe, QLineEdit& txtTe,
                              const QAction* mnuProtect, std::string_view peUnit, std::string_view teUnit,
                              float& Pe, float Pc, float& Te, float suctionDrop, std::string_view refrigerant,
                              std::string_view series, std::int16_t cylinders, std::int16_t screenDigit);
void ApplyEvaporatingTemp(const Props& props, QLineEdit& txtPe, QLineEdit& txtTe, const QAction* mnuProtect,
                          std::string_view peUnit, std::string_view teUnit, float& Pe, float Tc, float& Te,
                          float suctionDrop, std::string_view refrigerant, std::string_view series,
                          std::int16_t cylinders, std::int16_t screenDigit);

void CheckDischargePressureLimit(const Props& props, QLineEdit& txtPc, QLineEdit& txtTc,
                                 const QAction* mnuProtect, std::string_view pcUnit, std::string_view tcUnit,
                                 float& Pc, float& Tc, float dischargeDrop, std::string_view refrigerant,
                                 std::string_view series, std::int16_t cylinders, std::int16_t screenDigit);
void CheckSuctionPressureLimit(const Props& props, QLineEdit& txtPe, QLineEdit& txtTe,
                               const QAction* mnuProtect, std::string_view peUnit, std::string_view teUnit,
                               float& Pe, float& Te, float suctionDrop, std::string_view refrigerant,
                               std::string_view series, std::int16_t cylinders, std::int16_t screenDigit);
// Throws rt::ArithmeticFault for a leading number beyond single precision (see apply_inputs.h).
void CheckRpmInput(QLineEdit& speedBox, const QAction* mnuProtect, std::string_view refrigerant,
                   std::string_view series, std::int16_t cylinders, float& speed, std::int16_t screenDigit);

void CheckSubcoolingInput(QLineEdit& box, std::string_view unit, float& value, float defaultValue);
void CheckSuperheatInput(QLineEdit& txtSh, QAction& mnuSh, std::string_view unit, float& superheat,
                         float& evaporatorPart);

}  // namespace verko::recip
